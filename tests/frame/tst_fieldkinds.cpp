/*
 * Drives each field kind of frame::FieldKinds through real key, mouse and paste events on one
 * window that holds a box of every kind. It checks the text shown, the messages raised and where
 * the focus lands. Before each test slot, init builds a fresh TestEnvironment and a shown, active
 * KindsWindow; cleanup destroys the window before the environment. When a row expects a message,
 * its answer is scripted on the environment's dialogs before any key is sent, so the box that
 * appears is answered and recorded, and its text is compared afterwards. The enter helper finds a
 * box by object name and moves the focus into it, so every key that follows goes to that box.
 */
#include "frame/FieldKinds.h"
#include "frame/Globals.h"
#include "platform/widgets/TextBox.h"
#include "support/EntryPaths.h"
#include "support/FocusMoves.h"
#include "support/KeyDriver.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using platform::TextBox;
using testing::KeyDriver;

namespace {

/// One box of every kind the questionnaire forms use, wired as the forms
/// wire them, in tab order, and a plain last box.
class KindsWindow : public QWidget {
public:
    // The boxes are created in the order the focus checks rely on: leaving one box is expected to
    // land in the box added after it. The "end" box gets no kind, so leaving the free-text box
    // lands in a plain box.
    KindsWindow()
    {
        auto* layout = new QVBoxLayout(this);
        // The lambda captures the layout by reference. It parents each box to the window, so the
        // window deletes it, and names it so that box() and focusedName() can find it.
        const auto add = [&](const char* name) {
            auto* box = new TextBox(this);
            box->setObjectName(QString::fromLatin1(name));
            layout->addWidget(box);
            return box;
        };
        TextBox* count = add("count");
        TextBox* rate = add("rate");
        TextBox* coefficient = add("coefficient");
        TextBox* law = add("law");
        TextBox* money = add("money");
        TextBox* date = add("date");
        TextBox* source = add("source");
        add("end");
        // The kinds are wired only after every box exists. The numbers are the limits the rows
        // depend on: count refuses an eighth digit and has maxLength 7 on re-entry, and law
        // refuses a sixth digit. Money's 14 fits eleven digits, a comma and two decimals. Only the
        // coefficient gets ClickClearsComma, and only the law box gets CommaRoundedAway.
        frame::numberBox(count, 7, false);
        frame::percentBox(rate, 6);
        frame::numberBox(coefficient, 6, true, true, frame::ClickClearsComma);
        frame::numberBox(law, 5, false, false, frame::CommaRoundedAway);
        frame::numberBox(money, 14, true);
        frame::dateBox(date);
        frame::freeTextBox(source, 30);
    }

    // findChild searches all descendants and returns null when no box has the name; enter turns
    // that null into a fatal error.
    TextBox* box(const QString& name) const { return findChild<TextBox*>(name); }
};

// Returns an empty string when no widget has the focus, so a comparison with an expected name
// fails instead of dereferencing null.
QString focusedName()
{
    QWidget* widget = QApplication::focusWidget();
    return widget ? widget->objectName() : QString();
}

}  // namespace

class TestFieldKinds : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keysTypedThenEnter_data();
    void keysTypedThenEnter();
    void countReenteredShowsBareDigitsSelected();
    void rateAboveHundredIsRefusedAtTheKeyRelease();
    void secondCommaIsRefused_data();
    void secondCommaIsRefused();
    void clickClearsTheCommaFlagOnlyWhereAsked();
    void enterReleaseLandsInTheNextField();
    void pastedTextIsReadAsOneNumber_data();
    void pastedTextIsReadAsOneNumber();

private:
    TextBox* enter(const QString& name);

    // Created before the window in init and reset after it in cleanup, so the environment outlives
    // every box of the window.
    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<KindsWindow> m_window;
};

void TestFieldKinds::init()
{
    // A new environment for each row, so scripted answers and recorded boxes never carry over from
    // one row to the next.
    m_env = std::make_unique<testing::TestEnvironment>(false);
    m_window = std::make_unique<KindsWindow>();
    // Key events reach a box only in an active window; failing here fails the test before any key
    // is sent.
    QVERIFY(testing::showActive(*m_window));
}

