#pragma once

#include <QString>

namespace testing {

/// Marks a file immutable (the file system's own flag, as chattr +i sets
/// it): nobody, the administrator included, may write, rename or remove it;
/// permission bits would not stop the administrator. Cleared on destruction.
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
