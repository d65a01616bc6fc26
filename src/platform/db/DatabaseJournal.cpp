#include "platform/db/DatabaseJournal.h"

#include "platform/db/Database.h"
#include "platform/files/SystemFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

QStringList& journalsSetAside()
{
    static QStringList untold;
    return untold;
}

/// A file as the system describes it: where it is, its size and times.
struct FileState {
    FileIdentity identity;
    qint64 size = 0;
    qint64 modified = 0;  // nanoseconds
    qint64 changed = 0;   // nanoseconds; no program can set it back
    bool sameAs(const FileState& other) const
    {
        return identity == other.identity && size == other.size && modified == other.modified
            && changed == other.changed;
    }
};

/// Which file a journal was written for, tied to that journal.
struct JournalRecord {
    qint64 journalSize = 0;
    QByteArray journalHead;  // digest of the journal's header
    FileState file;
    QByteArray fileDigest;   // digest of every byte of the file
};

/// What this run knows of the record of a journal beside a database file.
struct KeptRecord {
    /// The file as the engine last left it; none when the record beside
    /// the journal could not be read, or is damaged.
    std::optional<JournalRecord> record;
    /// The engine touched the file after the record was made, and the file
    /// could not be read to write it down again: what it holds now is not
    /// known.
    bool stale = false;
    /// The system's error number of the last failure to put the record on
    /// the disk beside the journal (0 when it is there as kept here).
    int unwritten = 0;
    bool knowsTheFile() const { return record && !stale; }
};

QHash<QString, KeptRecord>& journalRecords()
{
    static QHash<QString, KeptRecord> records;
    return records;
}

// The journal's header (with the number the engine draws for each journal)
// lies in its first sector.
constexpr qint64 kJournalHeadBytes = 4096;

QString recordKey(const QString& database)
{
    return QFileInfo(database).absoluteFilePath();
}

std::optional<FileState> fileStateOf(const QString& path, int* failure = nullptr)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        if (failure)
            *failure = errno;
        return std::nullopt;
    }
    const auto nanoseconds = [](const timespec& at) { return qint64(at.tv_sec) * 1000000000 + at.tv_nsec; };
    return FileState{{quint64(info.st_dev), quint64(info.st_ino)},
                     qint64(info.st_size),
                     nanoseconds(info.st_mtim),
                     nanoseconds(info.st_ctim)};
}

/// The digest of the file's bytes from its start, up to limit bytes (all
/// when negative); empty when the file cannot be read.
QByteArray digestOf(const QString& path, qint64 limit = -1)
{
    // Read through the program's read descriptors: the engine may hold the
    // database file locked, and its locks must outlast this reading.
    try {
        SystemFile file(path, SystemFile::Mode::Read);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QByteArray chunk(64 * 1024, Qt::Uninitialized);
        qint64 left = limit < 0 ? std::numeric_limits<qint64>::max() : limit;
        while (left > 0) {
            const qint64 got = file.read(chunk.data(), std::min<qint64>(chunk.size(), left));
            if (got == 0)
                break;
            hash.addData(QByteArrayView(chunk.constData(), got));
            left -= got;
        }
        return hash.result();
    } catch (const RunTimeError&) {
        return {};
    }
}

/// The journal's size and the digest of its header; none when it cannot be read.
std::optional<std::pair<qint64, QByteArray>> journalMarkOf(const QString& database)
{
    const QString journal = journalPathOf(database);
    const QByteArray head = digestOf(journal, kJournalHeadBytes);
    const std::optional<FileState> state = fileStateOf(journal);
    if (head.isEmpty() || !state)
        return std::nullopt;
    return std::make_pair(state->size, head);
}

QByteArray recordSum(const QByteArray& lines)
{
    return QCryptographicHash::hash(lines, QCryptographicHash::Sha256).toHex();
}

