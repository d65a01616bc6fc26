/*
 * ComboBox wraps QComboBox so that click() fires only for choices, not for list maintenance.
 * m_silent is raised with a scoped rollback around clearing, removing and adding, and the
 * currentIndexChanged handler skips click while it is set. FieldFocus turns focus events into
 * gotFocus and lostFocus and watches the current text. Mouse, wheel and Enter handling defer to
 * the shared field rules before the base class acts.
 */
#include "platform/widgets/ComboBox.h"

#include "platform/widgets/Colors.h"
#include "platform/widgets/FieldLeave.h"
#include "platform/widgets/Keys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QScopedValueRollback>
#include <QStyleOptionComboBox>

namespace platform {

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
    , m_focus(this, [this] { emit gotFocus(); }, [this] { emit lostFocus(); })
{
    setEditable(false);
    takeNoFocusFromWheel(*this);
    m_focus.watchValue([this] { return currentText(); });
    // Every index change, whether from the user, setListIndex or the base class, passes through
    // here, which is why the silent flag is needed.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_silent)
            emit click();
    });
}

int ComboBox::addItem(const QString& text, int itemData)
{
    // Qt chooses the first entry added to an empty list; a list being filled
    // stays without a choice until the clerk or the program makes one.
    const QScopedValueRollback<bool> quiet(m_silent, true);
    // The choice is read before appending, because the base class changes it when the list was
    // empty.
    const int chosen = currentIndex();
    QComboBox::addItem(text, itemData);
    if (chosen < 0)
        QComboBox::setCurrentIndex(-1);
    return count() - 1;
}

int ComboBox::itemData(int index) const
{
    return QComboBox::itemData(index).toInt();
}

void ComboBox::setItemData(int index, int itemData)
{
    QComboBox::setItemData(index, itemData);
}

void ComboBox::setListIndex(int index)
{
    // An index past the end chooses none; with 3 entries, index 5 gives -1.
    setCurrentIndex(index >= count() ? -1 : index);
}

void ComboBox::clear()
{
    const QScopedValueRollback<bool> quiet(m_silent, true);
    QComboBox::clear();
}

void ComboBox::removeItem(int index)
{
    const QScopedValueRollback<bool> quiet(m_silent, true);
    QComboBox::removeItem(index);
}

void ComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    m_focus.focusIn(*event);
}

void ComboBox::wheelEvent(QWheelEvent* event)
{
    if (wheelChangesValue(this, *event))
        QComboBox::wheelEvent(event);
}

void ComboBox::keyPressEvent(QKeyEvent* event)
{
    if (!enterPressesDefault(this, *event))
        QComboBox::keyPressEvent(event);
}

void ComboBox::mousePressEvent(QMouseEvent* event)
{
    if (!fieldLeftForClick(this, *event)) {
        // The press is accepted so it goes no further, and the list stays closed.
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void ComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    m_focus.focusOut(*event);
}

void ComboBox::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    // Swapping in the shared palette keeps the style's cached combo pictures keyed to one identity
    // per look.
    option->palette = sharedPalette(option->palette);
}

}  // namespace platform
