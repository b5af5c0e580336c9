/*
 * Builds an animated GIF in memory from a list of frames and writes it to disk in one go. A first
 * pass over the frames collects one shared colour table; a second turns each frame into palette
 * indices, which are LZW-packed and cut into sub-blocks. The frames are expected to match the
 * first one in size. Too many colours make it return false before a file is opened.
 */
#include "GifWriter.h"

#include "Canvas.h"

#include <QFile>

#include <cstdint>
#include <map>
#include <unordered_map>

namespace gen {
namespace {

class BitWriter {
public:
    // Bits fill each byte from the lowest up, as GIF expects. At most 7 bits stay behind between
    // calls, so a 12-bit code needs no more than 19 bits of the accumulator.
    void put(uint32_t code, int bits)
    {
        acc_ |= code << count_;
        count_ += bits;
        while (count_ >= 8) {
            bytes.push_back(uint8_t(acc_ & 0xFF));
            acc_ >>= 8;
            count_ -= 8;
        }
    }
    void flush()
    {
        // The last partial byte is padded with zero bits.
        if (count_ > 0)
            bytes.push_back(uint8_t(acc_ & 0xFF));
        acc_ = 0;
        count_ = 0;
    }
    std::vector<uint8_t> bytes;

private:
    uint32_t acc_ = 0;
    int count_ = 0;
};

std::vector<uint8_t> lzw(const std::vector<uint8_t>& indices, int minCodeSize)
{
    // With a minimum size of 2, codes 0 to 3 are colours, 4 is clear, 5 is end and new strings
    // start at 6.
    const uint32_t clear = 1u << minCodeSize, end = clear + 1;
    BitWriter out;
    std::unordered_map<uint32_t, uint32_t> table; // (prefix << 8 | byte) -> code
    uint32_t next = end + 1;
    int width = minCodeSize + 1;
    out.put(clear, width);
    if (indices.empty()) {
        out.put(end, width);
        out.flush();
        return out.bytes;
    }
    uint32_t prefix = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        uint32_t key = (prefix << 8) | indices[i];
        auto it = table.find(key);
        if (it != table.end()) {
            prefix = it->second;
            continue;
        }
        out.put(prefix, width);
        if (next < 4096) {
            table[key] = next++;
            // The decoder's table lags one entry behind, so the width grows one code late: 3 bits
            // become 4 when code 8 is assigned and next turns 9.
            if (next > (1u << width) && width < 12)
                ++width;
        } else {
            // Table full: start over so long frames still compress.
            out.put(clear, width);
            // The decoder forgets its strings on a clear code, so this side has to restart from
            // the same state.
            table.clear();
            next = end + 1;
            width = minCodeSize + 1;
        }
        prefix = indices[i];
    }
    out.put(prefix, width);
    out.put(end, width);
    out.flush();
    return out.bytes;
}

void u16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

} // namespace

bool writeGif(const QString& path, const std::vector<QImage>& frames, int delayCs)
{
    if (frames.empty())
        return false;
    const int w = frames[0].width(), h = frames[0].height();
    // Index 0 is transparent; every opaque colour gets its own entry.
    std::map<QRgb, uint8_t> palette;
    std::vector<QRgb> colours{0};
    for (const QImage& f : frames)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                QRgb c = f.pixel(x, y);
                if (qAlpha(c) < 128)
                    continue;
                // Dropping the alpha here lets the second pass find the same key again.
                c = qRgb(qRed(c), qGreen(c), qBlue(c));
                if (!palette.count(c)) {
                    if (colours.size() >= 256)
                        return false;
                    palette[c] = uint8_t(colours.size());
                    colours.push_back(c);
                }
            }
    int bits = 1;
    while ((1 << bits) < int(colours.size()))
        ++bits;
    // GIF needs an LZW minimum code size of at least 2, even for a single colour.
    if (bits < 2)
        bits = 2;
    colours.resize(size_t(1) << bits, 0);

    QByteArray b("GIF89a");
    u16(b, w);
    u16(b, h);
    // Flags a global colour table and stores its size as bits - 1; 8 entries mean bits = 3 and the
    // byte 0xA2.
    b.append(char(0x80 | ((bits - 1) << 4) | (bits - 1)));
    b.append(char(0));
    b.append(char(0));
    for (QRgb c : colours) {
        b.append(char(qRed(c)));
        b.append(char(qGreen(c)));
        b.append(char(qBlue(c)));
    }
    // Loop forever.
    b.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    u16(b, 0);
    b.append(char(0));

    for (const QImage& f : frames) {
        // Graphic control: restore to background so transparent areas clear.
        b.append("\x21\xF9\x04", 3);
        b.append(char((2 << 2) | 1));
        u16(b, delayCs);
        b.append(char(0));
        b.append(char(0));
        b.append(char(0x2C));
        u16(b, 0);
        u16(b, 0);
        u16(b, w);
        u16(b, h);
        b.append(char(0));
        std::vector<uint8_t> idx;
        idx.reserve(size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                QRgb c = f.pixel(x, y);
                idx.push_back(qAlpha(c) < 128 ? 0 : palette[qRgb(qRed(c), qGreen(c), qBlue(c))]);
            }
        b.append(char(bits));
        std::vector<uint8_t> data = lzw(idx, bits);
        // A sub-block holds up to 255 bytes after its length byte: 600 bytes become 255, 255 and
        // 90. A zero length ends the image.
        for (size_t i = 0; i < data.size(); i += 255) {
            size_t n = std::min<size_t>(255, data.size() - i);
            b.append(char(n));
            b.append(reinterpret_cast<const char*>(data.data() + i), qsizetype(n));
        }
        b.append(char(0));
    }
    b.append(char(0x3B));

    ensureDir(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(b) == b.size();
}

} // namespace gen
