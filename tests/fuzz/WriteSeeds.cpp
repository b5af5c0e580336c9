// Writes the seed saves into a folder, one file each, for the fuzzer's
// corpus.

#include <QDir>
#include <QFile>

#include <cstdio>

#include "SeedSaves.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath also makes missing parent folders and succeeds when the folder is already there, so a
    // second run overwrites files of the same names.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    const std::vector<SeedSave> seeds = make_seed_saves();
    for (const SeedSave& s : seeds) {
        QFile file(QDir(folder).filePath(s.name + QStringLiteral(".json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(s.bytes) != s.bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    // An empty seed list ends with 1 like a failed write; a wrong argument count gives 2.
    return seeds.empty() ? 1 : 0;
}
