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
