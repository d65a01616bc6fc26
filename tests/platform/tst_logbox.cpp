/*
 * Qt Test suite that drives a LogBox inside a small shown window and checks what it reads back,
 * where it scrolls, what it paints and what reaches the clipboard. The helpers work out where a
 * line or column falls in the viewport from the font's height and advances, LogBox::kTextMargin
 * and the scroll bar values. They then count dark pixels or highlight-coloured pixels in a grabbed
 * picture of the viewport to confirm what is painted in that band. Scrolling gestures are named in
 * the data tables and replayed by scrollBy, and the stepwise ones repeat until the scroll bar
 * stops. init clears the clipboard before every row, so a copy left by an earlier row cannot
 * satisfy a later comparison. Tests that use a Window check ready() before they rely on focus or
 * grabs.
 */
#include "platform/codec/Cp1252.h"
#include "platform/widgets/Keys.h"
#include "platform/widgets/LogBox.h"
#include "support/ShowWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

using platform::LogBox;

namespace {

/// A window with a field and the box below it, the box smaller than its text.
struct Window {
    // The layout stacks the field above the box, so the box is the next widget in Tab order and
    // the field can hold the focus while the box's look without focus is taken.
    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        field = new QLineEdit(&widget);
        box = new LogBox(&widget);
        layout->addWidget(field);
        layout->addWidget(box);
        // At 260 by 200 the box is smaller than the texts the tests append, so both scroll bars
        // get a range to move through.
        widget.resize(260, 200);
    }
    // Tests wrap this in QVERIFY, so a window that never shows as active fails the row before any
    // key, click or grab is tried.
    bool ready() { return testing::showActive(widget); }

    QWidget widget;
    // The field and the box are children of widget, so Qt deletes them with it, and these pointers
    // stay valid for the Window's lifetime.
    QLineEdit* field = nullptr;
    LogBox* box = nullptr;
};

/// Lines numbered from 1 ("linha 1", ...), each ended by CR LF.
QString numberedLines(int first, int count)
{
    QString text;
    // For first 3 and count 2 this gives "linha 3\r\nlinha 4\r\n"; a count of 0 gives an empty
    // string.
    for (int n = first; n < first + count; ++n)
        text += QStringLiteral("linha %1\r\n").arg(n);
    return text;
}

int lineHeight(const LogBox& box)
{
    // This height is the line pitch that pointAt and bandOf assume. The font is read on each call,
    // so a font set by a test is picked up.
    return QFontMetrics(box.font()).height();
}

/// Where the boundary before a column of a line shows in the viewport, at
/// the middle of the line's height: from the font's measures, the box's
/// margin and its scroll bars.
QPoint pointAt(const LogBox& box, int line, int column)
{
    const QFontMetrics metrics(box.font());
    // The width of the first column characters, plus the margin, minus the horizontal scroll
    // offset. left() with a column at or past the line's length returns the whole line, so column
    // == size gives the line's end.
    const int x = LogBox::kTextMargin + metrics.horizontalAdvance(box.line(line).left(column))
        - box.horizontalScrollBar()->value();
    const int y = LogBox::kTextMargin + (line - box.verticalScrollBar()->value()) * metrics.height()
        + metrics.height() / 2;
    return {x, y};
}

/// The band of the viewport a line shows in.
QRect bandOf(const LogBox& box, int line)
{
    // A line scrolled away gives a band with a negative top or one below the viewport's height.
    // Callers compare against the viewport, or rely on the clipping in inkIn and colourIn.
    const int top = LogBox::kTextMargin + (line - box.verticalScrollBar()->value()) * lineHeight(box);
    return {0, top, box.viewport()->width(), lineHeight(box)};
}

/// Pixels of a picture of the viewport, within an area, that are ink
/// (dark) or exactly of a colour.
int inkIn(const QImage& picture, const QRect& area)
{
    int ink = 0;
    // The area is clipped to the picture, so a band partly or wholly off the viewport counts only
    // its visible pixels, or none, instead of reading outside the image.
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += qGray(picture.pixel(x, y)) < 128;
    }
    return ink;
}

int colourIn(const QImage& picture, const QRect& area, const QColor& colour)
{
    int found = 0;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            found += picture.pixel(x, y) == colour.rgb();
    }
    return found;
}

