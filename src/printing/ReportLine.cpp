/*
 * Builds the text of one report statement in m_current, padding with blanks up to each requested
 * column. When col() asks for a column the line has already passed, the text so far moves to
 * m_done and a new line starts. lines() returns the finished lines followed by the current one,
 * which may be empty.
 */
#include "printing/ReportLine.h"

#include "platform/format/Format.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace printing {

ReportLine& ReportLine::col(int n)
{
    n = std::max(n, 1);
    if (column() > n) {
        m_done.append(m_current);
        // For example, at column 30, col(8) stores the line so far and starts a new one of 7
        // blanks, so the next character falls on column 8.
        m_current = QString(n - 1, QLatin1Char(' '));
    } else {
        m_current += QString(n - column(), QLatin1Char(' '));
    }
    return *this;
}

ReportLine& ReportLine::blanks(int n)
{
    m_current += QString(std::max(n, 0), QLatin1Char(' '));
    return *this;
}

ReportLine& ReportLine::text(const QString& literal)
{
    m_current += literal;
    return *this;
}

ReportLine& ReportLine::raw(const QVariant& value)
{
    // An invalid QVariant prints Null as well, not only a null one.
    if (!value.isValid() || value.isNull())
        return text(QStringLiteral("Null"));
    switch (value.typeId()) {
    case QMetaType::QString:
        return text(value.toString());
    case QMetaType::QDate:
        return text(platform::fmt::formatDate(value.toDate()));
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        QString written = platform::fmt::formatDate(when.date());
        if (when.time() != QTime(0, 0))
            written += QLatin1Char(' ') + when.time().toString(QStringLiteral("HH:mm:ss"));
        return text(written);
    }
    case QMetaType::Bool:
        return text(value.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso"));
    default:
        break;
    }
    // Floating values and integers go through different overloads; a value of any other kind
    // reaches the integer overload through toLongLong.
    const QString digits = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float
        ? platform::fmt::submissionNumber(value.toDouble())
        : platform::fmt::submissionNumber(value.toLongLong());
    // The sign takes the place of the leading blank.
    return text((digits.startsWith(QLatin1Char('-')) ? QString() : QStringLiteral(" ")) + digits
                + QLatin1Char(' '));
}

ReportLine& ReportLine::format(const QVariant& value, const QString& pattern)
{
    return text(platform::fmt::formatValue(value, pattern));
}

QStringList ReportLine::lines() const
{
    return m_done + QStringList{m_current};
}

}  // namespace printing
