// The clerk's keys at her desk, given through the X server on a virtual
// display managed by a real window manager (openbox), do what they do off
// screen (tst_formkeys, tst_buttonkeys, tst_typedisstored):
// - Ctrl+Tab, Ctrl+PageDown, Ctrl+Shift+Tab and Ctrl+PageUp turn the pages
//   of a form opened from its node of the navigation tree inside the main
//   window, against the main window's area, which would take Ctrl+Tab for
//   itself: a form of one row of tabs, and the one of three rows;
// - Enter and the keypad's Enter on the focused button of one window of
//   each kind she meets (a form inside the main window, the back-up window,
//   the print menu and its preview, a message box, the open-issue report)
//   do what its click does, once;
// - a box's leave rule runs when the form she types in is closed at once
//   with Ctrl+F4 or Ctrl+W, or with Ctrl+F4 once she has clicked a blank of
//   the navigation tree, another form open beside it: what she typed is
//   stored, only her form closes, and the court gets what is stored in the
//   submission file.
// One window manager for every row, each row with its own program folder
// and main window.
#include "support/ChildRun.h"
#include "support/EnterKeyDesk.h"
#include "support/FormKeysDesk.h"
#include "support/TypedBoxDesk.h"
#include "support/XDesk.h"

#include <QApplication>
#include <QTest>

#include <functional>

using testing::BoxLeaving;
using testing::EnterCase;
using testing::LeftBox;
using testing::PageKey;
using testing::TabbedForm;

/// What the clerk does in one row, on a desk of its own that ends with it.
using AtTheDesk = std::function<void()>;
Q_DECLARE_METATYPE(AtTheDesk)

class TestKeysThroughX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_desk.failure().isEmpty(), qPrintable(m_desk.failure())); }

    void keysDoWhatTheyDoOffScreen_data();
    void keysDoWhatTheyDoOffScreen();

private:
    testing::XDesk m_desk;
};

void TestKeysThroughX::keysDoWhatTheyDoOffScreen_data()
{
    QTest::addColumn<AtTheDesk>("does");

    // The page keys turn the pages: a form of one row of tabs, and the one
    // of three rows.
    const TabbedForm forms[] = {
        {"F011", "frmInformacoesGerais", "2008", 5, {}},
        {"P02", "frmEconomicoFinanceiro", "2008", 17, {}},
    };
    for (const TabbedForm& tabbed : forms) {
        for (const PageKey& pageKey : testing::pageKeys()) {
            QTest::addRow("%s %s, %s through the X server", tabbed.form, tabbed.exercise, pageKey.name)
                << AtTheDesk([tabbed, pageKey] {
                       testing::FormKeysDesk desk;
                       desk.pageKeysTurnThePages(tabbed, pageKey);
                   });
        }
    }

    // Enter presses the focused button of one window of each kind. The
    // tags go without accents, as a row named on the command line is read
    // (QtTest reads it as Latin-1).
    const struct {
        const char* tag;
        const EnterCase& button;
    } buttons[] = {
        {"1.6.1, Adicionar", testing::kNewspaperAdd},
        {"back-up, Iniciar Copia", testing::kBackupStartNoFile},
        {"print menu, OK", testing::kPrintMenuOk},
        {"exit box, Nao", testing::kExitBoxNo},
        {"open-issue report, Fechar", testing::kOpenIssueReportClose},
    };
    for (const auto& b : buttons) {
        for (const bool keypad : {false, true}) {
            QTest::addRow("%s, %sEnter through the X server", b.tag, keypad ? "keypad " : "")
                << AtTheDesk([button = b.button, keypad] {
                       testing::EnterKeyDesk desk;
                       desk.startDesk();
                       if (!QTest::currentTestFailed())
                           desk.enterPressesTheFocusedButton(button, keypad);
                   });
        }
    }

    // A box left by the closing of its form, another form open beside it.
    const testing::LeavingWay ways[] = {
        {"form closed at once with Ctrl+F4", BoxLeaving::CloseKeyAtOnce, Qt::Key_F4},
        {"form closed at once with Ctrl+W", BoxLeaving::CloseKeyAtOnce, Qt::Key_W},
        // She clicks a blank of the navigation tree first: the form in front closes.
        {"form closed with Ctrl+F4 from the tree", BoxLeaving::CloseKeyFromTheTree, Qt::Key_F4},
    };
    for (const LeftBox& left : {testing::kLeftFax, testing::kLeftMoney}) {
        for (const auto& w : ways) {
            QTest::addRow("%s, %s through the X server", left.tag, w.tag)
                << AtTheDesk([left, way = w.way, closeKey = w.closeKey] {
                       testing::TypedBoxDesk desk;
                       desk.startDesk();
                       if (!QTest::currentTestFailed())
                           desk.boxLeftAnyWayStoresTheSame(left, way, closeKey);
                   });
        }
    }
}

void TestKeysThroughX::keysDoWhatTheyDoOffScreen()
{
    QFETCH(AtTheDesk, does);
    does();
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, QSize(1280, 800)))
        return 1;
    QApplication app(argc, argv);
    TestKeysThroughX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keysthroughx.moc"
