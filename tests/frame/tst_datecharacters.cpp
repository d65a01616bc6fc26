// Every character comes into a date picker by one rule, typed, pasted or
// given by an input method: a space, a comma and the Brazilian keypad's
// comma separate the parts as "/" does; a character a date has no place
// for (a letter, a sign, a digit past the year) makes what came in no date,
// refused with the one box "Data inválida !" however the clerk leaves the
// picker (Tab, Enter, the form closed, a click on the next box), her text
// kept as she typed it and the date held before unchanged; a letter taken
// back before she leaves leaves a date. A lock key pressed between a
// separator and the next part types nothing. Everything runs in the real
// main window, the forms opened from its tree, on a virtual X display
// managed by a real window manager (openbox); the keys go through the X
// server (xdotool) to the focused control, and the stored date is read back
// from the database once the form has closed.
#include "frame/Form.h"
#include "support/ChildRun.h"
#include "support/DatePickerDesk.h"
#include "support/DeskSteps.h"
#include "support/KeyboardLayout.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QTest>

#include <optional>

using namespace testing;

namespace {

const QSize kScreen(1366, 768);

/// How characters come into the picker.
enum class Entry {
    Typed,        // through the X server, key by key
    Pasted,       // the clipboard, by Ctrl+V through the X server
    InputMethod,  // an input method's text
};

/// How the clerk leaves the picker once she has typed.
enum class Leave {
    Tab,
    Enter,
    FormClosed,      // Ctrl+W
    ClickOnNextBox,  // a click through the X server on the next box
};

}  // namespace

Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Leave)

class TestDateCharacters : public QObject, private DatePickerDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void charactersAreReadAlikeEveryWay_data();
    void charactersAreReadAlikeEveryWay();

private:
    /// The clerk leaves the picker that way; true once the program has had
    /// her key or click.
    bool leaveThePicker(Leave leave) const;
};

bool TestDateCharacters::leaveThePicker(Leave leave) const
{
    switch (leave) {
    case Leave::Tab:
        return pressOnX({QStringLiteral("Tab")});
    case Leave::Enter:
        return pressOnX({QStringLiteral("Return")});
    case Leave::FormClosed:
        if (!pressOnX({QStringLiteral("ctrl+w")}))
            return false;
        letEventsRun();
        return true;
    case Leave::ClickOnNextBox:
        return m_next && clickOn(*m_next) && inputHandled();
    }
    return false;
}