void TestFieldKinds::cleanup()
{
    m_window.reset();
    m_env.reset();
}

// qFatal ends the whole run, not just the row, when a name in a data table has no box.
TextBox* TestFieldKinds::enter(const QString& name)
{
    TextBox* box = m_window->box(name);
    if (!box)
        qFatal("no box %s", qPrintable(name));
    // A focus that never arrives fails the test in the helper.
    testing::focusInto(box);
    return box;
}

// Each row gives the box, the keys typed before Enter, the text expected afterwards, the one
// message expected (empty for none) and the box expected to hold the focus. For example, "count
// grouped" types 1234567, leaves showing 1.234.567, and the focus moves on to rate.
void TestFieldKinds::keysTypedThenEnter_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");

    QTest::newRow("count grouped") << "count" << "1234567" << "1.234.567" << "" << "rate";
    // The eighth digit is refused at the limit of 7, so the grouped result matches the row above.
    QTest::newRow("count eighth digit refused") << "count" << "12345678" << "1.234.567" << "" << "rate";
    QTest::newRow("count swallows comma, letters, signs") << "count" << "1a,2 .-3+" << "123" << "" << "rate";
    // The \b in the keys deletes the 2 just typed, leaving 13.
    QTest::newRow("count backspace") << "count" << "12\b3" << "13" << "" << "rate";
    QTest::newRow("count empty shows 0") << "count" << "" << "0" << "" << "rate";
    QTest::newRow("rate exactly 100") << "rate" << "100" << "100,00" << "" << "coefficient";
    // A value over 100 empties the rate to 0,00 and raises the limit message, yet the focus still
    // moves on to coefficient.
    QTest::newRow("rate 101 refused") << "rate" << "101" << "0,00"
                                      << "O limite de um campo percentual é 100%" << "coefficient";
    QTest::newRow("rate 100,5 refused") << "rate" << "100,5" << "0,00"
                                        << "O limite de um campo percentual é 100%" << "coefficient";
    QTest::newRow("rate 12,5") << "rate" << "12,5" << "12,50" << "" << "coefficient";
    QTest::newRow("rate empty shows 0,00") << "rate" << "" << "0,00" << "" << "coefficient";
    // With no comma typed, the digits after the third become decimals: 1234 shows as 123,40.
    QTest::newRow("coefficient without comma") << "coefficient" << "1234" << "123,40" << "" << "law";
    QTest::newRow("coefficient 12,5") << "coefficient" << "12,5" << "12,50" << "" << "law";
    QTest::newRow("coefficient empty shows 0,00") << "coefficient" << "" << "0,00" << "" << "law";
    QTest::newRow("law number grouped") << "law" << "12345" << "12.345" << "" << "money";
    QTest::newRow("law number sixth digit refused") << "law" << "123456" << "12.345" << "" << "money";
    // The comma is taken while typing and rounded away on leaving: 12,6 shows as 13.
    QTest::newRow("law comma rounded away") << "law" << "12,6" << "13" << "" << "money";
    QTest::newRow("law empty shows 0") << "law" << "" << "0" << "" << "money";
    QTest::newRow("money") << "money" << "1500,5" << "1.500,50" << "" << "date";
    QTest::newRow("date from digits") << "date" << "31122005" << "31/12/2005" << "" << "source";
    // An impossible day or an early year keeps both the text and the focus in the date box and
    // raises the row's message.
    QTest::newRow("date not a day") << "date" << "31022005" << "31/02/2005" << "Data inválida !" << "date";
    QTest::newRow("date year too early") << "date" << "01011899" << "01/01/1899" << "Ano inválido !"
                                         << "date";
    // An empty date stays empty, unlike the numeric kinds, which show 0 or 0,00.
    QTest::newRow("date empty passes") << "date" << "" << "" << "" << "source";
    // Free text is upper-cased and ' | ; become ´ - : as typed.
    QTest::newRow("source upper-cased and replaced") << "source" << "o'k|;" << "O´K-:" << "" << "end";
}

