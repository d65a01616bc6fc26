#include "support/ClerkView.h"

#include "platform/widgets/Label.h"
#include "platform/widgets/LogBox.h"
#include "platform/widgets/TabStrip.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>

namespace testing {

namespace {

/// The least room between a caption's text and its box, either side: the
/// narrowest the forms leave (the telephone entry's row).
constexpr int kLeastCaptionGap = 4;

QString nameOf(const QWidget* w)
{
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                   : w->objectName();
    return text.isEmpty() ? name : name + QStringLiteral(" \"") + text + QLatin1Char('"');
}

bool isCompound(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const platform::LogBox*>(w)
        || qobject_cast<const QTabBar*>(w);
}

/// The widgets a clerk reads or fills, not the parts inside a compound
/// control (the line edit of a combo box, the scroll bars of a list).
bool isField(const QWidget* w, const QWidget* page)
{
    for (const QWidget* up = w->parentWidget(); up && up != page; up = up->parentWidget()) {
        if (isCompound(up))
            return false;
    }
    if (auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) || isCompound(w);
}

QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

/// The room a line edit needs for `text` to lie whole inside its margins
/// as QLineEdit places it: the text, the caret's pixel after it and, in a
/// right-aligned box, the pixel QLineEdit moves a text left by when the
/// text and the caret fill the room exactly (into the margin, against the
/// frame).
int lineEditNeeds(const QLineEdit* box, const QString& text)
{
    const Qt::Alignment align = QStyle::visualAlignment(box->layoutDirection(), box->alignment());
    return box->fontMetrics().horizontalAdvance(text) + 1 + ((align & Qt::AlignRight) ? 1 : 0);
}

/// Room for text inside a line edit, as it paints: the contents rectangle
/// of its frame less its text margins and the two-pixel margin each side.
int lineEditRoom(const QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    return contents.width() - margins.left() - margins.right() - 4;
}

void checkCaption(const QWidget* w, QStringList& faults)
{
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return;
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                            -label->margin());
        const QFontMetrics metrics = label->fontMetrics();
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height())
                faults << QStringLiteral("%1: caption cut at the bottom").arg(nameOf(w));
            // A word wider than the label is not broken where Qt may break
            // a line: it is cut.
            const QString text = label->buddy() ? withoutMnemonic(label->text()) : label->text();
            const int widest =
                platform::widestWrappedLine(label->font(), text, room.width() - std::max(0, label->indent()));
            if (widest > room.width() - std::max(0, label->indent()))
                faults << QStringLiteral("%1: a line %2 px wide in %3 px").arg(nameOf(w)).arg(widest).arg(room.width());
            return;
        }
        const QString text = label->buddy() ? withoutMnemonic(label->text()) : label->text();
        const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
        if (widestLine(metrics, text) > room.width() - std::max(0, label->indent()))
            faults << QStringLiteral("%1: caption %2 px wide in %3 px")
                          .arg(nameOf(w))
                          .arg(widestLine(metrics, text))
                          .arg(room.width());
        if (lines * metrics.height() > room.height() + 2)
            faults << QStringLiteral("%1: caption cut at the bottom").arg(nameOf(w));
        return;
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        const QString text = withoutMnemonic(button->text());
        if (text.isEmpty())
            return;
        const QFontMetrics metrics = button->fontMetrics();
        int chrome = 0;
        if (qobject_cast<const QPushButton*>(w)) {
            chrome = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
                + 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            // A check box or option button: its mark, then the text.
            chrome = button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button)
                + button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        } else {
            // A tool button: the frame its style puts around the text.
            chrome = std::max(0, button->sizeHint().width() - widestLine(metrics, text));
        }
        if (widestLine(metrics, text) + chrome > button->width())
            faults << QStringLiteral("%1: caption %2 px wide in %3 px")
                          .arg(nameOf(w))
                          .arg(widestLine(metrics, text) + chrome)
                          .arg(button->width());
        return;
    }
    if (auto* box = qobject_cast<const QLineEdit*>(w)) {
        const QString widest = box->property("widestValue").toString();
        if (widest.isEmpty())
            return;
        if (pixelsShort(box, widest) > 0)
            faults << QStringLiteral("%1: \"%2\" needs %3 px, the box has %4 px")
                          .arg(nameOf(w), widest)
                          .arg(lineEditNeeds(box, widest))
                          .arg(lineEditRoom(box));
        return;
    }
    if (auto* view = qobject_cast<const QTreeView*>(w); view && !view->isHeaderHidden()) {
        const QHeaderView* header = view->header();
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int i = 0; i < header->count(); ++i) {
            const QString text = header->model()->headerData(i, header->orientation()).toString();
            if (header->isSectionHidden(i) || text.isEmpty())
                continue;
            const int needed = widestLine(header->fontMetrics(), text) + margin;
            if (needed > header->sectionSize(i))
                faults << QStringLiteral("%1: header \"%2\" %3 px wide in %4 px")
                              .arg(nameOf(w), text)
                              .arg(needed)
                              .arg(header->sectionSize(i));
        }
        return;
    }
    if (auto* tabs = qobject_cast<const QTabBar*>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect tab = platform::tabRectOf(tabs, i);
            const int needed = tabs->fontMetrics().horizontalAdvance(withoutMnemonic(tabs->tabText(i)));
            if (!tabs->rect().contains(tab) || tab.width() < needed)
                faults << QStringLiteral("%1: tab \"%2\" not shown whole").arg(nameOf(w), tabs->tabText(i));
        }
    }
}

