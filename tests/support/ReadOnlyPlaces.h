#pragma once

#include <QString>

namespace testing {

/// Places that refuse every write, the superuser's included, so that a
/// test running as root still meets a read-only database. Permission bits
/// would not do: root writes through them.
///
/// The first use moves the test process into a mount namespace of its own,
/// so nothing mounted here is seen outside it or outlives it.

/// A small file system, filled with copies of the files named (absolute
/// paths) and then mounted read-only. Unmounted on destruction.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QStringList& files);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    /// Empty when the folder could not be made; error() says why.
    QString path() const { return m_path; }
    QString error() const { return m_error; }

private:
    QString m_path;
    QString m_error;
};

/// Marks a file immutable (the file system's own flag, as chattr +i sets
/// it): nobody may write, rename or remove it. Cleared on destruction.
class ImmutableFile {
public:
    explicit ImmutableFile(const QString& path);
    ~ImmutableFile();
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    /// Empty when the flag is set; otherwise why it could not be.
    QString error() const { return m_error; }

private:
    bool setFlag(bool immutable);
    QString m_path;
    QString m_error;
    bool m_set = false;
};

}  // namespace testing
