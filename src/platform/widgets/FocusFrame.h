#pragma once

#include <Qt>

class QAbstractItemView;
class QPainter;
class QWidget;

namespace platform {

/// Paints the frame that shows that a control has the focus: a line of the
/// palette's highlight colour along the inside of `widget`'s edges (those
/// given: a part of a control draws its share of the control's frame).
void paintFocusFrame(QWidget& widget, QPainter& painter,
                     Qt::Edges edges = Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);

/// From now on `widget` shows the focus frame (along `edges`) over its own
/// painting while `owner` has the focus: a push button, whose style may
/// mark the focus faintly or not at all (as on a default button), or the
/// parts of a control that take no focus of their own. The owner repaints
/// `widget` when its focus changes; a widget that is its own owner does.
void showFocusFrame(QWidget& widget, const QWidget* owner = nullptr,
                    Qt::Edges edges = Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);

/// Paints the focus frame inside the viewport of a list that has the focus
/// but no current entry (an empty list): the style marks the focus on the
/// current entry alone, so such a list would show none. Called by the list
/// after it has painted its viewport.
void paintFocusOfEntrylessView(QAbstractItemView& view);

}  // namespace platform
