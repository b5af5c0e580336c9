#include "Generators.h"
namespace gen { void makeScenes(const QString&) {} }
