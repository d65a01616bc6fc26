#pragma once

#include "platform/widgets/FieldFocus.h"

#include <QDateEdit>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

namespace platform {

/// Date picker: a day/month/year date shown "dd/mm/yyyy" with a calendar
/// pop-up. A date the program gives is never altered to fit the range:
/// setValue and setMaxDate widen the range to keep the date held.
///
/// A date is typed as it is written: its digits, the picker going on to the
/// next part once a part is full, and the separators a clerk types between
/// the parts ("/", "-", ".", a space or a comma, the keypad's too, or
/// through AltGr) closing the part typed so far and going on to the next
/// one ("1/3/2005" and "1 3 2005" are the 1st of March). A separator with
/// nothing typed in the part (right after the picker went on by itself, or
/// before any digit) or in the year does nothing: the focus never leaves
/// the picker on one. Any other character (a letter, a sign, a digit past
/// the year) has no place in a date: what is typed is then no date, shown
/// as typed, and refused when she leaves. Tab leaves it; Tab and Shift+Tab
/// come to it at its day, where a date is written from.
///
/// The picker shows what is typed as it is typed and holds it only once
/// she leaves it (or presses Enter, or a key or click that works on the
/// date held): a part left untyped keeps the date held; a year of two
/// digits is read as desktop date boxes read it (00 to 29: 2000 to 2029;
/// 30 to 99: 1930 to 1999). A date it cannot hold as typed (no date, a day
/// its month has not, a day, month or year of zero, a year of one or three
/// digits, a date outside its range) is refused: the clerk is told, the
/// text stays as she typed it, the focus stays in the picker and the date
/// held does not change. Left as its form ends, the picker holds a good
/// date typed and refuses another as it does on any leaving: the form then
/// stays open with the clerk in the picker.
///
/// A key that types nothing (Shift, Ctrl, Alt, AltGr or a Windows key
/// alone, Num Lock, Caps Lock, Scroll Lock, Insert) leaves the date being
/// typed as it is, and so does a command on a character key (Ctrl+U,
/// Ctrl+K, Alt+X...), which changes nothing: only copy (Ctrl+C,
/// Ctrl+Insert), cut (Ctrl+X, Shift+Delete: it copies, a date cannot be
/// emptied), paste and select-all act here, and the window's own commands
/// reach the window. A text pasted (Ctrl+V, Shift+Insert, the "Colar"
/// entry of the picker's own menu, the X selection by the middle button, a
/// drop), wherever the caret or the selection is, is taken only when it is
/// a whole date, its day, month and year each closed by a separator or
/// written in full (two digits for the day and the month, two or four for
/// the year, which the end of the text closes): "1/3/05", "15.03.2005",
/// "15032005", the blanks around it ignored. The picker then holds it at
/// once, whatever was being typed. Any other text (a year alone, a day and
/// a month, a letter, "2008-03-15", "1.234", 31/02/2008, a date outside the
/// picker's range) changes nothing: the clerk is told why, in one box that
/// begins "Nada foi colado:", and the picker keeps its date and what she
/// was typing. A blank paste does nothing. An input method's text is typed
/// as the same characters from the keys are. A click on the picker (its
/// arrow, its text) while another field refuses its value is dropped
/// (FieldLeave.h). Alt+Down and Alt+Up open the calendar, as a press on its
/// arrow does (the date typed is held first); Qt's picker would take them
/// for a day less or more.
///
/// The calendar is made as the clerk opens it, a new one each time: a form
/// with pickers opens without building a calendar for each, and every
/// opening begins on the date held with the keys on its days, whatever
/// she left open in the calendar before (the year's box of its title, the
/// month's menu). In the calendar the arrow keys, Page Up and Page Down,
/// Home and End, the wheel and the month buttons move its highlight only:
/// the date changes when the clerk chooses a day, with Enter or a click on
/// it. Escape, a click outside the calendar or the form's end while it is
/// open leave the date the picker held when it opened.
///
/// The wheel turns the date only while the clerk is in the picker; over it
/// otherwise, the wheel neither takes her there nor changes the date, and
/// scrolls what holds the picker (wheelChangesValue).
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    /// How the program tells the clerk that a picker refused the date typed
    /// (a box); one for every picker. Without it a date is refused silently.
    static void setRefusalNotice(std::function<void()> notice);
    /// How the program tells the clerk why a paste was not taken (a box
    /// with that text); one for every picker. Without it a paste is
    /// refused silently.
    static void setPasteRefusalNotice(std::function<void(const QString& text)> notice);

