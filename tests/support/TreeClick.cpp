/*
 * Drives the main window's tree and its MDI sub-windows the way a user does. A click goes either
 * straight to the tree's viewport through QTest, or through the screen with clickOn, after
 * shownNode has expanded and scrolled to the node. The openThrough functions then look the form up
 * by name in FormManager. Checks that return a value are wrapped in lambdas called on the spot,
 * because QVERIFY returns void from the enclosing function on failure. The helper can then still
 * return null.
 */
#include "support/TreeClick.h"

#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/MdiZUVO.h"
#include "platform/widgets/TreeView.h"
#include "support/DeskSteps.h"
#include "support/ShowWindow.h"
#include "support/WindowManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

namespace testing {

namespace {

/// The node of that key, its branch expanded and scrolled into view; null
/// (after the failed check) when the tree has none.
QTreeWidgetItem* shownNode(platform::TreeView& tree, const QString& key)
{
    QTreeWidgetItem* item = tree.node(key);
    // On failure QVERIFY2 leaves only the lambda, so the null check below still runs.
    [&] { QVERIFY2(item, qPrintable(key)); }();
    if (!item)
        return nullptr;
    // Every ancestor is expanded, since a node under a collapsed branch has no visible rectangle
    // to click.
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    tree.scrollToItem(item);
    return item;
}

/// Counts the presses of a mouse button a widget has had.
class PressCount final : public QObject {
public:
    explicit PressCount(QWidget& widget) { widget.installEventFilter(this); }
    int presses() const { return m_presses; }

protected:
    // Only counts presses. Events pass on unchanged, because the base filter returns false. Qt
    // removes the filter when this object is destroyed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++m_presses;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_presses = 0;
};

}  // namespace

void clickNode(platform::TreeView& tree, const QString& key)
{
    if (QTreeWidgetItem* item = shownNode(tree, key))
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
}

bool clickNodeOnScreen(platform::TreeView& tree, const QString& key)
{
    QTreeWidgetItem* item = shownNode(tree, key);
    if (!item)
        return false;
    // Lets the expansion and scrolling be laid out before the node's point on screen is taken.
    QCoreApplication::processEvents();
    return clickOn(*tree.viewport(), tree.visualItemRect(item).center());
}

frame::Form* openThroughNodeOnScreen(frame::MdiZUVO& window, const QString& node, const QString& formName)
{
    frame::Form* form = nullptr;
    const auto opened = [&] {
        form = frame::FormManager::instance().find(formName);
        return form && form->isVisible();
    };
    // A click the tree never had (the window manager placed the window
    // again after the click's point was read, and it landed beside it) is
    // made again once the program has had every input sent; a click the
    // tree had is never repeated: the form must open from it.
    const PressCount count(*window.tree()->viewport());
    bool clicked = false;
    // Up to three tries. A try whose press never reached the tree, and that opened no form, is
    // repeated. Once the tree has had a press, clicked becomes true and the loop stops; the form
    // then must appear within kWindowDeadline. A missing node stops the loop at once.
    for (int attempt = 0; attempt < 3 && !clicked; ++attempt) {
        if (!clickNodeOnScreen(*window.tree(), node))
            break;
        clicked = (inputHandled() && count.presses() > 0) || opened();
    }
    const bool shown = clicked && waitFor(opened, kWindowDeadline);
    [&] {
        QVERIFY2(shown, qPrintable(formName + QStringLiteral(" not opened by a click on ") + node
                                   + (count.presses() > 0 ? QStringLiteral(" (the tree had the click)")
                                                          : QStringLiteral(" (the tree never had the click)"))));
    }();
    return shown ? form : nullptr;
}

std::unique_ptr<frame::MdiZUVO> activeMainWindow()
{
    // The caller owns the window. When activation fails, the window is destroyed here and null is
    // returned.
    std::unique_ptr<frame::MdiZUVO> window(frame::MdiZUVO::open());
    const bool active = makeActive(*window);
    [&] { QVERIFY(active); }();
    if (!active)
        window.reset();
    return window;
}

std::unique_ptr<frame::MdiZUVO> mainWindowAtFirstSize()
{
    std::unique_ptr<frame::MdiZUVO> window(frame::MdiZUVO::open());
    // The window is shown as normal first, so a maximised window takes the given size and
    // position.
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
    // The form is looked up right after the click, with no wait. A form of that name that exists
    // but is hidden still counts as found.
    frame::Form* form = frame::FormManager::instance().find(formName);
    [&] { QVERIFY2(form, qPrintable(formName)); }();
    return form;
}

void triggerMenu(frame::MdiZUVO& window, const char* action)
{
    auto* found = window.findChild<QAction*>(QLatin1String(action));
    // The function returns void, so the check is used directly. A missing or disabled action
    // returns before trigger.
    QVERIFY2(found && found->isEnabled(), action);
    found->trigger();
}

bool closeHostWindow(frame::Form& form)
{
    // Walks up the form's parents to the first QMdiSubWindow and closes only that one.
    for (QWidget* p = form.parentWidget(); p; p = p->parentWidget()) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(p)) {
            window->close();
            return true;
        }
    }
    return false;
}

QRect closeBoxOf(const QMdiSubWindow& window)
{
    return titleBarPartOf(window, QStyle::SC_TitleBarCloseButton);
}

bool pressCloseBox(QMdiSubWindow& window)
{
    const QRect button = closeBoxOf(window);
    // The rectangle is invalid when the style draws no close box for this window.
    if (!button.isValid())
        return false;
    // The frame finds the button under the mouse as the mouse moves onto it.
    QMouseEvent move(QEvent::MouseMove, QPointF(button.center()), window.mapToGlobal(QPointF(button.center())),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The move is sent straight to the window before the press, at the same point where the click
    // lands.
    QCoreApplication::sendEvent(&window, &move);
    QTest::mouseClick(&window, Qt::LeftButton, {}, button.center());
    return true;
}

QRect titleBarPartOf(const QMdiSubWindow& window, QStyle::SubControl part)
{
    QStyleOptionTitleBar option;
    option.initFrom(&window);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = window.windowFlags();
    option.titleBarState = window.windowState();
    // The title bar is measured as if the window were active, whatever its real state.
    option.state |= QStyle::State_Active;
    option.text = window.windowTitle();
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int height = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window);
    // For example, a frame border of 4, a width of 400 and a title height of 22 give QRect(4, 4,
    // 392, 22), inside the frame.
    option.rect = QRect(border, border, window.width() - 2 * border, height);
    return window.style()->subControlRect(QStyle::CC_TitleBar, &option, part, &window);
}

void letEventsRun()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A second pass delivers the events posted while the deferred deletes ran.
    QCoreApplication::processEvents();
}

}  // namespace testing
