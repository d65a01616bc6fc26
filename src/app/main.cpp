#include "frame/Globals.h"
#include "platform/dialogs/QtDialogService.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZUVO"));
    platform::QtDialogService dialogService;
    frame::g().dialogs = &dialogService;
    return QApplication::exec();
}
