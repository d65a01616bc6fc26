// A date typed into a date picker is the date the clerk means. A two-digit
// year is read as desktop date boxes read it (05 is 2005, 98 is 1998); a
// "/" typed through AltGr on the Brazilian keyboard separates the parts as
// the plain one does; an input method's text is taken as typed; a key that
// types nothing (a lock key, Insert, the Num Lock presses around a keypad
// key) between two parts leaves the date typed as it is; a date is written
// from its day however she comes to the picker. Everything runs in the real
// main window, the forms opened from its tree, on a virtual X display
// managed by a real window manager (openbox); the keys go through the X
// server (xdotool) to the focused control, and the stored date is read back
// from the database once the form has closed.
#include "frame/Form.h"
#include "support/ChildRun.h"
#include "support/DatePickerDesk.h"
#include "support/KeyboardLayout.h"
#include "support/ShowWindow.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>

#include <optional>

using namespace testing;

namespace {

const QSize kScreen(1366, 768);

/// How the clerk types a date and leaves the picker.
enum class Way {
    Tab,                 // types it, leaves with Tab
    AltGrSlashes,        // on the Brazilian keyboard, each "/" typed as AltGr+Q; leaves with Tab
    BackFromTheNextBox,  // comes back from the next box with Shift+Tab, types it, leaves with Tab
    FormClosedAtOnce,    // types it and closes the form with Ctrl+W, the focus still in the picker
    InputMethod,         // an input method gives it as its text; leaves with Tab
};

}  // namespace

Q_DECLARE_METATYPE(Way)

class TestDateTyped : public QObject, private DatePickerDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void typedDateIsStored_data();
    void typedDateIsStored();
};

void TestDateTyped::typedDateIsStored_data()
{
    pickerColumns();
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("date");

    const auto row = [](const char* tag, const Picker& p, const char* keys, Way way, const char* date) {
        pickerRow(QString::fromLatin1(tag), p) << QString::fromLatin1(keys) << way << QString::fromLatin1(date);
    };
    // Two-digit years, the ends of each century's range among them.
    row("education, year 05", kEducationPicker, "1/3/05", Way::Tab, "01/03/2005");
    row("health, year 98", kHealthPicker, "15/3/98", Way::Tab, "15/03/1998");
    row("economic, year 00", kEconomicPicker, "1/1/00", Way::Tab, "01/01/2000");
    row("administrative, year 30", kAdministrativePicker, "1/3/30", Way::Tab, "01/03/1930");
    row("mayor's mandate, year 29", kMandatePicker, "1/1/29", Way::Tab, "01/01/2029");
    row("health, year 98, the form closed at once", kHealthPicker, "15/3/98", Way::FormClosedAtOnce, "15/03/1998");
    // The only "/" of a keyboard without its own key.
    row("education, slashes through AltGr", kEducationPicker, "1/3/2005", Way::AltGrSlashes, "01/03/2005");
    row("education, slashes through AltGr and a two-digit year", kEducationPicker, "15/3/98", Way::AltGrSlashes,
        "15/03/1998");
    // An input method's text, as if typed.
    row("education, from an input method", kEducationPicker, "1/3/05", Way::InputMethod, "01/03/2005");
    // Keys that type nothing, between two parts: the lock keys in every
    // form with a picker (Num Lock to turn the keypad on, Caps Lock or
    // Scroll Lock by mistake), and Insert, whose state the main window
    // shows beside theirs.
    const struct {
        const char* what;
        const Picker& picker;
    } pickers[] = {{"education", kEducationPicker},
                   {"health", kHealthPicker},
                   {"economic", kEconomicPicker},
                   {"administrative", kAdministrativePicker},
                   {"mayor's mandate", kMandatePicker}};
    for (const auto& p : pickers) {
        for (const char* lock : {"Num_Lock", "Caps_Lock", "Scroll_Lock"}) {
            pickerRow(QStringLiteral("%1, %2 in the middle").arg(QLatin1String(p.what), QLatin1String(lock)),
                      p.picker)
                << QStringLiteral("15/3{%1}/2007").arg(QLatin1String(lock)) << Way::Tab << QStringLiteral("15/03/2007");
        }
    }
    row("health, Caps Lock before a two-digit year", kHealthPicker, "1/3{Caps_Lock}/98", Way::Tab, "01/03/1998");
    row("economic, Insert in the middle", kEconomicPicker, "15/3{Insert}/2007", Way::Tab, "15/03/2007");
    // Every keypad key, Num Lock being off: xdotool gives each digit between
    // two Num Lock presses, as a keyboard helper does.
    row("education, the keypad with Num Lock off", kEducationPicker,
        "{KP_1}{KP_5}{KP_Divide}{KP_3}{KP_Divide}{KP_2}{KP_0}{KP_0}{KP_7}", Way::Tab, "15/03/2007");
    // A date is written from its day, however she comes to the picker.
    row("health, come back to with Shift+Tab", kHealthPicker, "15/03/2005", Way::BackFromTheNextBox, "15/03/2005");
}

void TestDateTyped::typedDateIsStored()
{
    QFETCH(QString, keys);
    QFETCH(Way, way);
    QFETCH(QString, date);

    // A lock key's state is the X server's, for every row after this one:
    // pressed again, it is as it was.
    const auto locksBack = qScopeGuard([&] {
        for (const QRegularExpressionMatch& key : namedKeys().globalMatch(keys)) {
            if (key.captured(1).endsWith(u"_Lock"))
                pressOnX({key.captured(1)});
        }
    });
    std::optional<KeyboardLayout> brazilian;
    if (way == Way::AltGrSlashes) {
        brazilian.emplace(QStringLiteral("br"), QStringLiteral("abnt2"));
        QVERIFY2(brazilian->failure().isEmpty(), qPrintable(brazilian->failure()));
    }
    QVERIFY(openAtThePicker());
    if (way == Way::BackFromTheNextBox) {
        m_next->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), m_next.data(), kWindowDeadline);
        QVERIFY(pressOnX({QStringLiteral("shift+Tab")}));
        QCOMPARE(QApplication::focusWidget(), m_picker.data());
    }
    if (way == Way::InputMethod) {
        commitThroughInputMethod(keys);
    } else {
        QVERIFY(typeOnX(keys, way == Way::AltGrSlashes));
    }
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    if (way == Way::FormClosedAtOnce) {
        QVERIFY(pressOnX({QStringLiteral("ctrl+w")}));
        letEventsRun();
        QVERIFY(!m_form);
    } else {
        QVERIFY(pressOnX({QStringLiteral("Tab")}));
        QCOMPARE(QApplication::focusWidget(), m_next.data());
        QCOMPARE(held(), date);
        closeTheForm();
    }
    QCOMPARE(boxes(), QStringList());
    QCOMPARE(stored(), date);
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestDateTyped test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datetyped.moc"
