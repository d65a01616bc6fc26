#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

/// Windows code page 1252, the single-byte character set of the submission
/// file, of the key codes the field helpers see and of the text files the
/// program writes. Our own table: no converter of the system is involved.
namespace platform::cp1252 {

/// Bytes of the text; a character outside the code page becomes '?'.
QByteArray encode(const QString& text);
/// Text of the bytes. The five bytes the code page leaves undefined
/// (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of the
/// same value, so that every byte reads back to itself.
QString decode(const QByteArray& bytes);

/// Code (0..255) of a character, -1 when the code page cannot hold it.
int codeOf(QChar c);
/// The same for a whole character by its code point: -1 for any beyond the
/// 16-bit range (an emoji), whose halves the code page cannot hold either.
int codeOf(char32_t codePoint);
/// Character of a code 0..255; the null character for any other value.
QChar charOf(int code);

/// Upper-case code of a code: the letters of the code page, those with
/// diacritics included (ç gives Ç, ã gives Ã, ÿ gives Ÿ, š gives Š). Any
/// other code comes back unchanged (ß and µ have no upper case here).
int upperCode(int code);
/// The text upper-cased as upperCode does; characters outside the code
/// page stay as they are.
QString upper(const QString& text);

}  // namespace platform::cp1252
