#include "support/UnreadableDisk.h"

#include "support/SystemTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <sys/ioctl.h>
#include <sys/mount.h>

#include <linux/fiemap.h>
#include <linux/fs.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace testing {

namespace {

constexpr qint64 kImageBytes = 8 * 1024 * 1024;
// The unit in which the system reads a file's contents from its disk.
constexpr qint64 kPageBytes = 4096;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

struct Extent {
    qint64 logical = 0;   // where it starts in the file
    qint64 physical = 0;  // where it starts on the disk
    qint64 length = 0;
};

struct Extents {
    qint64 first = -1;  // the lowest byte of the disk the file takes
    qint64 end = -1;    // one past the highest
    QList<Extent> parts;
    QString error;
};

// Where a file's contents lie on its disk, as the file system tells it.
Extents extentsOf(const QString& path)
{
    Extents found;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) {
        found.error = QStringLiteral("open %1: %2").arg(path, systemError());
        return found;
    }
    constexpr unsigned kMaxExtents = 64;
    std::vector<char> buffer(sizeof(fiemap) + kMaxExtents * sizeof(fiemap_extent), 0);
    auto* map = reinterpret_cast<fiemap*>(buffer.data());
    map->fm_start = 0;
    map->fm_length = FIEMAP_MAX_OFFSET;
    map->fm_flags = FIEMAP_FLAG_SYNC;
    map->fm_extent_count = kMaxExtents;
    if (::ioctl(fd, FS_IOC_FIEMAP, map) != 0) {
        found.error = QStringLiteral("extents of %1: %2").arg(path, systemError());
    } else if (map->fm_mapped_extents == 0 || map->fm_mapped_extents >= kMaxExtents) {
        found.error = QStringLiteral("%1 has %2 extents").arg(path).arg(map->fm_mapped_extents);
    } else {
        for (unsigned i = 0; i < map->fm_mapped_extents; ++i) {
            const fiemap_extent& extent = map->fm_extents[i];
            const auto start = qint64(extent.fe_physical);
            const auto end = start + qint64(extent.fe_length);
            found.first = found.first < 0 ? start : std::min(found.first, start);
            found.end = std::max(found.end, end);
            found.parts.append({qint64(extent.fe_logical), start, qint64(extent.fe_length)});
        }
    }
    ::close(fd);
    return found;
}

// The byte of the disk at which to cut it so that the file's first
// `readable` bytes still read and the rest does not: every byte of the
// file before that offset lies below the cut, every byte from it on at or
// above it; -1 when the file does not lie so on the disk.
qint64 cutOf(const Extents& extents, qint64 readable)
{
    qint64 cut = -1;
    for (const Extent& part : extents.parts) {
        if (part.logical <= readable && readable < part.logical + part.length)
            cut = part.physical + (readable - part.logical);
    }
    if (cut < 0)
        return -1;
    for (const Extent& part : extents.parts) {
        const bool before = part.logical + part.length <= readable;
        const bool after = part.logical >= readable;
        if ((before && part.physical + part.length > cut) || (after && part.physical < cut))
            return -1;
    }
    return cut;
}

}  // namespace

UnreadableDisk::UnreadableDisk(const QStringList& files, qint64 readableBytes)
{
    if (!m_dir.isValid()) {
        fail(QStringLiteral("no temporary folder"));
        return;
    }
    make(files, readableBytes);
}

UnreadableDisk::~UnreadableDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
    if (!m_device.isEmpty())
        run(QStringLiteral("losetup"), {QStringLiteral("--detach"), m_device});
}

QString UnreadableDisk::path() const
{
    return m_dir.filePath(QStringLiteral("disco"));
}

void UnreadableDisk::fail(const QString& what)
{
    if (m_error.isEmpty())
        m_error = what;
}

bool UnreadableDisk::run(const QString& program, const QStringList& arguments, QString* output)
{
    QString failure;
    if (runSystemTool(program, arguments, output, &failure))
        return true;
    fail(failure);
    return false;
}

