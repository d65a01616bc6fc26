#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <array>

namespace platform {

/// Read-only multi-line text box for the long reports the program writes
/// line by line (the thousands of lines of a generated file). The texts
/// appended are kept as they came, shared rather than copied, with an index
/// of their lines; only the lines in view are laid out and painted, in the
/// box's font, never wrapped, with both scroll bars as needed. The widest
/// line is reckoned from its characters' widths as the text comes in. Text
/// in Windows-1252 bytes (what the program writes to its files) is kept as
/// bytes and read as text only where it is shown or copied.
///
/// The program appends text ("\r\n", "\n" or a lone "\r" ends a line; a
/// final line end ends the last line, no empty line follows it) and reads
/// it back with its lines joined by "\n". The box follows the end while it
/// shows the last line: lines appended then come into view; a view the
/// clerk scrolled up stays where it is.
///
/// The clerk scrolls with the arrow keys, Page Up and Page Down, Home and
/// End (the left and right edges), Ctrl+Home and Ctrl+End (the first line,
/// the end of the text) and the wheel; selects with the mouse (a drag,
/// Shift+click extending it, a double-click taking a word); and copies
/// with Ctrl+C, Ctrl+A selecting everything; the box's menu holds the same
/// two commands. These keys are the box's own, over the window's commands
/// (unless yieldWindowShortcuts leaves them to the window). The frame shows
/// when the box has the focus, as a text box's does.
class LogBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    /// Room between the frame and the text on every side, in pixels.
    static constexpr int kTextMargin = 4;

    explicit LogBox(QWidget* parent = nullptr);
    ~LogBox() override;

    /// Adds text at the end.
    void appendText(const QString& text);
    /// Adds text held in Windows-1252 bytes at the end, as appendText.
    void appendCp1252(const QByteArray& bytes);
    /// Empties the box.
    void clear();
    /// The whole text, its lines joined by "\n" (a final line end kept).
    QString text() const;

    /// Lines the box shows (the empty line after a final line end is none).
    int lineCount() const;
    /// Text of a line, without its end; empty for an index out of range.
    QString line(int index) const;

    bool hasSelectedText() const { return m_anchor != m_position; }
    /// The selected text, lines joined by "\n".
    QString selectedText() const;
    void selectAll();
    /// Puts the selected text on the clipboard; nothing when none is selected.
    void copy() const;
    /// Shows the end of the text: the last line, and where it ends.
    void scrollToEnd();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    /// A text appended, kept as it came: characters, or Windows-1252 bytes.
    struct Chunk {
        QString text;
        QByteArray bytes;
        bool cp1252 = false;
    };

    /// A line: where it starts in the whole text, and where its text is
    /// held, in one of the texts appended (no line end included).
    struct Line {
        qsizetype offset = 0;
        int chunk = -1;  // none for an empty line
        int from = 0;
        int length = 0;
    };

    /// Lines held, the empty open line after a final line end included.
    int heldLines() const { return int(m_lines.size()); }
    qsizetype lineStart(int index) const { return m_lines.at(index).offset; }
    /// Where a line's text ends (before its line end).
    qsizetype lineEnd(int index) const { return lineStart(index) + m_lines.at(index).length; }
    QString lineText(int index) const;
    /// Width of a line's text as the widest lines are reckoned, in 1/64 px.
    qint32 lineWidth(int index);
    qsizetype textSize() const { return lineEnd(heldLines() - 1); }
    int lineOf(qsizetype offset) const;
    /// The text from one position to another, lines joined by "\n".
    QString textBetween(qsizetype from, qsizetype to) const;
    /// Adds part of an appended text to the open last line.
    void continueLine(int chunk, qsizetype from, qsizetype to);
    /// Lays out one line as it is painted.
    void layLine(QTextLayout& layout, int index) const;
    /// Lines that fit whole in the viewport.
    int rowsInView() const;
    /// Position in the text of a point of the viewport: the nearest place
    /// between characters, or the character under it.
    qsizetype offsetAt(QPoint point, QTextLine::CursorPosition edge) const;
    /// Scrolls sideways just enough to show an x of the text's lines.
    void showX(qreal x);
    /// Width of a character as the widest lines are reckoned, in 1/64 px.
    qint32 advanceOf(char16_t ch) { return ch < m_latin1Advance.size() ? m_latin1Advance[ch] : otherAdvance(ch); }
    qint32 otherAdvance(char16_t ch);
    /// Width of part of a line, in 1/64 px.
    qint32 widthOf(QStringView part);
    qint32 widthOf(QByteArrayView cp1252);
    /// Measures the characters of the font and every line again.
    void measureFont();
    /// Reads the lines of the chunk just added, its characters measured.
    template <typename View>
    void takeLines(int chunk, View all);
    void updateScrollBars();
    void paintFrame();
    void selectWordAt(qsizetype offset);
    /// Moves the selection's moving end to a point the mouse dragged to.
    void dragTo(QPoint point);
    /// The X selection of the system, where it has one, takes a mouse selection.
    void offerSelection() const;

    // The texts appended, kept as they came (shared, not copied), and the
    // lines found in them.
    QList<Chunk> m_chunks;
    QList<Line> m_lines{Line{}};
    // A lone CR ended the text: a LF appended next belongs to it.
    bool m_endedByCr = false;
    // Widths of lines in 1/64 px, from the font's advance of each character:
    // the open last line's, and the widest so far.
    qint32 m_openWidth = 0;
    qint32 m_widest = 0;
    std::array<qint32, 256> m_latin1Advance{};
    std::array<qint32, 256> m_cp1252Advance{};
    QHash<char16_t, qint32> m_otherAdvance;
    int m_lineHeight = 1;
    // Selection: where it began and where it ends now (equal for none).
    qsizetype m_anchor = 0;
    qsizetype m_position = 0;
    bool m_dragging = false;
    QPoint m_dragPoint;
    QBasicTimer m_dragScroll;
};

}  // namespace platform
