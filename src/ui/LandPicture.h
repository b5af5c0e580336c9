#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include "world/LandMask.h"

// A picture drawn in any painting program read as a map: its opaque pixels
// that differ from the background are land, so a white sheet with green land
// reads as the green land, and so does green land on a transparent one.
class LandPicture {
    Q_DECLARE_TR_FUNCTIONS(LandPicture)

public:
    enum class Error { None, Missing, FileTooLarge, Unreadable, TooManyPixels, NoLand };

    // Files beyond these are refused before anything is decoded.
    static constexpr qint64 MAX_FILE_BYTES = 64LL * 1024 * 1024;
    static constexpr int MAX_SIDE_PIXELS = 16384;
    // Plenty for a map of a thousand squares a side; decoded whole at up
    // to eight bytes a pixel (sixteen bits a channel) it stays within the
    // reader's allocation limit the reader is given, so every picture the
    // check lets through can be read.
    static constexpr qint64 MAX_PIXELS = 16LL * 1000 * 1000;
    static constexpr int DECODE_LIMIT_MB = 160;
    // A larger picture is decoded scaled down to this on its longer side:
    // no map is wider than a thousand squares.
    static constexpr int WORK_SIDE = 2000;

    struct Result {
        LandMask land;  // at the picture's (working) resolution
        Error error = Error::None;
        QString detail;  // the decoder's own words, when it had any
        bool ok() const { return error == Error::None; }
    };

    static Result read(const QString& path);
    // The land of an already decoded picture, at its resolution.
    static Result from_image(const QImage& image);

    // What the player reads, and what the simulator prints.
    static QString message(Error error);
    static QString english(Error error);
};