/// The record as kept beside the journal: the journal's line, the file's
/// line, and a digest of both, so that a record the disk spoilt or cut
/// short is known as such and never read as telling of another file.
QByteArray recordText(const JournalRecord& record)
{
    const FileState& file = record.file;
    const QByteArray lines = QStringLiteral("diario %1 %2\narquivo %3 %4 %5 %6 %7 %8\n")
        .arg(record.journalSize)
        .arg(QString::fromLatin1(record.journalHead.toHex()))
        .arg(file.identity.device)
        .arg(file.identity.inode)
        .arg(file.size)
        .arg(file.modified)
        .arg(file.changed)
        .arg(QString::fromLatin1(record.fileDigest.toHex()))
        .toLatin1();
    return lines + "soma " + recordSum(lines) + '\n';
}

std::optional<JournalRecord> recordFromText(const QByteArray& text)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() != 4 || !lines.at(3).isEmpty())
        return std::nullopt;
    const QByteArray sum = lines.at(2);
    if (!sum.startsWith("soma ") || sum.mid(5) != recordSum(lines.at(0) + '\n' + lines.at(1) + '\n'))
        return std::nullopt;
    const QList<QByteArray> journal = lines.at(0).split(' ');
    const QList<QByteArray> file = lines.at(1).split(' ');
    if (journal.size() != 3 || journal.at(0) != "diario" || file.size() != 7 || file.at(0) != "arquivo")
        return std::nullopt;
    bool ok = true;
    const auto number = [&ok](const QByteArray& field) {
        bool read = false;
        const qint64 value = field.toLongLong(&read);
        ok = ok && read;
        return value;
    };
    const auto unsignedNumber = [&ok](const QByteArray& field) {
        bool read = false;
        const quint64 value = field.toULongLong(&read);
        ok = ok && read;
        return value;
    };
    JournalRecord record;
    record.journalSize = number(journal.at(1));
    record.journalHead = QByteArray::fromHex(journal.at(2));
    record.file.identity = {unsignedNumber(file.at(1)), unsignedNumber(file.at(2))};
    record.file.size = number(file.at(3));
    record.file.modified = number(file.at(4));
    record.file.changed = number(file.at(5));
    record.fileDigest = QByteArray::fromHex(file.at(6));
    if (!ok || record.journalHead.isEmpty() || record.fileDigest.isEmpty())
        return std::nullopt;
    return record;
}

/// The record of the journal beside the database file: this run's, or the
/// one a run left beside the journal (none when there is none). A record
/// that is there but cannot be read, is cut short or was altered tells of
/// no file.
std::optional<KeptRecord> recordOf(const QString& database)
{
    const QString key = recordKey(database);
    if (const auto kept = journalRecords().constFind(key); kept != journalRecords().constEnd())
        return *kept;
    const QString path = journalRecordPathOf(database);
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 && isAbsence(errno))
        return std::nullopt;
    KeptRecord read;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray text = file.read(4096);
        if (file.error() == QFileDevice::NoError)
            read.record = recordFromText(text);
    }
    journalRecords().insert(key, read);
    return read;
}

/// The name the record is written under before it takes its own: a stop
/// of the program (a power cut, a kill) between its writing and its
/// renaming leaves a file of that name behind, which tells of nothing.
QByteArray recordTemporaryOf(const QString& database)
{
    return QFile::encodeName(journalRecordPathOf(database)) + ".tmp";
}

/// Removes the record beside the journal, with what a stop left of one
/// being written, and puts the removal on the disk: 0, or the system's
/// error number when the record is still there or the disk did not confirm
/// its removal (after a power cut it could be there again).
int removeRecordFile(const QString& database)
{
    const QByteArray path = QFile::encodeName(journalRecordPathOf(database));
    bool removed = ::unlink(recordTemporaryOf(database).constData()) == 0;
    if (::unlink(path.constData()) == 0) {
        removed = true;
    } else if (!isAbsence(errno)) {
        const int refused = errno;
        // A record that cannot be removed is at least cut short: it then
        // tells of no file.
        if (::truncate(path.constData(), 0) != 0)
            return refused;
    }
    return removed ? folderSyncFailure(journalRecordPathOf(database)) : 0;
}

