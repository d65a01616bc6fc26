#include "support/RemovableDisk.h"

#include "support/SystemTool.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/types.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testing {

namespace {

constexpr qint64 kImageBytes = 16 * 1024 * 1024;
// The file system's own "going down" request (ext4, xfs): with no flag,
// what it holds is written to the disk first, then it is shut down and
// fails every later reading and writing, as a disk pulled out does.
constexpr unsigned long kShutDown = _IOR('X', 125, __u32);

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

RemovableDisk::RemovableDisk()
{
    if (!m_dir.isValid()) {
        fail(QStringLiteral("no temporary folder"));
        return;
    }
    const QString image = m_dir.filePath(QStringLiteral("disco.img"));
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(kImageBytes)) {
        fail(QStringLiteral("image %1: %2").arg(image, file.errorString()));
        return;
    }
    file.close();
    if (!run(QStringLiteral("mkfs.ext4"),
             {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-O"), QStringLiteral("^has_journal"),
              QStringLiteral("-E"), QStringLiteral("lazy_itable_init=0,nodiscard"), image}))
        return;
    if (!QDir().mkpath(path())) {
        fail(QStringLiteral("no folder %1").arg(path()));
        return;
    }
    attachAndMount();
}

RemovableDisk::~RemovableDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
    // A device still held by a file left open is let go when it is closed.
    for (const QString& device : std::as_const(m_devices))
        run(QStringLiteral("losetup"), {QStringLiteral("--detach"), device});
}

QString RemovableDisk::path() const
{
    return m_dir.filePath(QStringLiteral("disco"));
}

bool RemovableDisk::fail(const QString& what)
{
    if (m_error.isEmpty())
        m_error = what;
    return false;
}

bool RemovableDisk::run(const QString& program, const QStringList& arguments, QString* output)
{
    QString failure;
    return runSystemTool(program, arguments, output, &failure) || fail(failure);
}

bool RemovableDisk::attachAndMount()
{
    QString device;
    const QString image = m_dir.filePath(QStringLiteral("disco.img"));
    if (!run(QStringLiteral("losetup"), {QStringLiteral("--find"), QStringLiteral("--show"), image}, &device))
        return false;
    m_devices << device;
    if (::mount(QFile::encodeName(device).constData(), QFile::encodeName(path()).constData(), "ext4",
                MS_NOSUID | MS_NODEV, nullptr)
        != 0)
        return fail(QStringLiteral("mount %1 on %2: %3").arg(device, path(), systemError()));
    m_mounted = true;
    return true;
}

bool RemovableDisk::takeOut()
{
    if (!m_mounted)
        return fail(QStringLiteral("the disk is not in"));
    const QByteArray folder = QFile::encodeName(path());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return fail(QStringLiteral("open %1: %2").arg(path(), systemError()));
    __u32 flags = 0;
    const bool down = ::ioctl(fd, kShutDown, &flags) == 0;
    const QString refused = down ? QString() : systemError();
    ::close(fd);
    if (!down)
        return fail(QStringLiteral("shut %1 down: %2").arg(path(), refused));
    // Files still held open keep the shut file system alive, out of the folder.
    if (::umount2(folder.constData(), MNT_DETACH) != 0)
        return fail(QStringLiteral("umount %1: %2").arg(path(), systemError()));
    m_mounted = false;
    return true;
}

bool RemovableDisk::putBack()
{
    if (m_mounted)
        return fail(QStringLiteral("the disk is in"));
    return attachAndMount();
}

}  // namespace testing
