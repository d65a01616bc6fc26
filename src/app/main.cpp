#include "app/FormCatalog.h"
#include "frame/Globals.h"
#include "frame/ProgramIcon.h"
#include "frame/RunningCopy.h"
#include "frame/Startup.h"
#include "platform/dialogs/QtDialogService.h"
#include "platform/dialogs/Translations.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZUVO"));
    // Every window without an icon of its own shows the program's.
    QApplication::setWindowIcon(frame::programIcon());
    platform::QtDialogService dialogService;
    frame::g().dialogs = &dialogService;
    // Qt's own texts (Yes/No, the file and printer dialogs) in Portuguese;
    // without them the program still runs, but the user is told.
    const QString translationFault = platform::installQtTranslations();
    if (!translationFault.isEmpty()) {
        qCritical("%s", qUtf8Printable(translationFault));
        dialogService.message(translationFault, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                              platform::applicationTitle(), 1);
    }
    app::registerAllForms();
    const int exitCode = frame::Main() ? QApplication::exec() : 0;
    frame::RunningCopy::stop();
    return exitCode;
}
