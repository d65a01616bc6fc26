/*
 * Draws a highlight-coloured focus frame along chosen inside edges of a widget, either called from
 * a list's own paint code or through an event filter. showFocusFrame attaches a filter object that
 * lets each paint event run first and then paints the frame over it while the owner has the focus;
 * paintFocusFrame does the drawing for both paths.
 */
#include "platform/widgets/FocusFrame.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

/// Width of the focus frame.
constexpr int kWidth = 2;

/// Paints the focus frame after the widget's own painting while its owner
/// has the focus.
class FocusFramePainter final : public QObject {
public:
    FocusFramePainter(QWidget& widget, const QWidget* owner, Qt::Edges edges)
        : QObject(&widget), m_owner(owner ? owner : &widget), m_edges(edges)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || event->type() != QEvent::Paint || !m_owner || !m_owner->hasFocus())
            return false;
        // The widget paints itself first (its own handler, past the
        // filters); the frame goes over it.
        watched->event(event);
        QPainter painter(widget);
        paintFocusFrame(*widget, painter, m_edges);
        return true;
    }

private:
    // A QPointer turns null once the owner is deleted, so the filter then stops framing instead of
    // calling hasFocus on a freed widget.
    QPointer<const QWidget> m_owner;
    Qt::Edges m_edges;
};

}  // namespace

void paintFocusFrame(QWidget& widget, QPainter& painter, Qt::Edges edges)
{
    const QColor mark = widget.palette().color(QPalette::Active, QPalette::Highlight);
    const QRect r = widget.rect();
    if (edges & Qt::TopEdge)
        painter.fillRect(QRect(r.left(), r.top(), r.width(), kWidth), mark);
    // The strip ends on the widget's last row: for a height of 30 from 0, bottom() is 29, so the
    // strip covers rows 28 and 29.
    if (edges & Qt::BottomEdge)
        painter.fillRect(QRect(r.left(), r.bottom() + 1 - kWidth, r.width(), kWidth), mark);
    if (edges & Qt::LeftEdge)
        painter.fillRect(QRect(r.left(), r.top(), kWidth, r.height()), mark);
    if (edges & Qt::RightEdge)
        painter.fillRect(QRect(r.right() + 1 - kWidth, r.top(), kWidth, r.height()), mark);
}

void showFocusFrame(QWidget& widget, const QWidget* owner, Qt::Edges edges)
{
    // The filter object is a QObject child of the widget, so it is deleted along with it.
    widget.installEventFilter(new FocusFramePainter(widget, owner, edges));
}

void paintFocusOfEntrylessView(QAbstractItemView& view)
{
    if (!view.hasFocus() || view.currentIndex().isValid())
        return;
    QPainter painter(view.viewport());
    paintFocusFrame(*view.viewport(), painter);
}

}  // namespace platform
