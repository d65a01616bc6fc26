/*
 * Drives the main window's copy entries and checks that the session still works afterwards.
 * copyFromMenu queues the file answers and a script for the modal copy window before it triggers
 * the menu action, so both are in place when the window and its file dialogs appear.
 * formOpensAndStores opens the general information form from the tree, types a distance, closes
 * the form, and reads the stored value back from the database.
 */
#include "support/CopyMenu.h"

#include "frame/Form.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "support/FormTyping.h"
#include "support/ScriptedDialogs.h"
#include "support/ShowWindow.h"
#include "support/TreeClick.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace testing {

void copyFromMenu(ScriptedDialogs& dialogs, frame::MdiZUVO& window, bool backup,
                  const QList<std::optional<QString>>& files)
{
    for (const std::optional<QString>& file : files)
        dialogs.answerFile(file);
    // With no files there is still one press; with three files there are three.
    const qsizetype presses = std::max<qsizetype>(1, files.size());
    dialogs.answerModal([presses](QWidget& dialog) {
        QPointer<QWidget> open(&dialog);
        // The loop stops as soon as the window is closed or hidden. The QPointer goes null if the
        // dialog is destroyed, so no click lands on a deleted widget.
        for (qsizetype i = 0; i < presses && open && open->isVisible(); ++i)
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        if (open && open->isVisible())
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("sscmdCancelar")), Qt::LeftButton);
        return 0;
    });
    window.findChild<QAction*>(backup ? QStringLiteral("mnuFerrSegurancaGravar") : QStringLiteral("mnuFerrRestaurar"))
        ->trigger();
    letEventsRun();
}

void formOpensAndStores(ScriptedDialogs& dialogs, frame::MdiZUVO& window, const QString& value)
{
    // Clears the boxes recorded earlier, so the later comparison sees only those this form brings.
    dialogs.clear();
    QVERIFY(makeActive(window));
    QPointer<frame::Form> form = openThroughNode(window, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais"));
    QVERIFY(form);
    typeInto(form, QStringLiteral("txtDistanciaCapital"), value);
    QVERIFY(closeHostWindow(*form));
    letEventsRun();
    // A null QPointer shows that the form was destroyed, not merely hidden.
    QVERIFY(!form);
    QCOMPARE(dialogs.messageTexts(), QStringList{});
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT DistanciaCapital FROM DadosGerais")).toString(), value);
}

}  // namespace testing
