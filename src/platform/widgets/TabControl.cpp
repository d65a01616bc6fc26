#include "platform/widgets/TabControl.h"

#include "platform/widgets/TabStrip.h"

#include <QEvent>
#include <QResizeEvent>

namespace platform {

TabControl::TabControl(QWidget* parent)
    : QTabWidget(parent)
    , m_strip(new TabStrip(this))
{
    // Set up as Qt's own tab bar of a tab widget.
    m_strip->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
    m_strip->setDrawBase(false);
    setTabBar(m_strip);
    // Clicking a tab gives the tab strip the focus, as in the original.
    tabBar()->setFocusPolicy(Qt::StrongFocus);
    tabBar()->installEventFilter(this);
    connect(this, &QTabWidget::currentChanged, this, &TabControl::pageChanged);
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
