#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing {

/// A removable disk (a memory stick) that a folder lies on: a small ext4
/// file system in an image, attached through a loop device and mounted on a
/// fresh folder. Taken out as a clerk pulls it out once the system has
/// written what it held: every file still held open on it fails from then
/// on, and the folder is left empty. Put back: the same disk attached
/// again, through another loop device, and mounted on the same folder: the
/// same files, every byte as it was, on another device number. Needs the
/// right to attach a loop device and to mount (tests run as the
/// administrator) and mkfs.ext4 and losetup; when something fails, ok() is
/// false and error() says why, and the test must fail.
class RemovableDisk {
public:
    RemovableDisk();
    ~RemovableDisk();
    RemovableDisk(const RemovableDisk&) = delete;
    RemovableDisk& operator=(const RemovableDisk&) = delete;

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    /// The mounted folder.
    QString path() const;

    /// Pulled out: what the system held for the disk is written to it, then
    /// every reading and writing of it fails, and it leaves the folder.
    bool takeOut();
    /// Put back in: mounted on the folder again through another device.
    bool putBack();

private:
    bool attachAndMount();
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr);
    bool fail(const QString& what);

    QTemporaryDir m_dir;
    QStringList m_devices;  // each loop device the image was attached through
    bool m_mounted = false;
    QString m_error;
};

}  // namespace testing
