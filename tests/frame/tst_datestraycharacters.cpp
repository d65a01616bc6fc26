// A character a date has no place for (a letter, a sign, a digit past the
// year) makes what came into a date picker no date, typed, pasted or given
// by an input method: refused with the one box "Data inválida !" however
// the clerk leaves the picker (Tab, Enter, the form closed, a click on the
// next box), her text kept as she typed it and the date held before
// unchanged; a good date typed next is stored, and Escape drops what she
// typed. A letter taken back before she leaves leaves a date. Everything
// runs in the real main window, the forms opened from its tree, on a
// virtual X display managed by a real window manager (openbox); the keys
// go through the X server (xdotool) to the focused control, and the stored
// date is read back from the database once the form has closed.
#include "support/ChildRun.h"
#include "support/DatePickerDesk.h"

#include <QApplication>
#include <QTest>

namespace {

const QSize kScreen(1366, 768);

using Text = testing::DateCharacters;
using testing::Entry;
using testing::Leave;
using testing::Then;

}  // namespace

class TestDateStrayCharacters : public QObject, private testing::DatePickerDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void charactersAreReadAlikeEveryWay_data()
    {
        characterColumns();
        // Characters a date has no place for, however they come; once
        // refused she types a good date, or drops what she typed.
        const struct {
            const char* what;
            const testing::Picker& picker;
            Text text;
        } texts[] = {
            {"a sign through AltGr", testing::kEducationPicker,
             {"20{ISO_Level3_Shift+w}08{ISO_Level3_Shift+w}2004", "20?08?2004", true, ""}},
            {"a letter between the parts", testing::kEconomicPicker, {"16x03/2006", "16x03/2006", false, ""}},
            {"a letter first", testing::kAdministrativePicker, {"O1/03/2006", "O1/03/2006", false, ""}},
            {"a digit past the year", testing::kMandatePicker, {"15/03/20071", "15/03/20071", false, ""}},
        };
        const struct {
            const char* what;
            Entry entry;
        } entries[] = {{"typed", Entry::Typed}, {"pasted", Entry::Pasted}, {"from an input method", Entry::InputMethod}};
        for (const auto& t : texts) {
            for (const auto& e : entries) {
                const QString tag = QStringLiteral("%1, %2").arg(QLatin1String(t.what), QLatin1String(e.what));
                characterRow(tag + QStringLiteral(", then a good date"), t.picker, t.text, e.entry, Leave::Tab,
                             Then::TypesAGoodDate);
                characterRow(tag + QStringLiteral(", then Escape"), t.picker, t.text, e.entry, Leave::Tab,
                             Then::Escapes);
            }
        }
        // Every way she leaves the picker refuses it.
        const struct {
            const char* what;
            Leave leave;
        } leaves[] = {{"Enter", Leave::Enter},
                      {"the form closed", Leave::FormClosed},
                      {"a click on the next box", Leave::ClickOnNextBox}};
        for (const auto& l : leaves) {
            characterRow(QStringLiteral("a letter between the parts, typed, left by %1").arg(QLatin1String(l.what)),
                         testing::kEducationPicker, {"16x03/2006", "16x03/2006", false, ""}, Entry::Typed, l.leave,
                         Then::TypesAGoodDate);
        }
        // Taken back before she leaves, the letter leaves a date.
        characterRow(QStringLiteral("a letter taken back with Backspace"), testing::kEducationPicker,
                     {"16x{BackSpace}/03/2006", "", false, "16/03/2006"}, Entry::Typed, Leave::Tab,
                     Then::TypesAGoodDate);
    }
    void charactersAreReadAlikeEveryWay() { DatePickerDesk::charactersAreReadAlikeEveryWay(); }
};

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestDateStrayCharacters test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datestraycharacters.moc"
