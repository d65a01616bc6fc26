/*
 * Maps between Qt's 16-bit characters and the single bytes of code page 1252. One table covers
 * only the codes 0x80..0x9F; every other code equals its Unicode value. codeOf and charOf are the
 * two directions for one character. encode and decode apply them over whole texts. upper goes
 * through the codes, so it changes only letters the code page holds.
 */
#include "platform/codec/Cp1252.h"

#include <array>

namespace platform::cp1252 {

namespace {

// Unicode of the codes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

int codeOf(QChar c)
{
    const char16_t u = c.unicode();
    // ASCII and 0xA0..0xFF map to themselves, so only the 32 middle codes need the linear search.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < int(kHigh.size()); ++i) {
        if (kHigh[i] == u)
            return 0x80 + i;
    }
    // A character in 0x80..0x9F or above 0xFF that the table lacks gives -1.
    return -1;
}

int codeOf(char32_t codePoint)
{
    // A code point above 0xFFFF cannot be one QChar. Any smaller one is narrowed and looked up as
    // a single character.
    return codePoint > 0xFFFF ? -1 : codeOf(QChar(char16_t(codePoint)));
}

QChar charOf(int code)
{
    if (code < 0 || code > 0xFF)
        return QChar();
    if (code >= 0x80 && code < 0xA0)
        return QChar(kHigh[code - 0x80]);
    return QChar(char16_t(code));
}

QByteArray encode(const QString& text)
{
    // One byte per character, written in place: the submission file passes
    // every line through here.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = in[i].unicode();
        if (u < 0x80) {
            out[i] = char(u);
        } else {
            // Called for every character at or above 0x80, since only these can fail.
            const int code = codeOf(in[i]);
            // A character with code -1 is written as '?'.
            out[i] = code < 0 ? '?' : char(code);
        }
    }
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    // Latin-1 but for the codes 0x80..0x9F, put right afterwards.
    QString text = QString::fromLatin1(bytes);
    // fromLatin1 gives one QChar per byte, so index i of bytes matches index i of text.
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto code = static_cast<unsigned char>(bytes[i]);
        if (code >= 0x80 && code < 0xA0)
            out[i] = QChar(kHigh[code - 0x80]);
    }
    return text;
}

int upperCode(int code)
{
    if (code >= 'a' && code <= 'z')
        return code - 0x20;
    // These lower-case letters sit 0x20 above their capitals, e.g. 0xE7 gives 0xC7.
    if (code >= 0xE0 && code <= 0xFE && code != 0xF7)  // à..þ, not ÷
        return code - 0x20;
    switch (code) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    // This letter's capital lies in the 0x80..0x9F block, not 0x20 below.
    case 0xFF: return 0x9F;  // ÿ
    default: return code;
    }
}

QString upper(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const int code = codeOf(c);
        // Characters with no code are kept unchanged.
        result.append(code < 0 ? c : charOf(upperCode(code)));
    }
    return result;
}

}  // namespace platform::cp1252
