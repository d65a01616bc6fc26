#pragma once

#include <QString>

class QWidget;

namespace testing {

/// How the clerk pastes a text at her desk.
enum class PasteWay {
    CtrlV,         // the clipboard, by Ctrl+V
    ShiftInsert,   // the clipboard, by Shift+Insert
    MiddleButton,  // the X primary selection, by a click of the middle button on the box
    Menu,          // the clipboard, by the "Colar" entry of the box's right-button menu
};

/// Puts `text` on the X clipboard (the primary selection for the middle
/// button) and pastes it into `edit` (a text box, or the line edit of a
/// date picker) that way, the keys and clicks sent through the X server to
/// the box that has the focus; true once the program has had them (and,
/// for the menu, the entry was chosen and the menu closed). A menu with no
/// enabled paste entry fails the running test, naming its entries.
bool pasteOnX(const QWidget& edit, PasteWay way, const QString& text);

}  // namespace testing