void TestFieldKinds::keysTypedThenEnter()
{
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    // Scripted before typing because the box appears during the key events; the Ok answer lets
    // typing continue.
    if (!message.isEmpty())
        m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    TextBox* box = enter(field);
    // Enter is sent as a trailing '\r', so the box leaves after every key of the row has been
    // handled.
    QVERIFY(KeyDriver::type(keys + QLatin1Char('\r')));
    QCOMPARE(box->text(), shown);
    // The list must be exactly the expected one, so any extra message, or a missing one, fails the
    // row.
    QCOMPARE(m_env->dialogs().messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(focusedName(), focused);
}

// After leaving with 1.234.567, Shift+Backtab comes back from rate to count. The box is then
// expected to show the bare digits, wholly selected, with its limit of 7 in force again.
void TestFieldKinds::countReenteredShowsBareDigitsSelected()
{
    TextBox* box = enter(QStringLiteral("count"));
    QVERIFY(KeyDriver::type(QStringLiteral("1234567\r")));
    QCOMPARE(box->text(), QStringLiteral("1.234.567"));
    QVERIFY(KeyDriver::press(Qt::Key_Backtab, {}, Qt::ShiftModifier));
    QCOMPARE(focusedName(), QStringLiteral("count"));
    QCOMPARE(box->text(), QStringLiteral("1234567"));
    QCOMPARE(box->selectedText(), QStringLiteral("1234567"));
    QCOMPARE(box->maxLength(), 7);
}

// The rate checks its text at each key release: the third key of 101 already raises the Critical
// box without Enter, resets the text to 0,00 selected and keeps the focus.
void TestFieldKinds::rateAboveHundredIsRefusedAtTheKeyRelease()
{
    TextBox* box = enter(QStringLiteral("rate"));
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    QVERIFY(KeyDriver::type(QStringLiteral("101")));
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, platform::MsgIcon::Critical);
    QCOMPARE(box->text(), QStringLiteral("0,00"));
    QCOMPARE(box->selectedText(), QStringLiteral("0,00"));
    QCOMPARE(focusedName(), QStringLiteral("rate"));
    // Typing goes on over the selection.
    QVERIFY(KeyDriver::type(QStringLiteral("45\r")));
    QCOMPARE(box->text(), QStringLiteral("45,00"));
    // Still one box: the valid 45,00 raised no further message.
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
}

// The stored text plays the part of an earlier visit. The expected text shows that a second comma
// is refused even when the first came from the stored text. For example, money's 1.234,50 loses
// its points on entry; in ",6" the comma is refused and 6 is appended, giving 1234,506.
void TestFieldKinds::secondCommaIsRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");  // the text before the visit
    QTest::addColumn<QString>("keys");    // typed at the end of the text
    QTest::addColumn<QString>("typed");   // the text then

    QTest::newRow("rate, one visit") << "rate" << "" << "1,2,3" << "1,23";
    QTest::newRow("rate, comma of an earlier visit") << "rate" << "12,50" << ",3" << "12,503";
    QTest::newRow("coefficient, earlier visit") << "coefficient" << "1,50" << ",7" << "1,507";
    QTest::newRow("law number, one visit") << "law" << "" << "1,2,3" << "1,23";
    QTest::newRow("law number, earlier visit") << "law" << "1,2" << ",3" << "1,23";
    QTest::newRow("money, earlier visit") << "money" << "1.234,50" << ",6" << "1234,506";
    // The count takes no comma at all, so 1,2 gives 12.
    QTest::newRow("count, never") << "count" << "" << "1,2" << "12";
}

void TestFieldKinds::secondCommaIsRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    // Set before entering, so the entry into the box handles the stored text as a value already
    // there.
    m_window->box(field)->setText(stored);
    TextBox* box = enter(field);
    // End puts the cursor after the text, so the typed keys append to it instead of replacing a
    // selection.
    QVERIFY(KeyDriver::press(Qt::Key_End));
    QVERIFY(KeyDriver::type(keys));
    QCOMPARE(box->text(), typed);
}

