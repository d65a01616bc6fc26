#pragma once

#include <functional>

class QFocusEvent;
class QWidget;

namespace platform {

/// The gotFocus/lostFocus a form's handlers see for one control: a focus move between
/// fields of our windows, by Tab, mouse or program, counts; a message box,
/// dialog, pop-up or other application taking the focus and giving it back
/// does not, and neither does a form closing with the focus in one of its
/// fields. A form hosted in the main window counts as a window of its own:
/// the focus going to the main window's tree or frame, or to another form,
/// is no field move either. A control feeds its focus events in and gets the callbacks.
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

private:
    void enter();
    void leave();
    void forget();
    bool formGoingAway() const;

    QWidget* m_owner;
    std::function<void()> m_gotFocus;
    std::function<void()> m_lostFocus;
    bool m_inside = false;
};

}  // namespace platform
