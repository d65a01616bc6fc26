// A text pasted into a date picker (Ctrl+V, Shift+Insert, the middle
// button's X selection, the "Colar" entry of the picker's menu, a drop) is
// taken only when it is a whole date, its day, month and year each closed
// by a separator or written in full (the year ended by the end of the
// text), wherever the caret or the selection is: the picker holds it at
// once. A year alone, a day and a month, a text that is no date so, an
// impossible date or one after the picker's last day changes nothing: one
// box beginning "Nada foi colado:" names the text and says why, the picker
// keeps the date it held and what the clerk was typing. The blanks around a
// paste are ignored; a blank paste does nothing. Everything runs in the real
// main window, the forms opened from its tree, on a virtual X display
// managed by a real window manager (openbox); the keys and clicks go
// through the X server (xdotool), and the stored date is read back from the
// database once the form has closed.
#include "frame/Form.h"
#include "frame/Globals.h"
#include "support/ChildRun.h"
#include "support/DatePickerDesk.h"

#include <QApplication>
#include <QTest>

using namespace testing;

namespace {

const QSize kScreen(1366, 768);

/// The box about a paste not taken, that names it and says why.
QString nothingPasted(const char* clip, const char* why)
{
    return kNothingPasted + u'"' + QLatin1String(clip) + QStringLiteral("\" ") + QString::fromUtf8(why);
}

QString incomplete(const char* clip)
{
    return nothingPasted(clip, "não é uma data completa (dia, mês e ano).");
}

QString impossible(const char* clip)
{
    return nothingPasted(clip, "não é uma data válida.");
}

QString noDate(const char* clip)
{
    return nothingPasted(clip, "não é uma data escrita com dia, mês e ano (como 15/03/2005).");
}

}  // namespace

class TestDatePasted : public QObject, private DatePickerDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void onlyAWholeDateIsPasted_data();
    void onlyAWholeDateIsPasted();
};

