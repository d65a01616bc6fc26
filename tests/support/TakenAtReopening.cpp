#include "support/TakenAtReopening.h"

#include "support/RenameHook.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstdarg>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Where the wait for the copy's end stands.
enum State : int {
    Idle,      // no object lives
    Copying,   // waiting for the rename to the copy's name
    Reopening, // the copy took its name: the next opening of the database is the other program's moment
    Taken,     // the other program has it (or was started)
};

std::atomic<int> g_state{Idle};
QByteArray g_copied;
QByteArray g_database;
testing::OtherProgramLock::Kind g_kind = testing::OtherProgramLock::Exclusive;
std::unique_ptr<testing::OtherProgramLock> g_other;
std::unique_ptr<testing::RenameHook> g_copyTakesItsName;

/// Whether both names stand for one file now.
bool sameFile(const char* a, const char* b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(a, &first) == 0 && ::stat(b, &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

}  // namespace

// Takes the place of the C library's open64 (the engine's way of opening
// its files) in this test program.
extern "C" int open64(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    int expected = Reopening;
    // Set before the other program starts: whatever it opens meanwhile is
    // passed on.
    if (g_state.load() == Reopening && sameFile(path, g_database.constData())
        && g_state.compare_exchange_strong(expected, Taken))
        g_other = std::make_unique<testing::OtherProgramLock>(QFile::decodeName(g_database), g_kind);
    return ::openat(AT_FDCWD, path, flags | O_LARGEFILE, mode);
}

namespace testing {

OtherProgramAtReopening::OtherProgramAtReopening(const QString& copied, const QString& database,
                                                 OtherProgramLock::Kind kind)
{
    g_copied = QFile::encodeName(QFileInfo(copied).absoluteFilePath());
    g_database = QFile::encodeName(QFileInfo(database).absoluteFilePath());
    g_kind = kind;
    g_other.reset();
    g_state = Copying;
    g_copyTakesItsName = std::make_unique<RenameHook>(
        [](const QString&, const QString& to) {
            if (g_state.load() == Copying && sameFile(QFile::encodeName(to).constData(), g_copied.constData()))
                g_state = Reopening;
        },
        RenameHook::When::After);
}

OtherProgramAtReopening::~OtherProgramAtReopening()
{
    g_state = Idle;
    g_copyTakesItsName.reset();
    g_other.reset();
}

OtherProgramLock* OtherProgramAtReopening::other() const
{
    return g_other.get();
}

}  // namespace testing
