/*
 * Tests frame::wireFieldTable, which takes a window and a table of FieldRow entries and wires each
 * box to its kind. A row names a box by pointer or by name, with a kind, a limit and optional
 * FieldHandlers. Each slot gets a new environment that answers unscripted Ok boxes and a shown
 * TableWindow whose focus is parked in txtFim before wiring. The tests check the limit in force on
 * entry, the text while typing and after tabbing out, the form's handlers running after the
 * kind's, the click options, rows built from lists and names, and a bad name throwing before any
 * row is wired.
 */
#include "frame/FieldTable.h"
#include "frame/Globals.h"
#include "platform/widgets/TextBox.h"
#include "support/FocusMoves.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <stdexcept>

using frame::FieldKind;
using platform::TextBox;

// Lets FieldKind serve as a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(frame::FieldKind)

namespace {

/// A form with a box under test, a second named box and a plain last box to
/// move the focus to.
class TableWindow : public QWidget {
public:
    // The loop writes through pointers to the three members, so each member holds a box parented
    // to the window. They are created in the order txtCampo, txtOutro, txtFim, leaving txtFim
    // last.
    TableWindow()
    {
        // wrongNameWiresNothing looks up names among this window's children; it renames the layout
        // so that a child exists whose name matches but which is no TextBox.
        setObjectName(QStringLiteral("frmTabela"));
        auto* layout = new QVBoxLayout(this);
        for (TextBox** box : {&txtCampo, &txtOutro, &txtFim}) {
            *box = new TextBox(this);
            layout->addWidget(*box);
        }
        txtCampo->setObjectName(QStringLiteral("txtCampo"));
        txtOutro->setObjectName(QStringLiteral("txtOutro"));
        txtFim->setObjectName(QStringLiteral("txtFim"));
    }

    TextBox* txtCampo = nullptr;
    TextBox* txtOutro = nullptr;
    TextBox* txtFim = nullptr;
};

}  // namespace

class TestFieldTable : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachKindTypedAndLeft_data();
    void eachKindTypedAndLeft();
    void ownHandlersRunAfterTheKind();
    void clickClearsTheCommaFlag();
    void freeTextClickMaySelectNothing();
    void rowsByNameAndArrays();
    void wrongNameWiresNothing_data();
    void wrongNameWiresNothing();

private:
    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<TableWindow> m_window;
};

void TestFieldTable::init()
{
    m_env = std::make_unique<testing::TestEnvironment>(false);
    // Rows such as a capped percent raise a message with no answer scripted; this answers it with
    // Ok.
    m_env->dialogs().allowUnscriptedOk();
    m_window = std::make_unique<TableWindow>();
    QVERIFY(testing::showActive(*m_window));
    // The boxes are wired after the window is shown: the focus starts in the
    // last one, so that the first entry into a box under test runs its kind.
    m_window->txtFim->setFocus(Qt::TabFocusReason);
    // QTRY_COMPARE waits for the focus to arrive, since it can land through later events.
    QTRY_COMPARE(QApplication::focusWidget(), m_window->txtFim);
}

void TestFieldTable::cleanup()
{
    m_window.reset();
    m_env.reset();
}

