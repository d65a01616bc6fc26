#include "support/PasteOnX.h"

#include "support/DeskSteps.h"
#include "support/WindowManager.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QTest>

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

/// A right click on the box and its "Colar" chosen, step by step from
/// whatever loop runs: a menu may hold its own.
bool pasteFromMenu(const QWidget& edit)
{
    Steps steps;
    bool chosen = false;
    QPointer<QMenu> menu;
    steps.when(QStringLiteral("the box's menu"),
               [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) && menu->isVisible(); },
               [&] {
                   QAction* entry = pasteEntry(*menu);
                   if (!entry) {
                       // Closed, or its loop would hold the run.
                       QStringList entries;
                       for (const QAction* action : menu->actions())
                           entries << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
                       menu->close();
                       QFAIL(qPrintable(QStringLiteral("the menu has no paste entry to choose: ")
                                        + entries.join(QStringLiteral(", "))));
                   }
                   chosen = clickOn(*menu, menu->actionGeometry(entry).center());
               });
    steps.when(QStringLiteral("the menu closed"), [] { return !QApplication::activePopupWidget(); });
    return clickOn(edit, edit.rect().center(), Qt::RightButton) && steps.waitOver() && steps.allTaken() && chosen
        && inputHandled();
}

}  // namespace

bool pasteOnX(const QWidget& edit, PasteWay way, const QString& text)
{
    QApplication::clipboard()->setText(text,
                                       way == PasteWay::MiddleButton ? QClipboard::Selection : QClipboard::Clipboard);
    switch (way) {
    case PasteWay::CtrlV:
        return pressKeys({QStringLiteral("ctrl+v")}) && inputHandled();
    case PasteWay::ShiftInsert:
        return pressKeys({QStringLiteral("shift+Insert")}) && inputHandled();
    case PasteWay::MiddleButton:
        return clickOn(edit, edit.rect().center(), Qt::MiddleButton) && inputHandled();
    case PasteWay::Menu:
        return pasteFromMenu(edit);
    }
    return false;
}

}  // namespace testing