void TestFieldKinds::clickClearsTheCommaFlagOnlyWhereAsked()
{
    // In the coefficient a click selects the whole text and lets a comma be
    // typed over it; in the rate the click selects but the flag stays.
    TextBox* coefficient = enter(QStringLiteral("coefficient"));
    // Typing "4," sets gVirgulaDigitada.
    QVERIFY(KeyDriver::type(QStringLiteral("4,")));
    QVERIFY(frame::g().gVirgulaDigitada);
    // A click at the centre selects "4," and, in the coefficient only, clears the flag. The comma
    // of ",5" is then taken over the selection, leaving ,5.
    QTest::mouseClick(coefficient, Qt::LeftButton, {}, coefficient->rect().center());
    QCOMPARE(coefficient->selectedText(), QStringLiteral("4,"));
    QVERIFY(!frame::g().gVirgulaDigitada);
    QVERIFY(KeyDriver::type(QStringLiteral(",5")));
    QCOMPARE(coefficient->text(), QStringLiteral(",5"));

    // The rate's click selects too, but the flag stays set: the comma of ",5" is refused and only
    // 5 replaces the selection.
    TextBox* rate = enter(QStringLiteral("rate"));
    QVERIFY(KeyDriver::type(QStringLiteral("4,")));
    QTest::mouseClick(rate, Qt::LeftButton, {}, rate->rect().center());
    QCOMPARE(rate->selectedText(), QStringLiteral("4,"));
    QVERIFY(frame::g().gVirgulaDigitada);
    QVERIFY(KeyDriver::type(QStringLiteral(",5")));
    QCOMPARE(rate->text(), QStringLiteral("5"));
}

void TestFieldKinds::enterReleaseLandsInTheNextField()
{
    // The rate box after the count checks its text at every key release:
    // the release of the Enter that left the count is the rate's.
    m_window->box(QStringLiteral("rate"))->setText(QStringLiteral("150"));
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    enter(QStringLiteral("count"));
    // The press of Enter leaves count holding 5, and the release reaches rate, which caps 150 to
    // 0,00 with the limit message. The count shows 5 with no grouping point.
    QVERIFY(KeyDriver::type(QStringLiteral("5\r")));
    QCOMPARE(focusedName(), QStringLiteral("rate"));
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("O limite de um campo percentual é 100%")});
    QCOMPARE(m_window->box(QStringLiteral("rate"))->text(), QStringLiteral("0,00"));
    QCOMPARE(m_window->box(QStringLiteral("count"))->text(), QStringLiteral("5"));
}

