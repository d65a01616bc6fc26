#include "platform/files/TextFile.h"

#include "platform/codec/Cp1252.h"

#include <cerrno>

namespace platform {

TextFile::~TextFile()
{
    if (m_file.isOpen())
        m_file.close();
}

void TextFile::open(const QString& path, Mode mode)
{
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(path);
    const QIODevice::OpenMode how = mode == Mode::Output
        ? QIODevice::WriteOnly | QIODevice::Truncate
        : QIODevice::WriteOnly | QIODevice::Append;
    errno = 0;
    if (!m_file.open(how)) {
        const int systemError = errno;
        throw m_file.error() == QFileDevice::OpenError ? fileSystemError(systemError, path)
                                                       : fileDeviceError(m_file.error(), path);
    }
}

void TextFile::writeLine(const QString& line)
{
    writeEncodedLine(cp1252::encode(line));
}

void TextFile::writeEncodedLine(QByteArrayView bytes)
{
    if (!m_file.isOpen())
        fail(FileError(FileError::BadFileMode, {}, m_file.fileName()));
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size() || m_file.write("\r\n", 2) != 2)
        fail(fileDeviceError(m_file.error(), m_file.fileName()));
}

void TextFile::close()
{
    if (!m_file.isOpen())
        return;
    const bool flushed = m_file.flush();
    const QFileDevice::FileError error = m_file.error();
    m_file.close();
    if (!flushed)
        throw fileDeviceError(error, m_file.fileName());
}

void TextFile::fail(const FileError& error)
{
    if (m_file.isOpen())
        m_file.close();
    throw error;
}

void TextFile::write(const QString& path, const QStringList& lines)
{
    TextFile file(path, Mode::Output);
    for (const QString& line : lines)
        file.writeLine(line);
    file.close();
}

void TextFile::append(const QString& path, const QStringList& lines)
{
    TextFile file(path, Mode::Append);
    for (const QString& line : lines)
        file.writeLine(line);
    file.close();
}

QStringList TextFile::readLines(const QString& path, bool trimmed)
{
    QFile file(path);
    if (!file.exists())
        throw FileError(FileError::FileNotFound, {}, path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileDeviceError(file.error(), path);
    const QString text = cp1252::decode(file.readAll());
    QStringList lines;
    QString current;
    bool pending = false;  // a line was started and not yet ended
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            lines << (trimmed ? current.trimmed() : current);
            current.clear();
            pending = false;
        } else {
            current += c;
            pending = true;
        }
    }
    if (pending)
        lines << (trimmed ? current.trimmed() : current);
    return lines;
}

}  // namespace platform
