// A date picker's calendar changes the date only when the clerk chooses a
// day in it: Enter, or a click on a day. Opened by Alt+Down or a click on
// the picker's arrow, its highlight moves with the arrow keys, Page Up and
// Page Down, Home and End, the wheel and the month buttons while the
// picker keeps the date it held; Escape, a click outside the calendar or
// the form's end while it is open leave that date, and the form stores it.
// Everything runs in the real main window, the forms opened from its tree,
// on a virtual X display managed by a real window manager (openbox); the
// keys, clicks and the wheel go through the X server (xdotool), and the
// stored date is read back from the database once the form has closed.
#include "frame/Form.h"
#include "frame/MdiZUVO.h"
#include "platform/widgets/DatePicker.h"
#include "support/ChildRun.h"
#include "support/DatePickerDesk.h"
#include "support/DeskSteps.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/WindowManager.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QTest>
#include <QToolButton>

using namespace testing;

namespace {

const QSize kScreen(1366, 768);
/// What the program asks as it ends.
const QString kQuitQuestion = QStringLiteral("Deseja sair do sistema?");

/// The calendar open over the picker; null when none is.
QCalendarWidget* openCalendar()
{
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup->findChild<QCalendarWidget*>() : nullptr;
}

/// The calendar's table of days.
QAbstractItemView* daysOf(QCalendarWidget& calendar)
{
    return calendar.findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
}

/// Where the day of that number of the month shown is drawn in the table
/// of days; an invalid point when it shows none.
QPoint dayCell(QCalendarWidget& calendar, int day)
{
    QAbstractItemView* days = daysOf(calendar);
    const QAbstractItemModel* model = days ? days->model() : nullptr;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            // The days of the months before and after are shown too: the
            // first "1" from the top is the month's, and so is a day from
            // 15 to 28, which only the month shown has.
            if (cell.data().toInt() == day && (day == 1 || day >= 15 || row < 3))
                return days->visualRect(cell).center();
        }
    }
    return {};
}

}  // namespace

class TestCalendarChoice : public QObject, private DatePickerDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void onlyAChosenDayChangesTheDate_data();
    void onlyAChosenDayChangesTheDate();

private:
    /// One step of the clerk's with the calendar open (see the table);
    /// true once the program has had it.
    bool act(const QString& step);
};

bool TestCalendarChoice::act(const QString& step)
{
    const QString verb = step.section(u' ', 0, 0);
    const QString what = step.section(u' ', 1);
    QCalendarWidget* calendar = openCalendar();
    bool done = false;
    if (verb == u"keys") {
        done = pressKeys(what.split(u' '));
    } else if (verb == u"open") {
        // A click on the picker's arrow.
        done = clickOn(*m_picker, dropDownArrow(*m_picker));
    } else if (verb == u"wheel") {
        QAbstractItemView* days = calendar ? daysOf(*calendar) : nullptr;
        done = days && turnWheelOn(*days->viewport(), days->viewport()->rect().center(), what.toInt());
    } else if (verb == u"month") {
        auto* button = calendar ? calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_%1month").arg(what))
                                : nullptr;
        done = button && clickOn(*button);
    } else if (verb == u"day") {
        const QPoint cell = calendar ? dayCell(*calendar, what.toInt()) : QPoint();
        done = !cell.isNull() && clickOn(*daysOf(*calendar)->viewport(), cell);
    } else if (verb == u"close") {
        // The form's end with the program's: the window manager asks the
        // main window to close (a task bar's "Fechar"); she confirms.
        m_env->dialogs().answerMessage(platform::MsgResult::Yes);
        return closeRequest(*m_window) && waitFor([this] { return !m_form; }, kWindowDeadline);
    } else if (verb == u"next") {
        // The box after the picker: a click on it, or the wheel over it.
        done = what == u"click" ? clickOn(*m_next) : turnWheelOn(*m_next, m_next->rect().center(), what.toInt());
    }
    return done && inputSettled();
}

