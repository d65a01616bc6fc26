/*
 * Puts text into a TextBox along one of six paths: key clicks for each character, an input-method
 * commit, a drag-and-drop sent straight to the box, or the clipboard loaded and then pasted by
 * Ctrl+V, Shift+Insert or the right-button menu's paste entry. enterText chooses the path by its
 * string and returns false when that path could not be taken. entryPaths lists the same strings
 * for data-driven tests. The three paste paths leave the text on the clipboard afterwards.
 */
#include "support/EntryPaths.h"

#include "platform/widgets/TextBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace testing {

QStringList entryPaths()
{
    return {entry::typed, entry::ctrlV, entry::shiftInsert, entry::menu, entry::drop, entry::inputMethod};
}

namespace {

void typeKeys(platform::TextBox* box, const QString& text)
{
    // Code points, not UTF-16 units, are walked, so an emoji's surrogate pair goes out as one key
    // event carrying both units as its text.
    for (const char32_t c : text.toUcs4()) {
        const QString typed = QString::fromUcs4(&c, 1);
        // ASCII goes through keyClicks, which picks the key code itself.
        if (c < 0x80) {
            QTest::keyClicks(box, typed);
            continue;
        }
        // Qt's key codes of the printable characters are their upper-case
        // codes; a character beyond them comes on a key Qt has no code for.
        const char32_t upper = QChar::toUpper(c);
        // For example, 'é' (0xE9) is sent with the key code of 'É' (0xC9), which is below 256; an
        // emoji is above 255 and goes out as Key_unknown with its text.
        QTest::sendKeyEvent(QTest::Click, box, upper < 256 ? Qt::Key(upper) : Qt::Key_unknown, typed,
                            Qt::NoModifier);
    }
}

bool pasteFromMenu(platform::TextBox* box)
{
    const QPoint point = box->rect().center();
    // The request is made at the box's centre. The menu is then looked up as the application's
    // active popup, so false comes back when none opened.
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, box->mapToGlobal(point));
    QApplication::sendEvent(box, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    // The paste entry is found by its object name and must exist and be enabled. The menu is
    // closed in both cases so it does not stay open into the next step.
    QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    const bool usable = paste && paste->isEnabled();
    if (usable)
        paste->trigger();
    menu->close();
    return usable;
}

}  // namespace

bool dropOnto(QWidget& target, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPointF point = target.rect().center();
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    // The drop is sent only after the enter event was accepted, as a real drag would do.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

bool enterText(platform::TextBox* box, const QString& path, const QString& text)
{
    if (path == entry::typed) {
        typeKeys(box, text);
        return true;
    }
    if (path == entry::inputMethod) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        return true;
    }
    if (path == entry::drop)
        return dropOnto(*box, text);
    // Every path left below is a paste, so the clipboard is loaded first; an unknown path string
    // still sets it before returning false.
    QApplication::clipboard()->setText(text);
    if (path == entry::ctrlV) {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return true;
    }
    if (path == entry::shiftInsert) {
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        return true;
    }
    if (path == entry::menu)
        return pasteFromMenu(box);
    return false;
}

}  // namespace testing
