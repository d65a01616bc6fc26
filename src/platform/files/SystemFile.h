#pragma once

#include "platform/files/FileError.h"

#include <QByteArrayView>
#include <QString>

namespace platform {

/// A file opened through the system's own calls, for writers that must know
/// why a writing failed (a disk with less room than the data fills up in
/// the middle of a write, which Qt's file object reports without its
/// cause) and that must put their data on the disk before they go on.
/// A file opened for reading goes through the program's read descriptors
/// (ReadDescriptors.h): reading the database file never drops a lock the
/// engine holds on it.
/// Every failure throws the RunTimeError of the system's cause (61 for a
/// full disk, 70 for a write-protected file, 57 for a failing device).
class SystemFile {
public:
    enum class Mode { Read, Output, Append };

    SystemFile(const QString& path, Mode mode);
    ~SystemFile();
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    /// Up to `size` bytes into data; 0 at the end of the file.
    qint64 read(char* data, qint64 size);
    /// Writes all the bytes, however many calls the system takes.
    void write(QByteArrayView bytes);
    /// Puts what was written on the disk.
    void sync();
    /// Closes the file; a failure the system reports only now is thrown.
    void close();

    const QString& path() const { return m_path; }

private:
    [[noreturn]] void fail(int systemError);

    QString m_path;
    bool m_reading = false;
    int m_fd = -1;
};

/// Puts on the disk the folder's list of names (after a file was created or
/// renamed in it), so that the new name survives a power cut. File systems
/// that cannot sync a folder keep their names by themselves: not a failure.
void syncFolderOf(const QString& path);
/// The same, for callers that keep the cause: the system's error number of
/// the failure, 0 when the names are on the disk.
int folderSyncFailure(const QString& path);

}  // namespace platform
