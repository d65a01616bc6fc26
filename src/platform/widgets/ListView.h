#pragma once

#include <QStringList>
#include <QTreeWidget>

namespace platform {

/// List view in report style: columns with headers and widths, one row per
/// entry with a text per column and an optional key, single selection.
/// With the focus and no current row (an empty list), it shows a focus
/// frame.
class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    /// Appends a column with its header and width in pixels, wider when its
    /// header needs it.
    void addColumn(const QString& header, int width);
    /// Appends a row; returns its index. The key may be empty. A column too
    /// narrow for a text of the row grows to show it whole.
    int add(const QStringList& texts, const QString& key = {});
    /// Number of rows.
    int count() const { return topLevelItemCount(); }
    /// Text of a cell (empty outside the list).
    QString text(int row, int column = 0) const;
    /// Key of a row (empty outside the list).
    QString key(int row) const;
    /// Row of a key, -1 when none has it.
    int indexOf(const QString& key) const;
    /// Index of the selected row, -1 when none.
    int selectedIndex() const;
    /// Selects a row (-1: none).
    void setSelectedIndex(int row);
    /// Removes every row, keeping the columns.
    void clear();

    /// Sorts the rows by a column's text, ascending; keys stay with their rows.
    void sortByColumnText(int column);

signals:
    /// The user clicked a row or pressed Enter on it.
    void itemClick(int row);
    /// A row was double-clicked.
    void dblClick(int row);
    /// A column header was clicked.
    void columnClick(int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    /// Shows the focus in an empty list too.
    void paintEvent(QPaintEvent* event) override;

private:
    void widenColumnsFor(QTreeWidgetItem* item);
};

}  // namespace platform
