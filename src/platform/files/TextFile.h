#pragma once

#include "platform/files/FileError.h"
#include "platform/files/SystemFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

/// A sequential text file in code page 1252 written line by line, every line
/// ended by carriage return and line feed. Failures throw FileError; the file
/// is closed by the destructor if still open.
class TextFile {
public:
    enum class Mode { Output, Append };

    TextFile() = default;
    TextFile(const QString& path, Mode mode) { open(path, mode); }
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    /// Output starts an empty file; Append adds to the end of the file,
    /// creating it when missing.
    void open(const QString& path, Mode mode);
    bool isOpen() const { return m_file != nullptr; }
    /// Writes the text and a line end. Characters outside the code page are
    /// written as '?'.
    void writeLine(const QString& line);
    /// Writes bytes already in the code page and a line end (for writers
    /// that build their lines as bytes).
    void writeEncodedLine(QByteArrayView bytes);
    /// Flushes and closes; throws when the data could not be written.
    void close();

    /// Writes a whole file (an empty list gives an empty file).
    static void write(const QString& path, const QStringList& lines);
    static void append(const QString& path, const QStringList& lines);
    /// The lines of a file; carriage return with line feed, a lone line feed
    /// and a lone carriage return all end a line. A line end at the very end
    /// adds no empty line. Throws 53 when the file does not exist.
    static QStringList readLines(const QString& path, bool trimmed = false);

private:
    [[noreturn]] void fail(const FileError& error);
    /// Hands the buffered lines to the system.
    void flushBuffer();

    std::unique_ptr<SystemFile> m_file;
    QByteArray m_buffer;
    QString m_path;
};

}  // namespace platform
