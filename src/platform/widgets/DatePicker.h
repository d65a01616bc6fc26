#pragma once

#include <QDateEdit>

namespace platform {

/// Date picker: a day/month/year date shown "dd/mm/yyyy" with a calendar
/// pop-up. A date the program gives is never altered to fit the range:
/// setValue and setMaxDate widen the range to keep the date held.
///
/// A date is typed as it is written: its digits, the picker going on to the
/// next part once a part is full, and the separators a clerk types between
/// the parts ("/", "-" or ".", the keypad's too) closing the part typed so
/// far and going on to the next one ("1/3/2005" is the 1st of March). A
/// separator with nothing typed in the part (right after the picker went on
/// by itself, or before any digit) or in the year does nothing: the focus
/// never leaves the picker on one. Tab leaves it.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    /// The date held.
    QDate value() const { return date(); }
    /// Holds a date (an invalid date is ignored).
    void setValue(const QDate& date);
    /// Holds the date of a "dd/mm/yyyy" (or "d/m/yyyy") text; false (nothing changes) when it is no date.
    bool setValueText(const QString& text);
    /// The date as "dd/mm/yyyy".
    QString valueText() const;
    /// Latest date the user may choose; the date held stays even when later.
    void setMaxDate(const QDate& date);
    /// Earliest date the user may choose; the date held stays even when earlier.
    void setMinDate(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    /// The wheel changes the value only while the control has the focus.
    void wheelEvent(QWheelEvent* event) override;
    /// Tab leaves the picker (the day, month and year are reached with the arrows).
    bool focusNextPrevChild(bool next) override;

private:
    /// A separator typed: the part typed into is closed and the next one
    /// selected; nothing else.
    void separatorTyped();

    /// The part the clerk has typed digits into since the picker came to
    /// it; -1 while she has typed none there.
    int m_typedPart = -1;
};

}  // namespace platform
