#include "Generators.h"
namespace gen { void makePortraits(const QString&) {} }
