#include "frame/FocusInView.h"

#include "platform/widgets/TabStrip.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <utility>

namespace frame {

namespace {

/// Room left between a box and the edge of the visible part, where it fits.
constexpr int kMargin = 4;

/// Whether a widget is a page of its own: a tab page, or a form hosted in
/// a window of an area.
bool isPage(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    return !parent || w->isWindow() || qobject_cast<const QStackedWidget*>(parent)
        || qobject_cast<const QMdiSubWindow*>(parent);
}

/// The page a box lies on: its tab page, else its form.
const QWidget* pageOf(const QWidget* box)
{
    const QWidget* page = box->parentWidget();
    while (page && !isPage(page))
        page = page->parentWidget();
    return page ? page : box;
}

/// Where the part of a widget the clerk must see lies in an ancestor.
QRect partIn(const QWidget* w, const QWidget* ancestor)
{
    const QRect part = shownPart(w);
    return {w->mapTo(ancestor, part.topLeft()), part.size()};
}

/// One axis of a rectangle: [lo, hi).
struct Stretch {
    int lo;
    int hi;
};

Stretch across(const QRect& r)
{
    return {r.left(), r.left() + r.width()};
}

Stretch down(const QRect& r)
{
    return {r.top(), r.top() + r.height()};
}

/// How far the visible stretch [0, size) of one axis moves so that a
/// stretch shows, with a margin where it fits; one longer than the visible
/// stretch shows from its start.
int shiftToShow(Stretch shown, int size)
{
    if (shown.hi - shown.lo + 2 * kMargin <= size) {
        shown.lo -= kMargin;
        shown.hi += kMargin;
    }
    if (shown.lo < 0 || shown.hi - shown.lo > size)
        return shown.lo;
    return shown.hi > size ? shown.hi - size : 0;
}

/// The same for a box and its captions: with all of them where they fit
/// together, else with the nearest caption that fits, else the box alone.
int shiftToShow(Stretch box, const QList<Stretch>& captions, int size)
{
    QList<QList<Stretch>> choices{captions};
    for (const Stretch& caption : captions)
        choices << QList<Stretch>{caption};
    for (const QList<Stretch>& choice : choices) {
        Stretch all = box;
        for (const Stretch& caption : choice) {
            all.lo = std::min(all.lo, caption.lo);
            all.hi = std::max(all.hi, caption.hi);
        }
        if (all.hi - all.lo <= size)
            return shiftToShow(all, size);
    }
    return shiftToShow(box, size);
}

/// Scrolls one area just enough to show a box and its captions (those that
/// lie inside the same area).
void scrollToShow(QAbstractScrollArea* area, const QWidget* box, const QList<QLabel*>& captions)
{
    QWidget* viewport = area->viewport();
    const QRect b = partIn(box, viewport);
    QList<Stretch> captionsAcross;
    QList<Stretch> captionsDown;
    for (const QLabel* caption : captions) {
        if (viewport->isAncestorOf(caption)) {
            captionsAcross << across(partIn(caption, viewport));
            captionsDown << down(partIn(caption, viewport));
        }
    }
    const int dx = shiftToShow(across(b), captionsAcross, viewport->width());
    const int dy = shiftToShow(down(b), captionsDown, viewport->height());
    for (const auto& [bar, shift] : {std::pair{area->horizontalScrollBar(), dx}, std::pair{area->verticalScrollBar(), dy}})
        bar->setValue(bar->value() + shift);
}

}  // namespace

QRect shownPart(const QWidget* w)
{
    if (const auto* tabs = qobject_cast<const QTabBar*>(w); tabs && tabs->currentIndex() >= 0)
        return platform::tabRectOf(tabs, tabs->currentIndex());
    // A label's text takes only part of a wide cell of its layout.
    if (const auto* label = qobject_cast<const QLabel*>(w);
        label && !label->text().isEmpty() && !label->wordWrap() && label->textFormat() != Qt::RichText
        && !(label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        const QRect room = label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(),
                                                                          label->margin(), label->margin()));
        return label->style()
            ->itemTextRect(label->fontMetrics(), room, int(label->alignment()), label->isEnabled(), label->text())
            .intersected(label->rect());
    }
    return w->rect();
}

