#include "platform/files/TextFile.h"

#include "platform/codec/Cp1252.h"

#include <QFile>

#include <cerrno>

namespace platform {

namespace {

/// Lines are handed to the system in pieces of about this size.
constexpr qsizetype kBufferSize = 1 << 16;

}  // namespace

TextFile::~TextFile()
{
    // A file left open by a failure elsewhere keeps what was written.
    if (m_file) {
        try {
            flushBuffer();
            m_file->close();
        } catch (const FileError&) {
        }
    }
}

void TextFile::open(const QString& path, Mode mode)
{
    if (m_file)
        close();
    m_buffer.resize(0);
    m_file = std::make_unique<SystemFile>(
        path, mode == Mode::Output ? SystemFile::Mode::Output : SystemFile::Mode::Append);
    m_path = path;
}

void TextFile::writeLine(const QString& line)
{
    writeEncodedLine(cp1252::encode(line));
}

void TextFile::writeEncodedLine(QByteArrayView bytes)
{
    if (!m_file)
        throw FileError(FileError::BadFileMode, {}, m_path);
    if (bytes.size() >= kBufferSize) {
        // A long piece (a whole table's lines) goes to the system as it is,
        // not copied through the buffer.
        flushBuffer();
        try {
            m_file->write(bytes);
        } catch (const FileError& e) {
            fail(e);
        }
    } else {
        m_buffer.append(bytes);
    }
    m_buffer.append("\r\n", 2);
    if (m_buffer.size() >= kBufferSize)
        flushBuffer();
}

void TextFile::flushBuffer()
{
    if (m_buffer.isEmpty())
        return;
    try {
        m_file->write(m_buffer);
    } catch (const FileError& e) {
        fail(e);
    }
    m_buffer.resize(0);  // its room kept for the next lines
}

void TextFile::close()
{
    if (!m_file)
        return;
    flushBuffer();
    const std::unique_ptr<SystemFile> file = std::move(m_file);
    file->close();
}

void TextFile::fail(const FileError& error)
{
    m_buffer.clear();
    m_file.reset();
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
