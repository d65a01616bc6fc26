#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class QAbstractScrollArea;
class QLabel;
class QWidget;

namespace frame {

/// The control a clerk sees as the box that has the focus: the widget with
/// the focus, or the control it is a part of (the line edit of a combo box
/// or a date picker).
QWidget* focusedBox(QWidget* focus);

/// The part of a widget the clerk must see, in its own coordinates: the
/// shown page's tab of a tab strip, the text of a label, else the whole
/// widget.
QRect shownPart(const QWidget* w);

/// The captions that name a box on its page, the nearest first: the label
/// set as its buddy; else the nearest label whose text ends left of it on
/// its row (a row caption) and the nearest whose text lies above it over its
/// columns (a column heading). None for a box that carries its own text (a
/// check box, a button) or has no label beside or above it.
QList<QLabel*> captionsOf(const QWidget* box);

/// Keeps the box that has the focus, with its captions, in the visible part
/// of a scrolling area that hosts forms (the main window's area): each time
/// the focus moves to a box inside the area (Tab, Shift+Tab, Enter, an
/// access key, a page change, a load or a refusal setting it), the area and
/// any scrolling part of the form around the box scroll just enough to show
/// the box and its captions; the box with its nearest caption, or alone,
/// when they cannot show together.
/// The focus coming back to the box it left (after a message box, a menu,
/// the tree) is no move: the area stays where the clerk scrolled it.
class FocusInView final : public QObject {
    Q_OBJECT

public:
    explicit FocusInView(QAbstractScrollArea* area);

private:
    void focusChanged(QWidget* old, QWidget* now);
    /// Brings the box of the pending focus into view now, and again once the
    /// layout work already posted has run.
    void follow();
    /// Brings the box of the pending focus, with its captions, into view;
    /// false for one not shown yet.
    bool reveal();

    QAbstractScrollArea* m_area;
    QPointer<QWidget> m_focus;    // the widget inside the area with the focus last
    QPointer<QWidget> m_pending;  // the focus to bring into view
};

}  // namespace frame
