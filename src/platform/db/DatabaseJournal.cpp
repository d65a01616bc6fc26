#include "platform/db/DatabaseJournal.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

QString journalPathOf(const QString& database)
{
    return database + QStringLiteral("-journal");
}

bool hasInterruptedChange(const QString& database)
{
    // The engine's own rule: a journal whose first byte is not zero is
    // played back. One that cannot be read is taken as holding a change.
    QFile journal(journalPathOf(database));
    if (!journal.exists())
        return false;
    if (!journal.open(QIODevice::ReadOnly))
        return true;
    char first = 0;
    return journal.read(&first, 1) == 1 && first != 0;
}

bool settleInterruptedChange(const QString& database, const QString& key, std::optional<DbError>* failure)
{
    const QString journal = journalPathOf(database);
    if (!QFileInfo::exists(journal))
        return true;
    // Without a database file, or with an empty one, the journal belongs to
    // nothing the engine would roll back: it only removes it.
    const QFileInfo file(database);
    if (hasInterruptedChange(database) && file.isFile() && file.size() > 0) {
        try {
            // Opening reads the file's catalogue: the engine rolls the
            // journal back into the file it belongs to, then removes it.
            Database::open(database, key);
        } catch (const DbError& e) {
            // The file still takes no writing: the journal stays.
            if (failure)
                *failure = e;
        }
    }
    if (!hasInterruptedChange(database) || !file.isFile() || file.size() == 0)
        QFile::remove(journal);
    return !QFileInfo::exists(journal);
}

}  // namespace platform
