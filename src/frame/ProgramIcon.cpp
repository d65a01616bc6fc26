#include "frame/ProgramIcon.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace frame {

namespace {

// Amber under a navy letter: it stands out on a blue title bar as on a grey
// one.
const QColor kField(0xF2, 0xA9, 0x00);
const QColor kBorder(0x1B, 0x2A, 0x49);
const QColor kLetter(0x1B, 0x2A, 0x49);

/// The icon at one size, in pixels: the square fills it with a margin of a
/// sixteenth; the letter is one stroke, from the top left along the top,
/// down the diagonal and along the bottom.
QPixmap paintedAt(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    const qreal margin = size / 16.0;
    const qreal border = std::max<qreal>(1.0, size / 24.0);
    const QRectF square(margin, margin, size - 2 * margin, size - 2 * margin);
    painter.setPen(QPen(kBorder, border));
    painter.setBrush(kField);
    const qreal corner = size / 6.0;
    painter.drawRoundedRect(square.adjusted(border / 2, border / 2, -border / 2, -border / 2), corner, corner);

    const qreal left = size * 0.30;
    const qreal right = size * 0.70;
    const qreal top = size * 0.29;
    const qreal bottom = size * 0.71;
    QPainterPath letter;
    letter.moveTo(left, top);
    letter.lineTo(right, top);
    letter.lineTo(left, bottom);
    letter.lineTo(right, bottom);
    painter.setPen(QPen(kLetter, std::max<qreal>(2.0, size * 0.12), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(letter);
    return pixmap;
}

}  // namespace

const QIcon& programIcon()
{
    static const QIcon icon = [] {
        QIcon made;
        for (int size : {16, 20, 24, 32, 48, 64, 128, 256})
            made.addPixmap(paintedAt(size));
        return made;
    }();
    return icon;
}

}  // namespace frame