QImage pictureOf(LogBox& box)
{
    // Pending repaints from appends, scrolling or selection are processed first, so the grab shows
    // the current state and not the last painted one.
    QApplication::processEvents();
    return box.viewport()->grab().toImage();
}

void turnWheel(LogBox& box, QPoint angle)
{
    const QPoint at = box.viewport()->rect().center();
    // A wheel turn at the viewport's centre with an empty pixel delta. 120 in angle units is one
    // notch; a negative y scrolls down and a negative x scrolls right.
    QWheelEvent wheel(at, box.viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // The event goes to the viewport, where the scroll area receives wheel input, and not to the
    // box itself.
    QApplication::sendEvent(box.viewport(), &wheel);
}

/// Repeats a gesture until the scroll bar stops moving, as a clerk holds a
/// key down or turns the wheel until the view stops.
void repeatUntilStill(QScrollBar* bar, const std::function<void()>& gesture)
{
    // The 500 cap keeps a gesture that never settles from looping forever. The loop ends after the
    // first gesture that leaves the value unchanged.
    for (int times = 0; times < 500; ++times) {
        const int before = bar->value();
        gesture();
        if (bar->value() == before)
            return;
    }
}

/// A gesture of the clerk that scrolls the box, by its name in the tables.
void scrollBy(LogBox& box, const QString& gesture)
{
    // Ctrl+End, End, Page Up and wheel up are applied once. Page Down, Down, Right and the other
    // wheel turns repeat until the bar stops, which reaches the far end of the scroll range.
    if (gesture == u"Ctrl+End") {
        QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    } else if (gesture == u"End") {
        QTest::keyClick(&box, Qt::Key_End);
    } else if (gesture == u"Page Down") {
        repeatUntilStill(box.verticalScrollBar(), [&] { QTest::keyClick(&box, Qt::Key_PageDown); });
    } else if (gesture == u"Page Up") {
        QTest::keyClick(&box, Qt::Key_PageUp);
    } else if (gesture == u"Down") {
        repeatUntilStill(box.verticalScrollBar(), [&] { QTest::keyClick(&box, Qt::Key_Down); });
    } else if (gesture == u"Right") {
        repeatUntilStill(box.horizontalScrollBar(), [&] { QTest::keyClick(&box, Qt::Key_Right); });
    } else if (gesture == u"wheel down") {
        repeatUntilStill(box.verticalScrollBar(), [&] { turnWheel(box, {0, -120}); });
    } else if (gesture == u"wheel up") {
        turnWheel(box, {0, 120});
    } else if (gesture == u"wheel right") {
        repeatUntilStill(box.horizontalScrollBar(), [&] { turnWheel(box, {-120, 0}); });
    } else {
        // An unknown gesture name records a failure for the current row and returns from this
        // helper.
        QFAIL(qPrintable(QStringLiteral("no gesture ") + gesture));
    }
}

}  // namespace

// Each test slot with a _data twin runs once per row of that table; init runs before every row.
class TestLogBox : public QObject {
    Q_OBJECT

private slots:
    void init();
    void appendedTextReadsBack_data();
    void appendedTextReadsBack();
    void scrollsToTheLastLineAndTheWidestLineEnd_data();
    void scrollsToTheLastLineAndTheWidestLineEnd();
    void mouseSelectsAndCtrlCCopies_data();
    void mouseSelectsAndCtrlCCopies();
    void selectsAllAndCopiesByKeysOrMenu_data();
    void selectsAllAndCopiesByKeysOrMenu();
    void followsTheEndUnlessScrolledUp_data();
    void followsTheEndUnlessScrolledUp();
    void frameShowsTheFocus_data();
    void frameShowsTheFocus();
    void ownKeysWinOverTheWindowsCommands_data();
    void ownKeysWinOverTheWindowsCommands();
};

void TestLogBox::init()
{
    // An empty clipboard means only a copy made inside the current row can match the expected
    // text.
    QApplication::clipboard()->clear();
}

