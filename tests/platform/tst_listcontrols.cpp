/*
 * Tests check the platform list widgets' signals and data: ComboBox and ListBox emit click when
 * the choice changes, by the user or by setListIndex, but not when entries are added, cleared or
 * removed, and they emit gotFocus and lostFocus only for real focus moves. ListView tests cover
 * columns, row keys that follow sorting, and columns that widen to fit their text. Window-based
 * tests put a TextBox before the control so one Tab gives the control focus, and wait for windows
 * with the shared deadline from the support header.
 */
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/TextBox.h"
#include "support/ShowWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using platform::ComboBox;
using platform::ListBox;
using platform::ListView;
using platform::TextBox;

namespace {

/// A window with a text box and, after it in tab order, a control.
template <class Control>
Control* besideBox(QWidget& window, TextBox*& box)
{
    auto* layout = new QVBoxLayout(&window);
    // The box is created before the control, which puts it first in the default tab order.
    box = new TextBox(&window);
    auto* control = new Control(&window);
    layout->addWidget(box);
    layout->addWidget(control);
    return control;
}

}  // namespace

class TestListControls : public QObject {
    Q_OBJECT
private slots:
    void comboFillsWithoutChoosing();
    void comboClickOnEveryChoice();
    void comboUserChoiceAndFocus();
    void listBoxChoiceIsTheSelection();
    void multiSelectListMarksByClicks();
    void listViewRows();
    void listViewSortKeepsKeys();
    void listViewColumnsShowTextsWhole();
    void enterInListPressesDefaultButton();
};

void TestListControls::comboFillsWithoutChoosing()
{
    ComboBox combo;
    int clicks = 0;
    connect(&combo, &ComboBox::click, &combo, [&] { ++clicks; });
    QCOMPARE(combo.addItem(QStringLiteral("0100 - AGROPECUÁRIA"), 100), 0);
    QCOMPARE(combo.addItem(QStringLiteral("0101 - Agricultura"), 101), 1);
    // Adding items chooses nothing: the index stays -1 and the text empty.
    QCOMPARE(combo.listIndex(), -1);
    QCOMPARE(combo.text(), QString());
    QCOMPARE(combo.listCount(), 2);
    QCOMPARE(combo.itemData(1), 101);
    QCOMPARE(combo.list(0), QStringLiteral("0100 - AGROPECUÁRIA"));
    QCOMPARE(clicks, 0);

    combo.setListIndex(1);
    combo.clear();
    QCOMPARE(combo.listIndex(), -1);
    QCOMPARE(combo.listCount(), 0);
    QCOMPARE(clicks, 1);  // the choice, not the clearing
}

void TestListControls::comboClickOnEveryChoice()
{
    ComboBox combo;
    for (int i = 1; i <= 3; ++i)
        combo.addItem(QString::number(i), i * 10);
    QList<int> seen;
    connect(&combo, &ComboBox::click, &combo, [&] { seen << combo.listIndex(); });
    combo.setListIndex(2);
    // Setting the index the combo already has emits nothing, so the repeated 2 is logged once.
    combo.setListIndex(2);
    combo.setListIndex(0);
    // -1 clears the choice, emits a click of its own and leaves the text empty.
    combo.setListIndex(-1);
    QCOMPARE(seen, (QList<int>{2, 0, -1}));
    QCOMPARE(combo.text(), QString());
    // Removing entries is no choice, even when the chosen one moves.
    combo.setListIndex(2);
    seen.clear();
    combo.removeItem(0);
    // Removing row 0 shifts the chosen row from 2 to 1, and its data 30 shows it is still the
    // third item added.
    QCOMPARE(combo.listIndex(), 1);
    QCOMPARE(combo.itemData(combo.listIndex()), 30);
    QVERIFY(seen.isEmpty());
}

void TestListControls::comboUserChoiceAndFocus()
{
    QWidget window;
    TextBox* box = nullptr;
    auto* combo = besideBox<ComboBox>(window, box);
    combo->addItem(QStringLiteral("A"), 1);
    combo->addItem(QStringLiteral("B"), 2);
    QStringList log;
    connect(combo, &ComboBox::click, combo, [&] { log << QStringLiteral("click %1").arg(combo->listIndex()); });
    connect(combo, &ComboBox::gotFocus, combo, [&] { log << QStringLiteral("got"); });
    connect(combo, &ComboBox::lostFocus, combo, [&] { log << QStringLiteral("lost"); });
    QVERIFY(testing::showActive(window));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), combo);
    // Down moves the choice from none to row 0, giving the logged click 0.
    QTest::keyClick(combo, Qt::Key_Down);
    // Opening and closing the list is no focus move.
    combo->showPopup();
    QTRY_VERIFY_WITH_TIMEOUT(combo->view()->isVisible(), testing::kWindowDeadline);
    combo->hidePopup();
    // Focus may come back only after the popup's events are processed, so this polls.
    QTRY_COMPARE(QApplication::focusWidget(), combo);
    QTest::keyClick(combo, Qt::Key_Tab, Qt::ShiftModifier);
    // One got from tabbing in, one click from the arrow key, one lost from Shift+Tab; the popup
    // added neither focus signal.
    QCOMPARE(log, (QStringList{"got", "click 0", "lost"}));
}

