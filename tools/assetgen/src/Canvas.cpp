/*
 * Draws pixels into 32-bit ARGB images, makes repeating noise and writes the results to disk. The
 * shape functions plot through put, which drops pixels outside the image, so shapes may overhang
 * an edge; the Wrap variants carry them round to the opposite side instead. fbm layers noise,
 * which interpolates hashed lattice values. save creates the directory, writes the image and adds
 * it to the list that written() shares; a failed write ends the program.
 */
#include "Canvas.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gen {

// Keep t within 0 to 1: channels are not clamped here. From 100 to 200 at t = 0.25 gives 125.
QRgb mix(QRgb a, QRgb b, double t)
{
    auto m = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgba(m(qRed(a), qRed(b)), m(qGreen(a), qGreen(b)), m(qBlue(a), qBlue(b)),
                 m(qAlpha(a), qAlpha(b)));
}

// Alpha is left alone and colours saturate: 200 at f = 1.5 would be 300 and becomes 255.
QRgb scale(QRgb c, double f)
{
    auto s = [f](int v) { return std::clamp(int(std::lround(v * f)), 0, 255); };
    return qRgba(s(qRed(c)), s(qGreen(c)), s(qBlue(c)), qAlpha(c));
}

QRgb pick(const Ramp& ramp, double t)
{
    // The cap just below 1 keeps the index inside the ramp: with four shades, t = 1.0 gives 3.9996
    // and so shade 3, not 4.
    int i = int(std::floor(std::clamp(t, 0.0, 0.9999) * double(ramp.size())));
    return ramp[size_t(i)];
}

QImage canvas(int w, int h, QRgb fill)
{
    QImage img(w, h, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the fill is required even for a transparent
    // canvas.
    img.fill(fill);
    return img;
}

void put(QImage& img, int x, int y, QRgb c)
{
    if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
        img.setPixel(x, y, c);
}

void putWrap(QImage& img, int x, int y, QRgb c)
{
    int w = img.width(), h = img.height();
    // C++ remainders keep the sign, hence the second step: for w = 16, x = -1 gives -1, then 15.
    img.setPixel(((x % w) + w) % w, ((y % h) + h) % h, c);
}

QRgb get(const QImage& img, int x, int y)
{
    // Outside counts as transparent, which lets outline test neighbours at the border.
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return 0;
    return img.pixel(x, y);
}

QRgb getWrap(const QImage& img, int x, int y)
{
    int w = img.width(), h = img.height();
    return img.pixel(((x % w) + w) % w, ((y % h) + h) % h);
}

void rect(QImage& img, int x, int y, int w, int h, QRgb c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            put(img, i, j, c);
}

// Bresenham's line, both ends included. From (0,0) to (3,1) it plots (0,0), (1,0), (2,1), (3,1).
void line(QImage& img, int x0, int y0, int x1, int y1, QRgb c)
{
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        put(img, x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        // Both tests must see the same error value; when both pass, the step is diagonal.
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void disc(QImage& img, double cx, double cy, double r, QRgb c)
{
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
            // Measured from pixel centres: radius 1 around (2, 2) fills the 2 x 2 block from (1,
            // 1).
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r)
                put(img, x, y, c);
        }
}

void blend(QImage& img, int x, int y, QRgb c, double alpha)
{
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return;
    QRgb under = img.pixel(x, y);
    // The alpha of c is ignored. An opaque pixel stays opaque, while a fully transparent one gains
    // opacity with the blend: alpha 0.5 gives 128.
    QRgb over = qRgba(qRed(c), qGreen(c), qBlue(c), qAlpha(under) ? qAlpha(under) : 255);
    img.setPixel(x, y, mix(under, over, alpha));
}

QImage upscale(const QImage& img, int k)
{
    // Fast scaling takes the nearest pixel, so each one becomes a hard-edged k x k square.
    return img.scaled(img.width() * k, img.height() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void stamp(QImage& img, int x, int y, const std::vector<std::string>& rows, const std::string& keys,
           const std::vector<QRgb>& colors)
{
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i) {
            // A character's position in keys selects its colour, so colors needs an entry for each
            // key. Other characters leave the image untouched.
            auto k = keys.find(rows[j][i]);
            if (k != std::string::npos)
                put(img, x + int(i), y + int(j), colors[k]);
        }
}

void outline(QImage& img, QRgb c)
{
    // Neighbours are read from a copy; otherwise fresh rim pixels would count as art and the rim
    // would spread.
    QImage src = img.copy();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(src.pixel(x, y)))
                continue;
            bool near = qAlpha(get(src, x + 1, y)) || qAlpha(get(src, x - 1, y)) ||
                        qAlpha(get(src, x, y + 1)) || qAlpha(get(src, x, y - 1));
            if (near)
                img.setPixel(x, y, c);
        }
}

static double lattice(int x, int y, uint64_t seed)
{
    uint64_t h = uint64_t(x) * 0x8DA6B343ull ^ uint64_t(y) * 0xD8163841ull ^ seed * 0xCB1AB31Full;
    h ^= h >> 13;
    h *= 0x5bd1e995ull;
    h ^= h >> 15;
    // The low 24 bits map to 0 to 1, both ends included.
    return double(h & 0xFFFFFF) / double(0xFFFFFF);
}

double noise(double x, double y, int period, uint64_t seed)
{
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    double fx = x - x0, fy = y - y0;
    // Wrapping the lattice makes the noise repeat: with period 8, x = 7.5 blends columns 7 and 0.
    auto w = [period](int v) { return ((v % period) + period) % period; };
    // This curve is flat at 0 and 1, so neighbouring lattice squares join without a crease.
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    double a = lattice(w(x0), w(y0), seed), b = lattice(w(x0 + 1), w(y0), seed);
    double c = lattice(w(x0), w(y0 + 1), seed), d = lattice(w(x0 + 1), w(y0 + 1), seed);
    double u = s(fx), v = s(fy);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}

double fbm(double x, double y, int period, uint64_t seed, int octaves)
{
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * noise(x, y, period, seed + uint64_t(o) * 101);
        norm += amp;
        amp *= 0.5;
        x *= 2;
        y *= 2;
        // Doubling the period along with the coordinates keeps every octave repeating over the
        // same input distance.
        period *= 2;
    }
    // Dividing by the summed weights, 1.75 for three octaves, keeps the result within 0 to 1. At
    // least one octave is needed.
    return sum / norm;
}

std::vector<Written>& written()
{
    static std::vector<Written> list;
    return list;
}

void ensureDir(const QString& filePath)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
}

void save(const QImage& img, const QString& root, const QString& rel, int quality)
{
    QString path = root + "/" + rel;
    ensureDir(path);
    QImage out = img;
    // JPEG has no alpha; flatten so transparent corners never come out as noise.
    if (rel.endsWith(".jpg"))
        out = img.convertToFormat(QImage::Format_RGB32);
    if (!out.save(path, nullptr, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    // Reached only after a successful write, so the list names no failed file.
    written().push_back({path, rel});
}

} // namespace gen
