#pragma once

#include <QCoreApplication>
#include <QString>

#include "engine/Language.h"

// A text the rules make over and over while the world runs (a battle's log
// line, a capture's label), looked up once for each language instead of at
// every use. Kept in a function's static, on the world's thread:
//     static const CachedText won("Country", QT_TRANSLATE_NOOP("Country", "..."));
// A text with a count to agree with goes through translate() each time.
class CachedText {
public:
    CachedText(const char* context, const char* source) : context_(context), source_(source) {}

    const QString& get() const {
        const int now = Language::generation();
        if (made_at_ != now) {
            text_ = QCoreApplication::translate(context_, source_);
            made_at_ = now;
        }
        return text_;
    }

private:
    const char* context_;
    const char* source_;
    mutable QString text_;
    mutable int made_at_ = -1;
};
