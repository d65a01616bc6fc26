// A date pasted into a date picker (Ctrl+V, Shift+Insert, the middle
// button's X selection, the "Colar" entry of the picker's menu) is read as
// the same text typed, whatever part of the date was selected: held at
// once, or refused with the one box "Data inválida !" as a date typed is,
// the clerk kept in the picker; text that is no date is refused the same
// way. Everything runs in the real main window, the forms opened from its
// tree, on a virtual X display managed by a real window manager (openbox);
// the keys and clicks go through the X server (xdotool), and the stored
// date is read back from the database once the form has closed.
#include "frame/Form.h"
#include "support/ChildRun.h"
#include "support/DatePickerDesk.h"

#include <QApplication>
#include <QTest>

using namespace testing;

namespace {

const QSize kScreen(1366, 768);

}  // namespace

class TestDatePasted : public QObject, private DatePickerDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void pastedDateIsReadAsTyped_data();
    void pastedDateIsReadAsTyped();
};

void TestDatePasted::pastedDateIsReadAsTyped_data()
{
    pickerColumns();
    QTest::addColumn<Paste>("paste");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("date");  // held as soon as it is pasted; empty when refused
    // The whole date selected, as Tab brings her to the picker; else she
    // comes back to a date she typed with Shift+Tab, its day selected.
    QTest::addColumn<bool>("wholeSelected");

    const struct {
        const char* what;
        Paste paste;
    } ways[] = {{"Ctrl+V", Paste::CtrlV},
                {"Shift+Insert", Paste::ShiftInsert},
                {"the middle button", Paste::MiddleButton},
                {"the menu's Colar", Paste::Menu}};
    const struct {
        const char* what;
        const char* clip;
        const char* date;
    } clips[] = {
        {"a good date", "15/03/2005", "15/03/2005"},
        {"a two-digit year", "1/3/05", "01/03/2005"},
        {"a day February has not", "31/02/2008", ""},
        {"day, month and year of zero", "00/00/0000", ""},
        {"no date", "FULANO DE TAL", ""},
    };
    for (const auto& way : ways) {
        for (const auto& clip : clips) {
            pickerRow(QStringLiteral("%1, %2").arg(QLatin1String(clip.what), QLatin1String(way.what)),
                      kEducationPicker)
                << way.paste << QString::fromLatin1(clip.clip) << QString::fromLatin1(clip.date) << false;
        }
    }
    for (const auto& way : {ways[0], ways[1]}) {
        for (const auto& clip : {clips[1], clips[2]}) {
            pickerRow(QStringLiteral("%1, %2, the whole date selected").arg(QLatin1String(clip.what),
                                                                           QLatin1String(way.what)),
                      kEducationPicker)
                << way.paste << QString::fromLatin1(clip.clip) << QString::fromLatin1(clip.date) << true;
        }
    }
}

void TestDatePasted::pastedDateIsReadAsTyped()
{
    QFETCH(Paste, paste);
    QFETCH(QString, clip);
    QFETCH(QString, date);
    QFETCH(bool, wholeSelected);

    QVERIFY(openAtThePicker());
    if (!wholeSelected)
        holdADateAndComeBack();
    if (QTest::currentTestFailed())
        return;
    const QString before = held();
    QVERIFY(pasteOnX(paste, clip));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    QString stays = date;
    if (date.isEmpty()) {
        // Refused at once: the text as pasted, the date held before.
        QCOMPARE(shown(), clip);
        QCOMPARE(boxes(), QStringList{kDateRefused});
        QCOMPARE(held(), before);
        // A good date typed next is held.
        stays = QStringLiteral("15/03/2005");
        QVERIFY(typeOnX(stays));
    } else {
        // Held at once.
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(shown(), date);
        QCOMPARE(held(), date);
    }
    QVERIFY(pressOnX({QStringLiteral("Tab")}));
    QCOMPARE(QApplication::focusWidget(), m_next.data());
    QCOMPARE(held(), stays);
    closeTheForm();
    QCOMPARE(stored(), stays);
    QCOMPARE(boxes(), date.isEmpty() ? QStringList{kDateRefused} : QStringList());
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestDatePasted test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datepasted.moc"
