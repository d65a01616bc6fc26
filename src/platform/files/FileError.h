#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

/// A failure of a file operation, numbered as the desktop run time numbers
/// its file errors, so that callers can report "number - description".
class FileError : public std::runtime_error {
public:
    FileError(int number, const QString& description, const QString& path = {});

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& path() const { return m_path; }

    static constexpr int BadFileMode = 54;
    static constexpr int FileNotFound = 53;
    static constexpr int DeviceIo = 57;
    static constexpr int DiskFull = 61;
    static constexpr int PermissionDenied = 70;
    static constexpr int PathFileAccess = 75;
    static constexpr int PathNotFound = 76;

private:
    int m_number;
    QString m_description;
    QString m_path;
};

}  // namespace platform
