#include "platform/widgets/DatePicker.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "support/ClerkView.h"
#include "support/ShowWindow.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <array>

using platform::TabControl;
using platform::TextBox;

namespace {

/// A window with a tab control of some pages (three by default), three
/// boxes per page.
struct Window {
    explicit Window(int pageCount = 3)
    {
        auto* layout = new QVBoxLayout(&widget);
        tabs = new TabControl(&widget);
        tabs->setObjectName(QStringLiteral("tbstrpTeste"));
        QObject::connect(tabs, &TabControl::click, tabs, [this](int previous) { previousTabs << previous; });
        layout->addWidget(tabs);
        tabs->setPageCount(pageCount);
        for (int page = 0; page < pageCount; ++page) {
            auto* pageLayout = new QVBoxLayout(tabs->page(page));
            boxes.append(std::array<TextBox*, 3>{});
            for (int i = 0; i < 3; ++i) {
                auto* box = new TextBox(tabs->page(page));
                box->setObjectName(QStringLiteral("txt%1_%2").arg(page + 1).arg(i));
                pageLayout->addWidget(box);
                boxes[page][i] = box;
            }
        }
    }
    bool show(int width = 600)
    {
        widget.resize(width, 400);  // 600: every tab of three in sight
        return testing::showActive(widget);
    }
    /// Shows a page as the user does, clicking its tab.
    void clickTab(int page)
    {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabRectOf(page).center());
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
    QList<std::array<TextBox*, 3>> boxes;
    QList<int> previousTabs;
};

/// The access key of a caption ("Página 1&7": '7').
QChar accessKey(const QString& caption)
{
    const qsizetype amp = caption.indexOf(u'&');
    return amp >= 0 && amp + 1 < caption.size() ? caption.at(amp + 1) : QChar();
}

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
    void tabsTooManyForOneRowTakeRows_data();
    void tabsTooManyForOneRowTakeRows();
    void rowsFollowTheWidth();
    void pageKeysFromAnyBoxGoRound_data();
    void pageKeysFromAnyBoxGoRound();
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
    const QPoint at = w.tabs->tabRectOf(0).center();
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

void TestTabControl::tabsTooManyForOneRowTakeRows_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("inRows");
    // The economic-financial form's seventeen pages at its width, and
    // narrower; a strip whose tabs fit keeps Qt's single row.
    QTest::newRow("17 pages, 660 px") << 17 << 660 << true;
    QTest::newRow("17 pages, 400 px") << 17 << 400 << true;
    QTest::newRow("3 pages, 600 px") << 3 << 600 << false;
}

void TestTabControl::tabsTooManyForOneRowTakeRows()
{
    QFETCH(int, pages);
    QFETCH(int, width);
    QFETCH(bool, inRows);
    Window w(pages);
    for (int page = 0; page < pages; ++page)
        w.tabs->setPageFields(page, w.fields(page, {1, 0, 2}));
    QVERIFY(w.show(width));
    QTabBar* bar = w.tabs->tabBar();
    QCOMPARE(w.tabs->tabRowCount() > 1, inRows);
    // Every tab inside the strip, its caption whole, no arrows to scroll.
    const QStringList cut = testing::captionFaults(bar);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>())
        QVERIFY(!arrow->isVisible());
    // The strip asks no more width than the control has: it never widens its form.
    QVERIFY2(w.tabs->minimumSizeHint().width() <= w.tabs->width(), qPrintable(QString::number(w.tabs->width())));
    for (int page = 0; page < pages; ++page) {
        const QRect tab = w.tabs->tabRectOf(page);
        if (!inRows)
            QCOMPARE(tab, bar->tabRect(page));  // Qt's own row
        // The middle of a tab is that tab's alone, and nothing covers it.
        for (int other = 0; other < pages; ++other) {
            QVERIFY2(other == page || !w.tabs->tabRectOf(other).contains(tab.center()),
                     qPrintable(QString::number(other)));
        }
        QCOMPARE(w.tabs->childAt(bar->mapTo(w.tabs, tab.center())), bar);
    }

    // A click on each tab, row by row, shows its page, tells the page
    // shown before and gives the page's first field the focus.
    for (int page = 1; page <= pages; ++page) {
        w.clickTab(page % pages);
        QCOMPARE(w.tabs->currentPage(), page % pages);
        QCOMPARE(w.previousTabs.last(), page - 1);
        QCOMPARE(QApplication::focusWidget(), w.boxes[page % pages][1]);
    }
    QCOMPARE(w.previousTabs.size(), pages);

    // Alt and a digit only one caption has shows its page.
    for (int page = pages - 1; page >= 0; --page) {
        const QChar key = accessKey(w.tabs->pageCaption(page));
        int sharing = 0;
        for (int other = 0; other < pages; ++other)
            sharing += accessKey(w.tabs->pageCaption(other)) == key ? 1 : 0;
        if (sharing > 1 || page == w.tabs->currentPage())
            continue;
        QTest::keyClick(&w.widget, Qt::Key(key.unicode()), Qt::AltModifier);
        QCOMPARE(w.tabs->currentPage(), page);
    }

    // Keys: the next and previous page from a field, the arrows in the strip.
    w.tabs->setCurrentPage(pages / 2);
    const int middle = w.tabs->currentPage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(w.tabs->currentPage(), middle + 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.tabs->currentPage(), middle);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(w.tabs->currentPage(), middle + 1);
    bar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bar, Qt::Key_Left);
    QCOMPARE(w.tabs->currentPage(), middle);
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(w.tabs->currentPage(), middle + 1);

    // The wheel over the last tab switches nothing.
    const QPoint at = w.tabs->tabRectOf(pages - 1).center();
    QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    QCOMPARE(w.tabs->currentPage(), middle + 1);
}