/// Where a label paints its text, in its own coordinates, as QLabel lays
/// it out: inside its frame, margin and indent, placed by its alignment.
/// Empty for a label that shows rich text.
QRect paintedText(const QLabel* label)
{
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        return {};
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth())
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0) {
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (align & Qt::AlignRight)
            room.setRight(room.right() - indent);
        if (align & Qt::AlignTop)
            room.setTop(room.top() + indent);
        if (align & Qt::AlignBottom)
            room.setBottom(room.bottom() - indent);
    }
    int flags = int(align) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    if (label->buddy())
        flags |= Qt::TextShowMnemonic;
    return label->style()->itemTextRect(label->fontMetrics(), room, flags, label->isEnabled(), label->text());
}

/// A label that names something: its text holds a letter or a digit (the
/// brackets around an area code name nothing).
bool isCaption(const QWidget* w)
{
    auto* label = qobject_cast<const QLabel*>(w);
    if (!label)
        return false;
    const QString text = label->text();
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

/// A box the clerk fills or picks from (not a caption, a button or a tab bar).
bool isBox(const QWidget* w)
{
    return !qobject_cast<const QLabel*>(w) && !qobject_cast<const QAbstractButton*>(w)
        && !qobject_cast<const QTabBar*>(w);
}

/// Captions touching their boxes: each caption on a box's row with nothing
/// between them, before the box (its name) or after it (the "de" after a
/// law number), must leave kLeastCaptionGap pixels between its painted text
/// and the box.
void checkCaptionGaps(QWidget* page, const QList<QWidget*>& fields, QStringList& faults)
{
    struct Placed {
        QWidget* widget;
        QRect rect;  // in the page
    };
    QList<Placed> placed;
    for (QWidget* w : fields)
        placed.append({w, QRect(w->mapTo(page, QPoint(0, 0)), w->size())});
    for (const Placed& box : placed) {
        if (!isBox(box.widget))
            continue;
        for (const Placed& caption : placed) {
            // A caption lying over the box covers it: told as such.
            if (!isCaption(caption.widget) || caption.rect.intersects(box.rect))
                continue;
            const QRect painted = paintedText(static_cast<const QLabel*>(caption.widget));
            if (painted.isEmpty())
                continue;
            const QRect text = painted.translated(caption.rect.topLeft());
            const int y = text.center().y();
            if (y < box.rect.top() || y > box.rect.bottom())
                continue;  // not on the box's row
            const bool before = text.center().x() < box.rect.center().x();
            const int gap = before ? box.rect.left() - (text.right() + 1) : text.left() - (box.rect.right() + 1);
            // Another field between them: the caption is not the box's.
            const int from = before ? text.right() + 1 : box.rect.right() + 1;
            const int to = before ? box.rect.left() - 1 : text.left() - 1;
            const bool between = std::any_of(placed.cbegin(), placed.cend(), [&](const Placed& other) {
                return other.widget != box.widget && other.widget != caption.widget && from <= to
                    && other.rect.top() <= y && other.rect.bottom() >= y && other.rect.left() <= to
                    && other.rect.right() >= from;
            });
            if (between || gap >= kLeastCaptionGap)
                continue;
            faults << QStringLiteral("%1: %2 px %3 %4, at least %5 px")
                          .arg(nameOf(caption.widget))
                          .arg(gap)
                          .arg(before ? QStringLiteral("before") : QStringLiteral("after"))
                          .arg(nameOf(box.widget))
                          .arg(kLeastCaptionGap);
        }
    }
}

}  // namespace

QStringList captionFaults(const QWidget* w)
{
    QStringList faults;
    checkCaption(w, faults);
    return faults;
}

int pixelsShort(const QLineEdit* box, const QString& text)
{
    return std::max(0, lineEditNeeds(box, text) - lineEditRoom(box));
}

QStringList unseenOnPage(QWidget* page)
{
    QStringList faults;
    const QRect inside = page->rect();
    QList<QWidget*> fields;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page) || !isField(w, page))
            continue;
        fields << w;
        const QRect placed(w->mapTo(page, QPoint(0, 0)), w->size());
        if (!inside.contains(placed)) {
            faults << QStringLiteral("%1: at (%2,%3) %4x%5, outside the page of %6x%7")
                          .arg(nameOf(w))
                          .arg(placed.x())
                          .arg(placed.y())
                          .arg(placed.width())
                          .arg(placed.height())
                          .arg(inside.width())
                          .arg(inside.height());
            continue;
        }
        // Uncovered at its centre and near each corner.
        const QRect inner = placed.adjusted(2, 2, -2, -2);
        for (const QPoint& at : {placed.center(), inner.topLeft(), inner.topRight(), inner.bottomLeft(),
                                 inner.bottomRight()}) {
            QWidget* top = page->childAt(at);
            if (top != w && !w->isAncestorOf(top)) {
                faults << QStringLiteral("%1: covered by %2")
                              .arg(nameOf(w), top ? nameOf(top) : QStringLiteral("nothing"));
                break;
            }
        }
        checkCaption(w, faults);
    }
    checkCaptionGaps(page, fields, faults);
    return faults;
}

QStringList unseenOnForm(QWidget* form)
{
    QStringList faults = unseenOnPage(form);
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            for (const QString& fault : unseenOnPage(tabs->widget(i)))
                faults << QStringLiteral("%1 (%2): %3").arg(tabs->objectName(), tabs->tabText(i), fault);
        }
        tabs->setCurrentIndex(shown);
        QApplication::processEvents();
    }
    return faults;
}

QString rectText(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace testing
