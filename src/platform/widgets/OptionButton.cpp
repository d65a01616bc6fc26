/*
 * Radio buttons that emit click() only when they become checked, grouped so that the arrow keys
 * move among a group's enabled, shown buttons in focus-chain order, wrapping at the ends.
 * placeGroupTabStop keeps Tab on one button per group; it runs when a button gains focus, when its
 * enabled state changes and, for groups built by groupOptions, on every toggle. setValue(false)
 * briefly lifts exclusivity so a group can be left with no choice.
 */
#include "platform/widgets/OptionButton.h"

#include "platform/widgets/FieldFocus.h"
#include "platform/widgets/Keys.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>

namespace platform {

OptionButton::OptionButton(QWidget* parent)
    : OptionButton(QString(), parent)
{
}

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent)
{
    // toggled fires for programmatic checks too, and also for the button being cleared; only the
    // checked side emits click().
    connect(this, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            emit click();
    });
}

void OptionButton::setValue(bool value)
{
    if (value) {
        setChecked(true);
        return;
    }
    // An exclusive group refuses to clear its chosen button; lift that for
    // the moment so that the group can be left without a choice.
    QButtonGroup* grouped = group();
    // Both the group's and the button's own exclusivity are lifted before unchecking and restored
    // afterwards.
    const bool exclusive = grouped && grouped->exclusive();
    const bool wasAutoExclusive = autoExclusive();
    if (exclusive)
        grouped->setExclusive(false);
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(wasAutoExclusive);
    if (exclusive)
        grouped->setExclusive(true);
}

namespace {

/// A button the keys can reach: enabled and not hidden.
bool reachable(const QAbstractButton* button)
{
    return button->isEnabled() && !button->isHidden();
}

/// The group's buttons in the order Tab goes through its window.
QList<QAbstractButton*> groupButtons(const QButtonGroup* group)
{
    const QList<QAbstractButton*> buttons = group->buttons();
    if (buttons.isEmpty())
        return buttons;
    QList<QAbstractButton*> ordered;
    // Walks the window's focus chain, stopping on returning to the window or once every button is
    // found.
    QWidget* start = buttons.first()->window();
    for (QWidget* w = start->nextInFocusChain(); w && w != start && ordered.size() < buttons.size();
         w = w->nextInFocusChain()) {
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (button && buttons.contains(button) && !ordered.contains(button))
            ordered << button;
    }
    // Buttons outside the chain keep their group order at the end.
    for (QAbstractButton* button : buttons) {
        if (!ordered.contains(button))
            ordered << button;
    }
    return ordered;
}

}  // namespace

void placeGroupTabStop(QButtonGroup* group)
{
    if (!group)
        return;
    const QList<QAbstractButton*> buttons = groupButtons(group);
    QAbstractButton* stop = nullptr;
    // Priority: the checked reachable button, else the first reachable in Tab order, else the
    // first button at all.
    if (QAbstractButton* chosen = group->checkedButton(); chosen && reachable(chosen))
        stop = chosen;
    for (QAbstractButton* button : buttons) {
        if (!stop && reachable(button))
            stop = button;
    }
    if (!stop && !buttons.isEmpty())
        stop = buttons.first();
    for (QAbstractButton* button : buttons) {
        const Qt::FocusPolicy policy = button->focusPolicy();
        // A NoFocus button is left alone, so it never gains Tab.
        if (policy == Qt::NoFocus)
            continue;
        // Only TabFocus is removed; StrongFocus keeps ClickFocus, so the button still takes a
        // click.
        button->setFocusPolicy(button == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                              : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

void OptionButton::keyPressEvent(QKeyEvent* event)
{
    if (enterPressesDefault(this, *event))
        return;
    QButtonGroup* grouped = group();
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    // Any modifier other than keypad falls through to the ordinary radio-button handling.
    if (!grouped || !arrow || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    const QList<QAbstractButton*> buttons = groupButtons(grouped);
    const int at = buttons.indexOf(this);
    const int step = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
    const int count = int(buttons.size());
    QAbstractButton* next = nullptr;
    // Starting at pass 1 skips this button; a lone button finds no next.
    for (int pass = 1; pass < count && !next; ++pass) {
        // Wraps both ways: four buttons, at 0, step -1 gives ((0-1)%4+4)%4 = 3, the last.
        QAbstractButton* candidate = buttons.at(((at + step * pass) % count + count) % count);
        if (reachable(candidate))
            next = candidate;
    }
    // Accepted even when nothing moved, so the arrow key goes no further.
    event->accept();
    if (!next)
        return;
    const bool choiceFollows = isChecked() && grouped->exclusive();
    next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // Only when focus actually landed; clicking through QAbstractButton checks it as a user click
    // would.
    if (choiceFollows && next->hasFocus())
        next->click();
}

void OptionButton::focusInEvent(QFocusEvent* event)
{
    // Qt gives the Tab stop to whichever button of the group was focused
    // last; the group's stop stays on its chosen button.
    QRadioButton::focusInEvent(event);
    placeGroupTabStop(group());
}

void OptionButton::changeEvent(QEvent* event)
{
    QRadioButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        placeGroupTabStop(group());
}

void OptionButton::nextCheckState()
{
    const bool before = isChecked();
    QRadioButton::nextCheckState();
    // Reports only an actual change; re-clicking the chosen button reports nothing.
    if (isChecked() != before)
        FieldFocus::changedByClerk(this);
}

QButtonGroup* groupOptions(const ControlArray<OptionButton>& options)
{
    const QList<int> indexes = options.indexes();
    if (indexes.isEmpty())
        return nullptr;
    // Owned by the first button's parent.
    auto* group = new QButtonGroup(options[indexes.first()]->parent());
    group->setExclusive(true);
    for (const int index : indexes) {
        OptionButton* button = options[index];
        // Turned off so exclusion comes from the group alone, not from sibling buttons in the same
        // container.
        button->setAutoExclusive(false);
        group->addButton(button, index);
    }
    // The Tab stop follows the choice, by the clerk or by the program.
    QObject::connect(group, &QButtonGroup::buttonToggled, group, [group] { placeGroupTabStop(group); });
    placeGroupTabStop(group);
    return group;
}

int chosenOption(const ControlArray<OptionButton>& options)
{
    for (const int index : options.indexes()) {
        if (options[index]->value())
            return index;
    }
    // Also -1 for an empty array.
    return -1;
}

}  // namespace platform
