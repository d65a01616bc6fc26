#include "platform/db/DatabaseJournal.h"

#include "platform/db/Database.h"
#include "platform/files/SystemFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>

namespace platform {

namespace {

QStringList& journalsSetAside()
{
    static QStringList untold;
    return untold;
}

/// Renames a file to a name that no file bears: 0, or the system's error
/// number (EEXIST when the name is taken).
int renameToFreeName(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot refuse a taken name in the rename itself:
    // the name is looked at just before.
    if (QFileInfo::exists(to))
        return EEXIST;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

}  // namespace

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

std::optional<FileIdentity> fileIdentityOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileIdentity{quint64(info.st_dev), quint64(info.st_ino)};
}

QString setJournalAside(const QString& database, int* failure)
{
    const QString journal = journalPathOf(database);
    if (!QFileInfo::exists(journal))
        return {};
    // The name does not end in "-journal": no database file, whatever its
    // name, would have the engine play it back.
    const QString stem = journal + QStringLiteral("-guardado-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString target = stem;
    int refused = 0;
    for (int n = 2; (refused = renameToFreeName(journal, target)) == EEXIST; ++n)
        target = stem + QStringLiteral("-%1").arg(n);
    if (refused != 0) {
        if (failure)
            *failure = refused;
        return {};
    }
    try {
        syncFolderOf(target);
    } catch (const RunTimeError&) {
        // The journal bears its new name: a folder the disk does not
        // confirm can bring back the old name after a power cut only.
    }
    journalsSetAside().append(target);
    return target;
}

QStringList takeJournalsSetAside()
{
    return std::exchange(journalsSetAside(), {});
}

bool settleInterruptedChange(const QString& database, const QString& key, std::optional<DbError>* failure)
{
    const QString journal = journalPathOf(database);
    if (!QFileInfo::exists(journal))
        return true;
    if (!hasInterruptedChange(database)) {
        // A journal that holds nothing: the engine would ignore it.
        QFile::remove(journal);
        return !QFileInfo::exists(journal);
    }
    // Without a database file, or with an empty one, the engine would not
    // roll it back: it belongs to a file that no longer bears the name.
    const QFileInfo file(database);
    if (!file.isFile() || file.size() == 0)
        return !setJournalAside(database).isEmpty();
    try {
        // Opening reads the file's catalogue: the engine rolls the journal
        // back into the file it belongs to, then removes it.
        Database::open(database, key);
    } catch (const DbError& e) {
        // The file still takes no writing: the journal stays.
        if (failure)
            *failure = e;
    }
    if (QFileInfo::exists(journal) && !hasInterruptedChange(database))
        QFile::remove(journal);
    return !QFileInfo::exists(journal);
}

}  // namespace platform
