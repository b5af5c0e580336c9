/*
 * Checks how pictures become land masks, both from images in memory and from files on disk.
 * painted() and expected_land() describe the same shape as pixels and as a mask, so a conversion
 * can be compared cell by cell. Refusals are provoked with small made-up files, among them PNG
 * headers that claim a size without holding any pixels. A result carries either land or an error
 * whose message is not empty.
 */
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ui/LandPicture.h"
#include "world/LandGenerator.h"

namespace {

// A map as a player would paint it: a sheet of `paper` with a filled
// rectangle of land (x 10 to 29, y 5 to 14) and a dot of land in a corner.
QImage painted(QColor paper, QColor ink, QImage::Format format = QImage::Format_ARGB32) {
    QImage image(40, 20, format);
    image.fill(paper);
    QPainter p(&image);
    p.fillRect(QRect(10, 5, 20, 10), ink);
    p.end();
    // Set after the painter has ended, as the image should not be changed behind an active
    // painter. The dot takes the bottom right pixel, so one corner of the sheet is ink and must
    // still come out as land.
    image.setPixelColor(39, 19, ink);
    return image;
}

LandMask expected_land() {
    // The same shape as painted() draws: 20 x 10 cells and the corner dot, 201 in all.
    LandMask m(40, 20);
    for (int y = 5; y < 15; ++y)
        for (int x = 10; x < 30; ++x) m.set(x, y, true);
    m.set(39, 19, true);
    return m;
}

// A PNG file that claims a size in its header and holds nothing else.
QByteArray png_header(quint32 width, quint32 height) {
    QByteArray ihdr("IHDR");
    // PNG stores numbers with the highest byte first, so 40 becomes 00 00 00 28.
    for (quint32 v : {width, height})
        for (int shift : {24, 16, 8, 0}) ihdr.append(static_cast<char>((v >> shift) & 0xFF));
    ihdr.append("\x08\x02\x00\x00\x00", 5);
    // The CRC-32 a PNG chunk ends with, taken over its type and data but not its length. A wrong
    // sum would have the header rejected before its size was considered.
    quint32 crc = 0xFFFFFFFFu;
    for (char c : ihdr) {
        crc ^= static_cast<quint8>(c);
        // The subtraction gives all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    // The length is passed because the bytes begin with zeros, which would end a plain C string.
    // 13 counts the two sizes of 4 bytes each and the 5 bytes after them.
    out.append("\x00\x00\x00\x0d", 4);
    out.append(ihdr);
    for (int shift : {24, 16, 8, 0}) out.append(static_cast<char>((crc >> shift) & 0xFF));
    // An empty data chunk: the header is read up to it.
    out.append("\x00\x00\x00\x00IDAT\x35\xaf\x06\x1e", 12);
    return out;
}

}  // namespace

TEST(LandPicture, APaintedShapeOnAnyBackgroundIsThatShape) {
    // Paper and ink vary in brightness and colour, so land cannot be told by being dark: light
    // grey on a transparent sheet counts as well.
    const struct {
        const char* what;
        QImage image;
    } cases[] = {
        {"green on white", painted(Qt::white, QColor(40, 160, 60))},
        {"black on a coloured sheet", painted(QColor(200, 180, 120), Qt::black)},
        {"opaque on transparent", painted(Qt::transparent, QColor(200, 200, 200))},
        {"without an alpha channel", painted(Qt::white, Qt::darkGreen, QImage::Format_RGB32)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LandPicture::Result r = LandPicture::from_image(c.image);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.land, expected_land());
    }
}

TEST(LandPicture, FilesOfEachFormatBecomeTheirShapeAtTheMapsSize) {
    QTemporaryDir dir;
    const QImage image = painted(Qt::white, QColor(30, 120, 40));
    for (const char* format : {"png", "jpg", "webp"}) {
        SCOPED_TRACE(format);
        const QString path = dir.filePath(QStringLiteral("map.") + QLatin1String(format));
        // With no format named, Qt goes by the suffix of the path; 95 is the quality for the lossy
        // formats.
        ASSERT_TRUE(image.save(path, nullptr, 95));
        const LandPicture::Result r = LandPicture::read(path);
        ASSERT_TRUE(r.ok()) << r.detail.toStdString();
        // Halved into the 20 x 10 band across the middle (rows 5 to 14),
        // the block covers six rows of ten; lossy formats may blur its rim.
        const LandMask fitted = LandGenerator::fit_picture(r.land, 20, 20);
        // Columns 10 to 29 halve to 5 to 14. Rows 5 to 14 span 2.5 to 7.5 after halving and 7.5 to
        // 12.5 once moved down by 5, so they touch rows 7 to 12. The three points lie on that
        // block's edges.
        EXPECT_TRUE(fitted.at(10, 7) && fitted.at(5, 10) && fitted.at(14, 12));
        // Two points lie in the band beside the block, the other two above and below the band,
        // where the picture does not reach.
        EXPECT_FALSE(fitted.at(2, 10) || fitted.at(10, 3) || fitted.at(10, 16) || fitted.at(17, 10));
        EXPECT_NEAR(static_cast<double>(fitted.count()), 60.0, 6.0);
    }
}

TEST(LandPicture, BadAndHugeFilesAreRefusedWithAReason) {
    QTemporaryDir dir;
    // Writes the bytes and returns the full path; the file is closed when the helper returns,
    // before anything reads it.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QString text = write("notes.png", "this is no picture");
    const QString cut = write("cut.png", png_header(40, 20));
    // Only 400,000 pixels, yet refused as too many: the length of a side is limited too, not just
    // the area. The 4100 x 4000 picture below has no such long side and fails with 16.4 million
    // pixels.
    const QString wide = write("wide.png", png_header(40000, 10));
    const QString vast = write("vast.png", png_header(12000, 12000));
    const QString many = write("many.png", png_header(4100, 4000));
    const QString blank = dir.filePath("blank.png");
    QImage white(30, 30, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(blank));
    const QString heavy = dir.filePath("heavy.png");
    {
        // Grown to one byte over the limit without any content, so the size alone must decide. The
        // block closes the file before it is read.
        QFile f(heavy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(LandPicture::MAX_FILE_BYTES + 1));
    }
    const struct {
        QString path;
        LandPicture::Error error;
    } cases[] = {
        {dir.filePath("missing.png"), LandPicture::Error::Missing},
        {dir.path(), LandPicture::Error::Missing},
        {text, LandPicture::Error::Unreadable},
        {cut, LandPicture::Error::Unreadable},
        {wide, LandPicture::Error::TooManyPixels},
        {vast, LandPicture::Error::TooManyPixels},
        {many, LandPicture::Error::TooManyPixels},
        {heavy, LandPicture::Error::FileTooLarge},
        {blank, LandPicture::Error::NoLand},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const LandPicture::Result r = LandPicture::read(c.path);
        EXPECT_EQ(r.error, c.error);
        // A refused picture must leave no partial land behind, and each reason needs a text in
        // both languages.
        EXPECT_TRUE(r.land.empty());
        EXPECT_FALSE(LandPicture::message(r.error).isEmpty());
        EXPECT_FALSE(LandPicture::english(r.error).isEmpty());
    }
}

TEST(LandPicture, ALargePictureIsReadScaledDown) {
    QTemporaryDir dir;
    QImage big(4000, 1000, QImage::Format_RGB32);
    big.fill(Qt::white);
    QPainter p(&big);
    p.fillRect(QRect(0, 0, 2000, 1000), Qt::black);
    // The painter must be finished before the image is saved.
    p.end();
    const QString path = dir.filePath("big.png");
    ASSERT_TRUE(big.save(path));
    const LandPicture::Result r = LandPicture::read(path);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.land.width(), LandPicture::WORK_SIDE);
    // The longer side is brought down to WORK_SIDE and the shape is kept: 4000 x 1000 is four to
    // one. The black left half stays half of the land.
    EXPECT_EQ(r.land.height(), LandPicture::WORK_SIDE / 4);
    EXPECT_NEAR(r.land.share(), 0.5, 0.01);
}
