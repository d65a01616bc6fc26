#pragma once

#include <functional>

class QFocusEvent;
class QWidget;

namespace platform {

/// The gotFocus/lostFocus a form's handlers see for one control: a focus move between
/// fields of our windows, by Tab, mouse or program, counts; a message box,
/// dialog, pop-up or other application taking the focus and giving it back
/// does not, and neither does a form closing with the focus in one of its
/// fields (the form has the field leave first, leaveFieldOf). A form hosted in the main window counts as a window of its own:
/// the focus going to the main window's tree or frame, or to another form,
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

    /// The field of `form` the clerk is in (the last to get its gotFocus)
    /// leaves it as a move to another field does: its lostFocus runs, so
    /// that what was typed in it is shaped or refused by its leave rule;
    /// no other field gets the focus in its place. A form calls it as it
    /// closes, before it stores anything.
    static void leaveFieldOf(const QWidget* form);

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
    bool m_inside = false;
};

}  // namespace platform
