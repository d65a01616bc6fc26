#pragma once

#include "platform/widgets/ControlArray.h"

#include <QRadioButton>

class QButtonGroup;

namespace platform {

/// Option button: value is true for the chosen button of
/// its group. Choosing a button, by the user (mouse, Space, arrow keys) or
/// by the program (setValue(true)), clears the other buttons of its group
/// and fires click() on the chosen one; the button cleared fires nothing.
/// (The signal hides QAbstractButton::click(); tests click with
/// QTest::mouseClick.)
///
/// A group of option buttons is one stop of the keyboard: Tab and
/// Shift+Tab land on its chosen button (on its first open one in Tab order
/// while none is chosen) and leave the group with the next key; the arrow
/// keys move within the group in Tab order, round from its last button to
/// its first (Left and Up back, Right and Down on), the choice following
/// the focus when the button left was the chosen one, as in the desktop's
/// option groups.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr);
    /// Option button with its caption.
    explicit OptionButton(const QString& caption, QWidget* parent = nullptr);

    /// True when this button is the chosen one of its group.
    bool value() const { return isChecked(); }
    /// true chooses the button (the others of its group are cleared);
    /// false clears it, leaving its group without a choice.
    void setValue(bool value);

signals:
    /// The button became the chosen one of its group.
    void click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// Keeps the group's Tab stop on its chosen button.
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    /// A click, Space or arrow key of the clerk's that chooses the button:
    /// her change is told (FieldFocus::changedByClerk); the button chosen
    /// already changes nothing.
    void nextCheckState() override;
};

/// Makes the chosen button of a group (its first open one in Tab order
/// while none is chosen) the only one Tab stops at; the others still take a click.
void placeGroupTabStop(QButtonGroup* group);

/// Makes the option buttons of a control array one group: exactly the
/// array's buttons exclude each other, whatever container holds them, so
/// that two arrays on one page are two independent choices. The group's
/// ids are the array's indexes. The group object belongs to the first
/// button's parent.
QButtonGroup* groupOptions(const ControlArray<OptionButton>& options);

/// Index of the chosen button of a control array, -1 when none is chosen.
int chosenOption(const ControlArray<OptionButton>& options);

}  // namespace platform
