#pragma once

#include <QString>

#include <functional>

class QFocusEvent;
class QWidget;

namespace platform {

/// The gotFocus/lostFocus a form's handlers see for one control: a focus move between
/// fields of our windows, by Tab, mouse or program, counts; a message box,
/// dialog, pop-up or other application taking the focus and giving it back
/// does not, and neither does a form closing with the focus in one of its
/// fields (the form has the field leave first, leaveFieldOf). A form
/// hosted in the main window counts as a window of its own: the focus
/// going to the main window's tree or frame, or to another form,
/// is no field move either, until the focus comes back to the form: to the
/// same field (nothing happens) or to anything else of the form, the page
/// tabs included (the field leaves then). A control feeds its focus events
/// in and gets the callbacks.
class FieldFocus {
public:
    FieldFocus(QWidget* owner, std::function<void()> gotFocus, std::function<void()> lostFocus);
    ~FieldFocus();
    FieldFocus(const FieldFocus&) = delete;
    FieldFocus& operator=(const FieldFocus&) = delete;

    /// Feed of the control's focus-in event.
    void focusIn(const QFocusEvent& event);
    /// Feed of the control's focus-out event.
    void focusOut(const QFocusEvent& event);
    /// True between the control's gotFocus and lostFocus.
    bool inside() const { return m_inside; }

    /// The value the control shows (its text), for a control whose leave
    /// rule shapes what the clerk changed: see leaveFieldOf.
    void watchValue(std::function<QString()> value) { m_value = std::move(value); }

    /// The field of `form` the clerk is in (the last to get its gotFocus)
    /// leaves it as a move to another field does: its lostFocus runs, so
    /// that what was typed in it is shaped or refused by its leave rule;
    /// no other field gets the focus in its place. A field whose watched
    /// value is still the one it showed once its gotFocus had run (the
    /// clerk changed nothing there, or the program put the focus there and
    /// she never typed) is left as it is. A form calls it as it closes,
    /// before it stores anything.
    static void leaveFieldOf(const QWidget* form);
    /// True while a closing form has its field leave (leaveFieldOf): a
    /// leave rule that refuses the value then tells nothing and puts no
    /// focus back, as the form is going; what it refused is not stored.
    static bool leftByClosing();

private:
    /// Every focus move of the program: a field still inside its form
    /// leaves when the focus comes to another widget of that form.
    static void focusMovedTo(const QWidget* now);
    void enter();
    /// Runs the lostFocus; then, unless `alone`, the field the focus has
    /// gone to gets its gotFocus.
    void leave(bool alone = false);
    void forget();
    bool formGoingAway() const;

    QWidget* m_owner;
    std::function<void()> m_gotFocus;
    std::function<void()> m_lostFocus;
    std::function<QString()> m_value;
    QString m_valueOnEntry;
    bool m_inside = false;
};

}  // namespace platform
