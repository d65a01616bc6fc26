#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing {

/// A real disk whose reads of one file fail, as a disk with bad sectors
/// does: a small ext4 file system on a loop device holding copies of the
/// given files, the last one of them unreadable from its readableBytes-th
/// byte on (rounded down to a whole page of 4096 bytes; 0: from its first
/// byte). The disk's image is cut short from there on, so that the system
/// answers every read of the rest of its contents with an I/O error, while
/// the file is listed, has its size, opens and its first bytes read. Needs
/// the right to attach a loop device and to mount (tests run as the
/// administrator) and the file system tools
/// (mkfs.ext4, losetup); when something fails, ok() is false and error()
/// says why, and the test must fail.
class UnreadableDisk {
public:
    explicit UnreadableDisk(const QStringList& files, qint64 readableBytes = 0);
    ~UnreadableDisk();
    UnreadableDisk(const UnreadableDisk&) = delete;
    UnreadableDisk& operator=(const UnreadableDisk&) = delete;

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    /// The mounted folder holding the copies, under their own names.
    QString path() const;

private:
    bool make(const QStringList& files, qint64 readableBytes);
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr);
    void fail(const QString& what);

    QTemporaryDir m_dir;
    QString m_device;
    bool m_mounted = false;
    QString m_error;
};

}  // namespace testing
