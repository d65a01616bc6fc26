#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace printing {

/// One output statement of a report: pieces written left to right, columns
/// counted from 1. A move to a column the line has already passed ends the
/// line there and goes on at that column of a new line, so one statement
/// may give several lines of the file.
class ReportLine {
public:
    /// Moves to column n (below 1 counts as 1): blanks up to it, nothing
    /// when the next character falls on it, a new line of n - 1 blanks
    /// when the line has passed it.
    ReportLine& col(int n);
    /// Exactly n blanks.
    ReportLine& blanks(int n);
    /// A literal text, exactly.
    ReportLine& text(const QString& literal);
    /// A value written by its kind: a text unchanged; a number as a blank
    /// (the minus sign when negative), its digits with a decimal comma and
    /// no thousands points, and a blank; a date as "dd/mm/yyyy" (with its
    /// time when not midnight); Null as "Null".
    ReportLine& raw(const QVariant& value);
    /// A value through a format pattern (Brazilian conventions); Null
    /// writes nothing.
    ReportLine& format(const QVariant& value, const QString& pattern);

    /// The column the next character falls on.
    int column() const { return int(m_current.size()) + 1; }
    /// The lines of the file the statement gives (one at least).
    QStringList lines() const;

private:
    QStringList m_done;
    QString m_current;
};

}  // namespace printing
