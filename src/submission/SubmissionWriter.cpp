#include "submission/SubmissionWriter.h"

#include "platform/codec/Cp1252.h"
#include "platform/db/Database.h"
#include "platform/errors/RunTimeError.h"
#include "platform/files/FileReplace.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/Events.h"
#include "submission/SubmissionText.h"

#include <QDir>
#include <QFile>

namespace submission {

namespace {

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
    platform::doEvents();
    m_errorLine = platform::errorStatusLine(number, description);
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
    m_error.reset();

    // The file is built beside its place and only takes its name when
    // whole: a failure (a full disk, a database error) leaves no empty or
    // partial file where a good one is expected.
    const QString building = platform::replaceTemporary(m_filePath);
    QFile::remove(building);
    platform::TextFile file;
    // Lines of the current table not yet written: a table goes to the file
    // and to the status box at once (what a failure interrupts is
    // flushed by the handler).
    QByteArray pending;
    pending.reserve(1 << 16);
    try {
        if (QFile::exists(m_filePath) && !QFile::remove(m_filePath))
            throw platform::RunTimeError(platform::RunTimeError::PermissionDenied, {}, m_filePath);
        // Without a table list there is nothing to send, not an empty file.
        if (m_tables.isEmpty())
            return Result::NoData;
        for (qsizetype t = 0; t < m_tables.size(); ++t) {
            // The windows stay painted while the tables are read.
            platform::doEvents();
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

            const QByteArray code = platform::cp1252::encode(table.codigo);
            file.open(building, platform::TextFile::Mode::Append);
            while (!rs.eof()) {
                if (!pending.isEmpty())
                    pending += "\r\n";
                const qsizetype start = pending.size();
                pending += code;
                for (qsizetype k = 0; k < written.size(); ++k) {
                    pending += '#';
                    appendValueBytes(pending, types.at(k), rs.raw(written.at(k)));
                }
                ++m_lines;
                m_sum = addChecked(m_sum, somaBytes(QByteArrayView(pending.constData() + start,
                                                                   pending.size() - start)));
                rs.moveNext();
            }
            flush(file, pending);
            file.close();
        }

        m_control = controlNumber(m_sum, m_multiplier);
        const QString control = controlLine(m_control);
        file.open(building, platform::TextFile::Mode::Append);
        file.writeLine(control);
        file.close();
        Result result = Result::Written;
        try {
            platform::renameOver(building, m_filePath);
        } catch (const platform::ReplacedUnconfirmed& e) {
            // The whole file bears its name; only the disk's confirmation
            // of the folder is missing.
            m_error = e;
            result = Result::Unconfirmed;
        }
        const QString shown = control.left(control.lastIndexOf(QLatin1Char('-')));
        emitStatus(shown + kLineEnd);
        return result;
    } catch (const platform::RunTimeError& e) {
        closeAfterFailure(file, pending);
        QFile::remove(building);
        m_error = e;
        // A database another program holds is told by its kind alone: the
        // engine's words about its lock tell the clerk nothing more.
        fail(e.number(), e.number() == platform::ErrorNumbers::FileInUse ? platform::RunTimeError::kindOf(e.number())
                                                                         : e.description());
        return e.number() == platform::RunTimeError::Overflow ? Result::Overflow : Result::Failed;
    }
}

void SubmissionWriter::emitLines(const QByteArray& lines) const
{
    if (lines.isEmpty() || !(m_callbacks.statusLines || m_callbacks.status))
        return;
    // The box keeps a copy of just their size; the writer's buffer, with
    // its room, goes on to the next table.
    QByteArray shown;
    shown.reserve(lines.size() + 2);
    shown.append(lines.constData(), lines.size());
    shown.append("\r\n", 2);
    if (m_callbacks.statusLines)
        m_callbacks.statusLines(shown);
    else
        m_callbacks.status(platform::cp1252::decode(shown));
}

void SubmissionWriter::flush(platform::TextFile& file, QByteArray& pending) const
{
    if (pending.isEmpty())
        return;
    file.writeEncodedLine(pending);
    emitLines(pending);
    pending.resize(0);
}

void SubmissionWriter::closeAfterFailure(platform::TextFile& file, QByteArray& pending) const
{
    // The lines built before the failure are still shown; the file they
    // were going to is given up.
    emitLines(pending);
    pending.resize(0);
    try {
        file.close();
    } catch (const platform::RunTimeError&) {
        // The failure being reported is the first one; this one adds nothing.
    }
}

}  // namespace submission
