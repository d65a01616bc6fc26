#pragma once

class QPainter;
class QWidget;

namespace platform {

/// Paints the frame that shows that `widget` has the focus: a line of the
/// palette's highlight colour along the inside of its edge.
void paintFocusFrame(QWidget& widget, QPainter& painter);

/// From now on `widget` (a push button, whose style may mark the focus
/// faintly or not at all, as on a default button) shows the focus frame
/// over its own painting while it has the focus.
void showFocusFrame(QWidget& widget);

}  // namespace platform
