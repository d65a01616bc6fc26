#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

namespace printing {

class ReportWriter;

/// A query of a report writer, opened under the writer's procedure and
/// read forward from its first row. Reading a value where there is no
/// current row (no rows, past the last, or a query that could not be
/// opened) fails with error 3021, which the classifier answers "go on".
class ReportQuery {
public:
    ReportQuery(ReportWriter& out, QString sql, QVariantList params);

    /// No rows (or the query could not be opened).
    bool isEmpty() const { return !m_rows || m_rows->isEmpty(); }
    bool eof() const { return !m_rows || m_rows->eof(); }
    /// A value of the current row; throws 3021 without one.
    QVariant value(const QString& name) const;
    /// A whole-number code of the current row, read under the writer's
    /// procedure; 0 when it cannot be read.
    int code(const QString& name) const;
    /// The record set on its current row, for readers that take a whole
    /// row (the economic indicators); throws 3021 when the query could not
    /// be opened.
    const platform::RecordSet& rows() const;

    /// Runs body for every row from the current one to the last, moving
    /// under the writer's procedure; stops when the writer must leave.
    void forEach(const std::function<void()>& body);
    /// Runs the query again, so it is read from its first row.
    void reopen();

    /// The municipality and exercise of the current run, the parameters
    /// of nearly every query.
    static QVariantList currentKey();

private:
    ReportWriter& m_out;
    QString m_sql;
    QVariantList m_params;
    std::optional<platform::RecordSet> m_rows;
};

}  // namespace printing
