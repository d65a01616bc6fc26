#pragma once

#include "support/PasteOnX.h"

#include <QMetaType>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTestData>

#include <memory>

class QWidget;

namespace frame {
class Form;
class MdiZUVO;
}

namespace testing {

class TestEnvironment;
class WindowManager;

/// The clerk typing dates into the date pickers of the questionnaire, in
/// the real main window with the forms opened from its tree, on a virtual
/// X display managed by a real window manager (openbox): the keys go
/// through the X server (xdotool) to the focused control, and the stored
/// date is read back from the database once the form has closed.

/// A date the picker refuses: the box it brings, once.
inline const QString kDateRefused = QStringLiteral("Data inválida !");
/// What every box about a paste the picker took nothing from begins with.
inline const QString kNothingPasted = QStringLiteral("Nada foi colado: ");
/// A date the picker holds before the clerk types one it refuses.
inline const QString kDateHeldBefore = QStringLiteral("10/10/2007");

/// A date picker of the questionnaire as the clerk reaches it from the
/// tree, the box Tab takes her to from it, and where its date is stored.
struct Picker {
    const char* node;
    const char* form;
    const char* before;  // "box=keys" typed first, so that the picker opens; empty for none
    const char* picker;
    const char* next;
    const char* storedSql;
};

extern const Picker kEducationPicker;
extern const Picker kHealthPicker;
extern const Picker kEconomicPicker;
extern const Picker kAdministrativePicker;
extern const Picker kMandatePicker;

/// The columns that name the picker of a row, and a row's values of them.
void pickerColumns();
QTestData& pickerRow(const QString& tag, const Picker& picker);

/// Keys given through the X server (X key names: "Tab", "ctrl+Next");
/// true once the program has had them and what they set going has run.
bool pressOnX(const QStringList& keys);

/// The keys named in a text typeOnX types ("15/3{Num_Lock}/2007": Num_Lock).
const QRegularExpression& namedKeys();

/// A text typed through the X server ("\t" is Tab, "{Num_Lock}" that key by
/// its X name, pressed between the characters), each "/" through AltGr+Q
/// when asked (on the Brazilian keyboard); true once the program has had
/// it.
bool typeOnX(const QString& text, bool slashThroughAltGr = false);

/// How a date comes from the clipboard into the picker.
using Paste = PasteWay;

/// What the clerk does once a date was refused.
enum class Then {
    TypesAGoodDate,  // "15/03/2005" and Tab
    ClosesTheForm,   // with its close box, then Escape and the close box again
    Escapes,         // Escape, then the form closed with its close box
};

/// How characters come into the picker.
enum class Entry {
    Typed,        // through the X server, key by key
    Pasted,       // the clipboard, by Ctrl+V through the X server
    InputMethod,  // an input method's text
};

/// How the clerk leaves the picker once she has typed.
enum class Leave {
    Tab,
    Enter,
    FormClosed,      // Ctrl+W
    ClickOnNextBox,  // a click through the X server on the next box
};

/// What a row of DatePickerDesk::charactersAreReadAlikeEveryWay() brings
/// into the picker: the keys as typeOnX types them, the characters they
/// type (pasted or given by an input method as they are), whether they are
/// the Brazilian keyboard's, and the date held once she leaves (empty:
/// refused; pasted, nothing taken).
struct DateCharacters {
    const char* keys;
    const char* text;
    bool brazilian;
    const char* date;
};

/// A base for a test class whose rows each open a form at a date picker:
/// initTestCase() calls manageDesktop(), init() startDesk(), cleanup()
/// endDesk(). Every row starts from a fresh program folder and main window.
class DatePickerDesk {
protected:
    DatePickerDesk();
    ~DatePickerDesk();
    DatePickerDesk(const DatePickerDesk&) = delete;
    DatePickerDesk& operator=(const DatePickerDesk&) = delete;

    /// A window manager on the display; false (after the failed check)
    /// when it does not manage it.
    bool manageDesktop();
    /// A fresh program folder with municipality "0001" and exercise 2008,
    /// every form registered, its general information stored, every box
    /// recorded (the advice some forms give answered OK).
    void startDesk();
    /// A menu or calendar left open, the main window, its forms and the
    /// folder gone.
    void endDesk();

    /// The form of the row (pickerColumns()) opened from the main window's
    /// tree, the focus in its picker on the page that holds it; false
    /// (after the failed check) otherwise.
    bool openAtThePicker();
    /// The form's control of that name.
    QWidget* control(const QString& name) const;
    /// The date the row's picker holds.
    QString held() const;
    /// The text the picker shows.
    QString shown() const;
    /// The row's date as stored once its form has closed.
    QString stored() const;
    /// The texts of the boxes shown so far.
    QStringList boxes() const;
    /// Closes the form through the close box of its window.
    void closeTheForm();
    /// Holds kDateHeldBefore in the row's picker, typed, and comes back to
    /// the picker from the next box with Shift+Tab (its day selected).
    void holdADateAndComeBack();
    /// Her next step once the picker refused what she typed or pasted
    /// (the one box `told` so far), and what is stored once the form has
    /// closed.
    void afterTheRefusal(Then then, const QString& told = kDateRefused);
    /// Puts `clip` on the X clipboard (the primary selection for the
    /// middle button) and pastes it into the picker that way; true once
    /// the program has had it. A drop is sent to the picker's text as a
    /// drag from another program ends there (no drag source runs on the
    /// test display).
    bool pasteOnX(Paste paste, const QString& clip);
    /// An input method gives `text` to the picker as its committed text
    /// (sent to the picker: no input method runs on the test display).
    void commitThroughInputMethod(const QString& text) const;
    /// The clerk leaves the picker that way; true once the program has had
    /// her key or click.
    bool leaveThePicker(Leave leave) const;

    /// The columns of charactersAreReadAlikeEveryWay(), and a row of them.
    static void characterColumns();
    static void characterRow(const QString& tag, const Picker& picker, const DateCharacters& typed, Entry entry,
                             Leave leave, Then then);
    /// The row's characters come into the picker typed, pasted or from an
    /// input method, the date kDateHeldBefore held: a date she leaves with,
    /// or refused once, her text kept and the date held before unchanged;
    /// a paste that is no date is not taken, one box beginning
    /// kNothingPasted naming it.
    void charactersAreReadAlikeEveryWay();

    std::unique_ptr<WindowManager> m_windowManager;
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
    QPointer<frame::Form> m_form;
    QPointer<QWidget> m_picker;
    QPointer<QWidget> m_next;
};

}  // namespace testing

Q_DECLARE_METATYPE(testing::Then)
Q_DECLARE_METATYPE(testing::Entry)
Q_DECLARE_METATYPE(testing::Leave)
