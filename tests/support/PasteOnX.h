#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

class QWidget;

namespace testing {

/// How the clerk pastes a text at her desk.
enum class PasteWay {
    CtrlV,         // the clipboard, by Ctrl+V
    ShiftInsert,   // the clipboard, by Shift+Insert
    MiddleButton,  // the X primary selection, by a click of the middle button on the box
    Menu,          // the clipboard, by the "Colar" entry of the box's right-button menu
    Drop,          // dragged from another program onto the box's middle (sent to the box: no drag source
                   // runs on the test display); a text box only
    InputMethod,   // an input method's text (sent to the box: no input method runs on the test display);
                   // a text box only
};

/// Puts `text` on the X clipboard (the primary selection for the middle
/// button) and pastes it into `edit` (a text box, or the line edit of a
/// date picker) that way, the keys and clicks sent through the X server to
/// the box that has the focus; true once the program has had them (and,
/// for the menu, the entry was chosen and the menu closed). A menu with no
/// enabled paste entry fails the running test, naming its entries.
bool pasteOnX(QWidget& edit, PasteWay way, const QString& text);

/// Right-clicks `edit` through the X server and chooses the entry of its
/// menu whose object name is `entry` ("select-all"); the menu's entries as
/// it showed them, in order (the caption, and the key shown beside it
/// after a tab; " (off)" after a disabled one), once the program has had
/// the click and the menu closed. Empty (after a failed check naming the
/// entries) when the menu has no such enabled entry.
QStringList chooseFromMenuOnX(QWidget& edit, const QString& entry);

}  // namespace testing

Q_DECLARE_METATYPE(testing::PasteWay)
