// The separators between the parts of a date come into a date picker by
// one rule, typed, pasted or given by an input method: a space, a comma
// and the Brazilian keypad's comma separate the parts as "/" does, where a
// part of one digit needs them and where the parts have two; a lock key
// pressed between a separator and the next part types nothing. Everything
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

class TestDateSeparators : public QObject, private testing::DatePickerDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void charactersAreReadAlikeEveryWay_data()
    {
        characterColumns();
        // Separators between the parts, where a part of one digit needs
        // them, however the characters come.
        const struct {
            const char* what;
            const testing::Picker& picker;
            Text text;
        } texts[] = {
            {"spaces between the parts", testing::kEducationPicker, {"1 3 2007", "1 3 2007", false, "01/03/2007"}},
            {"commas between the parts", testing::kHealthPicker, {"15,1,2007", "15,1,2007", false, "15/01/2007"}},
            {"the Brazilian keypad's comma", testing::kMandatePicker,
             {"{KP_1}{KP_6}{KP_Separator}{KP_1}{KP_Separator}{KP_0}{KP_6}", "16,1,06", true, "16/01/2006"}},
        };
        const struct {
            const char* what;
            Entry entry;
        } entries[] = {{"typed", Entry::Typed}, {"pasted", Entry::Pasted}, {"from an input method", Entry::InputMethod}};
        for (const auto& t : texts) {
            for (const auto& e : entries)
                characterRow(QStringLiteral("%1, %2").arg(QLatin1String(t.what), QLatin1String(e.what)), t.picker,
                             t.text, e.entry, Leave::Tab, Then::TypesAGoodDate);
        }
        // As they were first met: two-digit parts, typed.
        characterRow(QStringLiteral("spaces between two-digit parts, typed"), testing::kEducationPicker,
                     {"15 03 2007", "15 03 2007", false, "15/03/2007"}, Entry::Typed, Leave::Tab,
                     Then::TypesAGoodDate);
        characterRow(QStringLiteral("the Brazilian keypad's comma between two-digit parts, typed"),
                     testing::kMandatePicker,
                     {"{KP_1}{KP_6}{KP_Separator}{KP_0}{KP_4}{KP_Separator}{KP_0}{KP_6}", "16,04,06", true,
                      "16/04/2006"},
                     Entry::Typed, Leave::Tab, Then::TypesAGoodDate);
        // A lock key pressed between a separator and the next part types
        // nothing: the separators keep their work around it.
        characterRow(QStringLiteral("spaces with Caps Lock pressed mid-way, typed"), testing::kEducationPicker,
                     {"15 {Caps_Lock}03 2007{Caps_Lock}", "15 03 2007", false, "15/03/2007"}, Entry::Typed,
                     Leave::Tab, Then::TypesAGoodDate);
        characterRow(QStringLiteral("the keypad's comma with Num Lock pressed mid-way, typed"),
                     testing::kMandatePicker,
                     {"{KP_1}{KP_6}{KP_Separator}{Num_Lock}{KP_0}{KP_4}{Num_Lock}{KP_Separator}{KP_0}{KP_6}",
                      "16,04,06", true, "16/04/2006"},
                     Entry::Typed, Leave::Tab, Then::TypesAGoodDate);
    }
    void charactersAreReadAlikeEveryWay() { DatePickerDesk::charactersAreReadAlikeEveryWay(); }
};

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestDateSeparators test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dateseparators.moc"
