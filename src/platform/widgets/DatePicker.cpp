#include "platform/widgets/DatePicker.h"

#include "platform/widgets/Keys.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>

namespace platform {

namespace {

const QString kFormat = QStringLiteral("dd/MM/yyyy");

}  // namespace

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(parent)
{
    setDisplayFormat(kFormat);
    setCalendarPopup(true);
    setMinimumDate(QDate(1753, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    // Its edit field would take Ctrl+A and Ctrl+Z from the window's menu.
    yieldWindowShortcuts(this);
}

void DatePicker::setValue(const QDate& date)
{
    if (!date.isValid())
        return;
    if (date > maximumDate())
        setMaximumDate(date);
    if (date < minimumDate())
        setMinimumDate(date);
    setDate(date);
}

bool DatePicker::setValueText(const QString& text)
{
    QDate parsed = QDate::fromString(text.trimmed(), kFormat);
    if (!parsed.isValid())
        parsed = QDate::fromString(text.trimmed(), QStringLiteral("d/M/yyyy"));
    if (!parsed.isValid())
        return false;
    setValue(parsed);
    return true;
}

QString DatePicker::valueText() const
{
    return date().toString(kFormat);
}

void DatePicker::setMaxDate(const QDate& date)
{
    if (date.isValid())
        setMaximumDate(std::max(date, this->date()));
}

void DatePicker::setMinDate(const QDate& date)
{
    if (date.isValid())
        setMinimumDate(std::min(date, this->date()));
}

void DatePicker::wheelEvent(QWheelEvent* event)
{
    if (wheelChangesValue(this, *event))
        QDateEdit::wheelEvent(event);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    if (!enterPressesDefault(this, *event))
        QDateEdit::keyPressEvent(event);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

}  // namespace platform
