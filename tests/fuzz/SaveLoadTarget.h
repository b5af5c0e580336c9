#pragma once

#include <QByteArray>

// Loads the bytes as a save slot into a fresh world, as the title screen and
// the world screen would, and checks that the grid and the cells agree right
// after the load and again after the world has run for a moment. A world
// that does not agree ends the process with a message on stderr, so the
// fuzzer keeps the input that did it.
void load_and_check(const QByteArray& bytes);
