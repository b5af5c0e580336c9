/*
 * Turns the recorder's frames into JSON and back. Writing stores the current time on the replay's
 * axis and one array a frame, with the payload as base64. Reading clears the recorder, checks each
 * value against its limits, gathers the frames in a local list and hands them over only when all
 * have passed; restore() then checks how they fit together. A refusal at any step therefore leaves
 * the recorder empty, and the returned text says what was wrong.
 */
#include "world/ReplaySave.h"

#include <QCoreApplication>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/JsonValue.h"
#include "engine/JsonWriter.h"
#include "world/SaveFieldRead.h"

// Thinning of old key frames must set in below the size at which a save is refused.
static_assert(std::int64_t(ReplayRecorder::HARD_LIMIT_BYTES) < ReplaySave::MAX_PAYLOAD_BYTES);

namespace {

constexpr int FRAME_FIELDS = 7;  // time, key, min_x, min_y, width, height, payload

using save_read::real;
using save_read::whole;

// Counts compressed bytes before base64 and without the frame records, the same sum read() holds
// to the limit.
std::int64_t payload_bytes(const ReplayRecorder& r) {
    std::int64_t n = 0;
    for (const ReplayFrame& f : r.frames()) n += f.data.size();
    return n;
}

}  // namespace

void ReplaySave::write(JsonWriter& w, const ReplayRecorder& r) {
    w.begin_object();
    // Becomes the origin after a load, and is the upper bound for every frame's time when read.
    w.field("elapsed", r.now());
    w.key("frames");
    w.begin_array();
    for (const ReplayFrame& f : r.frames()) {
        // The order is the format: read() takes these values by position.
        w.begin_array();
        w.value(f.time);
        w.value(f.key ? 1 : 0);
        w.value(f.min_x);
        w.value(f.min_y);
        w.value(f.width);
        w.value(f.height);
        w.value(QString::fromLatin1(f.data.toBase64()));
        w.end_array();
    }
    w.end_array();
    w.end_object();
}

// Tests the same two limits as read(), so a replay too large to load is known before it is relied
// on.
QString ReplaySave::refusal(const ReplayRecorder& r) {
    if (r.frames().size() > MAX_FRAMES)
        return QCoreApplication::translate("ReplaySave", "回放有%1帧,最多%2").arg(r.frames().size()).arg(MAX_FRAMES);
    if (const std::int64_t n = payload_bytes(r); n > MAX_PAYLOAD_BYTES)
        return QCoreApplication::translate("ReplaySave", "回放有%1字节,最多%2").arg(n).arg(MAX_PAYLOAD_BYTES);
    return QString();
}

QString ReplaySave::read(const JsonValue& v, ReplayRecorder& r) {
    r.clear();
    if (v.is_undefined()) return QString();
    if (!v.is_object()) return QCoreApplication::translate("ReplaySave", "不是对象");
    const std::optional<double> elapsed = real(v.value("elapsed"), 0.0, MAX_TIME);
    if (!elapsed) return QStringLiteral("elapsed");
    const JsonValue list = v.value("frames");
    if (!list.is_array()) return QStringLiteral("frames");
    // Tested before the reserve, so the file's count cannot ask for more than the limit.
    if (std::size_t(list.size()) > MAX_FRAMES)
        return QCoreApplication::translate("ReplaySave", "%1 太多").arg(QStringLiteral("frames"));
    std::vector<ReplayFrame> frames;
    frames.reserve(std::size_t(list.size()));
    std::int64_t bytes = 0;
    std::size_t i = 0;
    for (const JsonValue f : list.elements()) {
        // Worded only for the frame that is refused: a long replay has thousands.
        const auto at = [i] {
            return QCoreApplication::translate("ReplaySave", "%1 第%2项").arg(QStringLiteral("frames")).arg(i + 1);
        };
        if (!f.is_array() || f.size() != FRAME_FIELDS || !f.at(6).is_string()) return at();
        const std::optional<double> time = real(f.at(0), 0.0, *elapsed);
        // Whole numbers come back as doubles; their ranges fit an int, so the casts further down
        // lose nothing.
        const std::optional<double> key = whole(f.at(1), 0, 1);
        const std::optional<double> x = whole(f.at(2), -MAX_COORD, MAX_COORD);
        const std::optional<double> y = whole(f.at(3), -MAX_COORD, MAX_COORD);
        const std::optional<double> width = whole(f.at(4), 1, MAX_SIDE);
        const std::optional<double> height = whole(f.at(5), 1, MAX_SIDE);
        if (!time || !key || !x || !y || !width || !height) return at();
        const QByteArray text = f.at(6).to_string().toLatin1();
        // Without this option Qt skips invalid characters and decodes the rest, giving a damaged
        // payload instead of a refusal.
        const QByteArray::FromBase64Result data =
            QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        if (!data) return at();
        // Summed as frames arrive, so reading stops at the first one past the limit.
        bytes += data.decoded.size();
        if (bytes > MAX_PAYLOAD_BYTES)
            return QCoreApplication::translate("ReplaySave", "%1 太大").arg(QStringLiteral("frames"));
        frames.push_back({*time, *key != 0, int(*x), int(*y), int(*width), int(*height), data.decoded});
        ++i;
    }
    // The clock starts at 0 after a load: the replay's axis goes on from
    // where the save left it.
    if (!r.restore(std::move(frames), *elapsed))
        return QCoreApplication::translate("ReplaySave", "%1 的顺序或内容").arg(QStringLiteral("frames"));
    return QString();
}
