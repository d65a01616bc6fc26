#include "support/TreeClick.h"

#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/MdiZUVO.h"
#include "platform/widgets/TreeView.h"
#include "support/ShowWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QTest>

namespace testing {

void clickNode(platform::TreeView& tree, const QString& key)
{
    QTreeWidgetItem* item = tree.node(key);
    QVERIFY2(item, qPrintable(key));
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    tree.scrollToItem(item);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
}

std::unique_ptr<frame::MdiZUVO> activeMainWindow()
{
    std::unique_ptr<frame::MdiZUVO> window(frame::MdiZUVO::open());
    window->activateWindow();
    const bool active = QTest::qWaitForWindowActive(window.get());
    [&] { QVERIFY(active); }();
    if (!active)
        window.reset();
    return window;
}

std::unique_ptr<frame::MdiZUVO> mainWindowAtFirstSize()
{
    std::unique_ptr<frame::MdiZUVO> window(frame::MdiZUVO::open());
    window->showNormal();
    window->resize(1024, 720);
    window->move(0, 0);
    const bool active = showActive(*window);
    [&] { QVERIFY(active); }();
    if (!active)
        window.reset();
    return window;
}

frame::Form* openThroughNode(frame::MdiZUVO& window, const QString& node, const QString& formName)
{
    clickNode(*window.tree(), node);
    frame::Form* form = frame::FormManager::instance().find(formName);
    [&] { QVERIFY2(form, qPrintable(formName)); }();
    return form;
}

void triggerMenu(frame::MdiZUVO& window, const char* action)
{
    auto* found = window.findChild<QAction*>(QLatin1String(action));
    QVERIFY2(found && found->isEnabled(), action);
    found->trigger();
}

bool closeHostWindow(frame::Form& form)
{
    for (QWidget* p = form.parentWidget(); p; p = p->parentWidget()) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(p)) {
            window->close();
            return true;
        }
    }
    return false;
}

void letEventsRun()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace testing