void TestListControls::multiSelectListMarksByClicks()
{
    QWidget window;
    TextBox* box = nullptr;
    auto* list = besideBox<ListBox>(window, box);
    list->setMultiSelect(true);
    for (const char* name : {"AUTARQUIA A", "AUTARQUIA B", "AUTARQUIA C"})
        list->addItem(QString::fromUtf8(name));
    QVERIFY(testing::showActive(window));
    const auto click = [&](int row) {
        // Mouse events on an item view go to its viewport, so each click lands at the centre of
        // the row's rectangle there.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    };
    click(2);
    click(0);
    // In multi-select mode each click toggles only its own row, so clicking 2 then 0 marks both.
    QVERIFY(list->selected(0) && !list->selected(1) && list->selected(2));
    // A second click unmarks only that entry.
    click(2);
    QVERIFY(list->selected(0) && !list->selected(1) && !list->selected(2));
    list->setSelected(1, true);
    QVERIFY(list->selected(0) && list->selected(1));
    // A row past the end reads as not selected.
    QVERIFY(!list->selected(7));
}

void TestListControls::listBoxChoiceIsTheSelection()
{
    QWidget window;
    TextBox* box = nullptr;
    auto* list = besideBox<ListBox>(window, box);
    list->addItem(QStringLiteral("(11) 1234-5678"), 7);
    list->addItem(QStringLiteral("(11) 8765-4321"), 8);
    QList<int> seen;
    connect(list, &ListBox::click, list, [&] { seen << list->listIndex(); });
    QVERIFY(testing::showActive(window));

    // Tabbing in makes a row current without choosing it.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list);
    // Focus alone leaves listIndex at -1 and emits no click.
    QCOMPARE(list->listIndex(), -1);
    QVERIFY(seen.isEmpty());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    list->setListIndex(0);
    // A mouse click and setListIndex both emit click, logged as 1 then 0.
    QCOMPARE(seen, (QList<int>{1, 0}));
    QCOMPARE(list->itemData(list->listIndex()), 7);
    QCOMPARE(list->text(), QStringLiteral("(11) 1234-5678"));

    list->removeItem(0);
    list->clear();
    QCOMPARE(list->listCount(), 0);
    QCOMPARE(list->listIndex(), -1);
    // Removing and clearing add no click, leaving only the two earlier ones.
    QCOMPARE(seen.size(), 2);
}

void TestListControls::listViewRows()
{
    ListView view;
    view.addColumn(QStringLiteral("Quadro"), 200);
    view.addColumn(QStringLiteral("Situação"), 80);
    QCOMPARE(view.columnCount(), 2);
    QCOMPARE(view.headerItem()->text(1), QStringLiteral("Situação"));
    QCOMPARE(view.columnWidth(0), 200);
    // add returns the new row's index; the optional last argument is a key that indexOf looks up.
    QCOMPARE(view.add({QStringLiteral("Saúde"), QStringLiteral("Não aberto")}, QStringLiteral("F014")), 0);
    QCOMPARE(view.add({QStringLiteral("Educação"), QStringLiteral("Aberto")}), 1);
    QCOMPARE(view.count(), 2);
    QCOMPARE(view.text(0, 1), QStringLiteral("Não aberto"));
    QCOMPARE(view.indexOf(QStringLiteral("F014")), 0);
    QCOMPARE(view.selectedIndex(), -1);
    view.setSelectedIndex(1);
    QCOMPARE(view.selectedIndex(), 1);
    view.setSelectedIndex(-1);
    QCOMPARE(view.selectedIndex(), -1);
    view.clear();
    QCOMPARE(view.count(), 0);
    // clear removes the rows but keeps the columns.
    QCOMPARE(view.columnCount(), 2);
}

void TestListControls::listViewColumnsShowTextsWhole()
{
    ListView view;
    const QFontMetrics metrics(view.font());
    view.addColumn(QStringLiteral("Nº do Banco"), 10);
    view.addColumn(QStringLiteral("Nome"), 60);
    // A requested width of 10 is widened to at least the header's size hint, so the caption fits.
    QVERIFY(view.columnWidth(0) >= view.header()->sectionSizeHint(0));
    QVERIFY(view.columnWidth(0) > metrics.horizontalAdvance(QStringLiteral("Nº do Banco")));
    QCOMPARE(view.columnWidth(1), 60);  // room enough for its header

    const QString longName = QStringLiteral("BANESTES S.A. BANCO DO ESTADO DO ESPÍRITO SANTO");
    view.add({QStringLiteral("0021"), longName});
    // Adding a row widens a column to fit a longer cell text.
    QVERIFY(view.columnWidth(1) > metrics.horizontalAdvance(longName));
    const int wide = view.columnWidth(1);
    // A shorter text leaves the column as wide as it is.
    view.add({QStringLiteral("0001"), QStringLiteral("BANCO DO BRASIL S.A.")});
    QCOMPARE(view.columnWidth(1), wide);
}

void TestListControls::listViewSortKeepsKeys()
{
    ListView view;
    view.addColumn(QStringLiteral("Código"), 60);
    view.addColumn(QStringLiteral("Nome"), 200);
    view.add({QStringLiteral("0341"), QStringLiteral("ITAU")}, QStringLiteral("341"));
    view.add({QStringLiteral("0001"), QStringLiteral("BANCO DO BRASIL")}, QStringLiteral("1"));
    view.add({QStringLiteral("0104"), QStringLiteral("CAIXA")}, QStringLiteral("104"));
    QList<int> columns;
    // The handler sorts on the clicked column, so a header click both reports the column and
    // reorders the rows.
    connect(&view, &ListView::columnClick, &view, [&](int column) {
        columns << column;
        view.sortByColumnText(column);
    });
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, testing::kWindowDeadline));
    const QHeaderView* header = view.header();
    QTest::mouseClick(view.header()->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QCOMPARE(columns, QList<int>{1});
    QCOMPARE(view.text(0, 1), QStringLiteral("BANCO DO BRASIL"));
    // Keys travel with their rows: sorted by name, row 0 is BANCO DO BRASIL with key 1 and row 2
    // is ITAU with 341.
    QCOMPARE(view.key(0), QStringLiteral("1"));
    QCOMPARE(view.key(2), QStringLiteral("341"));
    view.sortByColumnText(0);
    // Sorting the code texts gives 0001, 0104, 0341, which puts CAIXA and its key 104 at row 1.
    QCOMPARE(view.text(1, 0), QStringLiteral("0104"));
    QCOMPARE(view.key(1), QStringLiteral("104"));
}

