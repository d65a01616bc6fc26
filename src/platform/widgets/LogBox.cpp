/*
 * Keeps each appended text as a chunk, either UTF-16 or Windows-1252 bytes, and indexes it as
 * lines, each a slice of one chunk with its offset in the whole text. takeLines splits every new
 * chunk at its line ends and sums each line's width from cached character advances, so the
 * horizontal range follows the widest line without laying lines out. Painting, hit testing and
 * copying lay out, with QTextLayout, only the lines they touch. The selection is an anchor and a
 * position in the whole text, where each line end counts as one position; the mouse, the keys, the
 * menu and a drag-scroll timer move them.
 */
#include "platform/widgets/LogBox.h"

#include "platform/codec/Cp1252.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

/// Widths are summed in 1/64 px: whole numbers add up fast and exactly.
constexpr int kUnits = 64;

/// A tab goes on to the next stop of the laid-out line, at most this far.
constexpr qreal kTabStop = 80;

/// How often a drag past the edge of the view scrolls it, in milliseconds.
constexpr int kDragScrollMs = 50;

// Rounds up, so a width is never below the font's: 7.01 px times 64 is 448.64, which gives 449
// units.
qint32 toUnits(qreal px)
{
    return qint32(std::ceil(px * kUnits));
}

/// The keys the box acts on itself rather than leaving to the window.
bool isOwnKey(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Copy) || event.matches(QKeySequence::SelectAll))
        return true;
    // The keypad flag is dropped so that keypad arrows, Home and End count as the plain keys.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
        // Home and End are taken alone or with Ctrl; arrows and page keys only unmodified, so
        // their Shift, Ctrl or Alt combinations stay with the window.
        return modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return modifiers == Qt::NoModifier;
    default:
        return false;
    }
}

}  // namespace

LogBox::LogBox(QWidget* parent) : QAbstractScrollArea(parent)
{
    // The frame is painted as a text box's (paintFrame), room for its
    // focus outline included.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setCursor(Qt::IBeamCursor);
    horizontalScrollBar()->setSingleStep(20);
    // One line per step: the vertical bar's value counts lines while the horizontal bar's counts
    // pixels, and paintEvent and offsetAt read them that way.
    verticalScrollBar()->setSingleStep(1);
    // Fills the advance tables and the line height before any text arrives; changeEvent does it
    // again when the font changes.
    measureFont();
}

LogBox::~LogBox() = default;

void LogBox::appendText(const QString& text)
{
    if (text.isEmpty())
        return;
    // The chunk is stored before takeLines runs, since continueLine looks it up by its index.
    m_chunks.append(Chunk{text, {}, false});
    takeLines(int(m_chunks.size()) - 1, QStringView(text));
    updateScrollBars();
    viewport()->update();
}

void LogBox::appendCp1252(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    m_chunks.append(Chunk{{}, bytes, true});
    takeLines(int(m_chunks.size()) - 1, QByteArrayView(bytes));
    updateScrollBars();
    viewport()->update();
}

void LogBox::clear()
{
    m_chunks.clear();
    // One empty open line remains: m_lines is never empty, which textSize and every heldLines() -
    // 1 rely on.
    m_lines = {Line{}};
    m_endedByCr = false;
    m_openWidth = 0;
    m_widest = 0;
    m_anchor = 0;
    m_position = 0;
    m_dragging = false;
    // A drag in progress ends with the text, so the timer stops scrolling.
    m_dragScroll.stop();
    updateScrollBars();
    viewport()->update();
}

QString LogBox::text() const
{
    return textBetween(0, textSize());
}

int LogBox::lineCount() const
{
    // The open line after a final line end holds nothing yet.
    return m_lines.constLast().length == 0 ? heldLines() - 1 : heldLines();
}

QString LogBox::line(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    return lineText(index);
}

QString LogBox::selectedText() const
{
    // The anchor lies after the position when the drag went backwards; the smaller one always
    // comes first.
    return textBetween(std::min(m_anchor, m_position), std::max(m_anchor, m_position));
}