// limit 0 leaves the kind's own limit (count gets 7; a count row with 4 gets 4). start is set
// before entry, and typed is sent at the end of the text. limitOnEntry is maxLength after entry,
// whileIn the text before leaving, and shown the text after tabbing out. For example, in "count
// limit 7", 123456789 keeps 1234567 and leaves as 1.234.567.
void TestFieldTable::eachKindTypedAndLeft_data()
{
    QTest::addColumn<FieldKind>("kind");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("limitOnEntry");
    QTest::addColumn<QString>("whileIn");
    QTest::addColumn<QString>("shown");

    QTest::newRow("count filters") << FieldKind::Count << 0 << QString() << QStringLiteral("12a,3") << 7
                                   << QStringLiteral("123") << QStringLiteral("123");
    QTest::newRow("count limit 7") << FieldKind::Count << 0 << QString() << QStringLiteral("123456789") << 7
                                   << QStringLiteral("1234567") << QStringLiteral("1.234.567");
    QTest::newRow("count own limit") << FieldKind::Count << 4 << QString() << QStringLiteral("123456") << 4
                                     << QStringLiteral("1234") << QStringLiteral("1.234");
    // ShownCount's entry limit is 3; a stored 1.000, with nothing typed, keeps its point both
    // while in the box and after leaving.
    QTest::newRow("shown count first limit") << FieldKind::ShownCount << 0 << QString() << QStringLiteral("1234a")
                                             << 3 << QStringLiteral("123") << QStringLiteral("123");
    QTest::newRow("shown count keeps its point") << FieldKind::ShownCount << 0 << QStringLiteral("1.000")
                                                 << QString() << 3 << QStringLiteral("1.000")
                                                 << QStringLiteral("1.000");
    // Digits keeps only digits, leading zero included, and never groups them.
    QTest::newRow("digits as typed") << FieldKind::Digits << 0 << QString() << QStringLiteral("0123,4567-89")
                                     << 8 << QStringLiteral("01234567") << QStringLiteral("01234567");
    QTest::newRow("digits own limit") << FieldKind::Digits << 2 << QString() << QStringLiteral("123") << 2
                                      << QStringLiteral("12") << QStringLiteral("12");
    QTest::newRow("law number") << FieldKind::LawNumber << 0 << QString() << QStringLiteral("1234567") << 5
                                << QStringLiteral("12345") << QStringLiteral("12.345");
    // LawNumber drops a typed comma; LawNumberComma keeps it while in the box and rounds 12,6 to
    // 13 on leaving.
    QTest::newRow("law number refuses a comma") << FieldKind::LawNumber << 0 << QString() << QStringLiteral("12,345")
                                                << 5 << QStringLiteral("12345") << QStringLiteral("12.345");
    QTest::newRow("law number with a comma rounded away") << FieldKind::LawNumberComma << 0 << QString()
                                                          << QStringLiteral("12,6") << 5 << QStringLiteral("12,6")
                                                          << QStringLiteral("13");
    QTest::newRow("money") << FieldKind::Money << 0 << QString() << QStringLiteral("1234567890123") << 14
                           << QStringLiteral("1234567890123") << QStringLiteral("12.345.678.901,23");
    QTest::newRow("money one comma") << FieldKind::Money << 0 << QString() << QStringLiteral("1,2,3") << 14
                                     << QStringLiteral("1,23") << QStringLiteral("1,23");
    // A comma already in the start text blocks a typed one: 1,5 followed by ",2" gives 1,52.
    QTest::newRow("money comma in the text") << FieldKind::Money << 0 << QStringLiteral("1,5")
                                             << QStringLiteral(",2") << 14 << QStringLiteral("1,52")
                                             << QStringLiteral("1,52");
    QTest::newRow("percent comma in the text") << FieldKind::Percent << 0 << QStringLiteral("12,5")
                                               << QStringLiteral(",") << 6 << QStringLiteral("12,5")
                                               << QStringLiteral("12,50");
    // With no comma typed, the kinds reshape the same digits differently on leaving: Decimal turns
    // 12345 into 123,45, Percent turns 0001 into 0,10, and PercentAsMoney turns 0001 into 1,00.
    QTest::newRow("decimal short comma") << FieldKind::Decimal << 0 << QString() << QStringLiteral("12345") << 6
                                         << QStringLiteral("12345") << QStringLiteral("123,45");
    QTest::newRow("percent") << FieldKind::Percent << 0 << QString() << QStringLiteral("12,5") << 6
                             << QStringLiteral("12,5") << QStringLiteral("12,50");
    QTest::newRow("percent short comma") << FieldKind::Percent << 0 << QString() << QStringLiteral("0001") << 6
                                         << QStringLiteral("0001") << QStringLiteral("0,10");
    // The cap runs at key release, so the text is already 0,00 while still in the box.
    QTest::newRow("percent capped") << FieldKind::Percent << 0 << QString() << QStringLiteral("500") << 6
                                    << QStringLiteral("0,00") << QStringLiteral("0,00");
    QTest::newRow("percent as money") << FieldKind::PercentAsMoney << 0 << QString() << QStringLiteral("0001") << 6
                                      << QStringLiteral("0001") << QStringLiteral("1,00");
    QTest::newRow("percent as money capped") << FieldKind::PercentAsMoney << 0 << QString() << QStringLiteral("101")
                                             << 6 << QStringLiteral("0,00") << QStringLiteral("0,00");
    // A date drops the letter and inserts slashes; its limit of 10 fits eight digits and two
    // slashes.
    QTest::newRow("date") << FieldKind::Date << 0 << QString() << QStringLiteral("01022005a") << 10
                          << QStringLiteral("01/02/2005") << QStringLiteral("01/02/2005");
    // Free text upper-cases and replaces ' | ; with ´ - :, with a default limit of 30 or the row's
    // own.
    QTest::newRow("free text") << FieldKind::FreeText << 0 << QString() << QStringLiteral("a'b|c;d") << 30
                               << QString::fromUtf8("A´B-C:D") << QString::fromUtf8("A´B-C:D");
    QTest::newRow("free text own limit") << FieldKind::FreeText << 5 << QString() << QStringLiteral("abcdefg") << 5
                                         << QStringLiteral("ABCDE") << QStringLiteral("ABCDE");
}

