// Stands where ffmpeg would for the exporter's tests: it writes down the
// arguments it was given and what came on its standard input, frame by frame
// (the size read from -video_size), then makes the output file or fails as
// told.
//
//   OSTREVANE_STANDIN_LOG     file the report is appended to, one run after another
//   OSTREVANE_STANDIN_EXIT    exit with this code after reading, writing no output
//   OSTREVANE_STANDIN_STDERR  lines (separated by '|') written to standard error then
//
// The report: "run", then "arg <argument>" for each argument, then
// "frame <r> <g> <b>" with the first pixel of every whole frame, then
// "bytes <n>" for everything read.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const char* log_path = std::getenv("OSTREVANE_STANDIN_LOG");
    std::FILE* log = log_path ? std::fopen(log_path, "a") : nullptr;
    const auto say = [log](const std::string& line) {
        if (!log) return;
        std::fputs(line.c_str(), log);
        std::fputc('\n', log);
        std::fflush(log);
    };
    say("run");
    long width = 0, height = 0;
    for (int i = 1; i < argc; ++i) {
        say(std::string("arg ") + argv[i]);
        if (std::strcmp(argv[i], "-video_size") == 0 && i + 1 < argc)
            std::sscanf(argv[i + 1], "%ldx%ld", &width, &height);
    }
    const std::size_t frame_bytes = std::size_t(width) * std::size_t(height) * 3;
    std::vector<unsigned char> frame(frame_bytes > 0 ? frame_bytes : 1);
    std::size_t filled = 0;
    unsigned long long total = 0;
    unsigned char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        total += got;
        for (std::size_t i = 0; i < got && frame_bytes > 0;) {
            const std::size_t take = std::min(got - i, frame_bytes - filled);
            std::memcpy(frame.data() + filled, buffer + i, take);
            filled += take;
            i += take;
            if (filled == frame_bytes) {
                say("frame " + std::to_string(frame[0]) + " " + std::to_string(frame[1]) + " " +
                    std::to_string(frame[2]));
                filled = 0;
            }
        }
    }
    say("bytes " + std::to_string(total));
    if (const char* code = std::getenv("OSTREVANE_STANDIN_EXIT")) {
        if (const char* text = std::getenv("OSTREVANE_STANDIN_STDERR")) {
            for (const char* c = text; *c; ++c) std::fputc(*c == '|' ? '\n' : *c, stderr);
            std::fputc('\n', stderr);
        }
        return std::atoi(code);
    }
    if (argc > 1) {
        std::FILE* out = std::fopen(argv[argc - 1], "wb");
        if (!out) return 1;
        std::fputs("stand-in video\n", out);
        std::fclose(out);
    }
    if (log) std::fclose(log);
    return 0;
}
