#include "platform/widgets/DatePicker.h"

#include "platform/widgets/Events.h"
#include "platform/widgets/FieldLeave.h"
#include "platform/widgets/Keys.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

#include <algorithm>

namespace platform {

namespace {

const QString kFormat = QStringLiteral("dd/MM/yyyy");

/// The parts of a date as the picker shows them, and the digits each holds.
constexpr int kDay = 0;
constexpr int kMonth = 1;
constexpr int kYear = 2;
constexpr int kYearDigits = 4;
constexpr int kDayOrMonthDigits = 2;

/// Two-digit years up to this one are of the 2000s; the others of the 1900s.
constexpr int kLastYearOf2000s = 29;

/// Modifiers that come with a character typed without a command key: Shift,
/// the keypad's, and the AltGr level (the group switch on X), through which
/// some keyboards type their only "/".
constexpr Qt::KeyboardModifiers kTypingModifiers =
    Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier;

bool typedWithoutCommand(const QKeyEvent& event)
{
    return !(event.modifiers() & ~kTypingModifiers);
}

/// The separators a clerk may type between the parts of a date: "/", "-",
/// ".", a space or a comma (the Brazilian keypad's decimal key types one).
bool isSeparator(QChar c)
{
    return c == u'/' || c == u'-' || c == u'.' || c == u' ' || c == u',';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

/// The characters a key types into the date: whatever it writes, from the
/// main keys, the keypad or through AltGr; nothing with Ctrl, Alt or a
/// Windows key, nor for a key that writes no visible character (Enter,
/// Escape, Backspace, Tab).
QString typedCharacters(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty() || !typedWithoutCommand(event))
        return {};
    if (!std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); }))
        return {};
    return text;
}

/// A key that would write a character with Ctrl, Alt or a Windows key held
/// (Ctrl+U, Ctrl+K, Alt+X...): a command, never a character of the date.
/// The window's own commands (its menu's keys) never come here: the
/// window has them first (yieldWindowShortcuts).
bool commandOnACharacterKey(const QKeyEvent& event)
{
    return !typedWithoutCommand(event) && event.key() >= Qt::Key_Space && event.key() <= Qt::Key_ydiaeresis;
}

/// Keys that carry no character and leave a date being typed as it is:
/// those that only change the meaning of the next one, pressed alone
/// (Shift before a "/" typed with it, Ctrl, Alt, AltGr, the Windows keys),
/// those that switch a state of the keyboard (Num Lock, which the clerk
/// turns on to type on the keypad and a keyboard helper presses around
/// each keypad key; Caps Lock and Scroll Lock, pressed by mistake), and
/// Insert, whose state the main window shows beside theirs (the keypad's
/// 0 with Num Lock off as well).
bool leavesTypingAlone(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    case Qt::Key_Insert:
        return !(event.modifiers() & ~Qt::KeypadModifier);
    default:
        return false;
    }
}

int partDigits(int part)
{
    return part == kYear ? kYearDigits : kDayOrMonthDigits;
}

/// The year a two-digit year stands for.
int fullYear(int twoDigits)
{
    return twoDigits <= kLastYearOf2000s ? 2000 + twoDigits : 1900 + twoDigits;
}

/// The year a year typed stands for: its four digits, or two read as
/// above; none for any other number of digits.
std::optional<int> yearTyped(const QString& digits)
{
    if (digits.size() == 2)
        return fullYear(digits.toInt());
    if (digits.size() == kYearDigits)
        return digits.toInt();
    return std::nullopt;
}

/// Where the picker's arrow is drawn.
QRect arrowOf(const QDateEdit& picker)
{
    QStyleOptionComboBox option;
    option.initFrom(&picker);
    option.editable = true;
    option.frame = picker.hasFrame();
    option.subControls = QStyle::SC_All;
    return picker.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &picker);
}

std::function<void()>& refusalNotice()
{
    static std::function<void()> notice;
    return notice;
}

std::function<void(const QString&)>& pasteRefusalNotice()
{
    static std::function<void(const QString&)> notice;
    return notice;
}

