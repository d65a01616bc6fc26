#pragma once

#include "platform/errors/RunTimeError.h"
#include "submission/SubmissionTables.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Database;
class TextFile;
}

namespace submission {

/// Writes the submission file of one municipality and exercise: one line per
/// stored row of the tables, in table order, and the control line last.
/// Widget-free: the form (or a benchmark) follows the work through the
/// callbacks; before each table the program's event pump runs.
class SubmissionWriter {
public:
    enum class Result {
        Written,      // complete, with its control line
        Unconfirmed,  // complete and in its place, but the disk did not confirm its name (error() says why)
        NoData,       // the first table has no row: no file
        Failed,       // a database or file failure; the error line says which
        Overflow,     // the control number passed the 32-bit range
    };

    struct Callbacks {
        /// The action line ("Exportando tabelas...").
        std::function<void(const QString&)> action;
        /// Text for the status box: whole lines, each ended by CR LF.
        std::function<void(const QString&)> status;
        /// The tables' lines as the file holds them (Windows-1252), each
        /// ended by CR LF. Where it is set they come here instead of status,
        /// which still takes the other lines.
        std::function<void(const QByteArray&)> statusLines;
    };

    SubmissionWriter(platform::Database& db, QList<TabelaEnvio> tables, Callbacks callbacks = {});

    /// Writes the file into folder for the municipality and exercise. An
    /// earlier file of the same name is deleted first. The file is built
    /// under a temporary name and renamed when whole, so after a failure
    /// there is no file of that name at all.
    Result write(const QString& folder, const QString& municipio, const QString& exercicio);

    /// Only tests choose another multiplier (to reach the overflow).
    void setIntegrityMultiplier(qint32 multiplier) { m_multiplier = multiplier; }

    /// Municipality, exercise and "ZUVOM.TXT" joined.
    static QString fileNameFor(const QString& municipio, const QString& exercicio);
    QString fileName() const { return m_fileName; }
    QString filePath() const { return m_filePath; }
    qint32 controlSum() const { return m_sum; }
    qint32 control() const { return m_control; }
    int lineCount() const { return m_lines; }
    /// "ERRO! Nº n - description" after a failure.
    QString errorLine() const { return m_errorLine; }
    /// The failure that ended the last write, if one did; after an
    /// unconfirmed one, why the disk did not confirm it.
    const std::optional<platform::RunTimeError>& error() const { return m_error; }

private:
    void fail(int number, const QString& description);
    void emitStatus(const QString& text) const;
    /// Sends a table's lines to the status box, a line end added.
    void emitLines(const QByteArray& lines) const;
    void flush(platform::TextFile& file, QByteArray& pending) const;
    void closeAfterFailure(platform::TextFile& file, QByteArray& pending) const;

    platform::Database& m_db;
    QList<TabelaEnvio> m_tables;
    Callbacks m_callbacks;
    qint32 m_multiplier;
    QString m_fileName;
    QString m_filePath;
    qint32 m_sum = 0;
    qint32 m_control = 0;
    int m_lines = 0;
    QString m_errorLine;
    std::optional<platform::RunTimeError> m_error;
};

}  // namespace submission
