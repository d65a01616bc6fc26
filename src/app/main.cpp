#include "app/FormCatalog.h"
#include "frame/Globals.h"
#include "frame/Startup.h"
#include "platform/dialogs/QtDialogService.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZUVO"));
    platform::QtDialogService dialogService;
    frame::g().dialogs = &dialogService;
    app::registerAllForms();
    if (!frame::Main())
        return 0;
    return QApplication::exec();
}
