#pragma once

#include "support/TreeFormDesk.h"

#include <QString>
#include <QStringList>
#include <QTestData>

#include <memory>

class QLineEdit;
class QWidget;

namespace testing {

class WindowManager;

/// A box of the questionnaire as the clerk reaches it from the tree, and
/// where its value is stored.
struct Box {
    const char* exercise;
    const char* node;
    const char* form;
    const char* name;
    const char* storedSql;
};

/// Boxes of every kind: a law number, a count, a percentage, money, digits,
/// a date written in a text box, a date picker, free text.
extern const Box kLawNumberBox;
extern const Box kCountBox;
extern const Box kRateBox;
extern const Box kMoneyBox;
extern const Box kDigitsBox;
extern const Box kDateTextBox;
extern const Box kLawDateBox;
extern const Box kFreeTextBox;

/// The columns that name the box of a row, and a row's values of them.
void boxColumns();
QTestData& boxRow(const QString& tag, const Box& box);

/// The clerk's keys in the boxes of the questionnaire, in the real main
/// window, the forms opened from its tree, on a virtual X display managed
/// by a real window manager (openbox); the keys go through the X server
/// (xdotool), and what is stored is read back from the database once the
/// form has closed. initTestCase() calls manageDesktop(), cleanup()
/// m_desk.end().
class BoxKeysDesk {
protected:
    BoxKeysDesk();
    ~BoxKeysDesk();
    BoxKeysDesk(const BoxKeysDesk&) = delete;
    BoxKeysDesk& operator=(const BoxKeysDesk&) = delete;

    /// A window manager on the display; false (after the failed check)
    /// when it does not manage it.
    bool manageDesktop();
    /// The row's form (boxColumns()) opened from the tree, each "box=keys"
    /// of `before` typed into its box, and the row's box shown on its page;
    /// false (after the failed check) otherwise.
    bool openTheRowsForm(const QStringList& before = {});
    /// openTheRowsForm(before), then a click into the row's box and `typed`
    /// typed there (when not empty): the line she typed in (the box, or the
    /// date picker's); null (after the failed check) otherwise.
    QLineEdit* typedIntoTheBox(const QStringList& before, const QString& typed);
    /// The form's control of that name.
    QWidget* control(const QString& name) const;
    /// The row's value as stored once its form has closed.
    QString stored() const;

    std::unique_ptr<WindowManager> m_windowManager;
    TreeFormDesk m_desk;
};

}  // namespace testing
