/*
 * Checks how QtDialogService waits on modal windows and runs its file choosers. Each test plays
 * the user with zero-delay timers that fire inside the service's own wait. execModal is driven
 * three ways: a plain widget that hides itself, a widget deleted while shown, and a QDialog that
 * accepts itself. Each case expects the call to return once the window is gone, with 0 for a plain
 * widget and the dialog's result otherwise. The chooser test reads the live QFileDialog, answers
 * it, and expects no replace question, for save and for open.
 */
#include "platform/dialogs/QtDialogService.h"
#include "platform/widgets/Events.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

using platform::QtDialogService;

class TestQtDialogService : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void modalWindowWaitsUntilHidden_data();
    void modalWindowWaitsUntilHidden();
    void modalWindowGoneEndsTheWait();
    void modalDialogGivesItsResult();
    void fileChooserShowsFilterDescriptionAndAsksNothing_data();
    void fileChooserShowsFilterDescriptionAndAsksNothing();
};

void TestQtDialogService::cleanup()
{
    // Runs after every test function and resets the pump with an empty function, so the do-nothing
    // pump set by one data row does not remain for the tests that follow.
    platform::setEventPump({});
}

void TestQtDialogService::modalWindowWaitsUntilHidden_data()
{
    QTest::addColumn<bool>("pumpReplaced");
    QTest::newRow("real event pump") << false;
    // The wait is a loop of its own: a pump that does nothing cannot hold it.
    QTest::newRow("pump that does nothing") << true;
}

void TestQtDialogService::modalWindowWaitsUntilHidden()
{
    QFETCH(bool, pumpReplaced);
    // If the wait depended on the pump, a no-op pump would leave the timers below unrun and
    // execModal would never return; this row proves it does not.
    if (pumpReplaced)
        platform::setEventPump([] {});
    QtDialogService service;
    QWidget window;
    bool modalWhileShown = false;
    int turns = 0;
    // The user works in the window for a few turns of the loop, then it
    // hides itself, as a form does when it is unloaded.
    std::function<void()> work = [&] {
        // Sampled on every turn; the last sample is taken on the third turn before hide(), so it
        // records the window's state while it was still up.
        modalWhileShown = window.isVisible() && window.isModal();
        // Turns 1 and 2 schedule another turn; turn 3 hides the window, which ends the wait, so
        // turns is exactly 3 afterwards.
        if (++turns < 3)
            QTimer::singleShot(0, &window, work);
        else
            window.hide();
    };
    QTimer::singleShot(0, &window, work);
    // A plain widget has no result of its own, so the wait ends with 0 once the window is hidden.
    QCOMPARE(service.execModal(window), 0);
    QCOMPARE(turns, 3);
    QVERIFY(modalWhileShown);
    QVERIFY(!window.isVisible());
}

void TestQtDialogService::modalWindowGoneEndsTheWait()
{
    QtDialogService service;
    auto* window = new QWidget;
    // QPointer becomes null when the widget is destroyed, which lets the test confirm the deletion
    // really happened.
    QPointer<QWidget> guard(window);
    // deleteLater only runs inside an event loop, here the wait itself, so the wait must notice a
    // destroyed window rather than only a hidden one.
    QTimer::singleShot(0, window, [window] { window->deleteLater(); });
    // Dereferenced before the call, while the widget still exists; afterwards only the guard is
    // touched.
    QCOMPARE(service.execModal(*window), 0);
    QVERIFY(!guard);
}

void TestQtDialogService::modalDialogGivesItsResult()
{
    QtDialogService service;
    QDialog dialog;
    // accept() hides the dialog with the Accepted result, which execModal must hand back
    // unchanged.
    QTimer::singleShot(0, &dialog, [&] { dialog.accept(); });
    QCOMPARE(service.execModal(dialog), int(QDialog::Accepted));
}

void TestQtDialogService::fileChooserShowsFilterDescriptionAndAsksNothing_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("save over an existing copy") << true;
    QTest::newRow("open") << false;
}

void TestQtDialogService::fileChooserShowsFilterDescriptionAndAsksNothing()
{
    QFETCH(bool, save);
    QTemporaryDir dir;
    // A file already under the proposed name is the case where a save dialog could ask about
    // overwriting; the test expects no such question.
    const QString existing = dir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("copia anterior");
    file.close();

    QtDialogService service;
    QStringList filtersShown;
    QStringList nameFilters;
    QStringList questions;
    // The user looks at the file types and presses Enter on the name given.
    QTimer::singleShot(0, [&] {
        // Runs inside the chooser's modal loop, so the active modal widget must be the file dialog
        // itself.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        nameFilters = dialog->nameFilters();
        // findChild reaches these children only if the chooser is Qt's own widget dialog; the name
        // box is required below, while the type list is read if present.
        if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            for (int i = 0; i < types->count(); ++i)
                filtersShown << types->itemText(i);
        }
        // A question about replacing the file would come up as a box of its own.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                questions << box->text();
                box->reject();
            }
        });
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(QStringLiteral("BKPZUVOM.MDB"));
        // Enter accepts the typed name; if the dialog is still visible afterwards it is rejected
        // on the next turn, so the test cannot hang.
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog->isVisible())
            QTimer::singleShot(0, dialog, &QDialog::reject);
    });
    // The combo must show only the leading "(*.mdb)", while nameFilters keeps the whole string as
    // given.
    const QString filter = QStringLiteral("(*.mdb) (BKPZUVOM.MDB)");
    const std::optional<QString> chosen =
        save ? service.chooseSaveFile(QStringLiteral("Gravar cópia de segurança na pasta"), existing, filter)
             : service.chooseOpenFile(QStringLiteral("Restaurar cópia de segurança da pasta"), existing, filter);
    QCOMPARE(questions, QStringList());
    // Both modes must return the existing path itself, with no question asked on the way.
    QCOMPARE(chosen, std::optional<QString>(existing));
    QCOMPARE(filtersShown, QStringList{QStringLiteral("(*.mdb)")});
    QCOMPARE(nameFilters, QStringList{filter});
}

QTEST_MAIN(TestQtDialogService)
#include "tst_qtdialogservice.moc"
