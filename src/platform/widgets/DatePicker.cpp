#include "platform/widgets/DatePicker.h"

#include "platform/widgets/Keys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace platform {

namespace {

const QString kFormat = QStringLiteral("dd/MM/yyyy");

/// The separators a clerk may type between the parts of a date, from the
/// main keys or the keypad.
bool typesSeparator(const QKeyEvent& event)
{
    if (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    const QString text = event.text();
    return text == u"/" || text == u"-" || text == u".";
}

bool typesDigit(const QKeyEvent& event)
{
    const QString text = event.text();
    return text.size() == 1 && text.at(0).isDigit();
}

/// Keys that only change the meaning of the next one (Shift before a "/"
/// typed with it, for instance).
bool isModifierKey(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}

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
    if (enterPressesDefault(this, *event))
        return;
    if (typesSeparator(*event)) {
        // Qt's own picker takes a separator for a Tab, which here leaves it.
        separatorTyped();
        event->accept();
        return;
    }
    if (isModifierKey(*event)) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    const int part = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    // A full part sends the picker on to the next one, where nothing has
    // been typed yet.
    const bool samePart = currentSectionIndex() == part;
    if (typesDigit(*event))
        m_typedPart = samePart ? part : -1;
    else if (event->key() != Qt::Key_Backspace || !samePart || sectionText(currentSection()).isEmpty())
        m_typedPart = -1;
}

void DatePicker::separatorTyped()
{
    const int part = currentSectionIndex();
    if (isReadOnly() || part < 0 || part != m_typedPart || part + 1 >= sectionCount())
        return;
    m_typedPart = -1;
    // Qt's own step to the next part: the part left is written whole
    // ("1" as "01") and the next one selected, to be typed over.
    QDateEdit::focusNextPrevChild(true);
}

void DatePicker::focusInEvent(QFocusEvent* event)
{
    m_typedPart = -1;
    QDateEdit::focusInEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent* event)
{
    m_typedPart = -1;
    QDateEdit::mousePressEvent(event);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

}  // namespace platform
