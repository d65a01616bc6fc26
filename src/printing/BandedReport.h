#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace printing {

/// Where a band is being drawn: the page (from 1) and the page count.
struct PageInfo {
    int page = 1;
    int pageCount = 1;
};

/// A horizontal strip of a report with its height in points and what it
/// draws into its rectangle (coordinates in points, 72 to the inch).
struct Band {
    qreal height = 0;
    std::function<void(QPainter&, const QRectF&, const PageInfo&)> paint;
};

/// A band placed on a page.
struct PlacedBand {
    enum class Kind { PageHeader, GroupHeader, Detail, PageFooter };
    Kind kind;
    int group;   // index of the group (-1 for page bands)
    int detail;  // index of the detail within its group (-1 otherwise)
    QRectF rect;
};

/// A banded report drawn by the program itself: a page header and a page
/// footer on every page, and groups, each a header band followed by
/// its detail bands. Details flow down the page and continue on the next;
/// a group header never stands alone at the foot of a page.
class BandedReport {
public:
    struct Group {
        Band header;
        QList<Band> details;
    };

    void setPageHeader(Band band) { m_pageHeader = std::move(band); }
    void setPageFooter(Band band) { m_pageFooter = std::move(band); }
    void addGroup(Group group) { m_groups.append(std::move(group)); }
    const QList<Group>& groups() const { return m_groups; }

    /// The bands of every page for a page of that size (points).
    QList<QList<PlacedBand>> layout(const QSizeF& page) const;

    /// Draws every page on the device (a printer, a PDF writer); returns the
    /// number of pages, 0 when the device could not be painted on.
    int render(QPagedPaintDevice& device) const;

    /// The page footer text of the platform's page-number placeholder.
    static QString pageText(const PageInfo& info);
    /// A font for band painters, sized in points of the report.
    static QFont font(int points, bool bold = false);

private:
    void paintBand(QPainter& painter, const PlacedBand& placed, const PageInfo& info) const;

    Band m_pageHeader;
    Band m_pageFooter;
    QList<Group> m_groups;
};

}  // namespace printing