// Each row pastes over a box holding 5, wholly selected. "taken" is the text expected afterwards,
// and "told" says whether one message naming the paste is expected. For example, "1.2345" has a
// group of four after the point, so it is refused: the 5 stays and one message appears.
void TestFieldKinds::pastedTextIsReadAsOneNumber_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("taken");  // the box's text then; empty when it keeps "5", what it had
    QTest::addColumn<bool>("told");      // a box naming the paste; else nothing is said

    // The pasted text is read as UTF-16, so rows can hold characters outside Latin-1; the int 0 or
    // 1 in each row converts to told.
    const auto row = [](const char* tag, const char* field, const char16_t* pasted, const char* taken, bool told) {
        QTest::newRow(tag) << QString::fromLatin1(field) << QString::fromUtf16(pasted) << QString::fromLatin1(taken)
                           << told;
    };
    // Thousands points stand between groups of three digits, after a first
    // group that begins with no zero: any other point is no thousands point.
    row("groups of three", "count", u"1.234.567", "1234567", 0);
    row("a group of four", "count", u"1.2345", "", 1);
    row("a group of two", "count", u"12.34", "", 1);
    row("two points together", "count", u"1..234", "", 1);
    row("a point at the end", "count", u"1.234.", "", 1);
    row("a point first", "count", u".234", "", 1);
    row("a decimal point after a zero", "count", u"0.500", "", 1);
    row("a first group with a leading zero", "count", u"01.234", "", 1);
    row("leading zeros without points", "count", u"0012", "12", 0);
    row("a plus sign", "count", u"+12", "12", 0);
    row("zero below zero", "count", u"-0", "0", 0);
    // A comma with nothing after it is refused, while zeros after a comma pass because they add no
    // decimals.
    row("a comma with no decimals after it", "count", u"12,", "", 1);
    row("two commas", "count", u"1,2,3", "", 1);
    row("digits of another script", "count", u"\uFF11\uFF12", "", 1);
    row("a percent sign doubled", "count", u"12%%", "", 1);
    row("the currency alone", "count", u"R$", "", 1);
    row("the currency after the sign", "count", u"-R$ 10", "", 1);
    row("zeros after the comma fill no room", "count", u"1.234.567,000", "1234567", 0);
    // Nothing to paste says nothing.
    row("nothing", "count", u"", "", 0);
    // Blanks count as nothing: the 5 stays and no message appears.
    row("blanks", "count", u" \t ", "", 0);
    // Money puts a 0 before a leading comma and keeps the decimals as copied, so ,5 is taken as
    // 0,5.
    row("decimals with no digit before the comma", "money", u",5", "0,5", 0);
    row("the decimals as copied", "money", u"1204,50", "1204,50", 0);
    row("zeros dropped past two decimals", "money", u"1204,5000", "1204,50", 0);
    row("zero decimals kept", "money", u"1204,00", "1204,00", 0);
    row("a negative amount after the currency", "money", u"R$ -10,00", "", 1);
    // Eleven digits fill money's room before the comma (11 + comma + 2 decimals = 14); twelve are
    // refused.
    row("eleven digits before the comma", "money", u"12.345.678.901", "12345678901", 0);
    row("twelve digits before the comma", "money", u"123.456.789.012", "", 1);
    // The rate drops the % sign, refuses a third decimal, and reads 1000 whole, so it is over 100.
    row("exactly 100 with its decimals", "rate", u"100,00%", "100,00", 0);
    row("too many decimals under 100", "rate", u"99,999", "", 1);
    row("over 100 before the short comma rule", "rate", u"1000", "", 1);
    row("a leading zero under 100", "rate", u"050", "50", 0);
    // Three digits before the comma, as the coefficient keeps them.
    row("a coefficient of three digits", "coefficient", u"123,4", "123,4", 0);
    // The coefficient holds at most three digits before the comma, so 1234 is refused.
    row("a coefficient of four digits", "coefficient", u"1234", "", 1);
    // A law number takes a comma typed and rounds it away; pasted, a
    // number with decimals is none it holds.
    row("a law number with decimals", "law", u"12,6", "", 1);
    row("a law number with zero decimals", "law", u"12,0", "12", 0);
}

void TestFieldKinds::pastedTextIsReadAsOneNumber()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, taken);
    QFETCH(bool, told);

    // Lets a refused paste's message be answered without a script, since only some rows raise one.
    m_env->dialogs().allowUnscriptedOk();
    // A refused paste shows as this 5 left unchanged.
    m_window->box(field)->setText(QStringLiteral("5"));
    TextBox* box = enter(field);
    // The paste goes over her 5, selected whole.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), QStringLiteral("5"));
    // The pasted text goes through testing::entry::ctrlV; a false result fails the row.
    QVERIFY(testing::enterText(box, testing::entry::ctrlV, pasted));
    QCOMPARE(box->text(), taken.isEmpty() ? QStringLiteral("5") : taken);
    const QStringList messages = m_env->dialogs().messageTexts();
    QCOMPARE(messages.size(), told ? 1 : 0);
    // The message must begin with the fixed prefix and quote the pasted text with its whitespace
    // trimmed and collapsed; on failure the actual text is printed.
    if (told)
        QVERIFY2(messages.constFirst().startsWith(QStringLiteral("Nada foi colado: "))
                     && messages.constFirst().contains(u'"' + pasted.simplified() + u'"'),
                 qPrintable(messages.constFirst()));
}

QTEST_MAIN(TestFieldKinds)
#include "tst_fieldkinds.moc"
