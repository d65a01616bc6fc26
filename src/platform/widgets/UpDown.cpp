#include "platform/widgets/UpDown.h"

#include "platform/widgets/FieldLeave.h"
#include "platform/widgets/FocusFrame.h"
#include "platform/widgets/Keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace platform {

namespace {

QToolButton* arrowButton(QWidget* parent, Qt::ArrowType arrow, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // The control keeps the focus: the buttons are only its two halves.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Each half is as high as half the buddy, however tall a tool button is.
    button->setMinimumSize(1, 1);
    button->setIconSize(QSize(8, 8));
    return button;
}

}  // namespace

UpDown::UpDown(QWidget* parent) : QWidget(parent)
{
    takeNoFocusFromWheel(*this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_up = arrowButton(this, Qt::UpArrow, "upArrow");
    m_down = arrowButton(this, Qt::DownArrow, "downArrow");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    // The arrows take no focus of their own: while the control has it, a
    // frame around the two of them shows that the keys go to it.
    showFocusFrame(*m_up, this, Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge);
    showFocusFrame(*m_down, this, Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge);
    connect(m_up, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDown::stepDown);
    m_up->installEventFilter(this);
    m_down->installEventFilter(this);
}

void UpDown::setBuddy(QLineEdit* buddy)
{
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (m_buddy) {
        m_buddy->installEventFilter(this);
        showInBuddy();
    }
}

void UpDown::setRange(int min, int max)
{
    m_min = min;
    m_max = std::max(min, max);
    setValue(m_value);
}

void UpDown::setIncrement(int increment)
{
    m_increment = std::max(1, increment);
}

void UpDown::setValue(int value)
{
    const int held = std::clamp(value, m_min, m_max);
    const bool changed = held != m_value;
    m_value = held;
    showInBuddy();
    if (changed)
        emit change();
}

void UpDown::stepUp()
{
    takeBuddyNumber();
    // Widened so that a step near the largest int cannot overflow.
    setValue(int(std::min<qint64>(qint64(m_value) + m_increment, m_max)));
    emit upClick();
}

void UpDown::stepDown()
{
    takeBuddyNumber();
    setValue(int(std::max<qint64>(qint64(m_value) - m_increment, m_min)));
    emit downClick();
}

void UpDown::takeBuddyNumber()
{
    if (!m_buddy || m_buddy->isReadOnly() || !m_buddy->isEnabled())
        return;
    bool ok = false;
    const int typed = m_buddy->text().trimmed().toInt(&ok);
    if (ok)
        setValue(typed);
}

void UpDown::showInBuddy()
{
    if (m_buddy && m_buddy->text() != QString::number(m_value))
        m_buddy->setText(QString::number(m_value));
}

QSize UpDown::sizeHint() const
{
    const int height = m_buddy ? m_buddy->sizeHint().height() : 2 * m_up->sizeHint().height() / 3;
    return {std::max(16, fontMetrics().height()), height};
}

void UpDown::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_up->update();
    m_down->update();
}

void UpDown::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_up->update();
    m_down->update();
}

bool UpDown::stepOnKey(const QKeyEvent& event)
{
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (event.key() == Qt::Key_Up) {
        stepUp();
        return true;
    }
    if (event.key() == Qt::Key_Down) {
        stepDown();
        return true;
    }
    return false;
}

void UpDown::keyPressEvent(QKeyEvent* event)
{
    if (stepOnKey(*event)) {
        event->accept();
        return;
    }
    if (enterPressesDefault(this, *event))
        return;
    QWidget::keyPressEvent(event);
}

void UpDown::wheelEvent(QWheelEvent* event)
{
    if (!wheelChangesValue(this, *event))
        return;
    const int steps = event->angleDelta().y() / 120;
    for (int i = 0; i < steps; ++i)
        stepUp();
    for (int i = 0; i > steps; --i)
        stepDown();
    event->accept();
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    // A press on an arrow steps (and goes on stepping while held) once the
    // field the clerk was in has left; when its leave rule kept her there,
    // the press is dropped and the arrow does not go down.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && (watched == m_up || watched == m_down) && !fieldLeftForClick(this, *static_cast<QMouseEvent*>(event)))
        return true;
    if (watched == m_buddy && event->type() == QEvent::KeyPress && isEnabled()
        && stepOnKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

}  // namespace platform