/// Puts the record on the disk beside the journal: written whole under a
/// name of its own, put on the disk, then given its name in one step, the
/// folder's names put on the disk too. 0, or the system's error number;
/// named tells whether the record took its name (only the folder's names
/// then failed to reach the disk).
int writeRecordFile(const QString& database, const JournalRecord& record, bool& named)
{
    named = false;
    const QByteArray path = QFile::encodeName(journalRecordPathOf(database));
    const QByteArray temporary = recordTemporaryOf(database);
    const QByteArray text = recordText(record);
    int failure = 0;
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    qsizetype done = 0;
    while (done < text.size() && failure == 0) {
        const ssize_t written = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (written > 0)
            done += written;
        else if (written == 0)
            failure = ENOSPC;
        else if (errno != EINTR)
            failure = errno;
    }
    if (failure == 0 && ::fsync(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0 && errno != EINTR)
        failure = errno;
    if (failure == 0 && ::rename(temporary.constData(), path.constData()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(temporary.constData());
        return failure;
    }
    named = true;
    // The record bears its name for this run; until the folder's names are
    // on the disk, a power cut can take the name back: the record is not on
    // the disk yet.
    return folderSyncFailure(journalRecordPathOf(database));
}

void forgetJournalRecord(const QString& database)
{
    journalRecords().remove(recordKey(database));
    removeRecordFile(database);
}

/// Removes a journal beside the database file that holds nothing (the
/// engine would ignore it). True when no journal is left beside the file;
/// the record of a journal that no longer holds a change is forgotten.
bool removeEmptyJournal(const QString& database)
{
    const QString journal = journalPathOf(database);
    if (QFileInfo::exists(journal) && !hasInterruptedChange(database))
        QFile::remove(journal);
    forgetRecordOfSettledJournal(database);
    return !QFileInfo::exists(journal);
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

QString journalRecordPathOf(const QString& database)
{
    return journalPathOf(database) + QStringLiteral("-origem");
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

std::optional<FileIdentity> fileIdentityOf(const QString& path, int* failure)
{
    const std::optional<FileState> state = fileStateOf(path, failure);
    if (!state)
        return std::nullopt;
    return state->identity;
}

bool isAbsence(int failure)
{
    return failure == ENOENT || failure == ENOTDIR;
}

int recordJournalFile(const QString& database)
{
    if (!hasInterruptedChange(database))
        return 0;
    const QString key = recordKey(database);
    const std::optional<std::pair<qint64, QByteArray>> journal = journalMarkOf(database);
    const std::optional<FileState> file = fileStateOf(database);
    const QByteArray digest = digestOf(database);
    KeptRecord& kept = journalRecords()[key];
    if (!journal || !file || digest.isEmpty()) {
        // The engine touched the file, which the disk does not let the
        // program read now: what was written down of it before no longer
        // tells what it holds, neither here nor for a later start.
        kept.stale = true;
        removeRecordFile(database);
        kept.unwritten = EIO;
        return kept.unwritten;
    }
    kept.record = JournalRecord{journal->first, journal->second, *file, digest};
    kept.stale = false;
    bool named = false;
    kept.unwritten = writeRecordFile(database, *kept.record, named);
    if (kept.unwritten != 0 && !named) {
        // An older record beside the journal would tell a later start that
        // the file the engine has just left is another one.
        removeRecordFile(database);
    }
    return kept.unwritten;
}

int unwrittenJournalRecord(const QString& database)
{
    const auto kept = journalRecords().constFind(recordKey(database));
    if (kept == journalRecords().constEnd() || !hasInterruptedChange(database))
        return 0;
    return kept->unwritten;
}

int writeJournalRecordAgain(const QString& database)
{
    const auto kept = journalRecords().find(recordKey(database));
    if (kept == journalRecords().end() || kept->unwritten == 0 || !hasInterruptedChange(database))
        return 0;
    if (!kept->knowsTheFile())
        return kept->unwritten;
    bool named = false;
    kept->unwritten = writeRecordFile(database, *kept->record, named);
    return kept->unwritten;
}

bool journalRecordUnreadable(const QString& database)
{
    if (!hasInterruptedChange(database))
        return false;
    const std::optional<KeptRecord> kept = recordOf(database);
    return kept && !kept->record;
}

JournalOwner journalOwnerOf(const QString& database)
{
    if (!hasInterruptedChange(database)) {
        forgetJournalRecord(database);
        return JournalOwner::NoJournal;
    }
    const std::optional<KeptRecord> kept = recordOf(database);
    if (!kept)
        return JournalOwner::NotRecorded;
    // A record that cannot be read, or that no longer tells what the file
    // holds, is no proof of another file.
    if (!kept->record)
        return JournalOwner::CannotTell;
    std::optional<JournalRecord> record = kept->record;
    const std::optional<std::pair<qint64, QByteArray>> journal = journalMarkOf(database);
    if (!journal)
        return JournalOwner::CannotTell;
    if (journal->first != record->journalSize || journal->second != record->journalHead) {
        // Written down for an earlier journal.
        forgetJournalRecord(database);
        return JournalOwner::NotRecorded;
    }
    int failure = 0;
    const std::optional<FileState> file = fileStateOf(database, &failure);
    if (!file)
        return isAbsence(failure) ? JournalOwner::NotItsFile : JournalOwner::CannotTell;
    if (kept->stale)
        return JournalOwner::CannotTell;
    if (file->sameAs(record->file))
        return JournalOwner::ItsFile;
    if (file->size != record->file.size)
        return JournalOwner::NotItsFile;
    const QByteArray digest = digestOf(database);
    if (digest.isEmpty())
        return JournalOwner::CannotTell;
    if (digest != record->fileDigest)
        return JournalOwner::NotItsFile;
    // The same bytes, seen elsewhere or touched (its protection lifted):
    // the next look at it in this run need not read them again.
    journalRecords()[recordKey(database)].record->file = *file;
    return JournalOwner::ItsFile;
}

void forgetRecordOfSettledJournal(const QString& database)
{
    if (!hasInterruptedChange(database))
        forgetJournalRecord(database);
}

bool hasJournalRecord(const QString& database)
{
    // Asked before every statement: most runs keep no record at all.
    const QHash<QString, KeptRecord>& records = journalRecords();
    return !records.isEmpty() && records.contains(recordKey(database));
}

void forgetJournalRecords()
{
    journalRecords().clear();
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
    forgetJournalRecord(database);
    journalsSetAside().append(target);
    return target;
}

QStringList takeJournalsSetAside()
{
    return std::exchange(journalsSetAside(), {});
}

bool settleInterruptedChange(const QString& database, const QString& key, std::optional<DbError>* failure)
{
    if (!hasInterruptedChange(database))
        return removeEmptyJournal(database);
    // Without a database file, or with an empty one, the engine would not
    // roll it back: it belongs to a file that no longer bears the name. A
    // file written down as another is not given it either. A file the
    // system cannot look at is no proof of either.
    int unseen = 0;
    const std::optional<FileState> file = fileStateOf(database, &unseen);
    const JournalOwner owner = journalOwnerOf(database);
    if ((!file && !isAbsence(unseen)) || owner == JournalOwner::CannotTell) {
        if (failure)
            *failure = DbError(ErrorNumbers::DeviceIo, {});
        return false;
    }
    if (!file || file->size == 0 || owner == JournalOwner::NotItsFile)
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
    return removeEmptyJournal(database);
}

}  // namespace platform
