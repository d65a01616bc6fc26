#include "platform/codec/Cp1252.h"

#include <array>
#include <cstring>

namespace platform::cp1252 {

namespace {

// Unicode of the codes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

/// Whether any byte is a code 0x80..0x9F, eight bytes at a time: such a
/// byte has its top bit set and the next two clear.
bool hasHighCodes(const unsigned char* bytes, qsizetype size)
{
    constexpr quint64 kTops = 0x8080808080808080ULL;
    quint64 found = 0;
    qsizetype at = 0;
    for (; at + 8 <= size; at += 8) {
        quint64 word;
        std::memcpy(&word, bytes + at, sizeof word);
        found |= word & ~(word << 1) & ~(word << 2);
    }
    if (found & kTops)
        return true;
    for (; at < size; ++at) {
        if ((bytes[at] & 0xE0) == 0x80)
            return true;
    }
    return false;
}

}  // namespace

int codeOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < int(kHigh.size()); ++i) {
        if (kHigh[i] == u)
            return 0x80 + i;
    }
    return -1;
}

int codeOf(char32_t codePoint)
{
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
            const int code = codeOf(in[i]);
            out[i] = code < 0 ? '?' : char(code);
        }
    }
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    // The status box of the submission file reads every line through here:
    // the bytes are widened as Latin-1 in one sweep, and only a text with
    // codes 0x80..0x9F, where the code page is not Latin-1, is gone over
    // again to put them right.
    QString text = QString::fromLatin1(bytes);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    if (!hasHighCodes(in, bytes.size()))
        return text;
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if ((in[i] & 0xE0) == 0x80)
            out[i] = QChar(kHigh[in[i] - 0x80]);
    }
    return text;
}

int upperCode(int code)
{
    if (code >= 'a' && code <= 'z')
        return code - 0x20;
    if (code >= 0xE0 && code <= 0xFE && code != 0xF7)  // à..þ, not ÷
        return code - 0x20;
    switch (code) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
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
        result.append(code < 0 ? c : charOf(upperCode(code)));
    }
    return result;
}

}  // namespace platform::cp1252
