#pragma once

#include <QMetaType>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QTemporaryDir;

namespace frame {
class MdiZUVO;
}

namespace testing {

class TestEnvironment;

/// How the window that holds a button comes up.
enum class Shown {
    Hosted,  // a form inside the main window, or a window left open beside it
    Modal,   // a modal window of the program, through the dialog service
    Box,     // a real message box
};

/// What a button's row works with: the main window, the program folder and
/// a folder to write into.
struct EnterContext {
    frame::MdiZUVO& main;
    TestEnvironment& env;
    QTemporaryDir& destination;
};

/// A button (or a box) the clerk gives Enter to, in the window that holds
/// it, and what its click does.
struct EnterCase {
    Shown shown = Shown::Hosted;
    const char* window = "";  // the window's object name (empty for a message box)
    const char* target = "";  // the focused widget's object name, or a box button's text
    /// Opens the window as the clerk does, from the main window.
    std::function<void(EnterContext&)> open;
    /// What the clerk does in the window before Tab takes her to the target.
    std::function<void(EnterContext&, QWidget&)> before;
    /// Checks what Enter did, right after it; the window is null when it
    /// closed and is gone.
    std::function<void(EnterContext&, QWidget*)> effect;
};

/// The newspaper's name the clerk types in the general information.
extern const QString kNewspaper;

/// The widget of that name inside a window.
template <typename T = QWidget>
T* childOf(QWidget& window, const char* name)
{
    return window.findChild<T*>(QLatin1String(name));
}
/// Whether the form of that name is open.
bool isOpen(const char* window);
/// Whether a box of that kind and title was asked through the dialog
/// service.
bool boxAsked(TestEnvironment& env, const QString& kind, const QString& title);

/// The general information, opened from its node of the tree.
void openGeneralInformation(EnterContext& c);
/// The body's address, open once the general information is stored.
void openAddress(EnterContext& c);

/// Page 3 of the general information ("1.6.1"), the newspaper's name typed.
void newspaperTyped(EnterContext& c, QWidget& form);
/// A telephone of the body's address typed (the street first, which opens
/// the other boxes): a type chosen, which makes "Adicionar" the form's
/// default button, area code and number; the focus in the complement box.
void telephoneTyped(EnterContext& c, QWidget& form);
/// The telephone is in the address's list.
void telephoneAdded(EnterContext& c, QWidget* form);
/// The destination folder of the submission chosen with "Procurar...".
void chooseDestination(EnterContext& c, QWidget& form);
/// "1 - Dados Gerais" of the print menu ticked with Space.
void firstPartTicked(EnterContext& c, QWidget& menu);

/// The buttons of one window of each kind, pressed off screen and at the
/// clerk's desk through the X server alike:
/// "Adicionar" of the newspapers (1.6.1), the name typed: the newspaper
/// is added and its name box emptied;
extern const EnterCase kNewspaperAdd;
/// "Iniciar Cópia" of the back-up, the file dialog then cancelled: the
/// dialog was asked for, and the window stays;
extern const EnterCase kBackupStartNoFile;
/// "OK" of the print menu, "1 - Dados Gerais" ticked: its preview comes
/// up once, and is closed by Enter on its own "Cancelar";
extern const EnterCase kPrintMenuOk;
/// "Não" of the box that asks whether she leaves the program: she stays;
extern const EnterCase kExitBoxNo;
/// "Fechar" of the open-issue report, an issue listed: the report closes.
extern const EnterCase kOpenIssueReportClose;

/// Enter on the button that has the focus, in every kind of window the
/// clerk meets: a form inside the main window, the back-up and restore
/// windows, the print menu and its preview, the submission form, a picker,
/// a message box and the open-issue report. Each window is opened from the
/// main window's tree or menus, the focus is put on the button by Tab, and
/// Enter or the keypad's Enter is sent to the focused widget (through the
/// X server while an XDesk lives).
class EnterKeyDesk {
public:
    EnterKeyDesk();
    ~EnterKeyDesk();
    EnterKeyDesk(const EnterKeyDesk&) = delete;
    EnterKeyDesk& operator=(const EnterKeyDesk&) = delete;

    /// init(): a fresh program folder, the municipality and exercise
    /// recorded as after a session, every form registered, the main window
    /// open and active.
    void startDesk();
    /// cleanup() (and the desk's end): the main window, its forms and the
    /// folder gone.
    void endDesk();
    /// Enter (or the keypad's Enter) on the case's button does what its
    /// click does, once; the case's effect is then checked.
    void enterPressesTheFocusedButton(const EnterCase& how, bool keypad);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
    std::unique_ptr<QTemporaryDir> m_destination;
};

}  // namespace testing

Q_DECLARE_METATYPE(testing::EnterCase)
