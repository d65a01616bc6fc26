#pragma once

#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/QtDialogService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace frame {
class MdiZUVO;
}

namespace testing {

class TestEnvironment;

/// The program's steps with the clerk at her desk: Qt's real boxes and
/// dialogs on a virtual X display managed by a real window manager, the
/// clicks and keys sent through the X server (WindowManager.h).

/// The answers the program gets from Qt's real boxes and dialogs, each
/// recorded as it is shown ("message: text", "open: title", "modal:
/// window"...), so that a box or dialog shown unseen is found.
class RecordedDialogs final : public platform::DialogService {
public:
    QStringList shown;
    /// Everything shown, in order: "modal: frmBancos | message: ...".
    QString shownText() const { return shown.join(QStringLiteral(" | ")); }

    platform::MsgResult message(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                                const QString& title, int defaultButton) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startDir) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& startDir,
                                          const QString& filter) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& startDir,
                                          const QString& filter) override;
    bool printerSetup(QPrinter& printer) override;
    void showHelp(const QString& helpFile, int topic, platform::HelpAnswer answered) override;
    int execModal(QWidget& window) override;

private:
    platform::QtDialogService m_real;
};

/// Waits until `done`, the program's events running meanwhile. False when
/// the time ran out.
bool waitFor(const std::function<bool()>& done, int ms);

/// Whether the X server sends the keys to `window` now: the window manager
/// keeps it active, and so does the program.
bool keysGoTo(const QWidget& window);

/// Waits, the program running, until it has had every click and key sent
/// through the X server so far: a Shift sent after them to the window that
/// has the keys comes to the program after them. False when it did not
/// come in time.
bool inputHandled();

/// Waits until the program has had every click and key sent so far and
/// what they set going has run (a box it showed answered, a page shown).
/// False when it did not come in time.
bool inputSettled();

/// The clerk's actions in a form, through the X server, in order, each once
/// the one before has settled: "type TEXT" types it, "keys K1 K2" presses
/// those keys (X names), "click NAME" clicks the form's control of that
/// name in its middle (a date picker at its day, where a date is written
/// from; "NAME:N" the tab of page N of its page control NAME),
/// "hold K keys K1 K2" or "hold K click NAME" presses or clicks so
/// while the key K, pressed first, is still down (a fast typist's
/// roll-over); K comes up last; "arrow NAME" clicks the arrow of the
/// control's drop-down (a combo box's list, a date picker's calendar);
/// "wheel NAME N" turns the wheel N notches (up when positive, down when
/// negative) with the pointer resting where "click NAME" clicks. False (after a failed check naming the
/// action) when one could not be taken.
bool actOnX(QWidget* form, const QStringList& actions);

/// Where the arrow that opens a control's drop-down (a combo box's list, a
/// date picker's calendar) is drawn, in the control, as the style lays it
/// out.
QPoint dropDownArrow(const QWidget& control);

/// The modal window up now, when it is of type T and, for a window of the
/// program, of that name, and takes the keys; null otherwise.
template <typename T = QWidget>
T* modalTakingKeys(const QString& name = {})
{
    auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!modal || !modal->isVisible() || (!name.isEmpty() && modal->objectName() != name) || !keysGoTo(*modal))
        return nullptr;
    return modal;
}

/// What the clerk does, step by step, each step once the program is ready
/// for it. The steps are taken from whatever event loop runs (a dialog's
/// own, a box's), so that no step holds a window's loop while the keys
/// come, as the clerk holds none. A failed check ends the steps, and so
/// does a step not ready a minute after the one before (a failure that
/// tells what it waited for), so that a window left waiting for a step
/// that never comes does not hold the run.
class Steps final : public QObject {
public:
    /// bound: how long a step may wait for its moment, from the step before.
    explicit Steps(int bound = kStepBound);

    /// Once `ready`, `act` (which checks what it must).
    void when(const QString& what, std::function<bool()> ready, std::function<void()> act = {});
    /// Waits for the steps to be over: all taken, or a check failed; false
    /// (after the failure naming the step and who held the keys) when a
    /// step was not ready in time.
    bool waitOver();
    bool allTaken() const { return m_next >= m_steps.size(); }
    /// What the steps wait for, for a failure: the step by its number and
    /// what it waits for.
    QString waitingFor() const;

    /// How long a step may wait for its moment, from the step before,
    /// unless told.
    static constexpr int kStepBound = 60000;  // ms

private:
    /// Fails the running test, naming the step not ready in time and
    /// where the keys were then.
    void timedOut();

    struct Step {
        QString what;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    void takeNext();

    QList<Step> m_steps;
    int m_bound;
    qsizetype m_next = 0;
    bool m_taking = false;
    /// A step was not ready in time (and the test failed so).
    bool m_timedOut = false;
    QTimer m_timer;
    QElapsedTimer m_since;
};

/// Answers the modal windows of a kind that the program shows with one key,
/// as the clerk presses it (through the X server) once the window takes the
/// keys, for as long as it lives, each window once. A key that went to
/// another window instead (the window manager gave the keys elsewhere for
/// a moment, on a busy machine) is pressed again once the window takes the
/// keys again: she would press it again.
class KeyAnswerer : public QObject {
public:
    /// key: the X name of the key, and the key as the program gets it;
    /// answers: whether a modal window is one to answer.
    KeyAnswerer(const QString& key, Qt::Key qtKey, std::function<bool(const QWidget&)> answers);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// A window answered, and whether the key came to it or went astray.
    struct Answer {
        QPointer<QWidget> window;
        bool reached = false;
        bool astray = false;
    };

    Qt::Key m_qtKey;
    QTimer m_timer;
    QList<Answer> m_answered;
};

/// Answers every message box the program shows, as the clerk reads it and
/// presses Enter.
class BoxAnswerer final : public KeyAnswerer {
public:
    BoxAnswerer();
};

/// Closes every other modal window the program shows (a picker, the
/// back-up window) as the clerk does with Escape.
class WindowEscaper final : public KeyAnswerer {
public:
    WindowEscaper();
};

/// Closes a box or dialog left waiting longer than any step of the tests
/// takes (something came up that the test was not waiting for), so that a
/// fault never hangs the run; what it closed is told.
class LeftOpenCloser final : public QObject {
public:
    LeftOpenCloser();

    QStringList closed;

private:
    QTimer m_timer;
    QPointer<QWidget> m_modal;
    QElapsedTimer m_since;
};

/// A base for a test class whose every test runs the program as the clerk
/// starts it at her desk: init() calls startDesk(), cleanup() endDesk().
class DeskFixture {
protected:
    DeskFixture();
    ~DeskFixture();
    DeskFixture(const DeskFixture&) = delete;
    DeskFixture& operator=(const DeskFixture&) = delete;

    /// A fresh program folder with municipality 1001 and exercise 2008
    /// chosen (the parameter file names them), every form registered, Qt's
    /// real boxes and dialogs recorded, what is left open closed, the main
    /// window open and taking the keys; false (after the failed check)
    /// when it does not take them.
    bool startDesk();
    /// Closes the main window and its forms and ends the program folder;
    /// fails the running test when a box or dialog was left open.
    void endDesk();

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<RecordedDialogs> m_dialogs;
    std::unique_ptr<LeftOpenCloser> m_closer;
    std::unique_ptr<frame::MdiZUVO> m_window;
};

}  // namespace testing
