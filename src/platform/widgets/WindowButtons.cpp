#include "platform/widgets/WindowButtons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>

namespace platform {

namespace {

/// Room beside the title for the window's icon and the title bar's buttons
/// (minimize, maximize, close) with their margins.
constexpr int kTitleBarRoom = 120;

/// Enter or the keypad's Enter with no other modifier.
bool isPlainEnter(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

/// The Escape and Enter of one window that its controls left to it.
class WindowKeys final : public QObject {
public:
    explicit WindowKeys(QWidget& window) : QObject(&window), m_window(&window)
    {
        setObjectName(name());
        window.installEventFilter(this);
    }

    static WindowKeys& of(QWidget& window)
    {
        for (QObject* child : window.findChildren<QObject*>(name(), Qt::FindDirectChildrenOnly)) {
            if (auto* keys = dynamic_cast<WindowKeys*>(child))
                return *keys;
        }
        return *new WindowKeys(window);
    }

    static QString name() { return QStringLiteral("windowKeys"); }

    QPointer<QAbstractButton> cancel;
    QPointer<QPushButton> ok;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QAbstractButton* target = nullptr;
        if (key->key() == Qt::Key_Escape)
            target = cancel;
        else if (isPlainEnter(*key))
            target = ok;
        if (!target || !target->isEnabled() || !target->isVisible())
            return false;
        key->accept();
        // The handler may close the window; the click is the last thing done.
        target->click();
        return true;
    }

private:
    QWidget* m_window;
};

/// Enter on the push button that has the focus, in any window. Qt presses
/// a focused push button on Enter only inside a dialog (its auto-default
/// buttons); the program's windows are plain widgets, so the rule is the
/// application's own.
class FocusedButtonEnter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        // The key as the focused button gets it, not as it goes up to the
        // button's parents.
        if (!button || !button->hasFocus() || !isPlainEnter(*static_cast<QKeyEvent*>(event)))
            return false;
        if (!button->isEnabled() || !button->isVisible())
            return false;
        event->accept();
        // The handler may close the window: the click is the last thing done.
        button->click();
        return true;
    }
};

}  // namespace

void cancelOnEscape(QWidget& window, QAbstractButton* button)
{
    WindowKeys::of(window).cancel = button;
}

void confirmOnEnter(QWidget& window, QPushButton* button)
{
    WindowKeys::of(window).ok = button;
    if (button)
        button->setDefault(true);
}

void enterPressesFocusedButton()
{
    static QPointer<FocusedButtonEnter> rule;
    QCoreApplication* app = QCoreApplication::instance();
    if (rule || !app)
        return;
    rule = new FocusedButtonEnter(app);
    app->installEventFilter(rule);
}

void bringForward(QWidget& window)
{
    // Restored to the state it was minimized from: a window minimized while
    // maximized comes back maximized.
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

int titleBarWidth(const QString& title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarRoom;
}

void fitTitle(QWidget& window)
{
    const int needed = titleBarWidth(window.windowTitle());
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        // A message box fixes its own size from its layout's minimum.
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
            const QMargins margins = grid->contentsMargins();
            const int inner = needed - margins.left() - margins.right();
            grid->addItem(new QSpacerItem(inner, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(),
                          0, 1, grid->columnCount());
        }
        return;
    }
    if (window.minimumWidth() >= needed)
        return;
    // The height its controls need stays its least height; a window not yet
    // shown takes the new width as it opens.
    const QSize least = window.minimumSizeHint();
    window.setMinimumSize(needed, std::max(least.height(), window.minimumHeight()));
}

}  // namespace platform
