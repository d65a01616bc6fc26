#include "platform/widgets/DatePicker.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "support/ShowWindow.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using platform::TabControl;
using platform::TextBox;

namespace {

/// A window with a three-page tab control, three boxes per page.
struct Window {
    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        tabs = new TabControl(&widget);
        tabs->setObjectName(QStringLiteral("tbstrpTeste"));
        QObject::connect(tabs, &TabControl::click, tabs, [this](int previous) { previousTabs << previous; });
        layout->addWidget(tabs);
        tabs->setPageCount(3);
        for (int page = 0; page < 3; ++page) {
            auto* pageLayout = new QVBoxLayout(tabs->page(page));
            for (int i = 0; i < 3; ++i) {
                auto* box = new TextBox(tabs->page(page));
                box->setObjectName(QStringLiteral("txt%1_%2").arg(page + 1).arg(i));
                pageLayout->addWidget(box);
                boxes[page][i] = box;
            }
        }
    }
    bool show()
    {
        widget.resize(600, 400);  // every tab in sight
        return testing::showActive(widget);
    }
    /// Shows a page as the user does, clicking its tab.
    void clickTab(int page)
    {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
    }
    /// Fields of a page in the given order of box numbers.
    QList<QWidget*> fields(int page, std::initializer_list<int> order) const
    {
        QList<QWidget*> result;
        for (const int i : order)
            result << boxes[page][i];
        return result;
    }

    QWidget widget;
    TabControl* tabs = nullptr;
    TextBox* boxes[3][3] = {};
    QList<int> previousTabs;
};

}  // namespace

class TestTabControl : public QObject {
    Q_OBJECT
private slots:
    void captionsAndAccessKeys();
    void pageSwitchOrdersFieldsAndFocusesFirst();
    void firstEnabledFieldSkipsDisabled();
    void focusHookOverridesChoice();
    void orderingOffMovesNoFocus();
    void datePickerTakesItsPlace();
};

void TestTabControl::captionsAndAccessKeys()
{
    Window w;
    QCOMPARE(w.tabs->pageCount(), 3);
    QCOMPARE(w.tabs->pageCaption(0), QStringLiteral("Página &1"));
    QCOMPARE(w.tabs->pageCaption(2), QStringLiteral("Página &3"));
    QVERIFY(w.previousTabs.isEmpty());  // adding pages is no switch
    QVERIFY(w.show());
    QTest::keyClick(&w.widget, Qt::Key_3, Qt::AltModifier);
    QCOMPARE(w.tabs->currentPage(), 2);
    QTest::keyClick(&w.widget, Qt::Key_2, Qt::AltModifier);
    QCOMPARE(w.tabs->currentPage(), 1);
    QCOMPARE(w.previousTabs, (QList<int>{0, 2}));

    // The field left on the page switched away loses the focus as a field.
    w.boxes[1][1]->setFocus();
    int lost = 0;
    connect(w.boxes[1][1], &TextBox::lostFocus, w.boxes[1][1], [&] { ++lost; });
    QTest::keyClick(&w.widget, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(w.tabs->currentPage(), 0);
    QCOMPARE(lost, 1);

    // The wheel over the tabs switches nothing.
    const QPoint at = w.tabs->tabBar()->tabRect(0).center();
    QWheelEvent wheel(at, w.tabs->tabBar()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.tabs->tabBar(), &wheel);
    QCOMPARE(w.tabs->currentPage(), 0);
}

void TestTabControl::pageSwitchOrdersFieldsAndFocusesFirst()
{
    Window w;
    // Registered order differs from the layout order.
    w.tabs->setPageFields(1, w.fields(1, {2, 0, 1}));
    QVERIFY(w.show());
    w.clickTab(1);
    QCOMPARE(QApplication::focusWidget(), w.boxes[1][2]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.boxes[1][0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.boxes[1][1]);
    // The tab strip comes just before the first field.
    w.boxes[1][2]->setFocus();
    QTest::keyClick(w.boxes[1][2], Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.tabs->tabBar());
    QCOMPARE(w.previousTabs, QList<int>{0});
}

void TestTabControl::firstEnabledFieldSkipsDisabled()
{
    Window w;
    w.tabs->setPageFields(2, w.fields(2, {0, 1, 2}));
    w.boxes[2][0]->setEnabled(false);
    QVERIFY(w.show());
    w.clickTab(2);
    QCOMPARE(QApplication::focusWidget(), w.boxes[2][1]);
}

void TestTabControl::focusHookOverridesChoice()
{
    Window w;
    for (int page = 0; page < 3; ++page)
        w.tabs->setPageFields(page, w.fields(page, {0, 1, 2}));
    // A form that focuses the last field, and none on its first page.
    w.tabs->setFocusHook([](int page, const QList<QWidget*>& fields) {
        if (page > 0)
            fields.last()->setFocus();
    });
    QVERIFY(w.show());
    w.clickTab(2);
    QCOMPARE(QApplication::focusWidget(), w.boxes[2][2]);
    w.clickTab(0);
    QCOMPARE(QApplication::focusWidget(), w.tabs->tabBar());
    // The order is still set on the page the hook left alone.
    w.boxes[0][1]->setFocus();
    QTest::keyClick(w.boxes[0][1], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.boxes[0][2]);
}

void TestTabControl::orderingOffMovesNoFocus()
{
    Window w;
    w.tabs->setPageFields(1, w.fields(1, {0, 1, 2}));
    QVERIFY(w.show());
    w.tabs->setPageOrderEnabled(false);
    w.clickTab(1);
    QCOMPARE(w.previousTabs, QList<int>{0});
    QCOMPARE(QApplication::focusWidget(), w.tabs->tabBar());
    w.tabs->setPageOrderEnabled(true);
    w.tabs->orderPage(1);
    QCOMPARE(QApplication::focusWidget(), w.boxes[1][0]);
}

void TestTabControl::datePickerTakesItsPlace()
{
    // A law number, its date in a picker, then a value.
    Window w;
    auto* picker = new platform::DatePicker(w.tabs->page(1));
    w.tabs->page(1)->layout()->addWidget(picker);
    w.tabs->setPageFields(1, {w.boxes[1][2], picker, w.boxes[1][0]});
    QVERIFY(w.show());
    w.clickTab(1);
    QCOMPARE(QApplication::focusWidget(), w.boxes[1][2]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(picker->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.boxes[1][0]);
}

QTEST_MAIN(TestTabControl)
#include "tst_tabcontrol.moc"
