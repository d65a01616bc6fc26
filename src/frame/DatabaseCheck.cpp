#include "frame/DatabaseCheck.h"

#include "frame/DatabaseBuilder.h"
#include "platform/db/Database.h"
#include "platform/files/SystemFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace frame {

namespace {

struct TableColumns {
    QString table;
    QStringList columns;
};

QList<TableColumns> tablesOf(platform::Database& db)
{
    QStringList names;
    platform::RecordSet rs = db.query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
        "ORDER BY name"));
    while (!rs.eof()) {
        names << rs.text(QStringLiteral("name"));
        rs.moveNext();
    }
    QList<TableColumns> tables;
    for (const QString& name : names) {
        TableColumns entry{name, {}};
        for (const platform::ColumnInfo& column : db.tableColumns(name))
            entry.columns << column.name;
        tables << entry;
    }
    return tables;
}

/// Tables and columns of the schema the program is built with, read once
/// from a scratch database made from it.
const QList<TableColumns>& requiredTables()
{
    static const QList<TableColumns> tables = [] {
        QTemporaryDir scratch;
        auto db = platform::Database::create(scratch.filePath(QStringLiteral("schema.db")),
                                               platform::Database::configuredKey());
        DatabaseBuilder::buildSchema(*db);
        return tablesOf(*db);
    }();
    return tables;
}

DatabaseCheck problem(DatabaseProblem kind, const QString& reason)
{
    return {kind, reason};
}

/// "Nº 61 - Disco cheio": the number and kind of a failure.
QString numbered(int number)
{
    return QStringLiteral("Nº %1 - %2").arg(number).arg(platform::RunTimeError::kindOf(number));
}

/// The disk answers a read of the file with an error, though the file is
/// there: named as the device's failure, never as damaged contents, which a
/// back-up would not put right.
DatabaseCheck unreadable()
{
    return problem(DatabaseProblem::DeviceError,
                   QStringLiteral("O disco falhou ao ler o arquivo (%1).")
                       .arg(numbered(platform::RunTimeError::DeviceIo)));
}

/// Whether the disk answers a read of some part of the file with an error.
bool diskFailsReading(const QString& path)
{
    // The program's read descriptors keep the locks of a connection that
    // holds the file (the back-up's) past this reading.
    std::unique_ptr<platform::SystemFile> file;
    try {
        file = std::make_unique<platform::SystemFile>(path, platform::SystemFile::Mode::Read);
    } catch (const platform::RunTimeError&) {
        return false;
    }
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    try {
        while (file->read(buffer.data(), buffer.size()) > 0) {
        }
    } catch (const platform::RunTimeError&) {
        return true;
    }
    return false;
}

/// What a failed check of the contents means. The engine takes a page its
/// disk does not deliver for a damaged one (its integrity check lists the
/// page it could not get), so the file is read from the disk to tell the
/// two apart; a failure the engine itself names as the device's is one. A
/// file that another program kept from being read is not damaged.
DatabaseCheck damagedOrUnreadable(const platform::Database& db, int number = 0)
{
    if (number == platform::ErrorNumbers::FileInUse)
        return inUseCheck();
    if (number == platform::ErrorNumbers::DeviceIo || diskFailsReading(db.path()))
        return unreadable();
    return problem(DatabaseProblem::Damaged, QStringLiteral("O arquivo está danificado."));
}

