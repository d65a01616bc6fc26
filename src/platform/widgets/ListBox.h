#pragma once

#include "platform/widgets/FieldFocus.h"

#include <QListWidget>

namespace platform {

/// List box: single selection (or, in multi-select mode,
/// any number of marked entries, a click marking or unmarking one),
/// entries with an integer code beside their text. click() fires whenever the chosen entry changes, by
/// the user or the program, so that a handler sees every choice; clearing the list
/// does not fire it. Enter presses the window's default button. With the
/// focus and no entry chosen (an empty list), it shows a focus frame.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    /// Appends an entry with its code; returns the new entry's index.
    int addItem(const QString& text, int itemData = 0);
    /// Code of an entry (0 for an index out of range).
    int itemData(int index) const;
    /// Sets the code of an entry.
    void setItemData(int index, int itemData);
    /// Text of an entry (empty for an index out of range).
    QString list(int index) const;
    /// Index of the chosen entry, -1 when none.
    int listIndex() const;
    /// Chooses an entry; -1 chooses none.
    void setListIndex(int index);
    /// Number of entries.
    int listCount() const { return count(); }
    /// Removes one entry.
    void removeItem(int index);
    /// Removes every entry.
    void clear();
    /// Text of the chosen entry, empty when none.
    QString text() const { return list(listIndex()); }

    /// Multi-select mode: a click (or the space bar) marks or unmarks the
    /// entry, the others keep their marks.
    void setMultiSelect(bool multi);
    bool multiSelect() const { return selectionMode() == QAbstractItemView::MultiSelection; }
    /// Whether an entry is marked (false for an index out of range).
    bool selected(int index) const;
    /// Marks or unmarks an entry.
    void setSelected(int index, bool marked);

signals:
    /// The chosen entry changed.
    void click();
    /// An entry was double-clicked.
    void dblClick();
    /// The focus came in from another field.
    void gotFocus();
    /// The focus went to another field.
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// Shows the focus in an empty list too.
    void paintEvent(QPaintEvent* event) override;

private:
    FieldFocus m_focus;
    bool m_silent = false;
    int m_chosen = -1;
};

}  // namespace platform
