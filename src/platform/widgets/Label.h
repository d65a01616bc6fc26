#pragma once

#include <QLabel>

class QHBoxLayout;

namespace platform {

/// The room a form leaves between a caption and its box, and between a box
/// and the caption after it: the spacing of the forms' grids.
constexpr int kCaptionGap = 6;

/// Label whose caption the program writes; captionChanged tells the form
/// each time the caption written differs from the one shown.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    /// Label with a caption given at design time (no captionChanged).
    explicit Label(const QString& caption, QWidget* parent = nullptr);

    /// The caption shown.
    QString caption() const { return text(); }
    /// Writes the caption; captionChanged fires when it differs from the old one.
    void setCaption(const QString& caption);
    /// Same as setCaption.
    void setText(const QString& caption) { setCaption(caption); }

    // The sizes are QLabel's own, remembered across labels: a form builds
    // its captions anew each time it opens, and the same caption in the
    // same font, frame and limits always measures the same.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

signals:
    /// The caption changed.
    void captionChanged();
    /// Mouse button released over the label.
    void click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

/// A bold section heading of a form page.
Label* headingLabel(const QString& text, QWidget* parent);
/// A bold heading over a block of a form page, with room above and below it.
Label* pageHeading(const QString& text, QWidget* parent);
/// A raised caption panel: the row names and column headings of a grid of
/// fields on a form page.
Label* captionPanel(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignCenter);

/// A row of captions and boxes side by side, kCaptionGap apart, to lay
/// inside a form's grid or page. (A row laid in a grid whose horizontal and
/// vertical spacings differ inherits no spacing: its captions would touch
/// their boxes.)
QHBoxLayout* captionRow();

/// The widest line of a text wrapped at its words within `width` as a
/// label lays it out: wider than `width` where a word cannot be broken.
/// With `width` 0, the widest part a line cannot be broken in (a word, or
/// "Déficit/" of "Déficit/Superávit").
int widestWrappedLine(const QFont& font, const QString& text, int width);

}  // namespace platform
