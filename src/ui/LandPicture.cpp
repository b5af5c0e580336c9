/*
 * Turns a picture file or a decoded image into a land mask, and words the errors that can stop it.
 * The file checks run from cheap to costly: existence, bytes on disk, the pixel size the reader
 * reports, and then the decoding itself. The decoded image goes on to from_image, which works out
 * the background from the border and compares each pixel with it. Failure is reported through the
 * error in the Result, which message and english turn into text.
 */
#include "ui/LandPicture.h"

#include <QFileInfo>
#include <QImageReader>

#include <map>
#include <vector>

namespace {

// Squared distance in colour below which a pixel is the background: room
// for a JPEG's ripples around a flat sheet.
constexpr int BACKGROUND_TOLERANCE2 = 48 * 48 * 3;
constexpr int OPAQUE = 128;

// No square root is taken, so the limit has to be squared too: a difference of 48 in each channel
// gives 6912, exactly BACKGROUND_TOLERANCE2.
int distance2(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

}  // namespace

LandPicture::Result LandPicture::read(const QString& path) {
    Result out;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        out.error = Error::Missing;
        return out;
    }
    if (info.size() > MAX_FILE_BYTES) {
        out.error = Error::FileTooLarge;
        return out;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(DECODE_LIMIT_MB);
    if (!reader.canRead()) {
        out.error = Error::Unreadable;
        out.detail = reader.errorString();
        return out;
    }
    const QSize size = reader.size();
    if (size.isValid()) {
        // Both sides and the area have to fit: 5000×3200 is 16,000,000 pixels and passes, while
        // 5000×3201 is refused although neither side is too long.
        if (size.width() > MAX_SIDE_PIXELS || size.height() > MAX_SIDE_PIXELS ||
            static_cast<qint64>(size.width()) * size.height() > MAX_PIXELS) {
            out.error = Error::TooManyPixels;
            return out;
        }
        const int longer = std::max(size.width(), size.height());
        // The box is square, so a picture that its orientation tag turns by a quarter still fits:
        // 4000×3000 is decoded as 2000×1500.
        if (longer > WORK_SIDE) reader.setScaledSize(size.scaled(WORK_SIDE, WORK_SIDE, Qt::KeepAspectRatio));
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        out.error = Error::Unreadable;
        out.detail = reader.errorString();
        return out;
    }
    // A reader that reports no size gets past the check before decoding, so the sides are measured
    // on the decoded image.
    if (!size.isValid() && (image.width() > MAX_SIDE_PIXELS || image.height() > MAX_SIDE_PIXELS)) {
        out.error = Error::TooManyPixels;
        return out;
    }
    return from_image(image);
}

LandPicture::Result LandPicture::from_image(const QImage& source) {
    Result out;
    if (source.isNull()) {
        out.error = Error::Unreadable;
        return out;
    }
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    // The background is what most of the border is: transparency if any of
    // it is transparent, else its most common colour (in coarse steps, so
    // a JPEG's ripples count as one), the lighter one on a tie, as paper is.
    std::vector<QRgb> border;
    for (int x = 0; x < w; ++x) border.insert(border.end(), {image.pixel(x, 0), image.pixel(x, h - 1)});
    for (int y = 0; y < h; ++y) border.insert(border.end(), {image.pixel(0, y), image.pixel(w - 1, y)});
    bool colour_background = true;
    std::map<QRgb, std::pair<int, QRgb>> tally;
    for (QRgb c : border) {
        colour_background &= qAlpha(c) >= OPAQUE;
        // The mask drops alpha and the low four bits of each channel, so 0xFEFDFC and 0xF1F2F3
        // share the step 0xF0F0F0. The first colour seen in a step stands for it.
        auto& [count, first] = tally[c & 0xF0F0F0u];
        if (count++ == 0) first = c;
    }
    QRgb background = border.front();
    // Starting below any count lets the first entry replace the provisional border.front().
    int best = -1;
    for (const auto& [step, entry] : tally) {
        const auto& [count, first] = entry;
        if (count > best || (count == best && qGray(first) > qGray(background))) best = count, background = first;
    }
    out.land = LandMask(w, h);
    std::uint8_t* cells = out.land.data();
    bool any = false;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = row[x];
            // With a transparent border the colour is not compared at all, so opaque white is land
            // there. With an opaque one the distance must exceed the tolerance; exactly 6912 is
            // still background.
            const bool land =
                qAlpha(p) >= OPAQUE && (!colour_background || distance2(p, background) > BACKGROUND_TOLERANCE2);
            cells[out.land.index(x, y)] = land ? 1 : 0;
            any |= land;
        }
    }
    // The all-sea mask is swapped for an empty one, so a failed result carries no land data.
    if (!any) {
        out.error = Error::NoLand;
        out.land = LandMask();
    }
    return out;
}

// The limits in these texts are written by hand, here and in english; a change to MAX_FILE_BYTES,
// MAX_PIXELS or MAX_SIDE_PIXELS has to be made in both.
QString LandPicture::message(Error error) {
    switch (error) {
        case Error::None:
            return QString();
        case Error::Missing:
            return tr("找不到这个图片文件");
        case Error::FileTooLarge:
            return tr("图片文件太大(最多 64 MB)");
        case Error::Unreadable:
            return tr("无法读取这张图片(支持 PNG、JPEG、WebP)");
        case Error::TooManyPixels:
            return tr("图片尺寸太大(最多 1600 万像素,每边不超过 16384 像素)");
        case Error::NoLand:
            return tr("图片里没有陆地:请在单色或透明的背景上画出陆地");
    }
    return QString();
}

QString LandPicture::english(Error error) {
    switch (error) {
        case Error::None:
            return QString();
        case Error::Missing:
            return QStringLiteral("no such picture file");
        case Error::FileTooLarge:
            return QStringLiteral("the picture file is larger than 64 MB");
        case Error::Unreadable:
            return QStringLiteral("not a picture that can be read (PNG, JPEG or WebP)");
        case Error::TooManyPixels:
            return QStringLiteral("the picture is larger than 16 million pixels or 16384 pixels a side");
        case Error::NoLand:
            return QStringLiteral("the picture shows no land: draw it on a plain or transparent background");
    }
    return QString();
}
