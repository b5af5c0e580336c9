#pragma once

#include <QString>

// Chinese, Japanese and Korean characters and their punctuation: what an
// English text must never hold.
inline bool is_cjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF)        // radicals
           || (c >= 0x3000 && c <= 0x30FF)     // CJK punctuation, kana
           || (c >= 0x3100 && c <= 0x31FF)     // bopomofo, kana extensions
           || (c >= 0x3200 && c <= 0x9FFF)     // enclosed, compatibility, ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)     // hangul
           || (c >= 0xF900 && c <= 0xFAFF)     // compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)     // compatibility forms
           || (c >= 0xFF00 && c <= 0xFFEF)     // full-width forms: ，：（）
           || (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

inline bool has_cjk(const QString& text) {
    for (char32_t c : text.toUcs4())
        if (is_cjk(c)) return true;
    return false;
}
