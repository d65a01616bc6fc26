#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testing {

/// A real, small file system (a memory file system of a few hundred
/// kilobytes mounted on a fresh folder) on which the program can run out of
/// space exactly as on a full disk: writes fail with "no space left". Needs
/// the right to mount (tests run as the administrator); when it cannot be
/// mounted, ok() is false and error() says why, and the test must fail.
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes = 512);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ok() const { return m_mounted; }
    QString error() const { return m_error; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    /// Takes every free byte with a filler file, then gives `leaving` bytes
    /// back: less room than a file needs, which a writing fills in the
    /// middle. True when the disk is full but for those bytes.
    bool fill(qint64 leaving = 0);
    /// Frees the space the filler took, as a clerk deleting old files does.
    void release();
    /// Mounts the file system again read-only: from then on nobody, the
    /// administrator included, writes in it. False when it cannot.
    bool makeReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_error;
};

}  // namespace testing