void TestCalendarChoice::onlyAChosenDayChangesTheDate_data()
{
    pickerColumns();
    QTest::addColumn<QStringList>("steps");  // from the date held, the picker having the focus
    QTest::addColumn<QString>("date");       // held once the calendar has closed, and stored

    const QString held = kDateHeldBefore;  // 10/10/2007
    const auto row = [](const char* tag, const Picker& picker, const QStringList& steps, const QString& date) {
        pickerRow(QString::fromUtf8(tag), picker) << steps << date;
    };
    const QStringList moved = {QStringLiteral("keys alt+Down"), QStringLiteral("keys Right Right Down")};
    // Escape gives the date back, however the highlight moved.
    row("administrative: arrow keys, Escape", kAdministrativePicker, moved + QStringList{QStringLiteral("keys Escape")},
        held);
    row("education: Page Down, Page Up, Page Up, Escape", kEducationPicker,
        {QStringLiteral("keys alt+Down"), QStringLiteral("keys Next Prior Prior"), QStringLiteral("keys Escape")}, held);
    row("health: End, Escape", kHealthPicker,
        {QStringLiteral("keys alt+Down"), QStringLiteral("keys End"), QStringLiteral("keys Escape")}, held);
    row("economic: Home, Escape", kEconomicPicker,
        {QStringLiteral("open"), QStringLiteral("keys Home"), QStringLiteral("keys Escape")}, held);
    row("mandate: the wheel in the calendar, Escape", kMandatePicker,
        {QStringLiteral("keys alt+Down"), QStringLiteral("wheel -1"), QStringLiteral("wheel 2"),
         QStringLiteral("keys Escape")},
        held);
    row("administrative: the month buttons, Escape", kAdministrativePicker,
        {QStringLiteral("open"), QStringLiteral("month next"), QStringLiteral("month next"),
         QStringLiteral("month prev"), QStringLiteral("keys Escape")},
        held);
    row("education: the wheel over the next box, Escape", kEducationPicker,
        {QStringLiteral("keys alt+Down"), QStringLiteral("next -1"), QStringLiteral("keys Escape")}, held);
    // A click outside closes it and leaves the date.
    row("health: arrow keys, a click on the next box", kHealthPicker,
        moved + QStringList{QStringLiteral("next click")}, held);
    // The form's end while it is open.
    row("mandate: arrow keys, the program closed", kMandatePicker, moved + QStringList{QStringLiteral("close")},
        held);
    // Enter and a click on a day choose.
    row("administrative: arrow keys, Enter", kAdministrativePicker, moved + QStringList{QStringLiteral("keys Return")},
        QStringLiteral("19/10/2007"));
    row("mandate: a click on a day", kMandatePicker, {QStringLiteral("open"), QStringLiteral("day 20")},
        QStringLiteral("20/10/2007"));
    row("education: the next month, a click on a day", kEducationPicker,
        {QStringLiteral("keys alt+Down"), QStringLiteral("month next"), QStringLiteral("day 15")},
        QStringLiteral("15/11/2007"));
}

void TestCalendarChoice::onlyAChosenDayChangesTheDate()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, date);

    QVERIFY(openAtThePicker());
    holdADateAndComeBack();
    if (QTest::currentTestFailed())
        return;
    for (const QString& step : std::as_const(steps)) {
        QVERIFY2(act(step), qPrintable(step));
        // Until she chooses a day, the picker holds its date.
        if (openCalendar())
            QCOMPARE(held(), kDateHeldBefore);
    }
    QVERIFY(!openCalendar());
    if (m_form) {
        QCOMPARE(held(), date);
        QVERIFY(pressOnX({QStringLiteral("ctrl+F4")}));
        QVERIFY(waitFor([this] { return !m_form; }, kWindowDeadline));
    }
    QCOMPARE(stored(), date);
    // Nothing is told, but the question the program's end asks.
    const QStringList told = steps.contains(u"close") ? QStringList{kQuitQuestion} : QStringList();
    QCOMPARE(boxes(), told);
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestCalendarChoice test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_calendarchoice.moc"
