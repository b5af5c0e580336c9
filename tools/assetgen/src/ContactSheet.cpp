#include "Canvas.h"
#include "Generators.h"

#include <QFont>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

// One big review picture: every asset scaled up without smoothing and
// labelled with its path. Tiles are shown repeated 3 x 3 so a visible seam or
// a faction that blends into its neighbour stands out immediately.

namespace gen {

void makeContactSheet(const QString& root)
{
    const int cellW = 272, cellH = 300, box = 256, cols = 7;
    std::vector<Written> list = written();
    int rows = int((list.size() + cols - 1) / cols);
    QImage sheet(cols * cellW, rows * cellH, QImage::Format_RGB32);
    sheet.fill(qRgb(40, 42, 48));
    QPainter p(&sheet);
    QFont f("DejaVu Sans Mono");
    f.setPixelSize(12);
    p.setFont(f);

    for (size_t i = 0; i < list.size(); ++i) {
        QImageReader reader(list[i].path);
        QImage img = reader.read();
        const QSize orig = img.size();
        int cx = int(i % cols) * cellW + (cellW - box) / 2;
        int cy = int(i / cols) * cellH + 8;
        // Checkerboard so transparency is visible.
        for (int y = 0; y < box; y += 16)
            for (int x = 0; x < box; x += 16)
                p.fillRect(cx + x, cy + y, 16, 16, ((x + y) / 16) % 2 ? QColor(70, 72, 80) : QColor(90, 92, 100));
        const QString& rel = list[i].label;
        bool tile = img.width() <= 32 && img.width() == img.height() &&
                    (rel.startsWith("factions/") || rel.contains("_tile") || rel.startsWith("ground/"));
        bool ground = rel.startsWith("ground/") && img.width() > 32;
        if (tile || ground) {
            int reps = ground ? 2 : 3;
            QImage rep(img.width() * reps, img.height() * reps, QImage::Format_ARGB32);
            QPainter rp(&rep);
            for (int y = 0; y < reps; ++y)
                for (int x = 0; x < reps; ++x)
                    rp.drawImage(x * img.width(), y * img.height(), img);
            rp.end();
            img = rep;
        }
        QImage shown;
        if (img.width() <= box && img.height() <= box) {
            int k = std::max(1, std::min(box / img.width(), box / img.height()));
            shown = img.scaled(img.width() * k, img.height() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        } else {
            shown = img.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        p.drawImage(cx + (box - shown.width()) / 2, cy + (box - shown.height()) / 2, shown);
        p.setPen(QColor(230, 230, 235));
        QString text = rel + QString("  %1x%2").arg(orig.width()).arg(orig.height());
        p.drawText(QRect(int(i % cols) * cellW + 2, cy + box + 4, cellW - 4, 30),
                   Qt::AlignHCenter | Qt::TextWordWrap, text);
    }
    p.end();
    QString path = root + "/contact_sheet.png";
    sheet.save(path);
}

} // namespace gen

namespace gen {

// A mock of the world screen at the game's scale (32 units per cell, nearest
// neighbour): ground, bedrock ring, grid lines and patches of every faction,
// to judge at a glance that nations stay apart and the ground stays quiet.
void makeWorldPreview(const QString& root, const QString& out)
{
    const int C = 32, W = 26, H = 16;
    QImage img((W + 2) * C, (H + 2) * C, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    auto load = [&](const QString& rel) { return QImage(root + "/" + rel); };
    QImage ground = load("ground/grass_bg.jpg"), bedrock = load("ground/bedrock.png");
    for (int y = 0; y < H + 2; ++y)
        for (int x = 0; x < W + 2; ++x) {
            QRect r(x * C, y * C, C, C);
            if (x == 0 || y == 0 || x == W + 1 || y == H + 1)
                p.drawImage(r, bedrock);
        }
    // Ground repeats in world coordinates, one texel per unit.
    for (int y = 1; y <= H; ++y)
        for (int x = 1; x <= W; ++x)
            for (int j = 0; j < C; ++j)
                for (int i = 0; i < C; ++i)
                    img.setPixel(x * C + i, y * C + j, ground.pixel((x * C + i) % ground.width(), (y * C + j) % ground.height()));
    const char* factions[] = {"diamond", "coal", "iron", "gold", "lapis", "redstone", "emerald", "copper_1",
                              "netherite", "quartz", "soul_sand", "blackstone", "obsidian", "crying_obsidian",
                              "end_stone", "purpur", "sculk", "copper_2", "copper_3", "copper_4"};
    // Patches of 3 x 3 cells in a loose grid; neighbours touch so borders show.
    int idx = 0;
    for (int py = 0; py < 4 && idx < 20; ++py)
        for (int px = 0; px < 5 && idx < 20; ++px, ++idx) {
            QImage t = load(QString("factions/%1.png").arg(factions[idx]));
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x) {
                    if ((x + y + idx) % 7 == 6)
                        continue;
                    int gx = 1 + px * 5 + x, gy = 1 + py * 4 + y;
                    p.drawImage(QRect(gx * C, gy * C, C, C), t);
                }
        }
    p.drawImage(QRect(1 * C, 13 * C, C, C), load("effects/water_tile.png"));
    p.drawImage(QRect(2 * C, 13 * C, C, C), load("effects/lava_tile.png"));
    p.drawImage(QRect(2 * C, 2 * C, C, C), load("effects/piglin.png"));
    p.drawImage(QRect(2 * C + 18, 2 * C + 18, 13, 13), load("factions/diamond.png"));
    p.drawImage(QRect(7 * C, 2 * C, C, C), load("effects/sculk_vein.png"));
    p.setPen(QColor(255, 255, 255, 31));
    for (int x = 1; x <= W + 1; ++x)
        p.drawLine(x * C, C, x * C, (H + 1) * C);
    for (int y = 1; y <= H + 1; ++y)
        p.drawLine(C, y * C, (W + 1) * C, y * C);
    p.end();
    img.save(out);
}

} // namespace gen