void TestTabControl::rowsFollowTheWidth()
{
    // Widened until its tabs fit one row, the strip is Qt's single row
    // again; narrowed, it takes rows again, the page below them.
    Window w(17);
    QVERIFY(w.show(400));
    const int rows = w.tabs->tabRowCount();
    QVERIFY(rows > 1);
    const int oneRow = w.tabs->tabBar()->QTabBar::sizeHint().width();
    w.widget.resize(oneRow + 100, 400);
    QApplication::processEvents();
    QCOMPARE(w.tabs->tabRowCount(), 1);
    for (int page = 0; page < 17; ++page)
        QCOMPARE(w.tabs->tabRectOf(page), w.tabs->tabBar()->tabRect(page));
    w.widget.resize(400, 400);
    QApplication::processEvents();
    QCOMPARE(w.tabs->tabRowCount(), rows);
    const QRect lastTab = w.tabs->tabRectOf(16).translated(w.tabs->tabBar()->pos());
    QVERIFY(w.tabs->page(0)->mapTo(w.tabs, QPoint(0, 0)).y() > lastTab.bottom());
}

void TestTabControl::pageKeysFromAnyBoxGoRound_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("multiLine");
    const std::tuple<const char*, Qt::Key, Qt::KeyboardModifiers, int> keys[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, 1},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, -1},
    };
    for (const auto& [name, key, modifiers, step] : keys) {
        QTest::addRow("%s from a text box", name) << int(key) << int(modifiers) << step << false;
        QTest::addRow("%s from a multi-line box", name) << int(key) << int(modifiers) << step << true;
    }
}

void TestTabControl::pageKeysFromAnyBoxGoRound()
{
    // From a box of each page, the key shows the next (or previous) page,
    // round from the last to the first, and the focus goes to the first
    // field of the page shown; a multi-line box, which takes Tab itself,
    // leaves these keys to the pages too.
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, step);
    QFETCH(bool, multiLine);
    const int pages = 4;
    Window w(pages);
    QList<QPlainTextEdit*> notes;
    for (int page = 0; page < pages; ++page) {
        auto* note = new QPlainTextEdit(w.tabs->page(page));
        note->setObjectName(QStringLiteral("txtNotas%1").arg(page + 1));
        w.tabs->page(page)->layout()->addWidget(note);
        notes << note;
        w.tabs->setPageFields(page, w.fields(page, {1, 0, 2}) << note);
    }
    QVERIFY(w.show());
    for (int press = 1; press <= pages; ++press) {
        const int from = w.tabs->currentPage();
        QWidget* start = multiLine ? static_cast<QWidget*>(notes[from]) : w.boxes[from][2];
        start->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), start);
        const QString text = multiLine ? notes[from]->toPlainText() : QString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const int expected = ((step * press) % pages + pages) % pages;
        QCOMPARE(w.tabs->currentPage(), expected);
        QCOMPARE(w.previousTabs.last(), from);
        QCOMPARE(QApplication::focusWidget(), w.boxes[expected][1]);
        if (multiLine)
            QCOMPARE(notes[from]->toPlainText(), text);
    }
}

QTEST_MAIN(TestTabControl)
#include "tst_tabcontrol.moc"
