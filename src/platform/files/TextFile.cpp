#include "platform/files/TextFile.h"

#include "platform/codec/Cp1252.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace platform {

namespace {

/// The run time's number of a failed open, from the system's own cause
/// when it is known (a write-protected or read-only destination is 70).
int openNumberOf(int systemError, const QString& path)
{
    switch (systemError) {
    case EACCES:
    case EPERM:
    case EROFS: return FileError::PermissionDenied;
    case EIO: return FileError::DeviceIo;
    case ENOSPC: return FileError::DiskFull;
    case ENOENT:
    case ENOTDIR: return FileError::PathNotFound;
    default: break;
    }
    if (!QFileInfo(path).absoluteDir().exists())
        return FileError::PathNotFound;
    return FileError::PathFileAccess;
}

int numberOf(QFileDevice::FileError error, const QString& path)
{
    switch (error) {
    case QFileDevice::ResourceError: return FileError::DiskFull;
    case QFileDevice::PermissionsError: return FileError::PermissionDenied;
    case QFileDevice::WriteError: return FileError::DeviceIo;
    case QFileDevice::OpenError:
        if (!QFileInfo(path).absoluteDir().exists())
            return FileError::PathNotFound;
        return FileError::PathFileAccess;
    default: return FileError::PathFileAccess;
    }
}

QString descriptionOf(int number)
{
    switch (number) {
    case FileError::FileNotFound: return QStringLiteral("Arquivo não encontrado");
    case FileError::DeviceIo: return QStringLiteral("Erro de E/S do dispositivo");
    case FileError::DiskFull: return QStringLiteral("Disco cheio");
    case FileError::PermissionDenied: return QStringLiteral("Permissão negada");
    case FileError::PathNotFound: return QStringLiteral("Caminho não encontrado");
    case FileError::BadFileMode: return QStringLiteral("Modo de arquivo incorreto");
    default: return QStringLiteral("Erro de acesso ao caminho/arquivo");
    }
}

}  // namespace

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
        const int number = m_file.error() == QFileDevice::OpenError ? openNumberOf(systemError, path)
                                                                    : numberOf(m_file.error(), path);
        throw FileError(number, descriptionOf(number), path);
    }
}

void TextFile::writeLine(const QString& line)
{
    writeEncodedLine(cp1252::encode(line));
}

void TextFile::writeEncodedLine(QByteArrayView bytes)
{
    if (!m_file.isOpen())
        fail(FileError::BadFileMode, descriptionOf(FileError::BadFileMode));
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size() || m_file.write("\r\n", 2) != 2) {
        const int number = numberOf(m_file.error(), m_file.fileName());
        fail(number, descriptionOf(number));
    }
}

void TextFile::close()
{
    if (!m_file.isOpen())
        return;
    const bool flushed = m_file.flush();
    const QFileDevice::FileError error = m_file.error();
    m_file.close();
    if (!flushed) {
        const int number = numberOf(error, m_file.fileName());
        throw FileError(number, descriptionOf(number), m_file.fileName());
    }
}

void TextFile::fail(int number, const QString& description)
{
    const QString path = m_file.fileName();
    if (m_file.isOpen())
        m_file.close();
    throw FileError(number, description, path);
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
        throw FileError(FileError::FileNotFound, descriptionOf(FileError::FileNotFound), path);
    if (!file.open(QIODevice::ReadOnly)) {
        const int number = numberOf(file.error(), path);
        throw FileError(number, descriptionOf(number), path);
    }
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