void LogBox::selectAll()
{
    m_anchor = 0;
    // The end of the last line's text: for "ab\ncd" that is 5, the line end counting as one.
    m_position = textSize();
    viewport()->update();
    offerSelection();
}

void LogBox::copy() const
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void LogBox::scrollToEnd()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->maximum());
    QTextLayout layout;
    // The vertical bar moves first; then the last held line is laid out so that showX can bring
    // its end into view sideways.
    layLine(layout, heldLines() - 1);
    showX(layout.lineAt(0).naturalTextWidth());
}

QString LogBox::lineText(int index) const
{
    const Line& line = m_lines.at(index);
    // An empty line has no chunk.
    if (line.chunk < 0)
        return {};
    const Chunk& held = m_chunks.at(line.chunk);
    if (held.cp1252)
        return cp1252::decode(held.bytes.mid(line.from, line.length));
    return held.text.mid(line.from, line.length);
}

qint32 LogBox::lineWidth(int index)
{
    const Line& line = m_lines.at(index);
    if (line.chunk < 0)
        return 0;
    const Chunk& held = m_chunks.at(line.chunk);
    if (held.cp1252)
        return widthOf(QByteArrayView(held.bytes).sliced(line.from, line.length));
    return widthOf(QStringView(held.text).mid(line.from, line.length));
}

int LogBox::lineOf(qsizetype offset) const
{
    // Binary search on offsets, which rise with the index: with lines at 0, 3 and 7, offset 5
    // finds index 2 as the first line starting after it and returns 1. A line's end position (2
    // for a line of two characters at 0) belongs to that line.
    const auto after = std::upper_bound(m_lines.cbegin(), m_lines.cend(), offset,
                                        [](qsizetype at, const Line& line) { return at < line.offset; });
    return std::max(0, int(after - m_lines.cbegin()) - 1);
}

QString LogBox::textBetween(qsizetype from, qsizetype to) const
{
    QString text;
    if (from >= to)
        return text;
    text.reserve(to - from);
    // Walks from the line that holds from until a line starts at or after to.
    for (int index = lineOf(from); index < heldLines() && lineStart(index) < to; ++index) {
        const qsizetype start = lineStart(index);
        const qsizetype left = std::max(from, start);
        // left - start is the column within the line; the cut stops at to or at the line's end,
        // whichever comes first.
        text += lineText(index).mid(left - start, std::min(to, lineEnd(index)) - left);
        // Each line end inside the range adds "\n", whatever bytes ended the line, so "\r\n" reads
        // back as "\n".
        if (to > lineEnd(index))
            text += QLatin1Char('\n');
    }
    return text;
}

void LogBox::layLine(QTextLayout& layout, int index) const
{
    layout.setText(lineText(index));
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(kTabStop);
    layout.setTextOption(option);
    // A fresh layout on each call, never wrapped, with one line, so callers take lineAt(0) as the
    // whole line.
    layout.beginLayout();
    layout.createLine();
    // The line left open takes the whole text.
    layout.endLayout();
}

int LogBox::rowsInView() const
{
    // Whole rows only and at least one, so the page step never reaches zero: a 100 px viewport
    // with 16 px lines gives (100 - 8) / 16 = 5.
    return std::max(1, (viewport()->height() - 2 * kTextMargin) / m_lineHeight);
}

qsizetype LogBox::offsetAt(QPoint point, QTextLine::CursorPosition edge) const
{
    // floor instead of integer division, so a point above the text gives a negative row and
    // reaches the line above the view.
    const int row = int(std::floor(qreal(point.y() - kTextMargin) / m_lineHeight));
    // A point below the last line maps into the last line, one above the first into the first.
    const int index = std::clamp(verticalScrollBar()->value() + row, 0, heldLines() - 1);
    QTextLayout layout;
    layLine(layout, index);
    // Adding the horizontal scroll value turns viewport x into layout x.
    const qreal x = point.x() - kTextMargin + horizontalScrollBar()->value();
    const int column = layout.lineAt(0).xToCursor(x, edge);
    return lineStart(index) + std::clamp<qsizetype>(column, 0, lineEnd(index) - lineStart(index));
}