void TestLogBox::appendedTextReadsBack_data()
{
    // pieces are appended in order. text is what text() must return, with every break as LF, and
    // lines is what line(i) gives for each line. When mixed is set, the even-indexed pieces go in
    // as Windows-1252 bytes.
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("mixed");
    QTest::newRow("CR LF lines") << QStringList{"um\r\ndois\r\n"} << "um\ndois\n" << QStringList{"um", "dois"} << false;
    QTest::newRow("LF, the last line open") << QStringList{"um\ndois"} << "um\ndois" << QStringList{"um", "dois"} << false;
    // A lone CR ends a line just as CR LF does.
    QTest::newRow("lone CR") << QStringList{"um\rdois\r"} << "um\ndois\n" << QStringList{"um", "dois"} << false;
    QTest::newRow("a line over three appends")
        << QStringList{"u", "m", "\r\ndo", "is\r\n"} << "um\ndois\n" << QStringList{"um", "dois"} << false;
    // A CR ending one append and an LF opening the next make a single break, not an extra empty
    // line.
    QTest::newRow("CR LF split between appends")
        << QStringList{"um\r", "\ndois\r", "\n"} << "um\ndois\n" << QStringList{"um", "dois"} << false;
    // Four breaks give four lines, "", "", "um", "": a closed last line adds no empty line after
    // it.
    QTest::newRow("empty lines kept") << QStringList{"\r\n\r\num\r\n", "\r\n"} << "\n\num\n\n"
                                      << QStringList{"", "", "um", ""} << false;
    QTest::newRow("accents, tab, euro")
        << QStringList{"AÇÃO\tNº 5\r\n", "€ 10\r\n"} << "AÇÃO\tNº 5\n€ 10\n" << QStringList{"AÇÃO\tNº 5", "€ 10"} << false;
    // Appending an empty string leaves no lines at all, so lineCount() is 0.
    QTest::newRow("nothing") << QStringList{""} << "" << QStringList{} << false;
    // The file's own bytes, in turn with text: a line begun in one goes on
    // in the other, the code page's euro and accents read back.
    QTest::newRow("Windows-1252 bytes and text")
        << QStringList{"AÇÃO\tNº 5\r\n€ ", "10\r", "\n‰ fim\r", "\nx"} << "AÇÃO\tNº 5\n€ 10\n‰ fim\nx"
        << QStringList{"AÇÃO\tNº 5", "€ 10", "‰ fim", "x"} << true;
    // Piece 0 goes in as bytes and piece 1 as text; "três" checks that an accent inside the bytes
    // reads back.
    QTest::newRow("Windows-1252 bytes, lone CR")
        << QStringList{"um\rdois\r", "três\r\n"} << "um\ndois\ntrês\n" << QStringList{"um", "dois", "três"} << true;
}

void TestLogBox::appendedTextReadsBack()
{
    QFETCH(QStringList, pieces);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(bool, mixed);
    LogBox box;
    // Text appended and then cleared must leave no trace in what the row reads back.
    box.appendText(QStringLiteral("antes\r\n"));
    box.clear();
    for (qsizetype at = 0; at < pieces.size(); ++at) {
        // Even indexes take the byte path. In the four-piece mixed row, pieces 0 and 2 are encoded
        // and pieces 1 and 3 are text, so line breaks and lines straddle both paths.
        if (mixed && at % 2 == 0)
            box.appendCp1252(platform::cp1252::encode(pieces.at(at)));
        else
            box.appendText(pieces.at(at));
    }
    QCOMPARE(box.text(), text);
    QStringList shown;
    // Every line is read back through line(i) up to lineCount(), to compare with the expected
    // list.
    for (int line = 0; line < box.lineCount(); ++line)
        shown << box.line(line);
    QCOMPARE(shown, lines);
}

void TestLogBox::scrollsToTheLastLineAndTheWidestLineEnd_data()
{
    QTest::addColumn<QString>("down");
    QTest::addColumn<QString>("across");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bytes");
    // A pointSize of 0 keeps the box's default font. bytes sends the same text through
    // appendCp1252 instead of appendText.
    QTest::newRow("Ctrl+End, End") << "Ctrl+End" << "End" << 0 << false;
    QTest::newRow("Page Down, Right") << "Page Down" << "Right" << 0 << false;
    QTest::newRow("Down, Right") << "Down" << "Right" << 0 << false;
    QTest::newRow("wheel") << "wheel down" << "wheel right" << 0 << false;
    QTest::newRow("wheel, a larger font") << "wheel down" << "wheel right" << 16 << false;
    QTest::newRow("Ctrl+End, End, the file's bytes") << "Ctrl+End" << "End" << 0 << true;
    QTest::newRow("wheel, a larger font, the file's bytes") << "wheel down" << "wheel right" << 16 << true;
}

