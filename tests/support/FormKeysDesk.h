#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <Qt>

#include <memory>
#include <span>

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

/// A form with pages as the clerk reaches it from the tree, and the boxes
/// she ticks first (with Space) so that every page has a box open.
struct TabbedForm {
    const char* node = nullptr;
    const char* form = nullptr;
    const char* exercise = nullptr;
    int pages = 0;
    QStringList tick;
};

/// A key that turns the pages of a form: to the next page (step 1) or the
/// one before (step -1).
struct PageKey {
    const char* name = nullptr;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    int step = 0;
};

/// Every key that turns the pages: Ctrl+Tab, Ctrl+PageDown, Ctrl+Shift+Tab,
/// Ctrl+PageUp.
std::span<const PageKey> pageKeys();

/// The keys a clerk moves around a form with, the form opened from its node
/// of the navigation tree inside the main window and every key sent to the
/// widget that has the focus (through the X server while an XDesk lives).
/// cleanup() calls endDesk(); a desk made for one row ends with it.
class FormKeysDesk {
public:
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

    /// The page key rounds all the pages of the form and back to the first,
    /// from the box each page gave the focus to: the page shown next (or
    /// before), the focus inside it; a click on each tab in the same order
    /// takes the focus to the same box; Alt and the second page's access
    /// key still show it.
    void pageKeysTurnThePages(const TabbedForm& tabbed, const PageKey& pageKey);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
};

}  // namespace testing

Q_DECLARE_METATYPE(testing::TabbedForm)
Q_DECLARE_METATYPE(testing::PageKey)
