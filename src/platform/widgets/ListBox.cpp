/*
 * Wraps QListWidget so each entry carries an integer code under a user role, and tracks the chosen
 * row in m_chosen. The itemSelectionChanged handler emits click only when the selected row differs
 * from m_chosen and m_silent is off. removeItem and clear raise m_silent while they run, then
 * resync m_chosen. Focus events go through FieldFocus, which emits gotFocus and lostFocus.
 */
#include "platform/widgets/ListBox.h"

#include "platform/widgets/FocusFrame.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Keys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include <memory>

namespace platform {

namespace {

constexpr int kDataRole = Qt::UserRole;

}  // namespace

ListBox::ListBox(QWidget* parent)
    : QListWidget(parent)
    , m_focus(this, [this] { emit gotFocus(); }, [this] { emit lostFocus(); })
{
    // The lines are lined up in columns by blanks: a fixed-pitch font.
    setFont(fixedPitchFont());
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The chosen entry is the selected one: Qt may move the current row
    // without selecting (focus by Tab), which chooses nothing.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        // Compares with the last chosen row, so a selection change that leaves the same row chosen
        // emits nothing.
        const int index = listIndex();
        if (index == m_chosen)
            return;
        // Updated even while silent, so the next comparison starts from the real selection.
        m_chosen = index;
        if (!m_silent)
            emit click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit dblClick(); });
}

void ListBox::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    // Repaints so paintFocusOfEntrylessView draws or erases its frame as the focus changes.
    viewport()->update();
    m_focus.focusIn(*event);
}

void ListBox::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    viewport()->update();
    m_focus.focusOut(*event);
}

void ListBox::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    paintFocusOfEntrylessView(*this);
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    // When the form's default button takes Enter, the list never sees the key.
    if (!enterPressesDefault(this, *event))
        QListWidget::keyPressEvent(event);
}

int ListBox::addItem(const QString& text, int itemData)
{
    auto* item = new QListWidgetItem(text, this);
    item->setData(kDataRole, itemData);
    // The item constructor appends to this view, so the third entry added returns 2.
    return count() - 1;
}

int ListBox::itemData(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->data(kDataRole).toInt() : 0;
}

void ListBox::setItemData(int index, int itemData)
{
    if (QListWidgetItem* entry = item(index))
        entry->setData(kDataRole, itemData);
}

QString ListBox::list(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

int ListBox::listIndex() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : row(items.first());
}

void ListBox::setListIndex(int index)
{
    // Any index out of range, -1 included, clears the choice.
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index);
}

void ListBox::setMultiSelect(bool multi)
{
    setSelectionMode(multi ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

bool ListBox::selected(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry && entry->isSelected();
}

void ListBox::setSelected(int index, bool marked)
{
    if (QListWidgetItem* entry = item(index))
        entry->setSelected(marked);
}

void ListBox::removeItem(int index)
{
    const QScopedValueRollback<bool> quiet(m_silent, true);
    // takeItem hands over the entry (null for a bad index); the unique_ptr deletes it here.
    const std::unique_ptr<QListWidgetItem> taken(takeItem(index));
    // Rows after the removed one shift down, so the chosen index is read again.
    m_chosen = listIndex();
}

void ListBox::clear()
{
    const QScopedValueRollback<bool> quiet(m_silent, true);
    QListWidget::clear();
    m_chosen = -1;
}

}  // namespace platform
