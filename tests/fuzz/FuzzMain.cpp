// The libFuzzer entry points of the save loader's harness (see tools/fuzz).

#include <QHashSeed>

#include <cstddef>
#include <cstdint>

#include "SaveLoadTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The same input must take the same path on every run, or a crash
    // found once would not come back when replayed.
    QHashSeed::setDeterministicGlobalSeed();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    load_and_check(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
