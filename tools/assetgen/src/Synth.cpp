#include "Generators.h"
namespace gen { void makeSounds(const QString&, const QString&) {} }
