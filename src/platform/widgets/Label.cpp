#include "platform/widgets/Label.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QMouseEvent>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

/// Everything QLabel reads to measure a plain-text caption, and the width
/// asked for (-1 for the size hints).
struct Measure {
    QString text;
    QFont font;
    const QScreen* screen = nullptr;  // its resolution
    int alignment = 0;  // with the word-wrap flag
    int indent = 0;
    int margin = 0;
    QMargins contents;
    int frameWidth = 0;
    QSize minimum;
    QSize maximum;
    int direction = 0;
    const QStyle* style = nullptr;
    int width = -1;

    bool operator==(const Measure&) const = default;
};

size_t qHash(const Measure& m, size_t seed = 0)
{
    return qHashMulti(seed, m.text, m.font, m.alignment, m.width, m.minimum.width(), m.maximum.width(),
                      m.contents.left(), m.contents.top());
}

struct Hints {
    QSize hint;
    QSize minimum;
};

/// Captions whose values change (the derived results) add entries as they
/// are shown: past this many the memory starts again.
constexpr qsizetype kRemembered = 4096;

template <typename T>
QHash<Measure, T>& remembered()
{
    static QHash<Measure, T> sizes;
    return sizes;
}

template <typename T, typename Compute>
T rememberedOr(const std::optional<Measure>& key, Compute compute)
{
    if (!key)
        return compute();
    QHash<Measure, T>& sizes = remembered<T>();
    if (const auto it = sizes.constFind(*key); it != sizes.constEnd())
        return *it;
    if (sizes.size() >= kRemembered)
        sizes.clear();
    return *sizes.insert(*key, compute());
}

/// The measure of a label QLabel sizes from its text and font alone: plain
/// text without a buddy's mnemonic, nothing to select. (A label with text
/// shows no picture: setting one clears the text.)
std::optional<Measure> measureOf(const QLabel& label, int width)
{
    const QString text = label.text();
    if (text.isEmpty() || label.buddy() || label.focusPolicy() != Qt::NoFocus
        || (label.textInteractionFlags()
            & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
        || label.textFormat() == Qt::RichText || label.textFormat() == Qt::MarkdownText
        || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        return std::nullopt;
    }
    Measure m;
    m.text = text;
    m.font = label.font();
    // The fonts of one screen measure alike; with several, the screen too.
    if (QGuiApplication::screens().size() > 1)
        m.screen = label.screen();
    m.alignment = int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0);
    m.indent = label.indent();
    m.margin = label.margin();
    m.contents = label.contentsMargins();
    m.frameWidth = label.frameWidth();
    m.minimum = label.minimumSize();
    m.maximum = label.maximumSize();
    m.direction = int(label.layoutDirection());
    m.style = label.style();
    m.width = width;
    return m;
}

/// QLabel's own hints of a label, remembered by its measure.
Hints hintsOf(const QLabel& label)
{
    label.ensurePolished();
    return rememberedOr<Hints>(measureOf(label, -1), [&label] {
        return Hints{label.QLabel::sizeHint(), label.QLabel::minimumSizeHint()};
    });
}

}  // namespace

Label::Label(QWidget* parent)
    : QLabel(parent)
{
}

Label::Label(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
}

void Label::setCaption(const QString& caption)
{
    if (caption == text())
        return;
    QLabel::setText(caption);
    emit captionChanged();
}

QSize Label::sizeHint() const
{
    return hintsOf(*this).hint;
}

QSize Label::minimumSizeHint() const
{
    return hintsOf(*this).minimum;
}

int Label::heightForWidth(int width) const
{
    ensurePolished();
    return rememberedOr<int>(measureOf(*this, width), [this, width] { return QLabel::heightForWidth(width); });
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()))
        emit click();
}

Label* headingLabel(const QString& text, QWidget* parent)
{
    auto* label = new Label(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

Label* pageHeading(const QString& text, QWidget* parent)
{
    auto* label = headingLabel(text, parent);
    label->setContentsMargins(0, 6, 0, 4);
    return label;
}

Label* captionPanel(const QString& text, QWidget* parent, Qt::Alignment align)
{
    auto* label = new Label(text, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setLineWidth(1);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setMargin(3);
    label->setMinimumHeight(24);
    label->setAutoFillBackground(true);
    return label;
}

QHBoxLayout* captionRow()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(kCaptionGap);
    return row;
}

int widestWrappedLine(const QFont& font, const QString& text, int width)
{
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return static_cast<int>(std::ceil(widest));
}

}  // namespace platform
