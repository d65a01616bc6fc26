/*
 * Draws a banded report onto a paged device in two passes. layout first decides, for a page body
 * of the given size in points, which bands go on which page and at what height. render then opens
 * a print job, scales the painter from points to device dots and paints each placed band, clipped
 * to its rectangle. Band painters get the page number and page count through PageInfo, which are
 * known only after layout has run.
 */
#include "printing/BandedReport.h"

#include "platform/print/PrintJob.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace printing {

QString BandedReport::pageText(const PageInfo& info)
{
    return QStringLiteral("Página %1").arg(info.page);
}

// render scales the painter to points, so a pixel size here is a size in report points.
QFont BandedReport::font(int points, bool bold)
{
    // The painter is scaled to points, so the size is given in its units.
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(points);
    f.setBold(bold);
    return f;
}

QList<QList<PlacedBand>> BandedReport::layout(const QSizeF& page) const
{
    using Kind = PlacedBand::Kind;
    QList<QList<PlacedBand>> pages;
    // The body runs between the page header and the page footer. Details are stacked from bodyTop
    // and must end by bodyBottom.
    const qreal bodyTop = m_pageHeader.height;
    const qreal bodyBottom = page.height() - m_pageFooter.height;
    qreal y = bodyTop;

    // Every page starts with its header and footer already placed, and y returns to the top of the
    // body.
    auto startPage = [&] {
        QList<PlacedBand> bands;
        bands.append({Kind::PageHeader, -1, -1, QRectF(0, 0, page.width(), m_pageHeader.height)});
        bands.append({Kind::PageFooter, -1, -1,
                      QRectF(0, bodyBottom, page.width(), m_pageFooter.height)});
        pages.append(bands);
        y = bodyTop;
    };
    // The small tolerance lets a band that ends exactly on bodyBottom fit despite floating-point
    // rounding.
    auto fits = [&](qreal height) { return y + height <= bodyBottom + 0.001; };
    auto place = [&](Kind kind, int group, int detail, qreal height) {
        pages.last().append({kind, group, detail, QRectF(0, y, page.width(), height)});
        y += height;
    };

    startPage();
    for (int g = 0; g < m_groups.size(); ++g) {
        const Group& group = m_groups.at(g);
        // The header goes with the first detail, or on a fresh page.
        const qreal firstDetail = group.details.isEmpty() ? 0 : group.details.first().height;
        // The header must fit together with its first detail, or both move to a new page. For
        // example, with bodyBottom 700, y 680, a header of 15 and a detail of 12, 707 overflows,
        // so a new page starts. The y > bodyTop guard places a band taller than the whole body on
        // the current fresh page instead of opening empty pages forever.
        if (!fits(group.header.height + firstDetail) && y > bodyTop)
            startPage();
        place(Kind::GroupHeader, g, -1, group.header.height);
        for (int d = 0; d < group.details.size(); ++d) {
            const qreal height = group.details.at(d).height;
            if (!fits(height) && y > bodyTop)
                startPage();
            place(Kind::Detail, g, d, height);
        }
    }
    return pages;
}

void BandedReport::paintBand(QPainter& painter, const PlacedBand& placed, const PageInfo& info) const
{
    const Band* band = nullptr;
    switch (placed.kind) {
    case PlacedBand::Kind::PageHeader: band = &m_pageHeader; break;
    case PlacedBand::Kind::PageFooter: band = &m_pageFooter; break;
    case PlacedBand::Kind::GroupHeader: band = &m_groups.at(placed.group).header; break;
    case PlacedBand::Kind::Detail:
        band = &m_groups.at(placed.group).details.at(placed.detail);
        break;
    }
    // A band without a painter takes its space but draws nothing.
    if (!band->paint)
        return;
    painter.save();
    // The clip keeps a painter from drawing over neighbouring bands.
    painter.setClipRect(placed.rect);
    band->paint(painter, placed.rect, info);
    painter.restore();
}

int BandedReport::render(QPagedPaintDevice& device) const
{
    // Work in points on the printable area, whatever the device resolution.
    const QPageLayout pageLayout = device.pageLayout();
    const QRectF paintRect = pageLayout.paintRect(QPageLayout::Point);
    const QList<QList<PlacedBand>> pages = layout(paintRect.size());

    QPainter painter;
    // Layout is computed before the job is opened. If the job cannot begin, nothing is drawn and 0
    // is returned.
    if (!platform::beginPrintJob(painter, device))
        return 0;
    // Converts points to device dots. At 300 dpi the scale is 300/72 ≈ 4.17.
    const qreal scale = qreal(device.logicalDpiX()) / 72.0;
    for (int p = 0; p < pages.size(); ++p) {
        // The device already stands on its first page, so a new page is requested only between
        // pages.
        if (p > 0)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        const PageInfo info{p + 1, int(pages.size())};
        for (const PlacedBand& placed : pages.at(p))
            paintBand(painter, placed, info);
        painter.restore();
    }
    painter.end();
    return int(pages.size());
}

}  // namespace printing