    /// The date held.
    QDate value() const { return date(); }
    /// Holds a date (an invalid date is ignored); what was typed is dropped.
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
    /// While the clerk types, the text is the picker's own: Qt's picker
    /// would write a date it holds over it (a day its month has not, a
    /// year of one digit) as it checks it.
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    /// Clicks, the middle button's paste and a drop in its edit field.
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// An input method's text.
    bool event(QEvent* event) override;
    /// Its own menu, whose entries act as their keys.
    void contextMenuEvent(QContextMenuEvent* event) override;
    /// The wheel changes the date only while the clerk is in the picker.
    void wheelEvent(QWheelEvent* event) override;
    /// Tab leaves the picker (the day, month and year are reached with the arrows).
    bool focusNextPrevChild(bool next) override;

private:
    /// The digits typed in each part of a date (day, month, year) and the
    /// part the next digit goes into, read by the picker's typing rule.
    struct TypedParts {
        std::array<QString, 3> digits;
        int part = 0;
        /// One character read into the parts; false when a date has no
        /// place for it (not a digit nor a separator, a digit past the
        /// year).
        bool taken(QChar c);
        bool digitTaken(QChar digit);
        /// The part typed into is closed and the next one selected, when a
        /// digit was typed in it and it is not the year.
        void separatorTaken();
    };

    /// The part a date typed from now starts in: the day once a date was
    /// refused, else the part selected.
    int partTypedFirst() const;
    /// A new date typed from `part`, nothing typed in it yet.
    void startDate(int part);
    /// Characters typed (from the keys or an input method), each read in
    /// turn: a digit goes into the part the clerk is in, a separator closes
    /// it, any other character makes the date typed no date.
    void charactersTyped(const QString& characters);
    /// Text pasted: held at once when it is a whole date, else refused
    /// with its reason, nothing changed.
    void pasted(const QString& clip);
    /// Reads a pasted text into `parts` as typing reads it; false when it
    /// is not written as a date: a character typing has no place for, a
    /// day or a month the reading went past neither closed by a separator
    /// nor written in full (two digits), or a separator after a digit of
    /// the year, which only the end of the text closes. Typing goes on by
    /// itself after a day from 4 or a month from 2; a paste read so would
    /// make a date of what is none ("1.234" 01/02/1934, "1532005"
    /// 15/03/2005, "2008-03-15" a day of the year 315). A text that stops
    /// right after such a part ("1/3") is only short of its year.
    static bool readAsADate(const QString& text, TypedParts& parts);
    /// Why a pasted text (on one line, without blanks around it) is not
    /// taken, as the clerk is told; empty when it is a whole date the
    /// picker can hold, which `date` then is.
    QString pasteRefusal(const QString& text, QDate& date) const;
    /// Backspace: the last digit typed goes (with the separators after it);
    /// in a text that is no date, its last character.
    void characterTakenBack();
    /// The parts read again from all that was typed since the date began.
    void readTyped();
    /// The date the typed parts make; none when the picker cannot hold it.
    std::optional<QDate> typedDate() const;
    /// Holds the date typed, or refuses it: the clerk is told (when `tell`)
    /// and the focus stays here. True when the date typed is held (or
    /// nothing was typed).
    bool settle(bool tell);
    /// Before a key, click or turn of the wheel that works on the date
    /// held: the date typed is held, or refused (false); a date refused
    /// already is dropped.
    bool readyForHeldDate();
    /// Forgets what was typed, the date held unchanged.
    void forgetTyped();
    /// Forgets what was typed; the picker shows the date held.
    void dropTyped();
    /// Opens the calendar, as a press on the picker's arrow does.
    void openCalendar();
    /// Whether a press at that point of the picker is on its arrow.
    bool onArrow(const QPointF& at) const;
    /// A new calendar for the opening to come, its day chosen only by
    /// Enter or a click.
    void freshCalendar();
    /// Shows what is typed: the parts typed as typed, the others as held;
    /// the part to type into selected, or the whole text once refused.
    void showTyped();
    /// The focus leaves the picker for another field of its form.
    void left();

    /// The digits typed since the picker last held a date; empty where
    /// none were.
    TypedParts m_parts;
    /// Whether the clerk is typing a date not held yet.
    bool m_typing = false;
    /// The part the date being typed began in.
    int m_firstPart = 0;
    /// Every character typed (or pasted) since the date began, as typed.
    QString m_typed;
    /// A character a date has no place for is among them: the text is no
    /// date, and is shown as typed.
    bool m_notADate = false;
    /// The date typed was refused: it is shown whole, selected, and the
    /// next character starts a new date.
    bool m_refused = false;
    /// The calendar's window whose choosing rule is set: Qt's makes it once,
    /// with the picker's first calendar.
    QPointer<QWidget> m_ruledPopup;
    FieldFocus m_focus;
};

}  // namespace platform