void LogBox::showX(qreal x)
{
    QScrollBar* bar = horizontalScrollBar();
    // The bar moves only when x lies outside the visible span less a margin on either side: x 500
    // in a 300 px view at 0 gives 508 + 4 > 300, so the value becomes 212.
    const int at = int(std::ceil(x)) + kTextMargin;
    if (at - kTextMargin < bar->value())
        bar->setValue(at - kTextMargin);
    else if (at + kTextMargin > bar->value() + viewport()->width())
        bar->setValue(at + kTextMargin - viewport()->width());
}

qint32 LogBox::otherAdvance(char16_t ch)
{
    // Advances outside Latin-1 are measured once per character and then cached.
    const auto known = m_otherAdvance.constFind(ch);
    if (known != m_otherAdvance.cend())
        return *known;
    const QFontMetricsF metrics(font());
    qint32 width = 0;
    // The halves of a surrogate pair are counted separately: the high half takes the font's widest
    // advance for the whole character and the low half adds nothing.
    if (QChar::isHighSurrogate(ch))
        width = toUnits(metrics.maxWidth());  // the whole character, whatever it is
    else if (!QChar::isLowSurrogate(ch))
        width = toUnits(metrics.horizontalAdvance(QChar(ch)));
    m_otherAdvance.insert(ch, width);
    return width;
}

void LogBox::measureFont()
{
    const QFontMetricsF metrics(font());
    // Control characters below 0x20 count 0, except the tab, which counts a whole kTabStop, the
    // most it can advance.
    for (char16_t ch = 0; ch < m_latin1Advance.size(); ++ch)
        m_latin1Advance[ch] = ch < 0x20 ? 0 : toUnits(metrics.horizontalAdvance(QChar(ch)));
    m_latin1Advance[u'\t'] = toUnits(kTabStop);
    // Cleared before the cp1252 table is built, since advanceOf refills this cache in the new font
    // for characters above 0xFF.
    m_otherAdvance.clear();
    for (int code = 0; code < int(m_cp1252Advance.size()); ++code)
        m_cp1252Advance[code] = advanceOf(cp1252::charOf(code).unicode());
    const QFontMetrics whole(font());
    // At least 1, since rows are found by dividing by it.
    m_lineHeight = std::max(1, whole.height());
    m_widest = 0;
    // Every held line is measured again so m_widest follows the font; the loop leaves m_openWidth
    // at the open last line's width, which takeLines goes on adding to.
    for (int index = 0; index < heldLines(); ++index) {
        m_openWidth = lineWidth(index);
        m_widest = std::max(m_widest, m_openWidth);
    }
}

namespace {

qsizetype findIn(QStringView all, char16_t ch, qsizetype from)
{
    return all.indexOf(QChar(ch), from);
}

// The char16_t is cut to a char, which keeps the '\n' and '\r' that takeLines searches for.
qsizetype findIn(QByteArrayView all, char16_t ch, qsizetype from)
{
    return all.indexOf(char(ch), from);
}

}  // namespace

