/*
 * Reads what the window manager shows of a top-level window, using the _NET_FRAME_EXTENTS and
 * _NET_ACTIVE_WINDOW properties and grabs of the screen. titleBarOnScreen makes the window active,
 * then grabs the strip above it until two grabs in a row match. titleNotWhole needs that bar and a
 * picture of the whole title. It gets the picture by framing a probe window as wide as the screen,
 * grabbing its bar with the title and with a blank one, and keeping the columns that differ. It
 * then slides that picture along the bar and saves both pictures when it is not found.
 */
#include "support/FramedWindows.h"

#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/WindowManager.h"
#include "support/XConnection.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace testing {

namespace {

constexpr int kPaintingDeadline = kWindowDeadline;  // ms

/// Waits, letting the program run, until `ready` holds; false at the deadline.
bool waitFor(const std::function<bool()>& ready, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    // The condition is tried before any wait, so one that already holds returns at once; otherwise
    // qWait lets events run in steps of 50 ms.
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

/// The columns in which two pictures of one size differ: first and last;
/// nullopt when they are alike.
std::optional<std::pair<int, int>> differingColumns(const QImage& one, const QImage& other)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < one.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(one.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
        for (int x = 0; x < one.width(); ++x) {
            if (a[x] != b[x]) {
                // Bounds gather over all rows: differences in columns 12..40 on one row and 10..35
                // on another give (10, 40).
                first = first < 0 ? x : std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    if (first < 0)
        return std::nullopt;
    return std::make_pair(first, last);
}

/// Whether `part` stands in `picture` pixel for pixel, at any column.
bool standsIn(const QImage& part, const QImage& picture)
{
    // Only horizontal placement is searched, so the heights must match exactly.
    if (part.height() != picture.height() || part.width() > picture.width())
        return false;
    // Rows are compared as raw bytes, so both images must share the 32-bit layout; titleNotWhole
    // converts the bar to RGB32 for this.
    const size_t rowBytes = size_t(part.width()) * sizeof(QRgb);
    // A part 30 px wide in a picture 100 px wide is tried at columns 0 to 70.
    for (int x = 0; x + part.width() <= picture.width(); ++x) {
        bool alike = true;
        for (int y = 0; alike && y < part.height(); ++y) {
            alike = std::memcmp(part.constScanLine(y),
                                picture.constScanLine(y) + size_t(x) * sizeof(QRgb), rowBytes) == 0;
        }
        if (alike)
            return true;
    }
    return false;
}

/// The whole title as the window manager paints it, cut from the title bar
/// of an active window as wide as the screen: the columns that change when
/// the title is blanked out. Null when it could not be painted.
QImage wholeTitle(const QString& title)
{
    QWidget probe;
    probe.setWindowTitle(title);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // 20 px in from each side of the available area and 80 px high, so the bar is as wide as the
    // screen allows.
    probe.setGeometry(screen.left() + 20, screen.top() + 60, screen.width() - 40, 80);
    if (!showActive(probe))
        return {};
    const QImage titled = titleBarOnScreen(probe);
    if (titled.isNull())
        return {};
    probe.setWindowTitle(QStringLiteral(" "));
    QImage blank;
    if (!waitFor([&] {
            blank = titleBarOnScreen(probe);
            // The grab counts only once it has the same size as the titled one and differs from
            // it, meaning the blank title has been painted.
            return !blank.isNull() && blank.size() == titled.size() && blank != titled;
        }, kPaintingDeadline)) {
        return {};
    }
    const auto columns = differingColumns(titled, blank);
    if (!columns)
        return {};
    // Columns first..last are inclusive: 10..40 gives a copy 31 px wide.
    return titled.copy(columns->first, 0, columns->second - columns->first + 1, titled.height());
}

}  // namespace

std::optional<QMargins> frameExtents(const QWidget& window)
{
    // Left, right, top, bottom.
    const QList<quint32> sides = xserver::items(quint64(window.winId()), QStringLiteral("_NET_FRAME_EXTENTS"));
    if (sides.size() != 4)
        return std::nullopt;
    // The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom,
    // hence indices 0, 2, 1, 3.
    return QMargins(int(sides.at(0)), int(sides.at(2)), int(sides.at(1)), int(sides.at(3)));
}

bool activeOnScreen(QWidget& window)
{
    const auto active = [&] {
        return windowNamed(0, QStringLiteral("_NET_ACTIVE_WINDOW")) == quint64(window.winId());
    };
    // A window already active is not asked to become active again.
    return active() || (makeActive(window) && waitFor(active, kWindowDeadline));
}

QImage titleBarOnScreen(QWidget& window)
{
    if (!activeOnScreen(window))
        return {};
    QImage before;
    QImage now;
    const bool painted = waitFor([&] {
        const std::optional<QMargins> frame = frameExtents(window);
        // No frame, or one with no top, means no title bar yet; clearing the last grab keeps a
        // later grab from matching a stale one.
        if (!frame || frame->top() <= 0) {
            now = {};
            return false;
        }
        const QRect client = window.geometry();
        before = now;
        // The grab covers the frame's top strip, widened by the side frames, taken from the root
        // window (0).
        now = window.screen()
                  ->grabWindow(0, client.left() - frame->left(), client.top() - frame->top(),
                               client.width() + frame->left() + frame->right(), frame->top())
                  .toImage()
                  .convertToFormat(QImage::Format_RGB32);
        // Because the first grab is compared with a null image, at least two grabs are needed, and
        // they must match.
        return !now.isNull() && now == before;
    }, kPaintingDeadline);
    return painted ? now : QImage();
}

std::optional<QString> titleNotWhole(const QString& window, const QString& title, const QImage& bar)
{
    if (bar.isNull())
        return QStringLiteral("%1 \"%2\": not shown framed and active on the screen").arg(window, title);
    const QImage whole = wholeTitle(title);
    if (whole.isNull())
        return QStringLiteral("%1 \"%2\": the window manager painted no title in a window as wide as the screen")
            .arg(window, title);
    if (standsIn(whole, bar.convertToFormat(QImage::Format_RGB32)))
        return std::nullopt;
    // The pictures are named after the window in the test output folder, so each window's failure
    // keeps its own files.
    const QString pictures = outputDir() + QLatin1Char('/') + window;
    bar.save(pictures + QStringLiteral("-title-bar.png"), "PNG");
    whole.save(pictures + QStringLiteral("-whole-title.png"), "PNG");
    return QStringLiteral("%1 \"%2\": its title bar, %3 px wide, cuts the title, which takes %4 px as the "
                          "window manager paints it whole (pictures: %5-*.png)")
        .arg(window, title)
        .arg(bar.width())
        .arg(whole.width())
        .arg(pictures);
}

}  // namespace testing