void TestDatePasted::onlyAWholeDateIsPasted_data()
{
    pickerColumns();
    // The whole date selected, as Tab brings her to the picker; else she
    // comes back to kDateHeldBefore, typed, with Shift+Tab, its day
    // selected, and types `typedFirst` (typeOnX) before she pastes.
    QTest::addColumn<bool>("wholeSelected");
    QTest::addColumn<QString>("typedFirst");
    QTest::addColumn<Paste>("paste");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("shown");  // right after the paste; the date held then too, but for a date typed first
    QTest::addColumn<QString>("told");   // the one box the paste brings ("{today}": the day the form
                                         // takes as today); empty for none
    QTest::addColumn<QString>("stays");  // held once she leaves with Tab, and stored

    const QString held = kDateHeldBefore;
    const struct {
        const char* what;
        Paste paste;
    } ways[] = {{"Ctrl+V", Paste::CtrlV},
                {"Shift+Insert", Paste::ShiftInsert},
                {"the middle button", Paste::MiddleButton},
                {"the menu's Colar", Paste::Menu},
                {"a drop", Paste::Drop}};
    const struct {
        const char* what;
        const char* clip;
        const char* date;  // empty when nothing is taken
        QString told;
    } clips[] = {
        {"a good date", "15/03/2005", "15/03/2005", {}},
        {"a two-digit year", "1/3/05", "01/03/2005", {}},
        {"a day February has not", "31/02/2008", "", impossible("31/02/2008")},
        {"day, month and year of zero", "00/00/0000", "", impossible("00/00/0000")},
        {"no date", "FULANO DE TAL", "", noDate("FULANO DE TAL")},
    };
    const auto row = [](const QString& tag, const Picker& picker, bool wholeSelected, const char* typedFirst,
                        Paste paste, const char* clip, const QString& shown, const QString& told,
                        const QString& stays) {
        pickerRow(tag, picker) << wholeSelected << QString::fromLatin1(typedFirst) << paste
                               << QString::fromLatin1(clip) << shown << told << stays;
    };
    for (const auto& way : ways) {
        for (const auto& clip : clips) {
            const QString date = *clip.date ? QString::fromLatin1(clip.date) : held;
            row(QStringLiteral("%1, %2").arg(QLatin1String(clip.what), QLatin1String(way.what)), kEducationPicker,
                false, "", way.paste, clip.clip, date, clip.told, date);
        }
    }
    for (const auto& way : {ways[0], ways[1]}) {
        for (const auto& clip : {clips[1], clips[2]}) {
            // Empty: the date the form gave.
            const QString date = QString::fromLatin1(clip.date);
            const QString tag = QStringLiteral("%1, %2, the whole date selected");
            row(tag.arg(QLatin1String(clip.what), QLatin1String(way.what)), kEducationPicker, true, "", way.paste,
                clip.clip, date, clip.told, date);
        }
    }

    // Part of a date, wherever the caret is, is not taken: the date held
    // is never mixed with it.
    row(QStringLiteral("a year alone, the caret in the year, Ctrl+V (Saúde)"), kHealthPicker, false, "{End}",
        Paste::CtrlV, "2012", held, incomplete("2012"), held);
    row(QStringLiteral("a year alone, the caret in the year, Shift+Insert (Mandato de)"), kMandatePicker, false,
        "{End}", Paste::ShiftInsert, "2009", held, incomplete("2009"), held);
    row(QStringLiteral("a day and a month, the day selected, the menu's Colar (Aspectos Administrativos)"),
        kAdministrativePicker, false, "", Paste::Menu, "15/03", held, incomplete("15/03"), held);
    row(QStringLiteral("a day and a month, the caret in the month, the middle button (Educação)"), kEducationPicker,
        false, "{End}{Left}{Left}{Left}{Left}{Left}{Left}", Paste::MiddleButton, "1.3", held, incomplete("1.3"), held);
    // Read as typed, "03/2005" has a day, 03, and a month, 2, that goes
    // on to the year neither closed nor written in full: no date.
    row(QStringLiteral("a month and a year, the caret in the year, a drop (Saúde)"), kHealthPicker, false, "{End}",
        Paste::Drop, "03/2005", held, noDate("03/2005"), held);
    row(QStringLiteral("a year of three digits, the menu's Colar (Mandato de)"), kMandatePicker, false, "",
        Paste::Menu, "1/3/200", held, impossible("1/3/200"), held);
    row(QStringLiteral("a date after today, Ctrl+V (Aspectos Administrativos)"), kAdministrativePicker, false, "",
        Paste::CtrlV, "15/03/2099", held,
        kNothingPasted
            + QStringLiteral("este campo não aceita data posterior a {today}, e \"15/03/2099\" é posterior."),
        held);
    // Each part of a pasted date is closed by a separator or written in
    // full, the year by the end of the text: a date written year first, a
    // number with a thousands point or an amount is no date, never a date
    // of the first or the 35th century, and "1532005" is no 15/03/2005.
    const struct {
        const char* in;
        const Picker& picker;
        Paste paste;
    } yearFirst[] = {{"Ctrl+V (Saúde)", kHealthPicker, Paste::CtrlV},
                     {"Shift+Insert (Aspectos Administrativos)", kAdministrativePicker, Paste::ShiftInsert},
                     {"the menu's Colar (Mandato de)", kMandatePicker, Paste::Menu}};
    for (const auto& y : yearFirst)
        row(QStringLiteral("a date written year first, %1").arg(QString::fromUtf8(y.in)), y.picker, false, "",
            y.paste, "2008-03-15", held, noDate("2008-03-15"), held);
    row(QStringLiteral("a number with a thousands point, Ctrl+V (Educação)"), kEducationPicker, false, "",
        Paste::CtrlV, "1.234", held, noDate("1.234"), held);
    row(QStringLiteral("an amount, the caret in the year, a drop (Saúde)"), kHealthPicker, false, "{End}",
        Paste::Drop, "1.234,56", held, noDate("1.234,56"), held);
    row(QStringLiteral("a month of one digit not closed, the middle button (Mandato de)"), kMandatePicker, false,
        "", Paste::MiddleButton, "1532005", held, noDate("1532005"), held);
    // What she was typing stays when nothing is taken, and goes under a
    // whole date.
    row(QStringLiteral("a year alone while she types a date, Ctrl+V (Mandato de)"), kMandatePicker, false, "25/1",
        Paste::CtrlV, "2012", QStringLiteral("25/1/2007"), incomplete("2012"), QStringLiteral("25/01/2007"));
    // The blanks around a paste are ignored; a blank one does nothing.
    row(QStringLiteral("a date among blanks, the caret in the year, a drop (Saúde)"), kHealthPicker, false, "{End}",
        Paste::Drop, "  15/03/2005 \n", QStringLiteral("15/03/2005"), {}, QStringLiteral("15/03/2005"));
    row(QStringLiteral("blanks, a drop (Educação)"), kEducationPicker, false, "{End}", Paste::Drop, "   ", held, {},
        held);
}

void TestDatePasted::onlyAWholeDateIsPasted()
{
    QFETCH(bool, wholeSelected);
    QFETCH(QString, typedFirst);
    QFETCH(Paste, paste);
    QFETCH(QString, clip);
    QFETCH(QString, shown);
    QFETCH(QString, told);
    QFETCH(QString, stays);

    QVERIFY(openAtThePicker());
    if (!wholeSelected)
        holdADateAndComeBack();
    if (QTest::currentTestFailed())
        return;
    const QString heldBefore = held();
    if (wholeSelected) {
        // The date the form gave is kept when nothing is taken.
        shown = shown.isEmpty() ? heldBefore : shown;
        stays = stays.isEmpty() ? heldBefore : stays;
    }
    if (!typedFirst.isEmpty())
        QVERIFY(typeOnX(typedFirst));
    told.replace(QStringLiteral("{today}"), frame::today().toString(QStringLiteral("dd/MM/yyyy")));
    QVERIFY(pasteOnX(paste, clip));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    const QStringList boxesTold = told.isEmpty() ? QStringList() : QStringList{told};
    QCOMPARE(boxes(), boxesTold);
    QCOMPARE(this->shown(), shown);
    // Held at once, or the date held before kept.
    QCOMPARE(held(), told.isEmpty() ? stays : heldBefore);
    QVERIFY(pressOnX({QStringLiteral("Tab")}));
    QCOMPARE(QApplication::focusWidget(), m_next.data());
    QCOMPARE(held(), stays);
    closeTheForm();
    QCOMPARE(stored(), stays);
    QCOMPARE(boxes(), boxesTold);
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
