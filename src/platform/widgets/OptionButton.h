#pragma once

#include "platform/widgets/ControlArray.h"

#include <QRadioButton>

class QButtonGroup;

namespace platform {

/// Option button of the original: Value is true for the chosen button of
/// its group. Choosing a button, by the user (mouse, Space, arrow keys) or
/// by the program (setValue(true)), clears the other buttons of its group
/// and fires click() on the chosen one; the button cleared fires nothing.
/// (The signal hides QAbstractButton::click(); tests click with
/// QTest::mouseClick.)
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
};

/// Makes the option buttons of a control array one group: exactly the
/// array's buttons exclude each other, whatever container holds them, so
/// that two arrays on one page are two independent choices. The group's
/// ids are the array's indexes. The group object belongs to the first
/// button's parent.
QButtonGroup* groupOptions(const ControlArray<OptionButton>& options);

/// Index of the chosen button of a control array, -1 when none is chosen.
int chosenOption(const ControlArray<OptionButton>& options);

}  // namespace platform
