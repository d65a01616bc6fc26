#include "support/DeskSteps.h"

#include "app/FormCatalog.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TabStrip.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"
#include "support/XConnection.h"
#include "support/Xdotool.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace testing {

platform::MsgResult RecordedDialogs::message(const QString& text, platform::MsgButtons buttons,
                                             platform::MsgIcon icon, const QString& title, int defaultButton)
{
    shown << QStringLiteral("message: ") + text;
    return m_real.message(text, buttons, icon, title, defaultButton);
}

std::optional<QString> RecordedDialogs::input(const QString& prompt, const QString& title,
                                              const QString& defaultText)
{
    shown << QStringLiteral("input: ") + prompt;
    return m_real.input(prompt, title, defaultText);
}

std::optional<QString> RecordedDialogs::chooseFolder(const QString& title, const QString& startDir)
{
    shown << QStringLiteral("folder: ") + title;
    return m_real.chooseFolder(title, startDir);
}

std::optional<QString> RecordedDialogs::chooseOpenFile(const QString& title, const QString& startDir,
                                                       const QString& filter)
{
    shown << QStringLiteral("open: ") + title;
    return m_real.chooseOpenFile(title, startDir, filter);
}

std::optional<QString> RecordedDialogs::chooseSaveFile(const QString& title, const QString& startDir,
                                                       const QString& filter)
{
    shown << QStringLiteral("save: ") + title;
    return m_real.chooseSaveFile(title, startDir, filter);
}

bool RecordedDialogs::printerSetup(QPrinter& printer)
{
    shown << QStringLiteral("printer");
    return m_real.printerSetup(printer);
}

void RecordedDialogs::showHelp(const QString& helpFile, int topic, platform::HelpAnswer answered)
{
    shown << QStringLiteral("help: ") + helpFile;
    m_real.showHelp(helpFile, topic, std::move(answered));
}

int RecordedDialogs::execModal(QWidget& window)
{
    shown << QStringLiteral("modal: ") + window.objectName();
    return m_real.execModal(window);
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    return xserver::waitFor(done, ms);
}

bool keysGoTo(const QWidget& window)
{
    return QApplication::activeWindow() == window.window()
        && WindowManager::activeWindow() == windowId(window);
}

namespace {

/// Sees the release of a Shift sent through the X server come to a window
/// of the program, or the window it was sent to lose the keys first (a box
/// came up over it, or a popup that held the keys went: the keys sent to
/// it are lost).
class ShiftSeen final : public QObject {
public:
    ShiftSeen() { qApp->installEventFilter(this); }

    bool seen = false;
    bool lost = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWindowType())
            return false;
        // A key reaches the filter once per object it is offered to: the
        // receiving window is offered it first.
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift)
            seen = true;
        else if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowDeactivate
                 || (event->type() == QEvent::Hide && watched->isWindowType()
                     && static_cast<QWindow*>(watched)->type() == Qt::Popup))
            lost = true;
        return false;
    }
};

}  // namespace

bool inputHandled()
{
    constexpr qint64 kMarkSentAgainAfter = 5000;  // ms
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        // The Shift goes to the window that has the keys: one of the
        // program's, once the program, the window manager and the X
        // server agree on it.
        const bool ready = waitFor([] { return keysNotSettled().isEmpty(); }, int(deadline.remainingTime()));
        if (!ready)
            return false;
        ShiftSeen shift;
        // The window the mark goes to; should it go away or give up the
        // keys before the filter above was there to see it, the mark is
        // lost with it and sent again.
        const QPointer<QWidget> target = QApplication::activeWindow();
        const auto gone = [&] { return !target || !target->isVisible() || QApplication::activeWindow() != target; };
        // Pressed and let go at once: no key of the clerk's, only a mark.
        if (!xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("shift")}))
            return false;
        // A mark that never comes to the program (the X server gave it to
        // another window as the keys moved) is sent again after a while.
        // Seeing a later mark tells as much as the first.
        waitFor([&] { return shift.seen || shift.lost || gone(); },
                int(std::min<qint64>(deadline.remainingTime(), kMarkSentAgainAfter)));
        if (shift.seen)
            return true;
        if (!shift.lost && !gone())
            qWarning("the end of the input did not come to the program: sent again");
    }
    return false;
}

bool inputSettled()
{
    // The first Shift comes once the clicks and keys have; the second once
    // what they set going (a box answered by a key) has run.
    return inputHandled() && inputHandled();
}

