#pragma once

#include <memory>

class QTemporaryDir;

namespace frame {
class MdiZUVO;
}

namespace testing {

class TestEnvironment;

/// Enter on the button that has the focus, in every kind of window the
/// clerk meets: a form inside the main window, the back-up and restore
/// windows, the print menu and its preview, the submission form, a picker,
/// a message box and the open-issue report. Each window is opened from the
/// main window's tree or menus, the focus is put on the button by Tab, and
/// Enter or the keypad's Enter is sent to the focused widget (through the
/// X server while an XDesk lives).
class EnterKeyDesk {
protected:
    EnterKeyDesk();
    ~EnterKeyDesk();
    EnterKeyDesk(const EnterKeyDesk&) = delete;
    EnterKeyDesk& operator=(const EnterKeyDesk&) = delete;

    /// init(): a fresh program folder, the municipality and exercise
    /// recorded as after a session, every form registered, the main window
    /// open and active.
    void startDesk();
    /// cleanup(): the main window, its forms and the folder gone.
    void endDesk();
    /// The rows of enterPressesTheFocusedButton(): every window with Enter
    /// and the keypad's Enter; `atTheDesk`: one window of each kind, tagged
    /// "... through the X server".
    static void enterRows(bool atTheDesk);
    /// Enter on the row's button does what its click does, once; a
    /// "Cancelar" never confirms, and Enter in a text box still moves on
    /// to the next box.
    void enterPressesTheFocusedButton();

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
    std::unique_ptr<QTemporaryDir> m_destination;
};

}  // namespace testing
