// A box's leave rule runs however the clerk leaves the box at her desk: the
// form she types in closed at once with Ctrl+F4 or Ctrl+W, or with Ctrl+F4
// once she has clicked a blank of the navigation tree, another form open
// beside it, every key given through the X server on a virtual display
// managed by a real window manager (openbox). What she typed is stored,
// only her form closes, and the court gets what is stored in the
// submission file.
#include "support/ChildRun.h"
#include "support/TypedBoxDesk.h"
#include "support/XDesk.h"

#include <QApplication>
#include <QTest>

class TestBoxLeftThroughX : public QObject, private testing::TypedBoxDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_desk.failure().isEmpty(), qPrintable(m_desk.failure())); }
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void boxLeftAnyWayStoresTheSame_data() { boxLeftRows(true); }
    void boxLeftAnyWayStoresTheSame() { TypedBoxDesk::boxLeftAnyWayStoresTheSame(); }

private:
    /// One window manager for every row, each row with its own main window.
    testing::XDesk m_desk;
};

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, QSize(1280, 800)))
        return 1;
    QApplication app(argc, argv);
    TestBoxLeftThroughX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_boxleftthroughx.moc"
