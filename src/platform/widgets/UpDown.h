#pragma once

#include <QWidget>

#include <algorithm>

class QLineEdit;
class QToolButton;

namespace platform {

/// Up-down control: a pair of arrow buttons that step a
/// whole value between a lowest and a highest value by an increment and
/// write it into a buddy text box. The value never wraps. The Up and Down
/// arrow keys step it too, pressed on the control or in its buddy; a
/// number typed in an editable buddy is where the next step starts. While
/// it has the focus a frame is drawn around its arrows. A click on an arrow
/// while another field refuses its value steps nothing (FieldLeave.h).
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    /// The text box that shows the value; the control takes its Up and
    /// Down keys. Null for none.
    void setBuddy(QLineEdit* buddy);
    QLineEdit* buddy() const { return m_buddy; }

    int min() const { return m_min; }
    int max() const { return m_max; }
    /// Sets the range (a highest value below the lowest becomes the lowest);
    /// the value is brought inside it.
    void setRange(int min, int max);
    void setMin(int min) { setRange(min, std::max(min, m_max)); }
    void setMax(int max) { setRange(std::min(m_min, max), max); }

    /// Step of one click or key; at least 1.
    int increment() const { return m_increment; }
    void setIncrement(int increment);

    int value() const { return m_value; }
    /// Sets the value, held within the range, and shows it in the buddy.
    void setValue(int value);

    /// One step up or down, as a click on an arrow.
    void stepUp();
    void stepDown();

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

    QSize sizeHint() const override;

signals:
    /// The value changed, by the arrows, the keys or the program.
    void change();
    /// An arrow was clicked (or its key pressed).
    void upClick();
    void downClick();

protected:
    /// The arrows show the focus frame while the control has the focus.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// The wheel changes the value only while the control has the focus.
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Steps on an arrow key; false for any other key.
    bool stepOnKey(const QKeyEvent& event);
    /// Starts from a number typed in an editable buddy.
    void takeBuddyNumber();
    void showInBuddy();

    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    QLineEdit* m_buddy = nullptr;
    int m_min = 0;
    int m_max = 10;
    int m_increment = 1;
    int m_value = 0;
};

}  // namespace platform