void TestLogBox::scrollsToTheLastLineAndTheWidestLineEnd()
{
    QFETCH(QString, down);
    QFETCH(QString, across);
    QFETCH(int, pointSize);
    QFETCH(bool, bytes);
    Window w;
    if (pointSize) {
        QFont font = w.box->font();
        font.setPointSize(pointSize);
        w.box->setFont(font);
    }
    // The widest line last, wider than any other; its end is a mark.
    // Euros and per-mille signs: codes where the code page is not Latin-1.
    const QString widest = QStringLiteral("fim €‰€‰ ") + QStringLiteral("WMWMWMWMWM").repeated(6) + QStringLiteral("##");
    if (bytes) {
        // widest has no line break, so it stays the last, open line, and line(last) must equal it
        // exactly.
        w.box->appendCp1252(platform::cp1252::encode(numberedLines(1, 60)));
        w.box->appendCp1252(platform::cp1252::encode(widest));
    } else {
        w.box->appendText(numberedLines(1, 60));
        w.box->appendText(widest);
    }
    QVERIFY(w.ready());
    w.box->setFocus();
    // The clerk starts from the top.
    QTest::keyClick(w.box, Qt::Key_Home, Qt::ControlModifier);
    // Both bars must be at zero after Ctrl+Home, so the gestures below start from the top left.
    QCOMPARE(w.box->verticalScrollBar()->value(), 0);
    QCOMPARE(w.box->horizontalScrollBar()->value(), 0);
    QVERIFY(inkIn(pictureOf(*w.box), bandOf(*w.box, 0)) > 0);

    // The vertical gesture runs before the horizontal one, so the across gesture acts with the
    // last line already in view.
    scrollBy(*w.box, down);
    scrollBy(*w.box, across);

    const int last = w.box->lineCount() - 1;
    QCOMPARE(w.box->line(last), widest);
    const QRect band = bandOf(*w.box, last);
    // The last line's whole band must lie inside the viewport, not cut off at the bottom.
    QVERIFY2(band.top() >= 0 && band.bottom() < w.box->viewport()->height(),
             qPrintable(QStringLiteral("last line at %1..%2 in %3").arg(band.top()).arg(band.bottom()).arg(w.box->viewport()->height())));
    // The widest line's end in view, its mark painted there and nothing after it.
    const QFontMetrics metrics(w.box->font());
    // Column widest.size() is the line's end. Its x must fall inside the viewport's width after
    // the horizontal gesture.
    const int end = pointAt(*w.box, last, int(widest.size())).x();
    QVERIFY2(end > 0 && end <= w.box->viewport()->width(),
             qPrintable(QStringLiteral("line end at %1 in %2").arg(end).arg(w.box->viewport()->width())));
    const QImage picture = pictureOf(*w.box);
    const int mark = metrics.horizontalAdvance(QStringLiteral("##"));
    // The area one "##" wide, ending at the line's end, must hold ink: the mark is painted where
    // the helpers place it.
    QVERIFY(inkIn(picture, QRect(end - mark, band.top(), mark, band.height())) > 0);
    QCOMPARE(inkIn(picture, QRect(end + 1, band.top(), w.box->viewport()->width(), band.height())), 0);
    // The line above it, as short as the others, is scrolled out of view.
    QCOMPARE(inkIn(picture, bandOf(*w.box, last - 1)), 0);
}

