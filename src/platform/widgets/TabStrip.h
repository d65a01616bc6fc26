#pragma once

#include <QList>
#include <QRect>
#include <QTabBar>

class QStyleOptionTab;

namespace platform {

/// The tabs of a tabbed dialog. While they fit the width the dialog gives
/// them, this is Qt's own one-row tab bar. When they do not, the tabs are
/// laid out in rows, as the desktop tabbed dialog does: every tab of a row
/// the same width, filled left to right, top to bottom, the last row next
/// to the page; no scroll arrows, no caption cut; the rows stay where they
/// are when a tab is selected. A click, the access keys and the arrow keys
/// select tabs in either layout.
///
/// A click on another tab, or its access key, first has the field the
/// clerk is in leave (FieldLeave.h): when a leave rule refuses what she
/// typed and puts her back in the field, the click is dropped and the page
/// stays.
class TabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    /// The width the tabs may take (the dialog's own, given on each resize;
    /// 0 while it has none, when the tabs stay in one row).
    void setAvailableWidth(int width);
    /// Rows of tabs: 1 while Qt's one-row bar shows them.
    int rowCount() const { return m_rows; }
    /// Where a tab is drawn and takes clicks, in the strip.
    QRect tabRectOf(int index) const;
    /// The tab drawn at a point of the strip, or -1.
    int tabIndexAt(const QPoint& at) const;

    /// The strip takes the focus, so that the field the clerk is in leaves
    /// it now: its leave rules run before this returns, a box they show
    /// included. True when the focus is still on the strip once they have
    /// run; false when a rule put it back (into the field whose value it
    /// refused, a box of the page or a date picker), when the page must
    /// not change (fieldLeftFor).
    bool leaveField(Qt::FocusReason reason);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void tabLayoutChange() override;

private:
    bool inRows() const { return m_rows > 1; }
    /// From the top of a row of tabs to the top of the next.
    int rowPitch() const;
    /// The height the rows of tabs take.
    int rowsHeight() const;
    /// Chooses one row or several for the tabs and the available width.
    void layoutRows();
    /// The style's option for a tab where the rows place it.
    QStyleOptionTab rowTabOption(int index) const;
    void setHovered(int index);
    /// Whether the tab at `index` would show another page: not the tab
    /// shown, none or a disabled one, where nothing changes and no field
    /// leaves.
    bool showsAnother(int index) const;

    int m_availableWidth = 0;
    int m_rows = 1;
    int m_perRow = 0;
    QSize m_tabSize;
    /// Qt's scroll arrows setting for the one-row bar, kept while in rows.
    bool m_scrollButtons = true;
    int m_hovered = -1;
    bool m_laying = false;
};

/// Where a tab of any tab bar is drawn and takes clicks.
QRect tabRectOf(const QTabBar* bar, int index);

}  // namespace platform
