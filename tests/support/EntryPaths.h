#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {
class TextBox;
}

namespace testing {

/// The ways a user puts text into a box.
namespace entry {
inline const QString typed = QStringLiteral("typed");
inline const QString ctrlV = QStringLiteral("ctrl+v");
inline const QString shiftInsert = QStringLiteral("shift+insert");
inline const QString menu = QStringLiteral("menu");
inline const QString drop = QStringLiteral("drop");
inline const QString inputMethod = QStringLiteral("input method");
}  // namespace entry

/// Every way in, for _data() tables.
QStringList entryPaths();

/// Puts `text` into the box as the user does by `path`: typed key by key
/// (one key for each whole character, an emoji's two code units included;
/// a combining accent is a key of its own after its letter), pasted from
/// the clipboard with Ctrl+V or Shift+Insert or by the paste entry of the
/// box's right-button menu, dragged from another program and dropped in the
/// middle of the box, or committed by an input method. False when the path
/// could not be taken (no menu or no paste entry, a refused drop).
bool enterText(platform::TextBox* box, const QString& path, const QString& text);

/// A text dragged from another program and dropped on the middle of
/// `target` (sent to it: no drag source runs on the test display); false
/// when it refused the drag or the drop.
bool dropOnto(QWidget& target, const QString& text);

}  // namespace testing
