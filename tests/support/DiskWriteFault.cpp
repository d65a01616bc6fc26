#include "support/DiskWriteFault.h"

#include "support/OpenDescriptor.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_armed{false};
std::atomic<int> g_allowed{0};
std::atomic<int> g_refusals{0};
char g_path[4096] = {};
bool g_wholeFolder = false;
// Names of the folder's files whose writes go on (one after the other, each
// ended by a zero).
char g_spared[4096] = {};
// What runs at the first refusal, once.
std::function<void()> g_atFirstRefusal;

/// Whether the descriptor writes a file of the folder g_path other than
/// those spared (a file with no name yet counts as one of the folder's).
bool writesOtherFileOfFolder(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = '\0';
    const size_t folder = std::strlen(g_path);
    if (std::strncmp(target, g_path, folder) != 0 || target[folder] != '/')
        return false;
    const char* name = target + folder + 1;
    if (std::strchr(name, '/'))
        return false;
    for (const char* spared = g_spared; *spared; spared += std::strlen(spared) + 1) {
        if (std::strcmp(name, spared) == 0)
            return false;
    }
    return true;
}

/// Whether this write of the descriptor fails: it writes the file that
/// bears the path now (or another file of the folder), and the writes the
/// disk still takes are used up.
bool refused(int fd)
{
    if (!g_armed.load())
        return false;
    if (g_wholeFolder ? !writesOtherFileOfFolder(fd) : !testing::descriptorHasFileAt(fd, g_path))
        return false;
    if (g_allowed.fetch_sub(1) > 0)
        return false;
    ++g_refusals;
    if (const std::function<void()> step = std::exchange(g_atFirstRefusal, {}))
        step();
    errno = EIO;
    return true;
}

}  // namespace

// Take the place of the C library's writes in this test program.
extern "C" ssize_t write(int fd, const void* buffer, size_t count)
{
    if (refused(fd))
        return -1;
    return ssize_t(::syscall(SYS_write, fd, buffer, count));
}

extern "C" ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset)
{
    if (refused(fd))
        return -1;
    return ssize_t(::syscall(SYS_pwrite64, fd, buffer, count, offset));
}

extern "C" ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset)
{
    if (refused(fd))
        return -1;
    return ssize_t(::syscall(SYS_pwrite64, fd, buffer, count, offset));
}

namespace testing {

DiskWriteFault::DiskWriteFault(const QString& path, int allowed)
{
    const QByteArray name = QFile::encodeName(path);
    std::strncpy(g_path, name.constData(), sizeof g_path - 1);
    g_wholeFolder = false;
    g_allowed = allowed;
    g_refusals = 0;
    g_armed = true;
}

DiskWriteFault::DiskWriteFault(const QString& folder, const QStringList& spared)
{
    const QByteArray name = QFile::encodeName(QFileInfo(folder).absoluteFilePath());
    std::strncpy(g_path, name.constData(), sizeof g_path - 1);
    std::memset(g_spared, 0, sizeof g_spared);
    char* next = g_spared;
    for (const QString& file : spared) {
        const QByteArray encoded = QFile::encodeName(file);
        if (next + encoded.size() + 2 >= g_spared + sizeof g_spared)
            break;
        std::memcpy(next, encoded.constData(), size_t(encoded.size()));
        next += encoded.size() + 1;
    }
    g_wholeFolder = true;
    g_allowed = 0;
    g_refusals = 0;
    g_armed = true;
}

DiskWriteFault::~DiskWriteFault()
{
    lift();
}

int DiskWriteFault::refusals() const
{
    return g_refusals.load();
}

void DiskWriteFault::atFirstRefusal(std::function<void()> step)
{
    g_atFirstRefusal = std::move(step);
}

void DiskWriteFault::lift()
{
    g_armed = false;
    g_atFirstRefusal = {};
}

}  // namespace testing
