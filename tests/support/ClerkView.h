#pragma once

#include <QStringList>

class QLineEdit;
class QRect;
class QWidget;

namespace testing {

/// What a clerk cannot see on a page (a tab page, or a whole form): each
/// visible field, caption and button of the page must lie inside it and not
/// be covered by another widget at its centre or near a corner; no caption
/// of a label, check box or button may be cut (a wrapping caption neither
/// at the bottom nor in a word wider than it); a text box must be wide
/// enough for the longest value its kind allows (its property
/// "widestValue") to lie inside its frame's margins (pixelsShort); every tab of a tab bar must show its caption, every
/// column header of a list its text; the text of a caption beside a box on
/// its row, before it or after it with nothing between, must stand at
/// least 4 px clear of the box. Empty when all is seen; otherwise one line
/// per fault, naming the widget.
QStringList unseenOnPage(QWidget* page);

/// What is cut of one widget's own text (a caption, a button's text, the
/// tabs of a tab bar, the column headers of a list, the longest value of a
/// text box), wherever it lies; empty when it shows whole.
QStringList captionFaults(const QWidget* w);

/// The same for every page of every tab widget inside a form, each page
/// shown in turn, and for the form itself.
QStringList unseenOnForm(QWidget* form);

/// Pixels a line edit lacks to show `text` whole in its font (0 when it
/// fits), measured on the room it paints text into: inside its frame and
/// margins, with the caret after it, where its alignment places it.
int pixelsShort(const QLineEdit* box, const QString& text);

/// A rectangle as failure messages give it: "(x,y wxh)".
QString rectText(const QRect& r);

}  // namespace testing
