#pragma once

#include <QString>
#include <QStringList>

namespace platform {

/// Folders searched for Qt's own translation files: the program's
/// "translations" folder beside its executable, then Qt's.
QStringList qtTranslationFolders();

/// Makes Qt's own texts Brazilian Portuguese whatever the machine's locale:
/// the buttons of message boxes ("Sim", "Não", "Cancelar"), the file,
/// folder and printer dialogs. Loads "qtbase_pt_BR" from the first folder
/// that has it and sets Brazilian Portuguese as the default locale. Returns
/// an empty text, or what went wrong (in Portuguese) when no folder has a
/// readable file: the dialogs would then speak English.
QString installQtTranslations(const QStringList& folders = qtTranslationFolders());

}  // namespace platform
