#include "platform/widgets/FocusFrame.h"

#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

namespace platform {

namespace {

/// Width of the focus frame.
constexpr int kWidth = 2;

/// Paints the focus frame after the widget's own painting.
class FocusFramePainter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || event->type() != QEvent::Paint || !widget->hasFocus())
            return false;
        // The widget paints itself first (its own handler, past the
        // filters); the frame goes over it.
        watched->event(event);
        QPainter painter(widget);
        paintFocusFrame(*widget, painter);
        return true;
    }
};

}  // namespace

void paintFocusFrame(QWidget& widget, QPainter& painter)
{
    painter.save();
    painter.setPen(QPen(widget.palette().color(QPalette::Active, QPalette::Highlight), kWidth, Qt::SolidLine,
                        Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(widget.rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
    painter.restore();
}

void showFocusFrame(QWidget& widget)
{
    widget.installEventFilter(new FocusFramePainter(&widget));
}

}  // namespace platform
