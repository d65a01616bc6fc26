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
/// fields (the form has the field leave first, leaveFieldOf, and stays
/// open when its rule refuses the value). A form
/// hosted in the main window counts as a window of its own: the focus
/// going to the main window's tree or frame, or to another form,
/// is no field move either, until the focus comes back to the form: to the
/// same field (nothing happens) or to anything else of the form, the page
/// tabs included (the field leaves then). A form minimized is no end of it
/// either: the field the clerk was in stays hers, what she typed kept, and
/// leaves only when the form, brought back, loses it to another field, or
/// when the form ends. A control feeds its focus events in and gets the
/// callbacks.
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

    /// The field of `form` the clerk is in (the last to get its gotFocus),
    /// when leaving it runs its leave rule: she changed its value, or its
    /// rule refused the value it holds and put her back in it. Null when
    /// there is none: a field whose watched value is still the one it
    /// showed once its gotFocus had run (the clerk changed nothing there,
    /// or the program put the focus there and she never typed) is left as
    /// it is.
    static QWidget* fieldToLeave(const QWidget* form);
    /// That field leaves as a move to another field leaves it: the focus
    /// comes off it (to the form itself, no field, as the tab strip takes
    /// it before a page changes), its lostFocus runs, so that what was
    /// typed in it is shaped or refused by its leave rule, and no other
    /// field gets the focus in its place. A form calls it before it ends,
    /// before it stores anything. True when the field left (or there was
    /// none to leave); the focus is then where it was. False when its leave
    /// rule refused the value: it told the clerk and put the focus back
    /// into the form (the field she was in), which must then stay open.
    static bool leaveFieldOf(const QWidget* form);
    /// True while an ending form has its field leave (leaveFieldOf). A leave
    /// rule that refuses the value tells the clerk and puts the focus back,
    /// as in any move, and the form stays open; one whose value the form
    /// never stores (an entry kept only by a button) may let it go without
    /// a word.
    static bool leftByClosing();

    /// Who hears of a value the clerk changed (the form that holds the
    /// control): a field whose watched value she changed is told as she
    /// leaves it, however she leaves it (a move to another field, the form
    /// ending); a box she ticks or clears, or an option she chooses, as she
    /// does it. A value the program writes, or a field the focus merely
    /// passes through, tells nothing.
    static void setChangeNotice(std::function<void(QWidget* control)> notice);
    /// Tells that the clerk changed the value of `control`.
    static void changedByClerk(QWidget* control);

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
    /// Whether leaving runs the leave rule: the value changed since the
    /// field was entered, or it was refused then.
    bool mustLeave() const;

    QWidget* m_owner;
    std::function<void()> m_gotFocus;
    std::function<void()> m_lostFocus;
    std::function<QString()> m_value;
    QString m_valueOnEntry;
    /// Entered as a leave rule put the focus back: the value it shows was
    /// refused.
    bool m_enteredRefused = false;
    bool m_inside = false;
};

}  // namespace platform
