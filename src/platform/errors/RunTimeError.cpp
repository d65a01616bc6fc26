/*
 * Builds the program's numbered run-time errors. kindOf maps a number to its Portuguese kind, the
 * constructor joins that kind with a cleaned detail into the description, and from folds any
 * std::exception into one of these errors. writeFailureNumber maps the errno of a refused writing
 * to a file number, and errorStatusLine and errorAdvice format an error for the clerk's status
 * line and the lines after it.
 */
#include "platform/errors/RunTimeError.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <new>

namespace platform {

namespace {

/// A precision that only repeats the kind, or is empty, adds nothing.
QString cleanDetail(const QString& detail, const QString& kind)
{
    // Trims spaces and every trailing period, then drops a detail that only repeats the kind,
    // ignoring case. With kind "Disco cheio", the detail "disco cheio." becomes empty, while "No
    // space left on device." becomes "No space left on device".
    QString text = detail.trimmed();
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text.compare(kind, Qt::CaseInsensitive) == 0)
        return {};
    return text;
}

}  // namespace

RunTimeError::RunTimeError(int number, const QString& detail, const QString& path)
    : std::runtime_error(kindOf(number).toStdString()),
      m_number(number),
      m_path(path)
{
    const QString kind = kindOf(number);
    m_detail = cleanDetail(detail, kind);
    // With kind "Disco cheio" and detail "No space left on device", the description is "Disco
    // cheio (No space left on device)". An empty cleaned detail leaves the kind alone.
    m_description = m_detail.isEmpty() ? kind : kind + QStringLiteral(" (") + m_detail + QLatin1Char(')');
}

QString RunTimeError::kindOf(int number)
{
    switch (number) {
    // Failures of the program's own steps: arguments, arithmetic, files, printer.
    case InvalidArgument: return QStringLiteral("Chamada de procedimento ou argumento inválido");
    case Overflow: return QStringLiteral("Estouro");
    case OutOfMemory: return QStringLiteral("Memória insuficiente");
    case SubscriptOutOfRange: return QStringLiteral("Subscrito fora do intervalo");
    case 11: return QStringLiteral("Divisão por zero");
    case TypeMismatch: return QStringLiteral("Tipos incompatíveis");
    case InternalError: return QStringLiteral("Erro interno");
    case BadFileNameOrNumber: return QStringLiteral("Nome ou número de arquivo inválido");
    case FileNotFound: return QStringLiteral("Arquivo não encontrado");
    case BadFileMode: return QStringLiteral("Modo de arquivo incorreto");
    case 55: return QStringLiteral("Arquivo já aberto");
    case DeviceIo: return QStringLiteral("Erro de E/S do dispositivo");
    case 58: return QStringLiteral("Arquivo já existe");
    case DiskFull: return QStringLiteral("Disco cheio");
    case InputPastEnd: return QStringLiteral("Entrada após o final do arquivo");
    case 67: return QStringLiteral("Arquivos demais");
    case 68: return QStringLiteral("Dispositivo não disponível");
    case PermissionDenied: return QStringLiteral("Permissão negada");
    case 71: return QStringLiteral("Disco não está pronto");
    case PathFileAccess: return QStringLiteral("Erro de acesso a caminho/arquivo");
    case PathNotFound: return QStringLiteral("Caminho não encontrado");
    case ObjectNotSet: return QStringLiteral("Variável de objeto ou variável de bloco With não definida");
    case InvalidUseOfNull: return QStringLiteral("Uso inválido de Null");
    case PrinterError: return QStringLiteral("Erro de impressora");
    // Failures of the database.
    case -1605: return QStringLiteral("Valores duplicados no índice, chave primária ou relação");
    case 547: return QStringLiteral("Violação da integridade referencial");
    case 2627: return QStringLiteral("Violação da restrição de chave primária");
    case 3021: return QStringLiteral("Nenhum registro atual");
    case 3024: return QStringLiteral("Não foi possível encontrar o arquivo de banco de dados");
    case 3031: return QStringLiteral("Senha inválida ou arquivo que não é um banco de dados");
    case 3043: return QStringLiteral("Arquivo de banco de dados removido ou substituído");
    case 3045: return QStringLiteral("Não foi possível usar o arquivo; ele já está em uso");
    case 3049: return QStringLiteral("Arquivo de banco de dados danificado ou incompleto");
    case 3061: return QStringLiteral("Parâmetros insuficientes");
    case 3265: return QStringLiteral("Item não encontrado nesta coleção");
    case 3343: return QStringLiteral("Formato de banco de dados não reconhecido");
    case 3420: return QStringLiteral("Objeto inválido ou não mais definido");
    case -2147467259: return QStringLiteral("Erro não especificado");
    // Any number missing from the table, 0 included, gets this generic text, so every number
    // yields some description.
    default: return QStringLiteral("Erro definido pelo aplicativo ou pelo objeto");
    }
}

RunTimeError RunTimeError::from(const std::exception& e)
{
    // Checked first, so a RunTimeError or a class derived from it keeps its number, detail, path
    // and refused access. The returned copy is sliced to a plain RunTimeError.
    if (const auto* known = dynamic_cast<const RunTimeError*>(&e))
        return *known;
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return RunTimeError(OutOfMemory);
    // what() is read in the local 8-bit encoding and becomes the detail shown in parentheses after
    // "Erro interno".
    return RunTimeError(InternalError, QString::fromLocal8Bit(e.what()));
}

int writeFailureNumber(int systemError)
{
    switch (systemError) {
    case EACCES:
    case EPERM:
    case EROFS: return RunTimeError::PermissionDenied;
    case ENOSPC: return RunTimeError::DiskFull;
    case EIO: return RunTimeError::DeviceIo;
    // 0 tells the caller that no write-specific number applies; fileSystemError then classifies
    // the cause itself.
    default: return 0;
    }
}

QString errorStatusLine(int number, const QString& description)
{
    // For example, number 61 with description "Disco cheio" gives "ERRO! Nº 61 - Disco cheio".
    return QStringLiteral("ERRO! Nº %1 - %2").arg(number).arg(description);
}

QString errorStatusLine(const RunTimeError& error)
{
    return errorStatusLine(error.number(), error.description());
}

QStringList errorAdvice(const RunTimeError& error)
{
    QStringList lines;
    // The folder shown is the absolute folder of the path, in the platform's native separators. An
    // empty path adds no line.
    if (!error.path().isEmpty())
        lines << QStringLiteral("Pasta: ") + QDir::toNativeSeparators(QFileInfo(error.path()).absolutePath());
    if (error.number() == RunTimeError::DiskFull)
        lines << QStringLiteral("Libere espaço no disco e tente novamente.");
    return lines;
}

}  // namespace platform