void TestFieldTable::eachKindTypedAndLeft()
{
    QFETCH(FieldKind, kind);
    QFETCH(int, limit);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(int, limitOnEntry);
    QFETCH(QString, whileIn);
    QFETCH(QString, shown);

    TextBox* box = m_window->txtCampo;
    // The focus is still in txtFim here, so the focusInto below is the box's first entry after
    // wiring.
    frame::wireFieldTable(m_window.get(), {frame::FieldRow(box, kind, limit)});
    // Set after wiring and before entry, so the kind's entry handling sees the start text.
    box->setText(start);
    QVERIFY(testing::focusInto(box));
    // Checked after entry: the limit in force inside the box, which for ShownCount differs from
    // nothing typed yet.
    QCOMPARE(box->maxLength(), limitOnEntry);
    // End keeps the start text, so the typed keys append to it.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), whileIn);
    // Leaving runs the kind's exit formatting, which shown then checks.
    QVERIFY(testing::tabOut());
    QCOMPARE(box->text(), shown);
}

void TestFieldTable::ownHandlersRunAfterTheKind()
{
    QStringList seenOnKeyUp;
    QString seenOnExit;
    QStringList clicks;
    TextBox* box = m_window->txtCampo;
    frame::FieldHandlers handlers;
    handlers.keyUp = [&] { seenOnKeyUp << box->text(); };
    handlers.lostFocus = [&] { seenOnExit = box->text(); };
    handlers.click = [&] { clicks << box->selectedText(); };
    frame::wireFieldTable(m_window.get(), {frame::FieldRow(box, FieldKind::Percent, 0, handlers)});

    QVERIFY(testing::focusInto(box));
    // The first two key releases show the form's handler seeing 5, then 50; the 0 makes 500, and
    // the handler sees 0,00.
    QTest::keyClicks(box, QStringLiteral("50"));
    QTest::keyClicks(box, QStringLiteral("0"));
    // The cap ran before the form's own key-up handler saw the text.
    QCOMPARE(seenOnKeyUp, (QStringList{QStringLiteral("5"), QStringLiteral("50"), QStringLiteral("0,00")}));
    // Exactly one box, with the limit text, for the one value over 100.
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    QCOMPARE(m_env->dialogs().boxes().at(0).text, QStringLiteral("O limite de um campo percentual é 100%"));

    // Backspace removes the capped text, so the 7 typed next stands alone and leaves as 7,00.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("7"));
    QVERIFY(testing::tabOut());
    // The exit handler sees the formatted value.
    QCOMPARE(seenOnExit, QStringLiteral("7,00"));

    // The click handler sees 7,00 already selected, so the kind's selecting click ran first.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(clicks, QStringList{QStringLiteral("7,00")});
}

