#include "Generators.h"
namespace gen { void makeIcons(const QString&) {} }
