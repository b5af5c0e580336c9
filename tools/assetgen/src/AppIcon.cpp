#include "Canvas.h"
#include "Generators.h"
#include "Palette.h"

#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// The game's icon for menus, docks and software centres: an ore block of four
// nations with a banner planted on top. It is pixel art like the world, drawn
// once at 32 x 32 and enlarged without smoothing, so it stays crisp at every
// theme size; the SVG is the same pixels as squares, so it scales forever.

namespace gen {
namespace {

constexpr int S = 32;
const QRgb INK = rgb(0x121217);

// A cluster of ore in four shades of a ramp, darkest '0' to brightest '3'.
void oreCluster(QImage& img, int x, int y, const Ramp& ore, const std::vector<std::string>& rows)
{
    stamp(img, x, y, rows, "0123", {ore[0], ore[1], ore[2], ore[3]});
}

QImage appIcon()
{
    QImage img = canvas(S, S);

    // The block: mottled stone lit from the top left, its edges bevelled.
    const int bx = 2, by = 9, bs = 22;
    for (int y = 0; y < bs; ++y)
        for (int x = 0; x < bs; ++x) {
            double t = fbm(x, y, 8, 2604, 3);
            if (x == 0 || y == 0)
                t += 0.35;
            else if (x == bs - 1 || y == bs - 1)
                t -= 0.4;
            put(img, bx + x, by + y, pick(pal::stone, std::clamp(t, 0.0, 1.0)));
        }

    // Four nations side by side in one stone.
    oreCluster(img, bx + 2, by + 2, pal::diamond,
               {"..33..", ".3322.", "332221", "122211", ".1211.", "..11.."});
    oreCluster(img, bx + 14, by + 3, pal::gold,
               {"...2..", ".2332.", "233221", ".22211", "..211.", "...1.."});
    oreCluster(img, bx + 3, by + 14, pal::redstone,
               {".3..2.", "332.21", ".2211.", "..2332", ".21.21", "..1..."});
    oreCluster(img, bx + 13, by + 13, pal::emerald,
               {"..33..", ".3322.", ".3221.", ".2211.", ".2111.", "..11.."});

    // The banner: a wooden pole on the block's top edge, its cloth waving
    // out past the block's corner.
    const int px = bx + 16, top = 2;
    line(img, px, top, px, by - 1, pal::wood[2]);
    put(img, px, top - 1, pal::gold[3]);
    const int sag[] = {0, 0, 1, 1, 1, 1, 0, 0, 0, 1};
    for (int i = 0; i < 10; ++i) {
        const bool fold = i > 0 && sag[i] != sag[i - 1];
        for (int y = 0; y < 6; ++y) {
            const int shade = y == 0 ? 3 : y == 5 ? 1 : fold ? 1 : 2;
            put(img, px + 1 + i, top + sag[i] + y, pal::redstone[shade]);
        }
    }
    // A gold emblem on the cloth.
    stamp(img, px + 4, top + 2, {".2.", "232", ".1."}, "123", {pal::gold[1], pal::gold[2], pal::gold[3]});

    // A dark rim keeps the silhouette on light and dark panels alike.
    outline(img, INK);
    return img;
}

// Every opaque pixel as a square, rows merged into runs of one colour.
QString pixelSvg(const QImage& img)
{
    QString out;
    QTextStream s(&out);
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << img.width() << "\" height=\"" << img.height()
      << "\" viewBox=\"0 0 " << img.width() << ' ' << img.height() << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < img.height(); ++y) {
        int x = 0;
        while (x < img.width()) {
            const QRgb c = img.pixel(x, y);
            int end = x + 1;
            while (end < img.width() && img.pixel(end, y) == c)
                ++end;
            if (qAlpha(c)) {
                s << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                  << "\" height=\"1\" fill=\"" << QColor(c).name() << "\"";
                if (qAlpha(c) < 255)
                    s << " fill-opacity=\"" << QString::number(qAlpha(c) / 255.0, 'f', 3) << "\"";
                s << "/>\n";
            }
            x = end;
        }
    }
    s << "</svg>\n";
    return out;
}

} // namespace

void makeAppIcon(const QString& dir)
{
    const QImage icon = appIcon();
    // Whole multiples of the art stay pixel-exact; the small sizes are averaged
    // down from a larger multiple, which reads better than dropping pixels.
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        QImage out;
        if (size % S == 0)
            out = upscale(icon, size / S);
        else
            out = upscale(icon, 3).scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        save(out, dir, QString("icons/%1x%1.png").arg(size));
    }
    const QString svgPath = dir + "/icons/scalable.svg";
    ensureDir(svgPath);
    QSaveFile f(svgPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(pixelSvg(icon).toUtf8()) < 0 || !f.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(svgPath));
        std::exit(1);
    }
}

} // namespace gen
