#include "platform/widgets/TabControl.h"

#include "platform/widgets/Keys.h"
#include "platform/widgets/TabStrip.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QShortcut>

namespace platform {

TabControl::TabControl(QWidget* parent)
    : QTabWidget(parent)
    , m_strip(new TabStrip(this))
{
    // Set up as Qt's own tab bar of a tab widget.
    m_strip->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
    m_strip->setDrawBase(false);
    setTabBar(m_strip);
    // Clicking a tab gives the tab strip the focus, so that the arrow keys
    // go on from the page chosen.
    tabBar()->setFocusPolicy(Qt::StrongFocus);
    tabBar()->installEventFilter(this);
    connect(this, &QTabWidget::currentChanged, this, &TabControl::pageChanged);
}

TabControl::~TabControl()
{
    // The keys belong to the form, which may outlive the control.
    for (const QPointer<QShortcut>& keys : std::as_const(m_pageKeys))
        delete keys.data();
}

void TabControl::setPageCount(int count)
{
    while (this->count() < count) {
        auto* pageWidget = new QWidget(this);
        const int number = this->count() + 1;
        pageWidget->setObjectName(objectName() + QStringLiteral("_page") + QString::number(number));
        addTab(pageWidget, QStringLiteral("Página &") + QString::number(number));
    }
}

void TabControl::setPageFields(int page, const QList<QWidget*>& fields)
{
    QList<QPointer<QWidget>>& list = m_fields[page];
    list.clear();
    for (QWidget* field : fields)
        list << field;
}

QList<QWidget*> TabControl::pageFields(int page) const
{
    QList<QWidget*> result;
    const auto it = m_fields.find(page);
    if (it == m_fields.end())
        return result;
    for (const QPointer<QWidget>& field : it->second) {
        if (field)
            result << field.data();
    }
    return result;
}

QWidget* TabControl::firstEnabledField(const QList<QWidget*>& fields)
{
    for (QWidget* field : fields) {
        if (field->isEnabled() && field->isVisibleTo(field->window()) && field->focusPolicy() != Qt::NoFocus)
            return field;
    }
    return nullptr;
}

QWidget* TabControl::firstKeyboardField(int page) const
{
    QWidget* shown = widget(page);
    if (!shown)
        return nullptr;
    const auto open = [shown](QWidget* field) {
        return shown->isAncestorOf(field) && field->isEnabled() && field->isVisibleTo(shown)
               && (field->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !field->focusProxy();
    };
    for (QWidget* field : pageFields(page)) {
        if (open(field))
            return field;
    }
    for (QWidget* field = shown->nextInFocusChain(); field && field != shown; field = field->nextInFocusChain()) {
        if (open(field))
            return field;
    }
    return nullptr;
}

int TabControl::pageKeyStep(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Tab:
        if (modifiers == Qt::ControlModifier)
            return 1;
        return modifiers == (Qt::ControlModifier | Qt::ShiftModifier) ? -1 : 0;
    case Qt::Key_Backtab:
        return modifiers == (Qt::ControlModifier | Qt::ShiftModifier) ? -1 : 0;
    case Qt::Key_PageDown:
        return modifiers == Qt::ControlModifier ? 1 : 0;
    case Qt::Key_PageUp:
        return modifiers == Qt::ControlModifier ? -1 : 0;
    default:
        return 0;
    }
}

bool TabControl::turnPage(int step)
{
    const int pages = count();
    if (pages < 2 || step == 0)
        return false;
    const int from = currentIndex();
    int to = -1;
    for (int pass = 1; pass < pages && to < 0; ++pass) {
        const int candidate = ((from + (step > 0 ? pass : -pass)) % pages + pages) % pages;
        if (isTabEnabled(candidate) && isTabVisible(candidate))
            to = candidate;
    }
    if (to < 0)
        return false;
    // As a click on the tab: the box left runs its leave rules first; a
    // value they refuse keeps the clerk in the box, on the same page.
    if (!m_strip->leaveField(Qt::ShortcutFocusReason))
        return false;
    setCurrentIndex(to);
    // The page's own handler usually places the focus; where it left it
    // outside the page, it goes to the page's first box open to the keys.
    QWidget* focused = QApplication::focusWidget();
    if (currentIndex() == to && !(focused && widget(to)->isAncestorOf(focused))) {
        if (QWidget* first = firstKeyboardField(to))
            first->setFocus(Qt::TabFocusReason);
    }
    return true;
}

void TabControl::keyPressEvent(QKeyEvent* event)
{
    if (const int step = pageKeyStep(*event)) {
        turnPage(step);
        event->accept();
        return;
    }
    QTabWidget::keyPressEvent(event);
}

void TabControl::showEvent(QShowEvent* event)
{
    QTabWidget::showEvent(event);
    listenToPageKeys();
}

void TabControl::listenToPageKeys()
{
    // Shortcuts of the form come before the key reaches the box with the
    // focus, and before the main window's area, which would take Ctrl+Tab
    // to switch its windows.
    QWidget* form = formHolding(this);
    if (!form || form == m_keysForm)
        return;
    for (const QPointer<QShortcut>& keys : std::as_const(m_pageKeys))
        delete keys.data();
    m_pageKeys.clear();
    m_keysForm = form;
    const auto listen = [this, form](int step, const QList<QKeySequence>& sequences) {
        auto* keys = new QShortcut(form);
        keys->setKeys(sequences);
        keys->setContext(Qt::WidgetWithChildrenShortcut);
        keys->setAutoRepeat(true);
        connect(keys, &QShortcut::activated, this, [this, step] { pageKeyPressed(step); });
        // Two tab controls in one form: the one the focus is in answers.
        connect(keys, &QShortcut::activatedAmbiguously, this, [this, step] { pageKeyPressed(step); });
        m_pageKeys << keys;
    };
    listen(1, {QKeySequence(Qt::ControlModifier | Qt::Key_Tab), QKeySequence(Qt::ControlModifier | Qt::Key_PageDown)});
    listen(-1, {QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Backtab),
                QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Tab),
                QKeySequence(Qt::ControlModifier | Qt::Key_PageUp)});
}

