#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <Qt>

#include <memory>

class QWidget;

namespace frame {
class Form;
class MdiZUVO;
}

namespace testing {

class TestEnvironment;

/// Types keys as the clerk does, into whatever has the focus (through the
/// X server while an XDesk lives): "\t" is Tab, "\b" Backspace, "÷" and
/// "−" the keypad's "/" and "-", any other character the key that types
/// it. False as soon as a key finds no focused widget.
bool typeKeys(const QString& keys);

/// The last box of a page the clerk types in and leaves, what it shows
/// once left, and what is stored.
struct LeftBox {
    const char* tag = nullptr;  // its name in a row's tag
    const char* node = nullptr;
    const char* form = nullptr;
    const char* box = nullptr;
    const char* keys = nullptr;
    const char* shown = nullptr;  // the box's text once left, while the form is open
    const char* storedSql = nullptr;
    QVariant stored;
    const char* fileColumn = "";  // of DadosGerais in the submission file; empty for none
};

/// The last box of the second page of the administrative aspects (a fax,
/// given to the court with the general data), and of the first page of the
/// economic-financial aspects (money).
extern const LeftBox kLeftFax;
extern const LeftBox kLeftMoney;

/// The ways a clerk leaves a box, each followed by the closing of its form.
enum class BoxLeaving {
    TabToThePageTabs,
    BackTabToTheBoxBefore,
    ClickOnAnotherPagesTab,
    CloseBoxAtOnce,
    CloseKeyAtOnce,       // the form closed by its key (with Ctrl) at once
    CloseKeyFromTheTree,  // a click on a blank of the tree, then the form's key (with Ctrl)
    ProgramLeftFromItsMenu,
};

/// A way of leaving a box as a row names it, and the key (with Ctrl) of a
/// form closed by its key.
struct LeavingWay {
    const char* tag;
    BoxLeaving way;
    Qt::Key closeKey = Qt::Key_unknown;
};

/// What the clerk types is what is stored: forms of the questionnaire
/// opened from the main window's tree and filled in with the keyboard, the
/// values read back from the database once the form has closed, and from
/// the submission file. init() calls startDesk(), cleanup() (and the desk's
/// end) endDesk().
class TypedBoxDesk {
public:
    TypedBoxDesk();
    ~TypedBoxDesk();
    TypedBoxDesk(const TypedBoxDesk&) = delete;
    TypedBoxDesk& operator=(const TypedBoxDesk&) = delete;

    /// A fresh program folder for municipality "0001" and exercise 2008,
    /// every form registered, its general information stored, every box
    /// recorded (the advice some forms give answered OK).
    void startDesk();
    /// The main window, its forms and the folder gone.
    void endDesk();

    /// The main window at its first size with the form of that node opened
    /// from its tree, each "box=keys" of `before` typed into its box; null
    /// when it did not open.
    frame::Form* openFromTheTree(const QString& node, const QString& formName, const QStringList& before = {});
    /// The clerk comes to a control as with Tab, on the page that holds it.
    bool enter(QWidget* control);
    /// The form's control of that name.
    QWidget* control(const QString& name) const;
    /// Closes the form through the close box of its window.
    void closeTheForm();
    /// The line of a table in the submission file generated now.
    QByteArray submissionLine(const QByteArray& tag);

    /// The box's leave rule runs however the clerk leaves the box, Ctrl+F4
    /// and Ctrl+W among them (`closeKey`, with Ctrl): what she typed is
    /// stored, and given to the court in the submission file. Through the X
    /// server, another form is open beside hers.
    void boxLeftAnyWayStoresTheSame(const LeftBox& left, BoxLeaving way, Qt::Key closeKey = Qt::Key_unknown);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
    QPointer<frame::Form> m_form;
};

}  // namespace testing

Q_DECLARE_METATYPE(testing::LeftBox)
Q_DECLARE_METATYPE(testing::BoxLeaving)
