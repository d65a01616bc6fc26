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

}  // namespace

class TestDateSeparators : public QObject, private testing::DatePickerDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void charactersAreReadAlikeEveryWay_data() { characterRows(true); }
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