template <typename View>
void LogBox::takeLines(int chunk, View all)
{
    // The text is kept as it came: its line ends ("\r\n", "\n" or a lone
    // "\r") are searched for, and each line's width summed from its
    // characters'.
    qsizetype at = 0;
    // A LF right after a line ended by CR ends nothing more.
    if (m_endedByCr && all.at(0) == '\n')
        at = 1;
    m_endedByCr = false;
    while (at < all.size()) {
        // A line ends at the next LF, or earlier at a CR before it: in "ab\r\ncd" the LF is at 3
        // and the CR at 2, so the line is "ab".
        qsizetype end = findIn(all, u'\n', at);
        if (end < 0)
            end = all.size();
        const qsizetype cr = findIn(all.sliced(at, end - at), u'\r', 0);
        if (cr >= 0)
            end = at + cr;
        // Added to the open line's width, which may already hold text from an earlier chunk.
        m_openWidth += widthOf(all.sliced(at, end - at));
        continueLine(chunk, at, end);
        m_widest = std::max(m_widest, m_openWidth);
        // Text with no line end left keeps the last line open for the next append.
        if (end == all.size())
            break;
        const Line& ended = m_lines.constLast();
        // The next line starts one past this line's end, since a line end counts as one position
        // whatever its bytes.
        m_lines.append(Line{ended.offset + ended.length + 1});
        m_openWidth = 0;
        at = end + 1;
        // After a CR the following LF is skipped, so "\r\n" ends one line; a CR last in the chunk
        // sets m_endedByCr, so that a LF beginning the next chunk is skipped too.
        if (all.at(end) == '\r') {
            if (at == all.size())
                m_endedByCr = true;
            else if (all.at(at) == '\n')
                ++at;
        }
    }
}

qint32 LogBox::widthOf(QStringView part)
{
    // OR-ing every code unit stays below 256 only when each unit does, so then the Latin-1 table
    // serves the whole part without a check per character.
    char16_t bits = 0;
    for (const QChar ch : part)
        bits |= ch.unicode();
    qint32 width = 0;
    if (bits < m_latin1Advance.size()) {
        for (const QChar ch : part)
            width += m_latin1Advance[ch.unicode()];
    } else {
        for (const QChar ch : part)
            width += advanceOf(ch.unicode());
    }
    return width;
}

qint32 LogBox::widthOf(QByteArrayView cp1252)
{
    qint32 width = 0;
    // Each byte indexes the table as unsigned, so bytes 0x80-0xFF read entries 128-255.
    for (const char code : cp1252)
        width += m_cp1252Advance[static_cast<unsigned char>(code)];
    return width;
}

void LogBox::continueLine(int chunk, qsizetype from, qsizetype to)
{
    // Empty parts add nothing, which keeps an empty line at chunk -1.
    if (from == to)
        return;
    Line& open = m_lines.last();
    // The open line holds no text yet, so it becomes a slice of this chunk with no copy.
    if (open.length == 0) {
        open.chunk = chunk;
        open.from = int(from);
        open.length = int(to - from);
        return;
    }
    // A line begun by an earlier text gets a text of its own.
    const Chunk& added = m_chunks.at(chunk);
    // Joined into a new UTF-16 chunk so that each line stays a single slice that one mid can read;
    // the earlier chunk stays in m_chunks.
    QString whole = lineText(heldLines() - 1);
    if (added.cp1252)
        whole += cp1252::decode(added.bytes.mid(from, to - from));
    else
        whole += QStringView(added.text).mid(from, to - from);
    m_chunks.append(Chunk{whole, {}, false});
    open.chunk = int(m_chunks.size()) - 1;
    open.from = 0;
    open.length = int(whole.size());
}

void LogBox::updateScrollBars()
{
    // A view that showed the last line shows the last line still.
    QScrollBar* lines = verticalScrollBar();
    // Read before the range changes; at value 0 of maximum 0 it holds, so an empty box follows its
    // end.
    const bool follow = lines->value() == lines->maximum();
    const int rows = rowsInView();
    lines->setPageStep(rows);
    // The range ends where the last line sits in the bottom row: 120 lines with 5 rows gives
    // 0..115.
    lines->setRange(0, std::max(0, lineCount() - rows));
    QScrollBar* across = horizontalScrollBar();
    const int room = viewport()->width();
    // Units round up to pixels, plus one pixel and both margins: a widest line of 6401 units gives
    // 101 + 1 + 8 = 110 px.
    const int widest = (m_widest + kUnits - 1) / kUnits + 1 + 2 * kTextMargin;
    across->setPageStep(room);
    across->setRange(0, std::max(0, widest - room));
    if (follow)
        lines->setValue(lines->maximum());
}