void TestDateCharacters::charactersAreReadAlikeEveryWay_data()
{
    pickerColumns();
    QTest::addColumn<QString>("keys");     // as typeOnX types them
    QTest::addColumn<QString>("text");     // the characters those keys type
    QTest::addColumn<bool>("brazilian");   // the keys are the Brazilian keyboard's (typed on it)
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<Leave>("leave");      // a paste refused is refused at once: she does not leave
    QTest::addColumn<QString>("date");     // the date held once she leaves; empty when refused
    QTest::addColumn<Then>("then");        // once refused

    const struct {
        const char* what;
        const Picker& picker;
        const char* keys;
        const char* text;
        bool brazilian;
        const char* date;
    } texts[] = {
        // Separators between the parts, where a part of one digit needs them.
        {"spaces between the parts", kEducationPicker, "1 3 2007", "1 3 2007", false, "01/03/2007"},
        {"commas between the parts", kHealthPicker, "15,1,2007", "15,1,2007", false, "15/01/2007"},
        {"the Brazilian keypad's comma", kMandatePicker,
         "{KP_1}{KP_6}{KP_Separator}{KP_1}{KP_Separator}{KP_0}{KP_6}", "16,1,06", true, "16/01/2006"},
        // Characters a date has no place for.
        {"a sign through AltGr", kEducationPicker, "20{ISO_Level3_Shift+w}08{ISO_Level3_Shift+w}2004", "20?08?2004",
         true, ""},
        {"a letter between the parts", kEconomicPicker, "16x03/2006", "16x03/2006", false, ""},
        {"a letter first", kAdministrativePicker, "O1/03/2006", "O1/03/2006", false, ""},
        {"a digit past the year", kMandatePicker, "15/03/20071", "15/03/20071", false, ""},
    };
    const struct {
        const char* what;
        Entry entry;
    } entries[] = {{"typed", Entry::Typed}, {"pasted", Entry::Pasted}, {"from an input method", Entry::InputMethod}};
    for (const auto& t : texts) {
        for (const auto& e : entries) {
            const QString tag = QStringLiteral("%1, %2").arg(QLatin1String(t.what), QLatin1String(e.what));
            const auto row = [&](const QString& rowTag, Leave leave, Then then) {
                pickerRow(rowTag, t.picker) << QString::fromUtf8(t.keys) << QString::fromUtf8(t.text) << t.brazilian
                                            << e.entry << leave << QString::fromLatin1(t.date) << then;
            };
            if (*t.date) {
                row(tag, Leave::Tab, Then::TypesAGoodDate);
            } else {
                row(tag + QStringLiteral(", then a good date"), Leave::Tab, Then::TypesAGoodDate);
                row(tag + QStringLiteral(", then Escape"), Leave::Tab, Then::Escapes);
            }
        }
    }
    // As they were first met: two-digit parts, typed.
    pickerRow(QStringLiteral("spaces between two-digit parts, typed"), kEducationPicker)
        << QStringLiteral("15 03 2007") << QStringLiteral("15 03 2007") << false << Entry::Typed << Leave::Tab
        << QStringLiteral("15/03/2007") << Then::TypesAGoodDate;
    pickerRow(QStringLiteral("the Brazilian keypad's comma between two-digit parts, typed"), kMandatePicker)
        << QStringLiteral("{KP_1}{KP_6}{KP_Separator}{KP_0}{KP_4}{KP_Separator}{KP_0}{KP_6}")
        << QStringLiteral("16,04,06") << true << Entry::Typed << Leave::Tab << QStringLiteral("16/04/2006")
        << Then::TypesAGoodDate;
    // A lock key pressed between a separator and the next part types
    // nothing: the separators keep their work around it.
    pickerRow(QStringLiteral("spaces with Caps Lock pressed mid-way, typed"), kEducationPicker)
        << QStringLiteral("15 {Caps_Lock}03 2007{Caps_Lock}") << QStringLiteral("15 03 2007") << false
        << Entry::Typed << Leave::Tab << QStringLiteral("15/03/2007") << Then::TypesAGoodDate;
    pickerRow(QStringLiteral("the keypad's comma with Num Lock pressed mid-way, typed"), kMandatePicker)
        << QStringLiteral("{KP_1}{KP_6}{KP_Separator}{Num_Lock}{KP_0}{KP_4}{Num_Lock}{KP_Separator}{KP_0}{KP_6}")
        << QStringLiteral("16,04,06") << true << Entry::Typed << Leave::Tab << QStringLiteral("16/04/2006")
        << Then::TypesAGoodDate;
    // Every way she leaves the picker refuses it.
    const struct {
        const char* what;
        Leave leave;
    } leaves[] = {{"Enter", Leave::Enter}, {"the form closed", Leave::FormClosed}, {"a click on the next box", Leave::ClickOnNextBox}};
    for (const auto& l : leaves) {
        pickerRow(QStringLiteral("a letter between the parts, typed, left by %1").arg(QLatin1String(l.what)),
                  kEducationPicker)
            << QStringLiteral("16x03/2006") << QStringLiteral("16x03/2006") << false << Entry::Typed << l.leave
            << QString() << Then::TypesAGoodDate;
    }
    // Taken back before she leaves, the letter leaves a date.
    pickerRow(QStringLiteral("a letter taken back with Backspace"), kEducationPicker)
        << QStringLiteral("16x{BackSpace}/03/2006") << QString() << false << Entry::Typed << Leave::Tab
        << QStringLiteral("16/03/2006") << Then::TypesAGoodDate;
}

void TestDateCharacters::charactersAreReadAlikeEveryWay()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(bool, brazilian);
    QFETCH(Entry, entry);
    QFETCH(Leave, leave);
    QFETCH(QString, date);
    QFETCH(Then, then);

    std::optional<KeyboardLayout> layout;
    if (brazilian && entry == Entry::Typed) {
        layout.emplace(QStringLiteral("br"), QStringLiteral("abnt2"));
        QVERIFY2(layout->failure().isEmpty(), qPrintable(layout->failure()));
    }
    QVERIFY(openAtThePicker());
    holdADateAndComeBack();
    if (QTest::currentTestFailed())
        return;
    switch (entry) {
    case Entry::Typed:
        QVERIFY(typeOnX(keys));
        break;
    case Entry::Pasted:
        QVERIFY(pasteOnX(Paste::CtrlV, text));
        break;
    case Entry::InputMethod:
        commitThroughInputMethod(text);
        break;
    }
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    const bool refusedAtOnce = entry == Entry::Pasted && date.isEmpty();
    if (!refusedAtOnce) {
        // Nothing held nor refused before she leaves (a good paste: at once).
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(held(), entry == Entry::Pasted ? date : kDateHeldBefore);
        QVERIFY(leaveThePicker(leave));
    }
    if (!date.isEmpty()) {
        QCOMPARE(QApplication::focusWidget(), m_next.data());
        QCOMPARE(held(), date);
        closeTheForm();
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(stored(), date);
        return;
    }
    // Refused once: the form stays open with her in the picker, her text as
    // she typed it, the date held before unchanged.
    QCOMPARE(boxes(), QStringList{kDateRefused});
    QVERIFY(m_form && m_form->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    QCOMPARE(shown(), text);
    QCOMPARE(held(), kDateHeldBefore);
    afterTheRefusal(then);
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestDateCharacters test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datecharacters.moc"
