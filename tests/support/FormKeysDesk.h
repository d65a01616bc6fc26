#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace frame {
class Form;
class MdiZUVO;
}

namespace testing {

class TestEnvironment;

/// "class:name" of a widget, for the messages.
QString classAndName(const QWidget* w);

/// A box the clerk can type in or tick: inside the form, open, taking Tab,
/// and no tab strip.
bool isBoxOf(const frame::Form* form, const QWidget* w);

/// The keys a clerk moves around a form with, the form opened from its node
/// of the navigation tree inside the main window and every key sent to the
/// widget that has the focus (through the X server while an XDesk lives).
/// cleanup() calls endDesk().
class FormKeysDesk {
protected:
    FormKeysDesk();
    ~FormKeysDesk();
    FormKeysDesk(const FormKeysDesk&) = delete;
    FormKeysDesk& operator=(const FormKeysDesk&) = delete;

    /// The main window of the exercise, with an annexed body stored, and
    /// the form opened from its node; null when it did not open.
    frame::Form* openFromTheTree(const QString& node, const QString& form, const QString& exercise);
    /// The main window, its forms and the folder gone.
    void endDesk();
    /// Presses a key in the widget that has the focus.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});

    /// The rows of pageKeysTurnThePages(): every tabbed form with every page
    /// key; `atTheDesk`: the form of one row of tabs and the one of three
    /// rows, tagged "... through the X server".
    static void pageKeyRows(bool atTheDesk);
    /// The row's page key rounds all the pages of the row's form and back
    /// to the first, from the box each page gave the focus to: the page
    /// shown next (or before), the focus inside it; a click on each tab in
    /// the same order takes the focus to the same box; Alt and the second
    /// page's access key still show it.
    void pageKeysTurnThePages();

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
};

}  // namespace testing