QPoint dropDownArrow(const QWidget& control)
{
    QStyleOptionComboBox option;
    option.initFrom(&control);
    // A date picker's text is edited, as an editable combo box's.
    const auto* combo = qobject_cast<const QComboBox*>(&control);
    option.editable = !combo || combo->isEditable();
    option.subControls = QStyle::SC_All;
    return control.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &control)
        .center();
}

namespace {

/// Where the clerk clicks the form's control of that name, on the screen:
/// its middle, a date picker at its day; none when the form has no such
/// control.
std::optional<QPoint> clickPoint(const QWidget* form, const QString& name)
{
    // "NAME:N": the tab of page N of the form's page control NAME.
    if (const qsizetype colon = name.indexOf(u':'); colon > 0) {
        const auto* pages = form ? form->findChild<const platform::TabControl*>(name.left(colon)) : nullptr;
        bool isPage = false;
        const int page = name.mid(colon + 1).toInt(&isPage);
        if (!pages || !isPage || page < 0 || page >= pages->pageCount())
            return std::nullopt;
        return pages->tabBar()->mapToGlobal(platform::tabRectOf(pages->tabBar(), page).center());
    }
    const QWidget* control = form ? form->findChild<QWidget*>(name) : nullptr;
    if (!control)
        return std::nullopt;
    if (const QLineEdit* date = qobject_cast<const QDateEdit*>(control) ? control->findChild<QLineEdit*>() : nullptr)
        return date->mapToGlobal(QPoint(4, date->height() / 2));
    return control->mapToGlobal(control->rect().center());
}

/// One action of actOnX, given through the X server.
bool takeAction(const QWidget* form, const QString& action)
{
    const qsizetype space = action.indexOf(u' ');
    const QString verb = action.left(space);
    const QString what = action.mid(space + 1);
    if (verb == u"type")
        return typeText(what);
    if (verb == u"keys")
        return pressKeys(what.split(u' '));
    if (verb == u"click") {
        const std::optional<QPoint> point = clickPoint(form, what);
        return point && clickOnScreen(*point);
    }
    if (verb == u"arrow") {
        const QWidget* control = form ? form->findChild<QWidget*>(what) : nullptr;
        return control && clickOnScreen(control->mapToGlobal(dropDownArrow(*control)));
    }
    if (verb == u"wheel") {
        const qsizetype last = what.lastIndexOf(u' ');
        bool isCount = false;
        const int notches = what.mid(last + 1).toInt(&isCount);
        const std::optional<QPoint> point = last > 0 && isCount ? clickPoint(form, what.left(last)) : std::nullopt;
        return point && turnWheelOnScreen(*point, notches);
    }
    if (verb == u"hold") {
        const QStringList words = what.split(u' ');
        if (words.size() < 3)
            return false;
        if (words.at(1) == u"keys")
            return pressKeysWhileHeld(words.at(0), words.mid(2));
        const std::optional<QPoint> point = words.at(1) == u"click" ? clickPoint(form, words.at(2)) : std::nullopt;
        return point && clickOnScreenWhileHeld(words.at(0), *point);
    }
    return false;
}

}  // namespace

bool actOnX(QWidget* form, const QStringList& actions)
{
    for (const QString& action : actions) {
        const bool done = takeAction(form, action) && inputSettled();
        [&] { QVERIFY2(done, qPrintable(QStringLiteral("could not: ") + action)); }();
        if (!done)
            return false;
    }
    return true;
}

Steps::Steps(int bound) : m_bound(bound)
{
    connect(&m_timer, &QTimer::timeout, this, &Steps::takeNext);
    m_timer.start(40);
    m_since.start();
}

void Steps::when(const QString& what, std::function<bool()> ready, std::function<void()> act)
{
    m_steps.append({what, std::move(ready), std::move(act)});
}

bool Steps::waitOver()
{
    const auto over = [this] { return allTaken() || QTest::currentTestFailed(); };
    for (;;) {
        // Each step has its bound from the one before; the steps tell a
        // step not ready in time themselves, this wait only once they
        // could not (no event loop ran them).
        const qsizetype at = m_next;
        if (!waitFor([&] { return over() || m_next != at; }, m_bound + m_bound / 10)) {
            timedOut();
            return false;
        }
        if (over())
            return !m_timedOut;
    }
}

QString Steps::waitingFor() const
{
    if (allTaken())
        return {};
    return QStringLiteral("waiting for step %1 of %2: %3")
        .arg(QString::number(m_next + 1), QString::number(m_steps.size()), m_steps.at(m_next).what);
}