bool LogBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        // A paint of the box itself draws only the frame and returns, so the base class does not
        // draw it again; the text is painted by paintEvent.
        paintFrame();
        return true;
    case QEvent::ShortcutOverride:
        // Accepting the override keeps the key from firing a window shortcut and sends it to
        // keyPressEvent.
        if (isOwnKey(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QAbstractScrollArea::event(event);
}

void LogBox::paintFrame()
{
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = rect();
    option.lineWidth = frameWidth();
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QScrollBar* lines = verticalScrollBar();
    const QScrollBar* across = horizontalScrollBar();
    // The corner square between the two bars is filled with the window colour.
    if (lines->isVisible() && across->isVisible())
        painter.fillRect(QRect(lines->x(), across->y(), lines->width(), across->height()), palette().window());
}

void LogBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // The colour group follows the enabled state and the focus, which is why the focus events
    // repaint.
    const QPalette::ColorGroup group = !isEnabled() ? QPalette::Disabled
        : hasFocus()                                ? QPalette::Active
                                                    : QPalette::Inactive;
    painter.setPen(palette().color(group, QPalette::Text));
    QTextCharFormat selected;
    selected.setBackground(palette().brush(group, QPalette::Highlight));
    selected.setForeground(palette().brush(group, QPalette::HighlightedText));
    // A selected line end is painted as a block the width of a space.
    const qreal lineEndWidth = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));

    const int top = verticalScrollBar()->value();
    const QRect area = event->rect();
    const int first = top + std::max(0, (area.top() - kTextMargin) / m_lineHeight);
    // Only the rows inside the damaged rectangle are laid out, and none past lineCount.
    const int last = std::min(lineCount() - 1, top + std::max(0, area.bottom() - kTextMargin) / m_lineHeight);
    const qsizetype from = std::min(m_anchor, m_position);
    const qsizetype to = std::max(m_anchor, m_position);
    for (int index = first; index <= last; ++index) {
        QTextLayout layout;
        layLine(layout, index);
        // The horizontal scroll shifts every line left; row (index - top) gives the y.
        const QPointF origin(kTextMargin - horizontalScrollBar()->value(),
                             kTextMargin + (index - top) * m_lineHeight);
        QList<QTextLayout::FormatRange> selections;
        if (from < to) {
            const qsizetype start = lineStart(index);
            const qsizetype end = lineEnd(index);
            const qsizetype left = std::max(from, start);
            const qsizetype right = std::min(to, end);
            if (left < right)
                selections.append({int(left - start), int(right - left), selected});
            // A selected line end shows as a blank after the line.
            if (from <= end && to > end)
                painter.fillRect(QRectF(origin.x() + layout.lineAt(0).naturalTextWidth(), origin.y(),
                                        lineEndWidth, m_lineHeight),
                                 selected.background());
        }
        layout.draw(&painter, origin, selections);
    }
}

void LogBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new size changes the rows in view and the room across, so both ranges are rebuilt.
    updateScrollBars();
}

void LogBox::scrollContentsBy(int, int)
{
    // Both scroll values are read at paint time, so any scroll repaints the whole viewport instead
    // of moving its pixels.
    viewport()->update();
}

void LogBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The advances and every line's width are measured again in the new font before the ranges
        // are rebuilt.
        measureFont();
        updateScrollBars();
        viewport()->update();
    }
}

void LogBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool home = event->key() == Qt::Key_Home;
    if ((home || event->key() == Qt::Key_End)
        && (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier)) {
        QScrollBar* across = horizontalScrollBar();
        // Home and End alone move only sideways; Ctrl+Home goes to the top-left and Ctrl+End to
        // the last line and where it ends.
        if (modifiers == Qt::NoModifier) {
            across->setValue(home ? across->minimum() : across->maximum());
        } else if (home) {
            across->setValue(across->minimum());
            verticalScrollBar()->setValue(verticalScrollBar()->minimum());
        } else {
            scrollToEnd();
        }
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void LogBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const qsizetype at = offsetAt(event->position().toPoint(), QTextLine::CursorBetweenCharacters);
    // Without Shift the anchor moves too, giving an empty selection at the click; with Shift the
    // old anchor stays and the click extends the selection.
    if (!(event->modifiers() & Qt::ShiftModifier))
        m_anchor = at;
    m_position = at;
    // m_dragging lets a move with the button held extend the selection.
    m_dragging = true;
    m_dragPoint = event->position().toPoint();
    viewport()->update();
}

void LogBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    dragTo(event->position().toPoint());
    // Past an edge of the view the view scrolls on while the button is held.
    if (viewport()->rect().contains(m_dragPoint))
        m_dragScroll.stop();
    else if (!m_dragScroll.isActive())
        m_dragScroll.start(kDragScrollMs, this);
}

void LogBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // The drag ends and the selection is offered to the system's selection clipboard.
    m_dragging = false;
    m_dragScroll.stop();
    offerSelection();
}

void LogBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // CursorOnCharacter takes the character under the point rather than the nearer gap, so the
    // word is the one clicked.
    selectWordAt(offsetAt(event->position().toPoint(), QTextLine::CursorOnCharacter));
    // A drag after the double-click moves m_position from the word's end while the anchor stays at
    // the word's start.
    m_dragging = true;
    m_dragPoint = event->position().toPoint();
    viewport()->update();
}

void LogBox::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu deletes itself when closed; popup returns at once.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copying = menu->addAction(QStringLiteral("&Copiar"));
    copying->setObjectName(QStringLiteral("edit-copy"));
    copying->setEnabled(hasSelectedText());
    connect(copying, &QAction::triggered, this, &LogBox::copy);
    menu->addSeparator();
    QAction* all = menu->addAction(QStringLiteral("Selecionar &tudo"));
    all->setObjectName(QStringLiteral("select-all"));
    // Select-all is enabled unless the whole text is already selected.
    all->setEnabled(std::max(m_anchor, m_position) - std::min(m_anchor, m_position) < textSize());
    connect(all, &QAction::triggered, this, &LogBox::selectAll);
    menu->popup(event->globalPos());
    event->accept();
}

void LogBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();  // the selection in the colours of the focus
}

void LogBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void LogBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_dragScroll.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    const QRect view = viewport()->rect();
    // Each tick steps one line or 20 px toward the side the mouse is beyond, then selects again to
    // the same point, which now lies over other text.
    if (m_dragPoint.y() < view.top())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (m_dragPoint.y() > view.bottom())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (m_dragPoint.x() < view.left())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (m_dragPoint.x() > view.right())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    dragTo(m_dragPoint);
}

void LogBox::selectWordAt(qsizetype offset)
{
    const int index = lineOf(offset);
    const qsizetype start = lineStart(index);
    const QString text = lineText(index);
    // An empty line selects nothing and puts both ends at the offset.
    if (text.isEmpty()) {
        m_anchor = m_position = offset;
        return;
    }
    // A point past the last character counts as on it: in "abc", column 3 becomes column 2.
    const int column = int(std::min<qsizetype>(offset - start, text.size() - 1));
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(column);
    // At a boundary the word starts at the column; otherwise it starts at the previous boundary,
    // no earlier than column 0.
    const qsizetype first = words.isAtBoundary() ? column : std::max<qsizetype>(0, words.toPreviousBoundary());
    words.setPosition(column);
    const qsizetype after = words.toNextBoundary();
    m_anchor = start + first;
    // With no next boundary the word runs to the line's end.
    m_position = start + (after < 0 ? text.size() : after);
}

void LogBox::dragTo(QPoint point)
{
    m_dragPoint = point;
    const qsizetype at = offsetAt(point, QTextLine::CursorBetweenCharacters);
    // Repaints only when the moving end changed.
    if (at != m_position) {
        m_position = at;
        viewport()->update();
    }
}

void LogBox::offerSelection() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only where the platform has a selection clipboard, as X11 does.
    if (hasSelectedText() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

}  // namespace platform
