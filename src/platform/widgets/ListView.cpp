/*
 * Wraps a tree widget as a flat, single-selection report list. Each row is a top-level item that
 * holds the cell texts given to add, with its key under a private role on column 0. Columns are
 * appended with addColumn and grow as rows arrive, so callers add columns before rows. Clicks,
 * double-clicks and Enter become row-index signals, and header clicks become columnClick. Each
 * paint ends with paintFocusOfEntrylessView drawn over the view.
 */
#include "platform/widgets/ListView.h"

#include "platform/widgets/FocusFrame.h"
#include "platform/widgets/Fonts.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

namespace platform {

namespace {

// Data role for a row's key, set on column 0 only; key and indexOf read it back from there.
constexpr int kKeyRole = Qt::UserRole + 1;

}  // namespace

ListView::ListView(QWidget* parent)
    : QTreeWidget(parent)
{
    // The lines are lined up in columns by blanks: a fixed-pitch font.
    setFont(fixedPitchFont());
    // Starts with no columns, so column indexes follow the order of the addColumn calls.
    setColumnCount(0);
    // Rows are top-level items only, with no branches, so the top-level index is the row number
    // every method and signal uses.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each column keeps the width that addColumn and widenColumnsFor gave it; the last one does
    // not stretch to fill the view.
    header()->setStretchLastSection(false);
    // indexOfTopLevelItem turns the clicked item into its row; the check sends no signal when
    // there is no item.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item)
            emit itemClick(indexOfTopLevelItem(item));
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item)
            emit dblClick(indexOfTopLevelItem(item));
    });
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, &ListView::columnClick);
}

void ListView::sortByColumnText(int column)
{
    // Reorders the items themselves, so each key, held on its item, moves with its texts; row
    // indexes that add returned earlier no longer hold.
    sortItems(column, Qt::AscendingOrder);
}

void ListView::addColumn(const QString& header, int width)
{
    // The new column's index is the old count: with 2 columns, the new one gets index 2 and the
    // count becomes 3.
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, header);
    // The width given is the least: the header shows whole in this font.
    setColumnWidth(column, std::max(width, this->header()->sectionSizeHint(column)));
}

int ListView::add(const QStringList& texts, const QString& key)
{
    auto* item = new QTreeWidgetItem(texts);
    item->setData(0, kKeyRole, key);
    addTopLevelItem(item);
    // Widens only the columns that exist now; a column added later is sized from its header and
    // width alone.
    widenColumnsFor(item);
    return count() - 1;
}

void ListView::widenColumnsFor(QTreeWidgetItem* item)
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int column = 0; column < columnCount(); ++column) {
        const QModelIndex index = indexFromItem(item, column);
        // The delegate's size hint for the cell, with the view's own item options, gives the width
        // its text needs; columns only grow here and never shrink.
        const int needed = itemDelegateForIndex(index)->sizeHint(option, index).width();
        if (needed > columnWidth(column))
            setColumnWidth(column, needed);
    }
}

QString ListView::text(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

QString ListView::key(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, kKeyRole).toString() : QString();
}

int ListView::indexOf(const QString& key) const
{
    // Linear scan, so when keys repeat the first row with the key wins.
    for (int row = 0; row < count(); ++row) {
        if (this->key(row) == key)
            return row;
    }
    return -1;
}

int ListView::selectedIndex() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    // Single selection gives at most one item, and its top-level index is the row.
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.first());
}

void ListView::setSelectedIndex(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    // Any row outside 0..count()-1, -1 included, leaves no selection and no current item.
    if (!item) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(item);
}

void ListView::clear()
{
    // Removes the items; the header item, and with it the columns and their widths, stays.
    QTreeWidget::clear();
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && selectedIndex() >= 0) {
        emit itemClick(selectedIndex());
        // The window's default button, if any, takes the Enter as well.
        event->ignore();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void ListView::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    // Repaints so that the focus frame drawn after each paint shows or goes with the focus.
    viewport()->update();
}

void ListView::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    viewport()->update();
}

void ListView::paintEvent(QPaintEvent* event)
{
    QTreeWidget::paintEvent(event);
    paintFocusOfEntrylessView(*this);
}

}  // namespace platform
