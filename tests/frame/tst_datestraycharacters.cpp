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

}  // namespace

class TestDateStrayCharacters : public QObject, private testing::DatePickerDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void charactersAreReadAlikeEveryWay_data() { characterRows(false); }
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
