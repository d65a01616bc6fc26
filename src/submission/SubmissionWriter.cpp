#include "submission/SubmissionWriter.h"

#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "submission/SubmissionText.h"

#include <QDir>
#include <QFile>

namespace submission {

namespace {

const QString kHash = QStringLiteral("#");
const QString kLineEnd = QStringLiteral("\r\n");

QString selectFor(const QString& table)
{
    // Table names come from the fixed table list, never from the user.
    return QStringLiteral("SELECT * FROM ") + table
        + QStringLiteral(" WHERE CodigoMunicipio = ? AND AnoExercicio = ?");
}

}  // namespace

SubmissionWriter::SubmissionWriter(platform::Database& db, QList<TabelaEnvio> tables,
                                   Callbacks callbacks)
    : m_db(db),
      m_tables(std::move(tables)),
      m_callbacks(std::move(callbacks)),
      m_multiplier(kIntegrityMultiplier)
{
}

QString SubmissionWriter::fileNameFor(const QString& municipio, const QString& exercicio)
{
    return municipio + exercicio + QStringLiteral("ZUVOM.TXT");
}

void SubmissionWriter::emitStatus(const QString& text) const
{
    if (m_callbacks.status && !text.isEmpty())
        m_callbacks.status(text);
}

void SubmissionWriter::fail(int number, const QString& description)
{
    if (m_callbacks.pump)
        m_callbacks.pump();
    m_errorLine = QStringLiteral("ERRO! Nº %1 - %2").arg(number).arg(description);
    emitStatus(m_errorLine + kLineEnd);
}

SubmissionWriter::Result SubmissionWriter::write(const QString& folder, const QString& municipio,
                                                 const QString& exercicio)
{
    if (m_callbacks.action)
        m_callbacks.action(QStringLiteral("Exportando tabelas..."));
    m_fileName = fileNameFor(municipio, exercicio);
    m_filePath = QDir(folder).filePath(m_fileName);
    m_sum = 0;
    m_control = 0;
    m_lines = 0;
    m_errorLine.clear();

    const bool trackStatus = bool(m_callbacks.status);
    platform::TextFile file;
    QString status;  // lines of the current table not yet shown
    try {
        if (QFile::exists(m_filePath) && !QFile::remove(m_filePath)) {
            throw platform::FileError(platform::FileError::PermissionDenied,
                                      QStringLiteral("Permissão negada"), m_filePath);
        }
        for (qsizetype t = 0; t < m_tables.size(); ++t) {
            if (m_callbacks.pump)
                m_callbacks.pump();
            const TabelaEnvio& table = m_tables.at(t);
            platform::RecordSet rs = m_db.query(selectFor(table.nome), {municipio, exercicio});
            if (t == 0 && rs.isEmpty())
                return Result::NoData;

            QList<int> written;
            QList<platform::ColumnType> types;
            for (int c = 0; c < rs.fieldCount(); ++c) {
                if (isWrittenType(rs.column(c).type)) {
                    written << c;
                    types << rs.column(c).type;
                }
            }

            file.open(m_filePath, platform::TextFile::Mode::Append);
            QString line;
            while (!rs.eof()) {
                line = table.codigo;
                for (qsizetype k = 0; k < written.size(); ++k) {
                    line += kHash;
                    line += valueText(types.at(k), rs.value(written.at(k)));
                }
                file.writeLine(line);
                ++m_lines;
                if (trackStatus) {
                    status += line;
                    status += kLineEnd;
                }
                m_sum = addChecked(m_sum, SomaCaracteres(line));
                rs.moveNext();
            }
            file.close();
            emitStatus(status);
            status.clear();
        }

        m_control = controlNumber(m_sum, m_multiplier);
        const QString control = controlLine(m_control);
        file.open(m_filePath, platform::TextFile::Mode::Append);
        file.writeLine(control);
        file.close();
        const QString shown = control.left(control.lastIndexOf(QLatin1Char('-')));
        emitStatus(shown + kLineEnd);
        return Result::Written;
    } catch (const OverflowError&) {
        emitStatus(status);
        fail(OverflowError::kNumber, OverflowError::description());
        return Result::Overflow;
    } catch (const platform::DbError& e) {
        emitStatus(status);
        fail(e.number(), e.description());
    } catch (const platform::FileError& e) {
        emitStatus(status);
        fail(e.number(), e.description());
    }
    return Result::Failed;
}

}  // namespace submission
