#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// Small pixel-art toolkit shared by every generator. Everything here is
// deterministic: the same seed always draws the same picture, so the committed
// assets can be rebuilt byte for byte.

namespace gen {

// splitmix64: tiny, fast and good enough for decoration.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Whole number in [lo, hi], both inclusive.
    int range(int lo, int hi) { return lo + int(next() % uint64_t(hi - lo + 1)); }
    bool chance(double p) { return uniform() < p; }

private:
    uint64_t state_;
};

using Ramp = std::vector<QRgb>;

inline QRgb rgb(uint32_t hex) { return 0xFF000000u | hex; }
inline QRgb rgba(uint32_t hex, int a) { return (uint32_t(a) << 24) | (hex & 0xFFFFFF); }
QRgb mix(QRgb a, QRgb b, double t);
QRgb scale(QRgb c, double f);
// Closest entry of a ramp to a brightness in [0, 1].
QRgb pick(const Ramp& ramp, double t);

QImage canvas(int w, int h, QRgb fill = 0);
void put(QImage& img, int x, int y, QRgb c);
// Writes with wrap-around so tiles stay seamless when shapes cross an edge.
void putWrap(QImage& img, int x, int y, QRgb c);
QRgb get(const QImage& img, int x, int y);
QRgb getWrap(const QImage& img, int x, int y);
void rect(QImage& img, int x, int y, int w, int h, QRgb c);
void line(QImage& img, int x0, int y0, int x1, int y1, QRgb c);
void disc(QImage& img, double cx, double cy, double r, QRgb c);
void blend(QImage& img, int x, int y, QRgb c, double alpha);
QImage upscale(const QImage& img, int k);
// Draws a pattern given as rows of characters; each character looks up the
// colour in `keys`/`colors`, '.' and ' ' are skipped.
void stamp(QImage& img, int x, int y, const std::vector<std::string>& rows, const std::string& keys,
           const std::vector<QRgb>& colors);
// One-pixel dark outline around every opaque pixel (for sprites on transparency).
void outline(QImage& img, QRgb c);

// Tileable value noise in [0, 1] with the given period in pixels.
double noise(double x, double y, int period, uint64_t seed);
double fbm(double x, double y, int period, uint64_t seed, int octaves);

// Records every picture written so the contact sheet can show them all.
struct Written {
    QString path;
    QString label;
};
std::vector<Written>& written();
void save(const QImage& img, const QString& root, const QString& rel, int quality = -1);
void ensureDir(const QString& filePath);

} // namespace gen
