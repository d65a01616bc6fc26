#pragma once

#include <Qt>
#include <QList>

class QWidget;

namespace testing {

/// Puts the focus into a field as a Tab would and waits until it is there.
/// Returns false (after the failed check) when it never arrived.
bool focusInto(QWidget* field);
/// Presses Tab in the focused field and waits until the focus has moved.
bool tabOut();

/// The widgets the focus visits as the clerk presses one key again and
/// again (Tab, Shift+Tab, Enter) through the keyboard driver, starting in
/// the widget that has the focus, which comes first. The round ends when
/// the focus comes back to a widget already visited, leaves `within`, stays
/// where it was, or after `limit` keys; the widget it ended on is not added.
QList<QWidget*> focusRound(QWidget* within, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                           int limit = 200);

/// The widgets of a page a clerk can reach with the keyboard: visible,
/// enabled, taking the focus by Tab; the parts inside a compound control
/// (the line edit of a combo box) are left out.
QList<QWidget*> keyboardFields(QWidget* page);

}  // namespace testing