void TestLogBox::mouseSelectsAndCtrlCCopies_data()
{
    QTest::addColumn<QString>("gesture");
    // Points here are (line, column), not pixels; pointAt turns them into viewport positions.
    QTest::addColumn<QPoint>("from");  // line, column
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("scrolled");
    QTest::addColumn<QString>("selected");
    QTest::newRow("drag across two lines") << "drag" << QPoint(1, 5) << QPoint(2, 4) << false << "beta\ngama";
    QTest::newRow("drag upwards") << "drag" << QPoint(2, 4) << QPoint(1, 5) << false << "beta\ngama";
    // Columns 1 to 3 of "gama delta" give "am".
    QTest::newRow("drag within a line") << "drag" << QPoint(2, 1) << QPoint(2, 3) << false << "am";
    QTest::newRow("drag, view scrolled both ways")
        << "drag" << QPoint(40, 32) << QPoint(41, 18) << true << "largura da caixa\noutra 41 com texto";
    QTest::newRow("Shift+click extends") << "shift click" << QPoint(1, 5) << QPoint(2, 4) << false << "beta\ngama";
    // Column 7 of "gama delta" lies inside "delta". The to point is unused for a double click.
    QTest::newRow("double-click takes a word") << "double click" << QPoint(2, 7) << QPoint() << false << "delta";
}

void TestLogBox::mouseSelectsAndCtrlCCopies()
{
    QFETCH(QString, gesture);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, scrolled);
    QFETCH(QString, selected);
    Window w;
    w.box->appendText(QStringLiteral("zero\r\nalfa beta\r\ngama delta\r\n"));
    for (int n = 3; n < 60; ++n)
        w.box->appendText(QStringLiteral("outra %1 com texto que passa da largura da caixa\r\n").arg(n));
    QVERIFY(w.ready());
    if (scrolled) {
        w.box->setFocus();
        QTest::keyClick(w.box, Qt::Key_Home, Qt::ControlModifier);
        repeatUntilStill(w.box->verticalScrollBar(), [&] {
            if (w.box->verticalScrollBar()->value() < from.x() - 2)
                QTest::keyClick(w.box, Qt::Key_Down);
        });
        QVERIFY(w.box->verticalScrollBar()->value() > 0);
        // One Right moves the horizontal offset off zero, so pointAt's subtraction of the offset
        // is exercised.
        QTest::keyClick(w.box, Qt::Key_Right);
        QVERIFY(w.box->horizontalScrollBar()->value() > 0);
    } else {
        QTest::keyClick(w.box, Qt::Key_Home, Qt::ControlModifier);
    }
    QWidget* view = w.box->viewport();
    const QPoint start = pointAt(*w.box, from.x(), from.y());
    if (gesture == u"drag") {
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, start);
        const QPoint end = pointAt(*w.box, to.x(), to.y());
        // A move through the midpoint before the end gives the drag an intermediate position, as a
        // real drag has.
        QTest::mouseMove(view, (start + end) / 2);
        QTest::mouseMove(view, end);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, end);
    } else if (gesture == u"shift click") {
        // A plain click sets the anchor; the Shift+click below extends the selection from it to
        // the second point.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, pointAt(*w.box, to.x(), to.y()));
    } else {
        // Inside the character after the column.
        const QPoint inside = start + QPoint(2, 0);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, inside);
        QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, inside);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, inside);
    }
    // The mouse gesture must have given the box the focus, or the Ctrl+C below would go to another
    // widget.
    QCOMPARE(QApplication::focusWidget(), w.box);
    QCOMPARE(w.box->selectedText(), selected);
    QTest::keyClick(w.box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), selected);

    // The selection shows on its lines, and on no other.
    const QImage picture = pictureOf(*w.box);
    // The Active group's colour is used because the window is active while the picture is taken.
    const QColor highlight = w.box->palette().color(QPalette::Active, QPalette::Highlight);
    // A double click selects within one line, so its range is from.x() alone.
    const int first = std::min(from.x(), gesture == u"double click" ? from.x() : to.x());
    const int last = std::max(from.x(), gesture == u"double click" ? from.x() : to.x());
    for (int line = first - 1; line <= last + 1; ++line) {
        const bool inside = line >= first && line <= last;
        QVERIFY2((colourIn(picture, bandOf(*w.box, line), highlight) > 0) == inside, qPrintable(QString::number(line)));
    }
}

void TestLogBox::selectsAllAndCopiesByKeysOrMenu_data()
{
    QTest::addColumn<bool>("menu");
    QTest::newRow("Ctrl+A, Ctrl+C") << false;
    QTest::newRow("the box's menu") << true;
}

