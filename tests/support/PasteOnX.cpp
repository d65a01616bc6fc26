#include "support/PasteOnX.h"

#include "platform/widgets/TextBox.h"
#include "support/DeskSteps.h"
#include "support/EntryPaths.h"
#include "support/WindowManager.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <functional>

namespace testing {

namespace {

/// The enabled paste entry of a text menu: the program's own ("Colar"), or
/// Qt's, untranslated here ("Paste"); null when it has none.
QAction* pasteEntry(const QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        const QString caption = action->text().section(u'\t', 0, 0).remove(u'&');
        if ((caption == u"Colar" || caption == u"Paste") && action->isEnabled())
            return action;
    }
    return nullptr;
}

/// The entries of a menu as it shows them (a caption, and the key shown
/// beside it after a tab), " (off)" after a disabled one; separators left
/// out.
QStringList entriesOf(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator())
            entries << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }
    return entries;
}

/// A right click on the box and the entry `pick` finds in its menu chosen,
/// step by step from whatever loop runs: a menu may hold its own. The
/// menu's entries are kept in `entries`.
bool chooseOnX(const QWidget& edit, const std::function<QAction*(const QMenu&)>& pick, QStringList& entries)
{
    Steps steps;
    bool chosen = false;
    QPointer<QMenu> menu;
    steps.when(QStringLiteral("the box's menu"),
               [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) && menu->isVisible(); },
               [&] {
                   entries = entriesOf(*menu);
                   QAction* entry = pick(*menu);
                   if (!entry) {
                       // Closed, or its loop would hold the run.
                       menu->close();
                       QFAIL(qPrintable(QStringLiteral("the menu has no such entry to choose: ")
                                        + entries.join(QStringLiteral(", "))));
                   }
                   chosen = clickOn(*menu, menu->actionGeometry(entry).center());
               });
    steps.when(QStringLiteral("the menu closed"), [] { return !QApplication::activePopupWidget(); });
    return clickOn(edit, edit.rect().center(), Qt::RightButton) && steps.waitOver() && steps.allTaken() && chosen
        && inputHandled();
}

}  // namespace

bool pasteOnX(QWidget& edit, PasteWay way, const QString& text)
{
    if (way == PasteWay::Drop || way == PasteWay::InputMethod) {
        auto* box = qobject_cast<platform::TextBox*>(&edit);
        [&] { QVERIFY2(box, "a drop or an input method's text goes to a text box"); }();
        return box && enterText(box, way == PasteWay::Drop ? entry::drop : entry::inputMethod, text);
    }
    QApplication::clipboard()->setText(text,
                                       way == PasteWay::MiddleButton ? QClipboard::Selection : QClipboard::Clipboard);
    switch (way) {
    case PasteWay::CtrlV:
        return pressKeys({QStringLiteral("ctrl+v")}) && inputHandled();
    case PasteWay::ShiftInsert:
        return pressKeys({QStringLiteral("shift+Insert")}) && inputHandled();
    case PasteWay::MiddleButton:
        return clickOn(edit, edit.rect().center(), Qt::MiddleButton) && inputHandled();
    case PasteWay::Menu: {
        QStringList entries;
        return chooseOnX(edit, pasteEntry, entries);
    }
    case PasteWay::Drop:
    case PasteWay::InputMethod:
        break;
    }
    return false;
}

QStringList chooseFromMenuOnX(QWidget& edit, const QString& entry)
{
    QStringList entries;
    const auto named = [&entry](const QMenu& menu) {
        auto* action = menu.findChild<QAction*>(entry);
        return action && action->isEnabled() ? action : nullptr;
    };
    return chooseOnX(edit, named, entries) ? entries : QStringList();
}

}  // namespace testing
