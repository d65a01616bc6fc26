#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

/// The small text routines of the submission file: the character sum of the
/// control line, the removal of line breaks and the value text of a column.
namespace submission {

/// The integrity multiplier of the control line: the same in every file, so
/// the receiver can prove a file unchanged. Kept here and nowhere else.
inline constexpr qint32 kIntegrityMultiplier = 7;

/// Sum of the code page 1252 codes of the text, one per character (a
/// character the code page cannot hold counts as the '?' it is written as);
/// 0 for an empty text. Throws the overflow error (6) past the signed
/// 32-bit range.
qint32 SomaCaracteres(QStringView text);
/// The same sum over bytes already in the code page.
qint32 somaBytes(QByteArrayView bytes);

/// The text without any carriage return or line feed; everything else, tabs
/// and blanks included, stays in order.
QString RetiraQuebraLinha(const QString& text);

/// Whether a column of this type goes into the file (yes/no, binary and
/// unknown types are left out, without even their "#").
bool isWrittenType(platform::ColumnType type);

/// Value text of a written column: numbers in the general number text with
/// a decimal comma (Null gives "0"), dates as "dd/mm/yyyy" with the time of
/// day when it has one (Null gives "Null"), texts without leading and
/// trailing blanks and without line breaks (Null gives an empty text).
QString valueText(platform::ColumnType type, const QVariant& value);
/// The same value text of a field as the engine holds it, appended in code
/// page 1252 to a line being built.
void appendValueBytes(QByteArray& line, platform::ColumnType type,
                      const platform::RecordSet::RawField& field);

/// The control line: P in decimal, "-", P in octal, "-", the version digits.
QString controlLine(qint32 control);

/// N × multiplier, throwing the overflow (6) past the signed 32-bit range.
qint32 controlNumber(qint32 sum, qint32 multiplier);
/// a + b, throwing the overflow (6) past the signed 32-bit range.
qint32 addChecked(qint32 a, qint32 b);

}  // namespace submission