void TestLogBox::selectsAllAndCopiesByKeysOrMenu()
{
    QFETCH(bool, menu);
    Window w;
    w.box->appendText(QStringLiteral("primeira\r\nsegunda\r\n"));
    QVERIFY(w.ready());
    w.box->setFocus();
    // choose opens the box's context menu with an event at the viewport's centre, checks both
    // captions, looks up an entry by object name, checks whether it is enabled, triggers it only
    // if so, and closes the menu.
    const auto choose = [&](const char* entry, bool enabled) {
        const QPoint point = w.box->viewport()->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, point, w.box->viewport()->mapToGlobal(point));
        QApplication::sendEvent(w.box->viewport(), &request);
        // The menu must be the active popup once sendEvent returns; otherwise the row fails here.
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(shown);
        QStringList captions;
        for (QAction* action : shown->actions()) {
            if (!action->isSeparator())
                captions << action->text();
        }
        // Separators are skipped, so only the order and wording of the two entries are compared.
        QCOMPARE(captions, (QStringList{"&Copiar", "Selecionar &tudo"}));
        // Entries are found by object name ("edit-copy", "select-all"), not by their translated
        // captions.
        QAction* action = shown->findChild<QAction*>(QString::fromLatin1(entry));
        QVERIFY(action);
        QCOMPARE(action->isEnabled(), enabled);
        if (enabled)
            action->trigger();
        shown->close();
    };
    if (menu) {
        // Copy is disabled with no selection, select all enables it, and once everything is
        // selected, select all itself is disabled.
        choose("edit-copy", false);  // nothing selected yet
        choose("select-all", true);
        choose("edit-copy", true);
        choose("select-all", false);  // all selected already
    } else {
        QTest::keyClick(w.box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.box, Qt::Key_C, Qt::ControlModifier);
    }
    // The text ends with a break, so the selection of all text ends with LF.
    QCOMPARE(w.box->selectedText(), QStringLiteral("primeira\nsegunda\n"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("primeira\nsegunda\n"));
}

void TestLogBox::followsTheEndUnlessScrolledUp_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("follows");
    QTest::newRow("left at the end") << "" << true;
    QTest::newRow("back at the end with the wheel") << "wheel down" << true;
    QTest::newRow("scrolled up with Page Up") << "Page Up" << false;
    QTest::newRow("scrolled up with the wheel") << "wheel up" << false;
}

void TestLogBox::followsTheEndUnlessScrolledUp()
{
    QFETCH(QString, gesture);
    QFETCH(bool, follows);
    Window w;
    QVERIFY(w.ready());
    w.box->setFocus();
    // Lines come a few at a time, the view painted between them.
    for (int n = 1; n <= 40; n += 4) {
        w.box->appendText(numberedLines(n, 4));
        QApplication::processEvents();
    }
    // While nothing has scrolled it away, the view stays at the bottom after each batch, and the
    // range must be non-empty for the gestures below to mean anything.
    QCOMPARE(w.box->verticalScrollBar()->value(), w.box->verticalScrollBar()->maximum());
    QVERIFY(w.box->verticalScrollBar()->maximum() > 0);
    // No gesture leaves the view at the end. "wheel down" repeats until still and stays at the
    // end. Page Up and "wheel up" move it up once.
    if (!gesture.isEmpty())
        scrollBy(*w.box, gesture);
    // The top line after the gesture; a view that does not follow must keep it while 40 more lines
    // arrive.
    const int top = w.box->verticalScrollBar()->value();

    for (int n = 41; n <= 80; n += 4) {
        w.box->appendText(numberedLines(n, 4));
        QApplication::processEvents();
    }
    const QImage picture = pictureOf(*w.box);
    const int last = w.box->lineCount() - 1;
    QCOMPARE(w.box->line(last), QStringLiteral("linha 80"));
    if (follows) {
        QCOMPARE(w.box->verticalScrollBar()->value(), w.box->verticalScrollBar()->maximum());
        QVERIFY(inkIn(picture, bandOf(*w.box, last)) > 0);
    } else {
        // Scrolled up, the value must not move: the old top line still shows ink and the last line
        // lies below the viewport.
        QCOMPARE(w.box->verticalScrollBar()->value(), top);
        QVERIFY(inkIn(picture, bandOf(*w.box, top)) > 0);
        QVERIFY(bandOf(*w.box, last).top() > w.box->viewport()->height());
    }
}