void Steps::timedOut()
{
    m_timedOut = true;
    QTest::qFail(qPrintable(QStringLiteral("%1, not ready %2 s after the step before; %3")
                                .arg(waitingFor(), QString::number(m_bound / 1000.0), keysHolder())),
                 __FILE__, __LINE__);
}

void Steps::takeNext()
{
    if (m_taking || allTaken() || QTest::currentTestFailed())
        return;
    if (!m_steps.at(m_next).ready()) {
        if (m_since.hasExpired(m_bound))
            timedOut();
        return;
    }
    m_taking = true;
    const Step& step = m_steps.at(m_next++);
    if (step.act)
        step.act();
    m_taking = false;
    m_since.start();
}

KeyAnswerer::KeyAnswerer(const QString& key, Qt::Key qtKey, std::function<bool(const QWidget&)> answers)
    : m_qtKey(qtKey)
{
    qApp->installEventFilter(this);
    connect(&m_timer, &QTimer::timeout, this, [this, key, answers] {
        QWidget* modal = modalTakingKeys();
        if (!modal || !answers(*modal))
            return;
        const auto answered = std::find_if(m_answered.begin(), m_answered.end(),
                                           [modal](const Answer& answer) { return answer.window == modal; });
        if (answered == m_answered.end())
            m_answered.append({modal, false, false});
        else if (answered->reached || !answered->astray)
            return;
        else
            answered->astray = false;
        pressKey(key);
    });
    m_timer.start(40);
}

bool KeyAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    // A key reaches the filter once per object it is offered to: the
    // receiving window is offered it first.
    if (!watched->isWindowType())
        return false;
    auto* window = static_cast<QWindow*>(watched);
    const bool ourKey = event->type() == QEvent::KeyPress && event->spontaneous()
        && static_cast<QKeyEvent*>(event)->key() == m_qtKey;
    for (Answer& answer : m_answered) {
        if (!answer.window || answer.reached)
            continue;
        const bool itsWindow = answer.window->windowHandle() == window;
        if (ourKey) {
            answer.reached = itsWindow;
            answer.astray = !itsWindow;
        } else if (itsWindow && event->type() == QEvent::WindowDeactivate) {
            // The keys went elsewhere before the key came.
            answer.astray = true;
        }
    }
    return false;
}

BoxAnswerer::BoxAnswerer()
    : KeyAnswerer(QStringLiteral("Return"), Qt::Key_Return,
                  [](const QWidget& modal) { return qobject_cast<const QMessageBox*>(&modal); })
{
}

WindowEscaper::WindowEscaper()
    : KeyAnswerer(QStringLiteral("Escape"), Qt::Key_Escape,
                  [](const QWidget& modal) { return !qobject_cast<const QMessageBox*>(&modal); })
{
}

LeftOpenCloser::LeftOpenCloser()
{
    connect(&m_timer, &QTimer::timeout, this, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != m_modal) {
            m_modal = modal;
            m_since.start();
            return;
        }
        // Longer than a step may wait for its moment, so that a box a
        // step is still waiting to answer on a busy machine stays.
        if (!modal || m_since.elapsed() < Steps::kStepBound + 15000)
            return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        closed << (modal->objectName().isEmpty() ? QString::fromLatin1(modal->metaObject()->className())
                                                 : modal->objectName())
                + (box ? QStringLiteral(" \"%1\"").arg(box->text()) : QString());
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        m_modal = nullptr;
    });
    m_timer.start(200);
}

DeskFixture::DeskFixture() = default;
DeskFixture::~DeskFixture() = default;

bool DeskFixture::startDesk()
{
    [&] {
        m_env = std::make_unique<TestEnvironment>();
        m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
        QVERIFY(m_env->recordSelectionInParameterFile());
        app::registerAllForms();
        m_dialogs = std::make_unique<RecordedDialogs>();
        frame::g().dialogs = m_dialogs.get();
        m_closer = std::make_unique<LeftOpenCloser>();
        m_window = activeMainWindow();
        QVERIFY(m_window);
        QVERIFY(waitFor([this] { return keysGoTo(*m_window); }, kWindowDeadline));
    }();
    return !QTest::currentTestFailed();
}

void DeskFixture::endDesk()
{
    const QStringList closed = m_closer ? m_closer->closed : QStringList();
    m_closer.reset();
    m_window.reset();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_env)
        frame::g().dialogs = &m_env->dialogs();
    m_dialogs.reset();
    m_env.reset();
    QVERIFY2(closed.isEmpty(), qPrintable(QStringLiteral("left open: ") + closed.join(u'\n')));
}

}  // namespace testing
