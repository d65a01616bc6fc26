#pragma once

#include <QDateEdit>

namespace platform {

/// Date picker: a day/month/year date shown "dd/mm/yyyy" with a calendar
/// pop-up. A date the program gives is never altered to fit the range:
/// setValue and setMaxDate widen the range to keep the date held.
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
    /// The wheel changes the value only while the control has the focus.
    void wheelEvent(QWheelEvent* event) override;
    /// Tab leaves the picker (the day, month and year are reached with the arrows).
    bool focusNextPrevChild(bool next) override;
};

}  // namespace platform