bool UnreadableDisk::make(const QStringList& files, qint64 readableBytes)
{
    if (files.isEmpty()) {
        fail(QStringLiteral("no file to make unreadable"));
        return false;
    }
    const QString image = m_dir.filePath(QStringLiteral("disco.img"));
    {
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(kImageBytes)) {
            fail(QStringLiteral("image %1: %2").arg(image, file.errorString()));
            return false;
        }
    }
    // No journal and every table written now: once the image is cut, the
    // file system writes nothing of its own beyond the cut. Small files are
    // kept in their entries in the tables at the disk's start, wherever the
    // file system would have put their contents.
    if (!run(QStringLiteral("mkfs.ext4"),
             {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-O"),
              QStringLiteral("^has_journal,inline_data"), QStringLiteral("-E"), QStringLiteral("lazy_itable_init=0,lazy_journal_init=0,nodiscard"), image})
        || !run(QStringLiteral("losetup"), {QStringLiteral("--find"), QStringLiteral("--show"), image}, &m_device))
        return false;
    if (!QDir().mkpath(path())) {
        fail(QStringLiteral("no folder %1").arg(path()));
        return false;
    }
    const QByteArray mountPoint = QFile::encodeName(path());
    if (::mount(QFile::encodeName(m_device).constData(), mountPoint.constData(), "ext4", MS_NOSUID | MS_NODEV,
                nullptr)
        != 0) {
        fail(QStringLiteral("mount %1 on %2: %3").arg(m_device, path(), systemError()));
        return false;
    }
    m_mounted = true;

    // The readable files first, the unreadable one last; its contents must
    // lie beyond everything else the disk holds.
    qint64 readableEnd = 0;
    Extents unreadable;
    for (const QString& source : files) {
        const QString copy = path() + QLatin1Char('/') + QFileInfo(source).fileName();
        if (!QFile::copy(source, copy)) {
            fail(QStringLiteral("copy %1 to %2").arg(source, copy));
            return false;
        }
        const Extents extents = extentsOf(copy);
        if (!extents.error.isEmpty()) {
            fail(extents.error);
            return false;
        }
        if (source == files.last())
            unreadable = extents;
        else
            readableEnd = std::max(readableEnd, extents.end);
    }
    // Whole pages of the file stay readable, so that no read of the readable
    // part touches the unreadable one.
    const qint64 readable = readableBytes / kPageBytes * kPageBytes;
    const qint64 cut = cutOf(unreadable, readable);
    if (cut < 0 || (readable > 0 && readable >= QFileInfo(files.last()).size())) {
        fail(QStringLiteral("%1 does not lie on the disk so that its bytes from %2 on can be cut off")
                 .arg(files.last())
                 .arg(readable));
        return false;
    }
    if (cut < readableEnd) {
        fail(QStringLiteral("the unreadable part starts at byte %1, before the end of the other files (%2)")
                 .arg(cut)
                 .arg(readableEnd));
        return false;
    }
    // Unmounted, the file system forgets what it read; the loop device
    // keeps the disk's full size, and every read past the cut image fails.
    if (::umount(mountPoint.constData()) != 0) {
        fail(QStringLiteral("umount %1: %2").arg(path(), systemError()));
        return false;
    }
    m_mounted = false;
    if (::truncate(QFile::encodeName(image).constData(), cut) != 0) {
        fail(QStringLiteral("cut %1: %2").arg(image, systemError()));
        return false;
    }
    if (::mount(QFile::encodeName(m_device).constData(), mountPoint.constData(), "ext4", MS_NOSUID | MS_NODEV,
                nullptr)
        != 0) {
        fail(QStringLiteral("mount %1 on %2 again: %3").arg(m_device, path(), systemError()));
        return false;
    }
    m_mounted = true;
    return true;
}

}  // namespace testing
