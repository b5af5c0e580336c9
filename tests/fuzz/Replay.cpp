// The save loader's fuzz target without libFuzzer: with files as arguments
// each is loaded and checked in turn (a crash found by the fuzzer, replayed
// under any compiler); with none, every seed save is. The suite runs the
// latter, so the seeds keep loading into worlds whose grid and cells agree.

#include <QFile>
#include <QHashSeed>

#include <cstdio>

#include "SaveLoadTarget.h"
#include "SeedSaves.h"

int main(int argc, char** argv) {
    QHashSeed::setDeterministicGlobalSeed();
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            QFile file(QString::fromLocal8Bit(argv[i]));
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", argv[i]);
                return 1;
            }
            load_and_check(file.readAll());
        }
        return 0;
    }
    const std::vector<SeedSave> seeds = make_seed_saves();
    for (const SeedSave& s : seeds) {
        std::printf("%s: %lld bytes\n", qPrintable(s.name), static_cast<long long>(s.bytes.size()));
        load_and_check(s.bytes);
    }
    return seeds.empty() ? 1 : 0;
}
