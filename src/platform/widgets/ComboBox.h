#pragma once

#include "platform/widgets/FieldFocus.h"

#include <QComboBox>

namespace platform {

/// Drop-down list: entries with an integer code (item data) beside their
/// text, index -1 for no choice (shown empty). click() fires whenever the
/// chosen entry changes, by the user or by the program, so that a handler
/// sees every choice; clearing or filling the list does not fire it. A
/// click on it while another field refuses its value opens nothing
/// (FieldLeave.h). The wheel turns its entry only while the clerk is in
/// it; over it otherwise, the wheel neither takes her there nor changes the
/// entry, and scrolls what holds the list (wheelChangesValue).
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    /// Appends an entry with its code; returns the new entry's index.
    int addItem(const QString& text, int itemData = 0);
    /// Code of an entry (0 for an index out of range).
    int itemData(int index) const;
    /// Sets the code of an entry.
    void setItemData(int index, int itemData);
    /// Text of an entry (empty for an index out of range).
    QString list(int index) const { return itemText(index); }
    /// Index of the chosen entry, -1 when none.
    int listIndex() const { return currentIndex(); }
    /// Chooses an entry; -1 chooses none and shows the box empty.
    void setListIndex(int index);
    /// Number of entries.
    int listCount() const { return count(); }
    /// Removes every entry and leaves nothing chosen.
    void clear();
    /// Removes one entry.
    void removeItem(int index);
    /// Text of the chosen entry, empty when none.
    QString text() const { return currentText(); }

signals:
    /// The chosen entry changed.
    void click();
    /// The focus came in from another field.
    void gotFocus();
    /// The focus went to another field.
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// A click opens the list once the field the clerk was in has left;
    /// when its leave rule kept her there, the click is dropped.
    void mousePressEvent(QMouseEvent* event) override;
    /// The wheel changes the entry only while the clerk is in the list.
    void wheelEvent(QWheelEvent* event) override;
    /// Paints with the palette shared by every control of the same colours.
    void initStyleOption(QStyleOptionComboBox* option) const override;

private:
    FieldFocus m_focus;
    bool m_silent = false;
};

}  // namespace platform