void TestListControls::enterInListPressesDefaultButton()
{
    // The telephone list: while it has the focus, "Remover" is the default
    // button, so Enter removes the chosen line.
    QWidget window;
    TextBox* box = nullptr;
    auto* list = besideBox<ListBox>(window, box);
    auto* remove = new QPushButton(QStringLiteral("Remover"), &window);
    window.layout()->addWidget(remove);
    auto* combo = new ComboBox(&window);
    window.layout()->addWidget(combo);
    list->addItem(QStringLiteral("11 12345678"));
    list->addItem(QStringLiteral("11 87654321"));
    QStringList log;
    connect(list, &ListBox::gotFocus, list, [&] {
        log << QStringLiteral("got");
        // Making Remover the default while the list has focus lets Return in the list press it.
        remove->setDefault(true);
    });
    connect(list, &ListBox::lostFocus, list, [&] {
        log << QStringLiteral("lost");
        remove->setDefault(false);
    });
    // Remover deletes the chosen row.
    connect(remove, &QPushButton::clicked, remove, [&] { list->removeItem(list->listIndex()); });
    QVERIFY(testing::showActive(window));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    list->setListIndex(1);
    // Return with row 1 chosen removes 11 87654321, leaving only the first number.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(list->listCount(), 1);
    QCOMPARE(list->list(0), QStringLiteral("11 12345678"));
    // The click moves focus away from the list and opens the combo's popup, which is closed next.
    QTest::mouseClick(combo, Qt::LeftButton);  // on to the combo
    combo->hidePopup();
    QTRY_COMPARE(QApplication::focusWidget(), combo);
    // lostFocus cleared the default, so Return in the combo removes nothing yet.
    QVERIFY(!remove->isDefault());
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(list->listCount(), 1);
    // A combo passes Enter to the default button too.
    remove->setDefault(true);
    list->setListIndex(0);
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(list->listCount(), 0);
    // Focus reached the list once and left it once, so each signal fired a single time.
    QCOMPARE(log, (QStringList{"got", "lost"}));
}

// Widgets need a full QApplication, which QTEST_MAIN creates.
QTEST_MAIN(TestListControls)
#include "tst_listcontrols.moc"