/// The pasted text as a refusal names it: shortened when it is long (she
/// may have pasted a whole paragraph).
QString quoted(const QString& pasted)
{
    constexpr int kShown = 40;
    const QString shown = pasted.size() > kShown ? pasted.left(kShown - 3) + QStringLiteral("...") : pasted;
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

}  // namespace

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(parent)
    , m_focus(this, [] {}, [this] { left(); })
{
    setDisplayFormat(kFormat);
    setCalendarPopup(true);
    takeNoFocusFromWheel(*this);
    // The calendar is made as she opens it (freshCalendar).
    setMinimumDate(QDate(1753, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    // Its edit field would take Ctrl+A and Ctrl+Z from the window's menu.
    yieldWindowShortcuts(this);
    m_focus.watchValue([this] { return lineEdit()->text(); });
    // Clicks into the text and drops reach the edit field, not the picker.
    lineEdit()->setAcceptDrops(true);
    lineEdit()->installEventFilter(this);
}

void DatePicker::setRefusalNotice(std::function<void()> notice)
{
    refusalNotice() = std::move(notice);
}

void DatePicker::setPasteRefusalNotice(std::function<void(const QString& text)> notice)
{
    pasteRefusalNotice() = std::move(notice);
}

void DatePicker::setValue(const QDate& date)
{
    if (!date.isValid())
        return;
    if (date > maximumDate())
        setMaximumDate(date);
    if (date < minimumDate())
        setMinimumDate(date);
    forgetTyped();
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

QValidator::State DatePicker::validate(QString& input, int& pos) const
{
    if (m_typing)
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void DatePicker::fixup(QString& input) const
{
    if (!m_typing)
        QDateEdit::fixup(input);
}

void DatePicker::wheelEvent(QWheelEvent* event)
{
    if (!wheelChangesValue(this, *event))
        return;
    if (!readyForHeldDate()) {
        event->accept();
        return;
    }
    QDateEdit::wheelEvent(event);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    if (leavesTypingAlone(*event)) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    // Qt's picker would put the clipboard into its text as it is.
    if (event->matches(QKeySequence::Paste)) {
        pasted(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        event->accept();
        return;
    }
    // Copy and cut copy the text selected; a date cannot be emptied, so
    // cut takes nothing away. The date being typed stays as typed.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        lineEdit()->copy();
        event->accept();
        return;
    }
    // Every character typed goes through the picker's own rule: Qt's
    // picker would check each digit against the date held and take a
    // separator for a Tab, which here leaves it.
    if (const QString typed = typedCharacters(*event); !typed.isEmpty()) {
        if (!isReadOnly())
            charactersTyped(typed);
        event->accept();
        return;
    }
    // Qt's line editing commands on those keys (Ctrl+U, Ctrl+K, undo and
    // redo...) would change the text behind the picker's rule: they do
    // nothing here. Ctrl+A selects the whole date, as the picker's menu
    // entry does.
    if (commandOnACharacterKey(*event) && !event->matches(QKeySequence::SelectAll)) {
        event->accept();
        return;
    }
    if (opensDropDown(*event)) {
        openCalendar();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier && !isReadOnly()) {
        characterTakenBack();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && m_typing) {
        dropTyped();
        event->accept();
        return;
    }
    // Enter takes what was typed as leaving does; every other key works on
    // the date held.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!(enter ? settle(true) : readyForHeldDate())) {
        event->accept();
        return;
    }
    if (enterPressesDefault(this, *event))
        return;
    QDateEdit::keyPressEvent(event);
}

int DatePicker::partTypedFirst() const
{
    return m_refused ? kDay : std::clamp(currentSectionIndex(), kDay, kYear);
}

void DatePicker::startDate(int part)
{
    m_firstPart = part;
    m_parts = {{}, part};
    m_typed.clear();
    m_notADate = false;
    m_typing = true;
    m_refused = false;
}

bool DatePicker::TypedParts::digitTaken(QChar digit)
{
    QString& typed = digits[part];
    if (typed.size() >= partDigits(part))
        return false;
    typed += digit;
    // A day from 4 and a month from 2 take no second digit.
    const bool full = typed.size() == partDigits(part)
                      || (typed.size() == 1 && ((part == kDay && digit > u'3') || (part == kMonth && digit > u'1')));
    if (full && part < kYear)
        ++part;
    return true;
}

void DatePicker::TypedParts::separatorTaken()
{
    if (part < kYear && !digits[part].isEmpty())
        ++part;
}

bool DatePicker::TypedParts::taken(QChar c)
{
    if (isDigit(c))
        return digitTaken(c);
    if (!isSeparator(c))
        return false;
    separatorTaken();
    return true;
}

void DatePicker::readTyped()
{
    m_parts = {{}, m_firstPart};
    m_notADate = !std::all_of(m_typed.cbegin(), m_typed.cend(), [this](QChar c) { return m_parts.taken(c); });
}

void DatePicker::charactersTyped(const QString& characters)
{
    for (const QChar c : characters) {
        if (!m_typing || m_refused) {
            // A separator with no date being typed has nothing to close.
            if (isSeparator(c))
                continue;
            startDate(partTypedFirst());
        }
        m_typed += c;
        // Once a character had no place, the rest is no date either.
        if (!m_notADate)
            m_notADate = !m_parts.taken(c);
    }
    showTyped();
}

void DatePicker::pasted(const QString& clip)
{
    // A text of several lines or with tabs is read as one line, without
    // the blanks around it.
    const QString text = clip.simplified();
    if (isReadOnly() || text.isEmpty())
        return;
    QDate whole;
    const QString refusal = pasteRefusal(text, whole);
    if (refusal.isEmpty()) {
        // A whole date goes over whatever she was typing.
        forgetTyped();
        setDate(whole);
        return;
    }
    // Nothing changes: the date held and what she was typing stay.
    if (!pasteRefusalNotice())
        return;
    pasteRefusalNotice()(refusal);
    // The box gave the focus back to the window; the clerk stays here.
    doEvents();
    setFocus();
}

bool DatePicker::readAsADate(const QString& text, TypedParts& parts)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int part = parts.part;
        if (!parts.taken(c))
            return false;
        // The end of the text closes the year: a separator after one of
        // its digits is no date's.
        if (isSeparator(c) && part == kYear && !parts.digits[kYear].isEmpty())
            return false;
        // A day or a month of one digit the reading went past by itself
        // is closed only by a separator next, or by the end of the text.
        const bool wentOnByItself = parts.part != part && isDigit(c) && parts.digits[part].size() < kDayOrMonthDigits;
        if (wentOnByItself && i + 1 < text.size() && !isSeparator(text.at(i + 1)))
            return false;
    }
    return true;
}

QString DatePicker::pasteRefusal(const QString& text, QDate& date) const
{
    // Read from its day as typed, whatever part was selected: only a
    // whole date is taken, never a part of one mixed with the date held.
    const QString named = quoted(text);
    TypedParts parts;
    if (!readAsADate(text, parts))
        return QStringLiteral("Nada foi colado: %1 não é uma data escrita com dia, mês e ano (como 15/03/2005).")
            .arg(named);
    if (std::any_of(parts.digits.cbegin(), parts.digits.cend(), [](const QString& d) { return d.isEmpty(); }))
        return QStringLiteral("Nada foi colado: %1 não é uma data completa (dia, mês e ano).").arg(named);
    const std::optional<int> year = yearTyped(parts.digits[kYear]);
    date = year ? QDate(*year, parts.digits[kMonth].toInt(), parts.digits[kDay].toInt()) : QDate();
    if (!date.isValid())
        return QStringLiteral("Nada foi colado: %1 não é uma data válida.").arg(named);
    if (date < minimumDate())
        return QStringLiteral("Nada foi colado: este campo não aceita data anterior a %1, e %2 é anterior.")
            .arg(minimumDate().toString(kFormat), named);
    if (date > maximumDate())
        return QStringLiteral("Nada foi colado: este campo não aceita data posterior a %1, e %2 é posterior.")
            .arg(maximumDate().toString(kFormat), named);
    return {};
}

void DatePicker::characterTakenBack()
{
    if (!m_typing || m_refused) {
        startDate(partTypedFirst());
        showTyped();
        return;
    }
    if (m_notADate) {
        m_typed.chop(1);
    } else {
        // A separator shows nothing of its own: the digit before it goes
        // with it.
        while (!m_typed.isEmpty() && isSeparator(m_typed.back()))
            m_typed.chop(1);
        m_typed.chop(1);
    }
    readTyped();
    showTyped();
}

std::optional<QDate> DatePicker::typedDate() const
{
    if (m_notADate)
        return std::nullopt;
    const QDate held = date();
    const auto part = [this](int p, int heldValue) {
        return m_parts.digits[p].isEmpty() ? heldValue : m_parts.digits[p].toInt();
    };
    const QString& yearDigits = m_parts.digits[kYear];
    const std::optional<int> year = yearDigits.isEmpty() ? held.year() : yearTyped(yearDigits);
    if (!year)
        return std::nullopt;
    const QDate typed(*year, part(kMonth, held.month()), part(kDay, held.day()));
    if (!typed.isValid() || typed < minimumDate() || typed > maximumDate())
        return std::nullopt;
    return typed;
}

bool DatePicker::settle(bool tell)
{
    if (!m_typing)
        return true;
    if (const std::optional<QDate> typed = typedDate()) {
        forgetTyped();
        setDate(*typed);
        return true;
    }
    if (!tell) {
        dropTyped();
        return false;
    }
    m_refused = true;
    showTyped();
    if (refusalNotice())
        refusalNotice()();
    // The box gave the focus back to the window; the clerk stays here.
    doEvents();
    setFocus();
    return false;
}

bool DatePicker::readyForHeldDate()
{
    if (!m_refused)
        return settle(true);
    dropTyped();
    return true;
}

void DatePicker::forgetTyped()
{
    m_typing = false;
    m_refused = false;
    m_parts = {};
    m_typed.clear();
    m_notADate = false;
}

void DatePicker::dropTyped()
{
    forgetTyped();
    // Qt's picker writes its text again from the date held.
    setDate(date());
}

bool DatePicker::onArrow(const QPointF& at) const
{
    return arrowOf(*this).contains(at.toPoint());
}

void DatePicker::openCalendar()
{
    if (isReadOnly() || !readyForHeldDate())
        return;
    // Qt's picker opens its calendar only from a press on its arrow.
    const QPointF at = arrowOf(*this).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    freshCalendar();
    QDateEdit::mousePressEvent(&press);
}

void DatePicker::freshCalendar()
{
    // Qt's picker would make its calendar with the picker, and keep what
    // she left open in it (the year's box of its title, the month's menu)
    // for the next opening, its keys going there. A new calendar, as Qt
    // sets its own, replaces the last one: it opens on the date held.
    auto* calendar = new QCalendarWidget;
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setCalendarWidget(calendar);
    QWidget* popup = calendar->window();
    if (popup == m_ruledPopup)
        return;
    // Qt's picker takes every move of the calendar's highlight (the arrow
    // keys, Page Up and Page Down, Home and End) for its date at once, and
    // Escape then leaves the last one. Here the date changes only when the
    // clerk chooses a day: Enter or a click on one (the calendar's
    // activation, which closes it). Escape, a click outside or the form's
    // end leave the date the picker held when the calendar opened.
    const bool followsNoMove = disconnect(popup, SIGNAL(newDateSelected(QDate)), this, SLOT(setDate(QDate)));
    Q_ASSERT(followsNoMove);
    Q_UNUSED(followsNoMove);
    m_ruledPopup = popup;
}

void DatePicker::showTyped()
{
    QLineEdit* edit = lineEdit();
    // Qt's picker reads nothing of it: it would check it against the date
    // held as it does its own typing.
    const QSignalBlocker quiet(edit);
    // A text that is no date is shown as typed or pasted.
    if (m_notADate) {
        edit->setText(m_typed);
        if (m_refused)
            edit->selectAll();
        else
            edit->end(false);
        return;
    }
    const QDate held = date();
    const QString heldParts[] = {held.toString(QStringLiteral("dd")), held.toString(QStringLiteral("MM")),
                                 held.toString(QStringLiteral("yyyy"))};
    QString text;
    qsizetype partStart = 0;
    qsizetype partSize = 0;
    for (int p = kDay; p <= kYear; ++p) {
        QString shown = m_parts.digits[p];
        if (shown.isEmpty())
            shown = heldParts[p];
        else if (p < m_parts.part)
            shown = shown.rightJustified(kDayOrMonthDigits, u'0');
        if (p > kDay)
            text += u'/';
        if (p == m_parts.part) {
            partStart = text.size();
            partSize = shown.size();
        }
        text += shown;
    }
    edit->setText(text);
    if (m_refused)
        edit->selectAll();
    else if (m_parts.digits[m_parts.part].isEmpty())
        edit->setSelection(int(partStart), int(partSize));
    else
        edit->setCursorPosition(int(partStart + partSize));
}

void DatePicker::left()
{
    // Left as its form ends too: a refused date keeps the form open.
    settle(true);
}

void DatePicker::focusInEvent(QFocusEvent* event)
{
    QDateEdit::focusInEvent(event);
    // Qt's picker shows the date held again on coming back.
    if (m_typing)
        showTyped();
    else if (event->reason() == Qt::BacktabFocusReason)
        // Qt's picker selects the year; a date is written from its day.
        setSelectedSection(QDateTimeEdit::DaySection);
    m_focus.focusIn(*event);
}

void DatePicker::focusOutEvent(QFocusEvent* event)
{
    QDateEdit::focusOutEvent(event);
    if (m_typing)
        showTyped();
    m_focus.focusOut(*event);
}

void DatePicker::showEvent(QShowEvent* event)
{
    QDateEdit::showEvent(event);
    // Qt's picker writes the date held over its text when it is shown again
    // (its form or the main window minimized and brought back): what is
    // being typed stays, to be held or refused when the clerk leaves it.
    if (m_typing)
        showTyped();
}

void DatePicker::mousePressEvent(QMouseEvent* event)
{
    // Its arrow opens the calendar once the field the clerk was in has
    // left and a date typed here is held.
    if (!fieldLeftForClick(this, *event) || !readyForHeldDate()) {
        event->accept();
        return;
    }
    if (!isReadOnly() && event->button() == Qt::LeftButton && onArrow(event->position()))
        freshCalendar();
    QDateEdit::mousePressEvent(event);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != lineEdit())
        return QDateEdit::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A click into the text is a click on the picker.
        return !fieldLeftForClick(this, *static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton)
            return false;
        // The X selection the middle button pastes is read as any paste,
        // once the click has brought the clerk here.
        if (holdsFocus(this) && QGuiApplication::clipboard()->supportsSelection())
            pasted(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // A text dragged here is taken as a paste: Qt's edit field would
        // put it into the text as it is.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (isReadOnly() || !isEnabled() || !drag->mimeData() || !drag->mimeData()->hasText()) {
            drag->ignore();
            return true;
        }
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        // A drop is a click followed by a paste: she comes here first,
        // unless the field she was in keeps her. The source keeps its text.
        auto* drop = static_cast<QDropEvent*>(event);
        const QString dropped = drop->mimeData() ? drop->mimeData()->text() : QString();
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        if (holdsFocus(this))
            pasted(dropped);
        return true;
    }
    default:
        return false;
    }
}

