// A date picker's calendar changes the date only when the clerk chooses a
// day in it: Enter, or a click on a day. Opened by Alt+Down or a click on
// the picker's arrow, its highlight moves with the arrow keys, Page Up and
// Page Down, Home and End, the wheel and the month buttons while the
// picker keeps the date it held; Escape, a click outside the calendar or
// the form's end while it is open leave that date, and the form stores it.
// Each opening begins afresh on the date held, the keys on its days,
// whatever she left open in the calendar before: the year's box of its
// title (a year typed in it or not) or the month's menu.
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
#include <QMenu>
#include <QSpinBox>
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
    void eachOpeningBeginsOnTheHeldDate_data();
    void eachOpeningBeginsOnTheHeldDate();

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
    } else if (verb == u"year") {
        // A click on the year of the calendar's title: its box opens.
        auto* button = calendar ? calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton")) : nullptr;
        done = button && clickOn(*button);
    } else if (verb == u"menu") {
        // A click on the month of the calendar's title, then `what` in the
        // menu it opens. The menu holds its own loop while it is open: her
        // step is taken from there, once it shows.
        auto* button =
            calendar ? calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton")) : nullptr;
        Steps steps;
        bool taken = false;
        steps.when(
            QStringLiteral("the month's menu"),
            [] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu && menu->isVisible();
            },
            [&] { taken = act(what); });
        steps.when(QStringLiteral("the month's menu closed"),
                   [] { return !qobject_cast<QMenu*>(QApplication::activePopupWidget()); });
        done = button && clickOn(*button) && steps.waitOver() && steps.allTaken() && taken;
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

void TestCalendarChoice::eachOpeningBeginsOnTheHeldDate_data()
{
    pickerColumns();
    QTest::addColumn<QStringList>("left");  // from the date held: the calendar opened, something left open in it
    QTest::addColumn<QString>("close");     // then taken while the calendar stays open (it closes what is
                                            // open in it first)
    QTest::addColumn<QString>("reopen");    // the step that opens it again

    const QString escape = QStringLiteral("keys Escape");
    const QString outside = QStringLiteral("next click");
    const struct {
        const char* what;
        QStringList steps;
        QString close;
    } lefts[] = {
        {"a year typed in the title's box, Escape",
         {QStringLiteral("keys alt+Down"), QStringLiteral("year"), QStringLiteral("keys 2 0 1 0")}, escape},
        {"a year typed in the title's box, a click outside",
         {QStringLiteral("open"), QStringLiteral("year"), QStringLiteral("keys 2 0 1 0")}, outside},
        {"the title's year box opened, Escape", {QStringLiteral("keys alt+Down"), QStringLiteral("year")}, escape},
        {"the month's menu opened, Escape", {QStringLiteral("keys alt+Down"), QStringLiteral("menu ") + escape},
         escape},
        {"the month's menu opened, a click outside", {QStringLiteral("open"), QStringLiteral("menu ") + outside},
         outside},
    };
    const struct {
        const char* what;
        const char* step;
    } reopens[] = {{"Alt+Down", "keys alt+Down"}, {"Alt+Up", "keys alt+Up"}, {"the arrow", "open"}};
    const Picker* pickers[] = {&kHealthPicker, &kMandatePicker, &kAdministrativePicker};
    int n = 0;
    for (const auto& left : lefts) {
        for (const auto& reopen : reopens) {
            pickerRow(QStringLiteral("%1, opened by %2").arg(QLatin1String(left.what), QLatin1String(reopen.what)),
                      *pickers[n++ % std::size(pickers)])
                << left.steps << left.close << QString::fromLatin1(reopen.step);
        }
    }
}

void TestCalendarChoice::eachOpeningBeginsOnTheHeldDate()
{
    QFETCH(QStringList, left);
    QFETCH(QString, close);
    QFETCH(QString, reopen);

    QVERIFY(openAtThePicker());
    holdADateAndComeBack();
    if (QTest::currentTestFailed())
        return;
    for (const QString& step : std::as_const(left))
        QVERIFY2(act(step), qPrintable(step));
    for (int i = 0; i < 2 && QApplication::activePopupWidget(); ++i)
        QVERIFY2(act(close), qPrintable(close));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(held(), kDateHeldBefore);
    // A click outside that went through to the next box took her there;
    // she comes back.
    if (QApplication::focusWidget() == m_next)
        QVERIFY(pressOnX({QStringLiteral("shift+Tab")}));
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    QVERIFY(act(reopen));
    QCalendarWidget* calendar = openCalendar();
    QVERIFY(calendar);
    // The title's year box closed; no menu over the calendar.
    auto* yearBox = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    QVERIFY(yearBox && !yearBox->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate::fromString(kDateHeldBefore, QStringLiteral("dd/MM/yyyy")));
    // The keys move the highlight from the date held; Enter chooses it.
    QVERIFY(act(QStringLiteral("keys Right Right Down")));
    QCOMPARE(held(), kDateHeldBefore);
    QVERIFY(act(QStringLiteral("keys Return")));
    QVERIFY(!openCalendar());
    QCOMPARE(held(), QStringLiteral("19/10/2007"));
    QVERIFY(pressOnX({QStringLiteral("ctrl+F4")}));
    QVERIFY(waitFor([this] { return !m_form; }, kWindowDeadline));
    QCOMPARE(stored(), QStringLiteral("19/10/2007"));
    QCOMPARE(boxes(), QStringList());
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