void TestFieldTable::clickClearsTheCommaFlag()
{
    // The designated initializer sets only clickClearsComma; the second row has default handlers.
    frame::wireFieldTable(m_window.get(),
                          {frame::FieldRow(m_window->txtCampo, FieldKind::Percent, 0,
                                           frame::FieldHandlers{.clickClearsComma = true}),
                           frame::FieldRow(m_window->txtOutro, FieldKind::Percent)});
    QVERIFY(testing::focusInto(m_window->txtCampo));
    // Typing "1," sets gVirgulaDigitada, which the click then clears in this box only.
    QTest::keyClicks(m_window->txtCampo, QStringLiteral("1,"));
    QVERIFY(frame::g().gVirgulaDigitada);
    QTest::mouseClick(m_window->txtCampo, Qt::LeftButton);
    QVERIFY(!frame::g().gVirgulaDigitada);

    // A box without the option leaves the flag alone on a click.
    QVERIFY(testing::focusInto(m_window->txtOutro));
    QTest::keyClicks(m_window->txtOutro, QStringLiteral("2,"));
    QTest::mouseClick(m_window->txtOutro, Qt::LeftButton);
    QVERIFY(frame::g().gVirgulaDigitada);
}

void TestFieldTable::freeTextClickMaySelectNothing()
{
    frame::wireFieldTable(m_window.get(),
                          {frame::FieldRow(m_window->txtCampo, FieldKind::FreeText, 0,
                                           frame::FieldHandlers{.clickSelects = false}),
                           frame::FieldRow(m_window->txtOutro, FieldKind::FreeText)});
    for (TextBox* box : {m_window->txtCampo, m_window->txtOutro}) {
        QVERIFY(testing::focusInto(box));
        QTest::keyClicks(box, QStringLiteral("fonte"));
        // The click falls inside the text near the right edge, at mid-height, in each box.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    }
    // Where the click fell, nothing selected; the other box selects it all.
    QCOMPARE(m_window->txtCampo->selectedText(), QString());
    QCOMPARE(m_window->txtOutro->selectedText(), QStringLiteral("FONTE"));
}

void TestFieldTable::rowsByNameAndArrays()
{
    // fieldRows gives one row per box with the same kind and limit; a row by name is appended with
    // <<, and the name is resolved against the window's children when wiring.
    frame::FieldTable table = frame::fieldRows({m_window->txtCampo, m_window->txtOutro}, FieldKind::Count, 3);
    table << frame::FieldRow(QStringLiteral("txtFim"), FieldKind::FreeText, 4);
    QCOMPARE(table.size(), 3);
    frame::wireFieldTable(m_window.get(), table);

    for (TextBox* box : {m_window->txtCampo, m_window->txtOutro}) {
        QVERIFY(testing::focusInto(box));
        // The letter is dropped and the limit of 3 refuses the 6, leaving 987.
        QTest::keyClicks(box, QStringLiteral("9x876"));
        QCOMPARE(box->text(), QStringLiteral("987"));
    }
    QVERIFY(testing::focusInto(m_window->txtFim));
    QTest::keyClicks(m_window->txtFim, QStringLiteral("abcdef"));
    // A limit of 4 on free text keeps ABCD, upper-cased.
    QCOMPARE(m_window->txtFim->text(), QStringLiteral("ABCD"));
}

void TestFieldTable::wrongNameWiresNothing_data()
{
    // "missing" names no child; the other name is given to the layout, a child that is no TextBox.
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << QStringLiteral("txtNaoExiste");
    QTest::newRow("not a text box") << QStringLiteral("frmTabela_layout");
}

void TestFieldTable::wrongNameWiresNothing()
{
    QFETCH(QString, name);
    // Renamed in every row, so the "not a text box" row finds the layout under that name.
    m_window->layout()->setObjectName(QStringLiteral("frmTabela_layout"));
    const frame::FieldTable table = {frame::FieldRow(m_window->txtCampo, FieldKind::Count),
                                     frame::FieldRow(name, FieldKind::Count)};
    // The first call checks the exception type; the second, in try, checks that its message
    // contains the bad name.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, frame::wireFieldTable(m_window.get(), table));
    try {
        frame::wireFieldTable(m_window.get(), table);
    } catch (const std::logic_error& e) {
        QVERIFY(QString::fromStdString(e.what()).contains(name));
    }
    // The good row before the wrong one was not wired: letters still go in.
    QVERIFY(testing::focusInto(m_window->txtCampo));
    // "a1" kept whole shows that no Count filter was attached to txtCampo, although its row came
    // first.
    QTest::keyClicks(m_window->txtCampo, QStringLiteral("a1"));
    QCOMPARE(m_window->txtCampo->text(), QStringLiteral("a1"));
}

QTEST_MAIN(TestFieldTable)
#include "tst_fieldtable.moc"
