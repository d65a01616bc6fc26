#include "platform/dialogs/QtDialogService.h"
#include "platform/widgets/Events.h"

#include <QApplication>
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
};

void TestQtDialogService::cleanup()
{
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
    if (pumpReplaced)
        platform::setEventPump([] {});
    QtDialogService service;
    QWidget window;
    bool modalWhileShown = false;
    int turns = 0;
    // The user works in the window for a few turns of the loop, then it
    // hides itself, as a form does when it is unloaded.
    std::function<void()> work = [&] {
        modalWhileShown = window.isVisible() && window.isModal();
        if (++turns < 3)
            QTimer::singleShot(0, &window, work);
        else
            window.hide();
    };
    QTimer::singleShot(0, &window, work);
    QCOMPARE(service.execModal(window), 0);
    QCOMPARE(turns, 3);
    QVERIFY(modalWhileShown);
    QVERIFY(!window.isVisible());
}

void TestQtDialogService::modalWindowGoneEndsTheWait()
{
    QtDialogService service;
    auto* window = new QWidget;
    QPointer<QWidget> guard(window);
    QTimer::singleShot(0, window, [window] { window->deleteLater(); });
    QCOMPARE(service.execModal(*window), 0);
    QVERIFY(!guard);
}

void TestQtDialogService::modalDialogGivesItsResult()
{
    QtDialogService service;
    QDialog dialog;
    QTimer::singleShot(0, &dialog, [&] { dialog.accept(); });
    QCOMPARE(service.execModal(dialog), int(QDialog::Accepted));
}

QTEST_MAIN(TestQtDialogService)
#include "tst_qtdialogservice.moc"
