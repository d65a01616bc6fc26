#include "platform/files/ReadDescriptors.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <cerrno>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

struct Kept {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    bool inUse = false;
};

QList<Kept>& kept()
{
    static QList<Kept> descriptors;
    return descriptors;
}

bool isReadDescriptor(long fd)
{
    for (const Kept& reading : kept()) {
        if (reading.fd == fd)
            return true;
    }
    return false;
}

/// Whether a descriptor of this program other than those handed out for
/// reading has the file (device and inode) open: only such a descriptor
/// (the engine's) can hold a lock on it.
bool sharedWithAnother(dev_t device, ino_t inode)
{
    DIR* listing = ::opendir("/proc/self/fd");
    if (!listing)
        return true;  // cannot tell: keeping a descriptor is harmless
    const int listingFd = ::dirfd(listing);
    bool shared = false;
    while (const dirent* entry = ::readdir(listing)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == listingFd || isReadDescriptor(fd))
            continue;
        struct stat info {};
        if (::fstat(int(fd), &info) == 0 && S_ISREG(info.st_mode) && info.st_dev == device
            && info.st_ino == inode) {
            shared = true;
            break;
        }
    }
    ::closedir(listing);
    return shared;
}

void closeDescriptor(int fd)
{
    // A descriptor only read through has nothing to report at its close.
    ::close(fd);
}

}  // namespace

int openReadDescriptor(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat named {};
    if (::stat(name.constData(), &named) == 0) {
        for (Kept& idle : kept()) {
            if (!idle.inUse && idle.device == named.st_dev && idle.inode == named.st_ino
                && ::lseek(idle.fd, 0, SEEK_SET) == 0) {
                idle.inUse = true;
                return idle.fd;
            }
        }
    }
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    struct stat opened {};
    if (fd >= 0 && ::fstat(fd, &opened) == 0)
        kept().append(Kept{fd, opened.st_dev, opened.st_ino, true});
    return fd;
}

void releaseReadDescriptor(int fd)
{
    if (fd < 0)
        return;
    const int saved = errno;
    auto& descriptors = kept();
    qsizetype at = -1;
    for (qsizetype i = 0; i < descriptors.size(); ++i) {
        if (descriptors.at(i).fd == fd)
            at = i;
    }
    if (at < 0) {
        // Not a reading's descriptor whose file could be known: closed.
        closeDescriptor(fd);
    } else {
        descriptors[at].inUse = false;
    }
    closeIdleReadDescriptors();
    errno = saved;
}

void closeIdleReadDescriptors()
{
    auto& descriptors = kept();
    for (qsizetype i = descriptors.size() - 1; i >= 0; --i) {
        const Kept idle = descriptors.at(i);
        if (idle.inUse || sharedWithAnother(idle.device, idle.inode))
            continue;
        descriptors.removeAt(i);
        closeDescriptor(idle.fd);
    }
}

int idleReadDescriptorCount()
{
    int count = 0;
    for (const Kept& idle : kept())
        count += idle.inUse ? 0 : 1;
    return count;
}

}  // namespace platform
