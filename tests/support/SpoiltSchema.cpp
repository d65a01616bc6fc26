#include "support/SpoiltSchema.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QFile>
#include <QStringList>
#include <QTest>

namespace testing {

namespace {

const QString kNoStatement = QStringLiteral("isto não é uma tabela");

bool fail(const QString& why)
{
    QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    return false;
}

/// Adds a table whose statement fills pages of the list of their own;
/// the pages it took, from the first to the last, its own root excepted.
bool addLongStatement(platform::Database& db, qint64& pageSize, qint64& first, qint64& last)
{
    pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    const qint64 before = db.scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
    if (db.scalar(QStringLiteral("PRAGMA freelist_count")).toLongLong() != 0)
        return fail(QStringLiteral("the file has free pages: the new pages could not be told"));
    // The table's root page is the first page added; the statement's text
    // (columns enough for six pages of it, their names made here) follows on
    // pages of its own.
    QStringList columns;
    for (qint64 n = 0; n * 16 < pageSize * 6; ++n)
        columns << QStringLiteral("Nota%1 TEXT").arg(n, 5, 10, QLatin1Char('0'));
    db.exec(QStringLiteral("CREATE TABLE Anotacoes (%1)").arg(columns.join(QStringLiteral(", "))));
    first = before + 2;
    last = db.scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
    if (last < first + 4)
        return fail(QStringLiteral("the statement took no pages of its own"));
    return true;
}

}  // namespace

bool spoilSchema(const QString& path, const QString& key, SchemaFault fault)
{
    qint64 pageSize = 0;
    qint64 first = 0;
    qint64 last = 0;
    try {
        std::unique_ptr<platform::Database> db = platform::Database::open(path, key);
        if (fault == SchemaFault::Page) {
            if (!addLongStatement(*db, pageSize, first, last))
                return false;
        } else {
            db->exec(QStringLiteral("PRAGMA writable_schema = ON"));
            const int changed = db->exec(
                QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE rowid = (SELECT min(rowid) FROM sqlite_master "
                               "WHERE name IN ('Municipios', 'Amostra'))"),
                {kNoStatement});
            if (changed != 1)
                return fail(QStringLiteral("no table to spoil"));
            return true;
        }
    } catch (const platform::DbError& e) {
        return fail(QStringLiteral("the schema was not spoilt: ") + e.description());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return fail(QStringLiteral("the file cannot be written: ") + file.errorString());
    for (qint64 page = first; page <= last; ++page) {
        const qint64 at = (page - 1) * pageSize + pageSize / 4;
        char byte = 0;
        if (!file.seek(at) || file.read(&byte, 1) != 1 || !file.seek(at) || !file.putChar(char(byte ^ 0x5a)))
            return fail(QStringLiteral("page %1 was not spoilt").arg(page));
    }
    return true;
}

}  // namespace testing