bool DatePicker::event(QEvent* event)
{
    // Qt's picker hands an input method's text straight to its edit field:
    // here it is typed, as the same characters from the keys are.
    if (event->type() == QEvent::InputMethod) {
        const QString committed = static_cast<QInputMethodEvent*>(event)->commitString();
        if (!committed.isEmpty()) {
            if (!isReadOnly())
                charactersTyped(committed);
            event->accept();
            return true;
        }
    }
    return QDateEdit::event(event);
}

void DatePicker::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // A right click dropped, the field she was in having kept her, opens
    // nothing here.
    if (!holdsFocus(this))
        return;
    // Its own menu: Qt's would paste the clipboard into the text as it is.
    QMenu* menu = fieldMenu(this);
    addKeyEntry(menu, this, "edit-copy", QStringLiteral("&Copiar"), lineEdit()->hasSelectedText(),
                QKeyCombination(Qt::ControlModifier, Qt::Key_C));
    addKeyEntry(menu, this, "edit-paste", QStringLiteral("C&olar"),
                !isReadOnly() && !QGuiApplication::clipboard()->text(QClipboard::Clipboard).isEmpty(),
                QKeyCombination(Qt::ControlModifier, Qt::Key_V));
    menu->addSeparator();
    addKeyEntry(menu, this, "select-all", QStringLiteral("Selecionar &tudo"), true,
                QKeyCombination(Qt::ControlModifier, Qt::Key_A));
    menu->popup(event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(rect().center()));
}

bool DatePicker::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

}  // namespace platform