void TestLogBox::frameShowsTheFocus_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("Tab") << false;
    QTest::newRow("click") << true;
}

void TestLogBox::frameShowsTheFocus()
{
    QFETCH(bool, byMouse);
    Window w;
    w.box->appendText(numberedLines(1, 3));
    QVERIFY(w.ready());
    // The field takes the focus first, so the box is pictured without it.
    w.field->setFocus();
    QApplication::processEvents();
    // The box itself is grabbed and not its viewport, so the frame is part of the picture.
    const QImage without = w.box->grab().toImage();
    if (byMouse)
        QTest::mouseClick(w.box->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    else
        QTest::keyClick(w.field, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.box);
    QApplication::processEvents();
    const QImage with = w.box->grab().toImage();
    // The frame around the text looks otherwise.
    int changed = 0;
    // Only a ring frameWidth() pixels thick around the edge is compared; text and selection inside
    // it are ignored.
    const int frame = w.box->frameWidth();
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const bool onFrame = x < frame || y < frame || x >= with.width() - frame || y >= with.height() - frame;
            changed += onFrame && with.pixel(x, y) != without.pixel(x, y);
        }
    }
    // More changed frame pixels than the box is wide shows a visible change and not a few stray
    // pixels.
    QVERIFY2(changed > with.width(), qPrintable(QString::number(changed)));
}

void TestLogBox::ownKeysWinOverTheWindowsCommands_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<bool>("yielded");
    // Without yielding, the box handles Ctrl+A, End and Ctrl+C itself and the window's action with
    // the same shortcut must not run.
    QTest::newRow("Ctrl+A") << QKeyCombination(Qt::ControlModifier, Qt::Key_A) << false;
    QTest::newRow("End") << QKeyCombination(Qt::Key_End) << false;
    QTest::newRow("Ctrl+C") << QKeyCombination(Qt::ControlModifier, Qt::Key_C) << false;
    // A box that leaves the window's menu keys to it.
    QTest::newRow("Ctrl+A left to the window") << QKeyCombination(Qt::ControlModifier, Qt::Key_A) << true;
    QTest::newRow("End left to the window") << QKeyCombination(Qt::Key_End) << true;
}

void TestLogBox::ownKeysWinOverTheWindowsCommands()
{
    QFETCH(QKeyCombination, key);
    QFETCH(bool, yielded);
    Window w;
    // The first line is wider than the box, so End can scroll the view horizontally.
    w.box->appendText(QStringLiteral("uma linha bem mais larga do que a caixa que a mostra\r\n") + numberedLines(1, 30));
    // The action belongs to the window and carries the row's key as its shortcut; the spy counts
    // how often it runs.
    auto* command = new QAction(&w.widget);
    command->setShortcut(QKeySequence(key));
    w.widget.addAction(command);
    QSignalSpy ran(command, &QAction::triggered);
    if (yielded)
        platform::yieldWindowShortcuts(w.box);
    QVERIFY(w.ready());
    w.box->setFocus();
    const QString text = w.box->text();
    // Ctrl+C needs a selection, so Ctrl+A selects everything first; the window's action only
    // listens for Ctrl+C.
    if (key.key() == Qt::Key_C)
        QTest::keyClick(w.box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.box, key.key(), key.keyboardModifiers());

    QCOMPARE(ran.count(), yielded ? 1 : 0);
    // What the box does for each key: End scrolls right, Ctrl+A selects all text, and Ctrl+C puts
    // all text on the clipboard. Exactly one of the box and the window must act.
    const bool boxActed = key.key() == Qt::Key_End ? w.box->horizontalScrollBar()->value() > 0
        : key.key() == Qt::Key_A                   ? w.box->selectedText() == text
                                                   : QApplication::clipboard()->text() == text;
    QCOMPARE(boxActed, !yielded);
}

QTEST_MAIN(TestLogBox)
#include "tst_logbox.moc"