QWidget* focusedBox(QWidget* focus)
{
    QWidget* box = focus;
    while (box && !qobject_cast<QTabBar*>(box) && !isPage(box)) {
        QWidget* up = box->parentWidget();
        const bool part = up->focusProxy() == box
            || (qobject_cast<QLineEdit*>(box) && (qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up)));
        if (!part || isPage(up))
            break;
        box = up;
    }
    return box;
}

QList<QLabel*> captionsOf(const QWidget* box)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(box); button && !button->text().isEmpty())
        return {};
    if (qobject_cast<const QTabBar*>(box))
        return {};
    const QWidget* page = pageOf(box);
    const QList<QLabel*> labels = page->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        if (label->buddy() == box && label->isVisibleTo(page))
            return {label};
    }
    const QRect b = partIn(box, page);
    QLabel* left = nullptr;
    int leftDistance = INT_MAX;
    QLabel* above = nullptr;
    int aboveDistance = INT_MAX;
    for (QLabel* label : labels) {
        if (!label->isVisibleTo(page) || label->text().trimmed().isEmpty() || box->isAncestorOf(label))
            continue;
        const QRect l = partIn(label, page);
        const bool onRow = (l.top() <= b.center().y() && b.center().y() <= l.bottom())
            || (b.top() <= l.center().y() && l.center().y() <= b.bottom());
        const bool overColumns = l.left() <= b.right() && b.left() <= l.right();
        if (onRow && l.right() < b.left() && b.left() - l.right() < leftDistance) {
            left = label;
            leftDistance = b.left() - l.right();
        } else if (overColumns && l.bottom() < b.top() && b.top() - l.bottom() < aboveDistance) {
            above = label;
            aboveDistance = b.top() - l.bottom();
        }
    }
    QList<QLabel*> captions;
    if (left)
        captions << left;
    if (above)
        captions.insert(aboveDistance < leftDistance ? 0 : captions.size(), above);
    return captions;
}

FocusInView::FocusInView(QAbstractScrollArea* area) : QObject(area), m_area(area)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusInView::focusChanged);
}

void FocusInView::focusChanged(QWidget* old, QWidget* now)
{
    QWidget* viewport = m_area->viewport();
    if (!now || !viewport->isAncestorOf(now))
        return;
    // Back from outside the area to the box it left: the clerk may have
    // scrolled away meanwhile, and stays where he scrolled.
    const bool cameBack = now == m_focus && !(old && viewport->isAncestorOf(old));
    m_focus = now;
    if (cameBack)
        return;
    m_pending = now;
    follow();
}

void FocusInView::follow()
{
    if (!m_pending)
        return;
    reveal();
    // A form just shown, or a page just switched to, may still be laid out
    // by events already posted (the scroll ranges of a scrolling part of the
    // form among them): the box is placed again once they have run.
    QTimer::singleShot(0, this, [this, target = m_pending] {
        if (target && m_pending == target && reveal())
            m_pending = nullptr;
    });
}

bool FocusInView::reveal()
{
    QWidget* focus = m_pending;
    if (!focus || focus != QApplication::focusWidget()) {
        m_pending = nullptr;
        return true;
    }
    // The focus given to a form before it shows (in its load): the box is
    // placed once it shows.
    if (!focus->isVisible())
        return false;
    QWidget* box = focusedBox(focus);
    const QList<QLabel*> captions = captionsOf(box);
    // The scrolling parts of the form around the box first, innermost
    // first, then the area.
    for (QWidget* around = box->parentWidget(); around; around = around->parentWidget()) {
        if (around == m_area) {
            scrollToShow(m_area, box, captions);
            break;
        }
        if (auto* inner = qobject_cast<QScrollArea*>(around))
            scrollToShow(inner, box, captions);
    }
    return true;
}

}  // namespace frame
