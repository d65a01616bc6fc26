#include "platform/widgets/TabStrip.h"

#include "platform/widgets/FieldLeave.h"

#include <QEvent>
#include <QHoverEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QShortcutEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>

namespace platform {

TabStrip::TabStrip(QWidget* parent)
    : QTabBar(parent)
{
}

void TabStrip::setAvailableWidth(int width)
{
    if (width == m_availableWidth)
        return;
    m_availableWidth = width;
    layoutRows();
}

void TabStrip::layoutRows()
{
    if (m_laying)
        return;
    const QScopedValueRollback<bool> laying(m_laying, true);
    int oneRow = 0;
    QSize widest;
    for (int i = 0; i < count(); ++i) {
        const QSize size = tabSizeHint(i);
        oneRow += size.width();
        widest = widest.expandedTo(size);
    }
    int rows = 1;
    int perRow = count();
    if (m_availableWidth > 0 && count() > 1 && oneRow > m_availableWidth) {
        perRow = std::clamp(m_availableWidth / std::max(1, widest.width()), 1, count());
        rows = (count() + perRow - 1) / perRow;
        // As many tabs in each row as the rows allow, the last row the shortest.
        perRow = (count() + rows - 1) / rows;
    }
    if (rows == m_rows && perRow == m_perRow && widest == m_tabSize)
        return;
    const bool wereInRows = inRows();
    m_rows = rows;
    m_perRow = perRow;
    m_tabSize = widest;
    if (inRows() != wereInRows) {
        if (inRows()) {
            m_scrollButtons = usesScrollButtons();
            setUsesScrollButtons(false);
            setAttribute(Qt::WA_Hover);
        } else {
            setUsesScrollButtons(m_scrollButtons);
        }
        m_hovered = -1;
    }
    updateGeometry();
    update();
}

int TabStrip::rowPitch() const
{
    // A tab not selected is drawn lower in its place by the style's shift:
    // the next row begins there.
    return m_tabSize.height() - std::max(0, style()->pixelMetric(QStyle::PM_TabBarTabShiftVertical, nullptr, this));
}

QRect TabStrip::tabRectOf(int index) const
{
    if (!inRows())
        return tabRect(index);
    if (index < 0 || index >= count())
        return {};
    const int width = m_availableWidth / m_perRow;
    return QRect((index % m_perRow) * width, (index / m_perRow) * rowPitch(), width, m_tabSize.height());
}

int TabStrip::tabIndexAt(const QPoint& at) const
{
    if (!inRows())
        return tabAt(at);
    // The selected tab is drawn over the foot of the row above it.
    if (tabRectOf(currentIndex()).contains(at))
        return currentIndex();
    for (int i = 0; i < count(); ++i) {
        if (tabRectOf(i).contains(at))
            return i;
    }
    return -1;
}

bool TabStrip::leaveField(Qt::FocusReason reason)
{
    return fieldLeftFor(this, reason);
}

bool TabStrip::showsAnother(int index) const
{
    return index >= 0 && index != currentIndex() && isTabEnabled(index);
}

int TabStrip::rowsHeight() const
{
    return (m_rows - 1) * rowPitch() + m_tabSize.height();
}

QSize TabStrip::sizeHint() const
{
    // Qt's hint also brings its own layout of the tabs up to date.
    const QSize oneRow = QTabBar::sizeHint();
    return inRows() ? QSize(m_availableWidth, rowsHeight()) : oneRow;
}

QSize TabStrip::minimumSizeHint() const
{
    const QSize oneRow = QTabBar::minimumSizeHint();
    // Narrower, the tabs take more rows: the strip never widens its dialog.
    return inRows() ? QSize(m_tabSize.width(), rowsHeight()) : oneRow;
}

QStyleOptionTab TabStrip::rowTabOption(int index) const
{
    QStyleOptionTab option;
    initStyleOption(&option, index);
    option.rect = tabRectOf(index);
    option.text = tabText(index);  // whole: the rows give every caption its room
    option.state.setFlag(QStyle::State_MouseOver, index == m_hovered && isTabEnabled(index));
    option.state.setFlag(QStyle::State_Sunken, false);
    option.row = index / m_perRow;
    const int column = index % m_perRow;
    const bool first = column == 0;
    const bool last = column == m_perRow - 1 || index == count() - 1;
    if (first && last)
        option.position = QStyleOptionTab::OnlyOneTab;
    else if (first)
        option.position = QStyleOptionTab::Beginning;
    else if (last)
        option.position = QStyleOptionTab::End;
    else
        option.position = QStyleOptionTab::Middle;
    if (!first && currentIndex() == index - 1)
        option.selectedPosition = QStyleOptionTab::PreviousIsSelected;
    else if (!last && currentIndex() == index + 1)
        option.selectedPosition = QStyleOptionTab::NextIsSelected;
    else
        option.selectedPosition = QStyleOptionTab::NotAdjacent;
    return option;
}

void TabStrip::paintEvent(QPaintEvent* event)
{
    if (!inRows()) {
        QTabBar::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    const int overlap = std::max(0, style()->pixelMetric(QStyle::PM_TabBarTabOverlap, nullptr, this));
    const auto paintTab = [&](int index) {
        const QStyleOptionTab option = rowTabOption(index);
        // Each tab within its place: a style draws the selected tab on
        // down to the page, which would cover the rows below it.
        painter.setClipRect(option.rect.adjusted(0, 0, overlap, 0));
        painter.drawControl(QStyle::CE_TabBarTab, option);
    };
    // Row by row, the selected tab last, over the row above it.
    for (int i = 0; i < count(); ++i) {
        if (i != currentIndex())
            paintTab(i);
    }
    if (currentIndex() >= 0)
        paintTab(currentIndex());
}

void TabStrip::setHovered(int index)
{
    if (index == m_hovered)
        return;
    m_hovered = index;
    update();
}

bool TabStrip::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        // The access key of a tab ("Página &3") shows its page as a click does.
        const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
        for (int i = 0; i < count(); ++i) {
            if (QKeySequence::mnemonic(tabText(i)) == key) {
                const QPointer<TabStrip> alive(this);
                if (showsAnother(i) && (!leaveField(Qt::ShortcutFocusReason) || !alive))
                    return true;
                break;
            }
        }
    }
    if (inRows()) {
        switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            setHovered(tabIndexAt(static_cast<QHoverEvent*>(event)->position().toPoint()));
            return true;
        case QEvent::HoverLeave:
            setHovered(-1);
            return true;
        default:
            break;
        }
    }
    return QTabBar::event(event);
}

void TabStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && showsAnother(tabIndexAt(event->position().toPoint()))) {
        // The second press of a double click comes here as well.
        const QPointer<TabStrip> alive(this);
        if (!fieldLeftForClick(this, *event) || !alive) {
            event->accept();
            return;
        }
    }
    if (!inRows() && !(event->type() == QEvent::MouseButtonDblClick && event->button() == Qt::LeftButton)) {
        QTabBar::mousePressEvent(event);
        return;
    }
    // Qt's strip leaves the second press of a double click to the first,
    // which showed the page; when a refused value kept the page, that
    // second press shows it.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int index = tabIndexAt(event->position().toPoint());
    if (index >= 0 && isTabEnabled(index))
        setCurrentIndex(index);
    event->accept();
}

void TabStrip::mouseMoveEvent(QMouseEvent* event)
{
    if (!inRows()) {
        QTabBar::mouseMoveEvent(event);
        return;
    }
    setHovered(tabIndexAt(event->position().toPoint()));
    event->accept();
}

void TabStrip::mouseReleaseEvent(QMouseEvent* event)
{
    if (!inRows()) {
        QTabBar::mouseReleaseEvent(event);
        return;
    }
    event->accept();
}

void TabStrip::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!inRows()) {
        QTabBar::mouseDoubleClickEvent(event);
        return;
    }
    mousePressEvent(event);
}

void TabStrip::tabInserted(int index)
{
    QTabBar::tabInserted(index);
    layoutRows();
}

void TabStrip::tabRemoved(int index)
{
    QTabBar::tabRemoved(index);
    layoutRows();
}

void TabStrip::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    // Qt laid its row out again: a caption, the font or the style changed.
    layoutRows();
}

QRect tabRectOf(const QTabBar* bar, int index)
{
    if (const auto* strip = qobject_cast<const TabStrip*>(bar))
        return strip->tabRectOf(index);
    return bar->tabRect(index);
}

}  // namespace platform
