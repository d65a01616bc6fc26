/*
 * Lists the database journals set aside in a folder and builds the note a clerk reads about one of
 * them: its file name and its folder in native separators, each line begun by the given line
 * break.
 */
#include "support/JournalAside.h"

#include <QDir>
#include <QFileInfo>

namespace testing {

QStringList journalsSetAsideIn(const QString& folder)
{
    QStringList paths;
    const QDir dir(folder);
    // Only files whose names match this wildcard, sorted by name, each joined to the folder's
    // path.
    for (const QString& name : dir.entryList({QStringLiteral("ZUVOM.MDB-journal-guardado-*")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

QString setAsideNote(const QString& path, const QString& newLine)
{
    return newLine
        + QStringLiteral("O arquivo \"ZUVOM.MDB-journal\", que guarda as respostas do banco de dados removido ou "
                         "substituído como estavam antes de uma gravação interrompida, não foi aplicado a nenhum "
                         "outro arquivo: foi guardado à parte com o nome \"%1\".")
              .arg(QFileInfo(path).fileName())
        + newLine + QStringLiteral("Pasta: ") + QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

}  // namespace testing
