/*
 * Types into a form's text box as a user would. showPageOf first clicks the tab of every enclosing
 * page not shown. typeInto then clicks into the box, selects its text, types the keys and leaves
 * with Tab.
 */
#include "support/FormTyping.h"

#include "platform/widgets/TabStrip.h"
#include "platform/widgets/TextBox.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace testing {

void typeInto(QWidget* form, const QString& boxName, const QString& keys)
{
    auto* box = form->findChild<platform::TextBox*>(boxName);
    QVERIFY2(box, qPrintable(boxName));
    showPageOf(form, box);
    QVERIFY2(box->isVisible() && box->isEnabled(), qPrintable(boxName));
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->hasFocus());
    // Home then Shift+End selects the whole text, so the keys replace it rather than add to it.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(box, keys);
    // Tab moves the focus away, so whatever the box does on losing the focus runs.
    QTest::keyClick(box, Qt::Key_Tab);
}

void showPageOf(QWidget* form, QWidget* control)
{
    // Walks from the control's parent up to the form, exclusive; each tab widget met on the way
    // gets the page that holds the control shown, innermost first.
    for (QWidget* p = control->parentWidget(); p && p != form; p = p->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(p);
        for (int i = 0; tabs && i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(control) && tabs->currentIndex() != i)
                clickTab(tabs, i);
        }
    }
}

void clickTab(QTabWidget* tabs, int page)
{
    // The click falls at the centre of the rectangle platform::tabRectOf gives for that page.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, platform::tabRectOf(tabs->tabBar(), page).center());
}

}  // namespace testing
