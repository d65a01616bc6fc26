#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QString>

namespace frame {
class Form;
class MdiZUVO;
}

namespace testing {

class TestEnvironment;

/// How a small window is opened from the main window, as the clerk does.
struct Opening {
    const char* tag;
    const char* window;  // the window's object name
    bool modal;          // shown through the dialog service
    std::function<void(frame::MdiZUVO&)> open;
};

/// Every small window the clerk opens from the main window: the pickers,
/// the bank list, the back-up and restore windows, the print menu, the
/// submission form.
const QList<Opening>& openings();

/// A click on the main window's tool button of that name (its action's
/// name), sent to the button; fails the running test when it is missing or
/// disabled.
void pressToolButton(frame::MdiZUVO& main, const QString& name);

/// The general information form, opened from the tree when not yet open.
frame::Form* generalInformation(frame::MdiZUVO& main);

/// The bank list opened from the general information's button, the form
/// opened first when it is not open.
void openBankList(frame::MdiZUVO& main);

/// The small windows of the program as the clerk opens them from the main
/// window: a fresh program folder for municipality 1001 and exercise 2008
/// recorded in the parameter file, every form registered, the main window
/// open and active. init() calls startDesk(), cleanup() endDesk().
class SmallWindowsDesk {
protected:
    SmallWindowsDesk();
    ~SmallWindowsDesk();
    SmallWindowsDesk(const SmallWindowsDesk&) = delete;
    SmallWindowsDesk& operator=(const SmallWindowsDesk&) = delete;

    void startDesk();
    void endDesk();
    /// The row of openings() for the current data row (its column "row").
    static const Opening& opening();

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
};

}  // namespace testing