void TabControl::pageKeyPressed(int step)
{
    TabControl* target = nullptr;
    for (QWidget* w = QApplication::focusWidget(); w && !target; w = w->parentWidget())
        target = qobject_cast<TabControl*>(w);
    if (!target || target->m_keysForm != m_keysForm)
        target = this;
    target->turnPage(step);
}

void TabControl::orderPage(int page)
{
    const QList<QWidget*> fields = pageFields(page);
    QWidget* previous = tabBar();
    for (QWidget* field : fields) {
        // A display label holds its place in the page's list but never takes
        // the focus: the chain goes from the field before it to the one after.
        if (field->focusPolicy() == Qt::NoFocus)
            continue;
        QWidget::setTabOrder(previous, field);
        previous = field;
    }
    if (m_focusHook) {
        m_focusHook(page, fields);
    } else if (QWidget* first = firstEnabledField(fields)) {
        first->setFocus(Qt::OtherFocusReason);
    }
}

QRect TabControl::tabRectOf(int page) const
{
    return m_strip->tabRectOf(page);
}

int TabControl::tabRowCount() const
{
    return m_strip->rowCount();
}

void TabControl::resizeEvent(QResizeEvent* event)
{
    m_strip->setAvailableWidth(event->size().width());
    QTabWidget::resizeEvent(event);
}

bool TabControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tabBar() && event->type() == QEvent::Wheel)
        return true;
    return QTabWidget::eventFilter(watched, event);
}

void TabControl::pageChanged(int page)
{
    const int previous = m_previous;
    m_previous = page;
    // The first page appearing as pages are added is no switch.
    if (page < 0 || previous < 0)
        return;
    emit click(previous);
    if (m_orderEnabled && m_fields.count(page))
        orderPage(page);
}

}  // namespace platform
