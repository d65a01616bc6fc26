#pragma once

#include <QCheckBox>

namespace platform {

/// Check box: value 0 (clear) or 1 (ticked); click(value) fires whenever
/// the value changes, by the user or by the program, with the new value,
/// so that a handler sees every change however it came. (The signal hides
/// QAbstractButton::click(); tests click with QTest::mouseClick.)
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);
    /// Check box with its caption.
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);

    /// 1 when ticked, 0 when clear.
    int value() const { return isChecked() ? 1 : 0; }
    /// Ticks (non-zero) or clears (0) the box.
    void setValue(int value) { setChecked(value != 0); }

signals:
    /// The value changed; value is the new one (0 or 1).
    void click(int value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// A click or Space of the clerk's ticks or clears the box: her change
    /// is told (FieldFocus::changedByClerk).
    void nextCheckState() override;
};

}  // namespace platform
