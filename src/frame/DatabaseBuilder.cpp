/*
 * Builds a database from text files compiled into the program's resources. buildSchema runs each
 * .sql script under :/data/schema in name order. build runs the schema and then loads each .tsv
 * under :/data/reference into the table named by the file's base name. createFile removes whatever
 * is at the path, creates a keyed database there and builds it.
 */
#include "frame/DatabaseBuilder.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// Resource registration must happen outside any namespace.
static void initDataResources()
{
    Q_INIT_RESOURCE(zuvo_data);
}

namespace frame {

namespace {

// A resource that cannot be opened is thrown as FileNotFound naming its path, which ends the
// build.
QString readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw platform::DbError(platform::ErrorNumbers::FileNotFound,
                                path);
    }
    return QString::fromUtf8(file.readAll());
}

// Sorted by name, so scripts run in file-name order, e.g. 01_tables.sql before 02_index.sql.
QStringList sortedEntries(const QString& dir, const QString& pattern)
{
    return QDir(dir).entryList({pattern}, QDir::Files, QDir::Name);
}

void loadReferenceTable(platform::Database& db, const QString& table, const QString& content)
{
    QStringList lines = content.split(QLatin1Char('\n'));
    if (lines.isEmpty())
        return;
    // The first line names the columns. Each must match a column of the table, ignoring case, or
    // ItemNotFound is thrown before any row is inserted.
    const QStringList header = lines.takeFirst().trimmed().split(QLatin1Char('\t'));
    const QList<platform::ColumnInfo> columns = db.tableColumns(table);
    QStringList quoted;
    for (const QString& name : header) {
        const bool known = std::any_of(columns.begin(), columns.end(), [&](const auto& c) {
            return c.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!known) {
            throw platform::DbError(platform::ErrorNumbers::ItemNotFound,
                                    QStringLiteral("coluna %1 de %2").arg(name, table));
        }
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    }
    QStringList marks;
    for (qsizetype i = 0; i < header.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                            .arg(table, quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    // Lines ending in \r\n lose the \r, and blank lines are skipped.
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        QVariantList values;
        for (qsizetype i = 0; i < header.size(); ++i) {
            // Missing trailing fields become empty strings, and extra fields are ignored. With a
            // three-column header, "a\tb" inserts "a", "b", "".
            const QString field = i < fields.size() ? fields.at(i) : QString();
            if (field == u"\\N")
                values << QVariant();
            else
                values << field;
        }
        db.exec(sql, values);
    }
}

}  // namespace

void DatabaseBuilder::buildSchema(platform::Database& db)
{
    initDataResources();
    platform::Transaction tx(db);
    const QString schemaDir = QStringLiteral(":/data/schema");
    for (const QString& name : sortedEntries(schemaDir, QStringLiteral("*.sql")))
        db.execScript(readResource(schemaDir + QLatin1Char('/') + name));
    // Commit is reached only after every script has run; a throw skips it.
    tx.commit();
}

void DatabaseBuilder::build(platform::Database& db)
{
    initDataResources();
    platform::Transaction tx(db);
    buildSchema(db);
    const QString referenceDir = QStringLiteral(":/data/reference");
    for (const QString& name : sortedEntries(referenceDir, QStringLiteral("*.tsv"))) {
        // The table is the file name without its extension, e.g. "Cidades.tsv" gives "Cidades".
        const QString table = QFileInfo(name).completeBaseName();
        loadReferenceTable(db, table, readResource(referenceDir + QLatin1Char('/') + name));
    }
    tx.commit();
}

void DatabaseBuilder::createFile(const QString& path, const QString& key)
{
    QFile::remove(path);
    auto db = platform::Database::create(path, key);
    build(*db);
}

}  // namespace frame