DatabaseCheck checkContents(platform::Database& db)
{
    try {
        platform::RecordSet rs = db.query(QStringLiteral("PRAGMA integrity_check"));
        if (rs.eof() || rs.value(0).toString() != u"ok")
            return damagedOrUnreadable(db);
    } catch (const platform::DbError& e) {
        return damagedOrUnreadable(db, e.number());
    }

    QList<TableColumns> present;
    try {
        present = tablesOf(db);
    } catch (const platform::DbError& e) {
        return damagedOrUnreadable(db, e.number());
    }
    const auto find = [&](const QString& table) {
        return std::find_if(present.begin(), present.end(), [&](const TableColumns& t) {
            return t.table.compare(table, Qt::CaseInsensitive) == 0;
        });
    };
    const QList<TableColumns>& required = requiredTables();
    if (std::none_of(required.begin(), required.end(),
                     [&](const TableColumns& t) { return find(t.table) != present.end(); })) {
        return problem(DatabaseProblem::Incomplete,
                       QStringLiteral("O arquivo não contém as tabelas do sistema."));
    }
    for (const TableColumns& needed : required) {
        const auto found = find(needed.table);
        if (found == present.end()) {
            return problem(DatabaseProblem::Incomplete,
                           QStringLiteral("Falta no arquivo a tabela \"%1\".").arg(needed.table));
        }
        for (const QString& column : needed.columns) {
            if (!found->columns.contains(column, Qt::CaseInsensitive)) {
                return problem(DatabaseProblem::Incomplete,
                               QStringLiteral("Falta no arquivo a coluna \"%1\" da tabela \"%2\".")
                                   .arg(column, needed.table));
            }
        }
    }
    return {};
}

}  // namespace

DatabaseCheck inUseCheck(platform::Access refused)
{
    DatabaseCheck check = problem(DatabaseProblem::InUse, QStringLiteral("O arquivo está em uso por outro programa."));
    check.refused = refused;
    return check;
}

void readRequiredSchema()
{
    requiredTables();
}

DatabaseCheck checkDatabase(platform::Database& db, bool writeTest)
{
    if (QFileInfo(db.path()).size() == 0)
        return problem(DatabaseProblem::Empty, QStringLiteral("O arquivo está vazio (0 bytes)."));
    DatabaseCheck check = checkContents(db);
    if (!check.usable() || !writeTest)
        return check;
    switch (db.probeWrite()) {
    case platform::Database::WriteAccess::Writable:
        return {};
    case platform::Database::WriteAccess::InUse:
        return inUseCheck(platform::Access::Write);
    case platform::Database::WriteAccess::DiskFull:
        return problem(DatabaseProblem::DiskFull,
                       QStringLiteral("Não há espaço no disco para gravar no arquivo (%1).")
                           .arg(numbered(platform::RunTimeError::DiskFull)));
    case platform::Database::WriteAccess::DeviceError:
        return problem(DatabaseProblem::DeviceError,
                       QStringLiteral("O disco falhou ao gravar no arquivo (%1).")
                           .arg(numbered(platform::RunTimeError::DeviceIo)));
    case platform::Database::WriteAccess::ReadOnly:
        break;
    }
    return problem(DatabaseProblem::ReadOnly,
                   QStringLiteral("O arquivo ou a sua pasta não aceita gravação "
                                  "(somente leitura ou protegido contra gravação)."));
}

DatabaseCheck checkDatabaseFile(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return problem(DatabaseProblem::Missing, QStringLiteral("O arquivo não foi encontrado."));
    // A zero-byte file would open as a new, empty database.
    if (file.size() == 0)
        return problem(DatabaseProblem::Empty, QStringLiteral("O arquivo está vazio (0 bytes)."));
    std::unique_ptr<platform::Database> db;
    try {
        db = platform::Database::open(path, platform::Database::configuredKey());
    } catch (const platform::DbError& e) {
        return checkOfOpenFailure(e);
    }
    return checkDatabase(*db, false);
}

DatabaseCheck checkOfOpenFailure(const platform::DbError& failure)
{
    // Only a file whose first page the password does not open is no
    // database of the program's; one that fails past it is damaged, unless
    // another program keeps it from being read.
    switch (failure.number()) {
    case platform::ErrorNumbers::DeviceIo:
        return unreadable();
    case platform::ErrorNumbers::NotAValidPassword:
        return problem(DatabaseProblem::NotADatabase,
                       QStringLiteral("O arquivo não abre com a senha do sistema: não é um "
                                      "banco de dados do sistema ou está danificado."));
    case platform::ErrorNumbers::FileNotFound:
        return problem(DatabaseProblem::Missing, QStringLiteral("O arquivo não foi encontrado."));
    case platform::ErrorNumbers::FileInUse:
        return inUseCheck(failure.refused());
    default:
        return problem(DatabaseProblem::Damaged, QStringLiteral("O arquivo está danificado ou incompleto."));
    }
}

}  // namespace frame
