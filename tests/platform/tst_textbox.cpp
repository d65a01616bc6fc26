/*
 * Exercises TextBox, an edit box whose keyDown, keyPress and keyUp signals pass the key code by
 * reference, so a handler can change or cancel the key. Its gotFocus and lostFocus report moves
 * from field to field. Helpers type characters as a keyboard sends them, and a window of three
 * boxes logs every focus event. Filters such as upperFilter and digitFilter are connected to
 * keyPress as forms connect them. The tests cover typing under filters and limits, pasting, the
 * context menu, Enter with default buttons, dialogs opened from lostFocus, and keys released after
 * the focus has moved.
 */
#include "platform/widgets/FieldFocus.h"
#include "platform/widgets/Keys.h"
#include "platform/widgets/TextBox.h"
#include "support/EntryPaths.h"
#include "support/ShowWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using platform::TextBox;

namespace {

// Key filters as the forms write them.
void upperFilter(int& key)
{
    // Replacements work on the single-byte code: the "replaced keys" row shows an apostrophe
    // becoming an acute accent, "|" a hyphen and ";" a colon.
    if (key == 39)
        key = 180;
    else if (key == 124)
        key = 45;
    else if (key == 59)
        key = 58;
    // Narrowing to char and reading it back as Latin-1 keeps any code from 0 to 255 unchanged.
    const QChar ch = QChar::fromLatin1(char(key));
    // Upper-cases only codes from 32 to 255, and only when the upper-case form also stays under
    // 256, so the code still fits one byte; "ç" (231) becomes "Ç" (199).
    if (key >= 32 && key < 256 && ch.toUpper().unicode() < 256)
        key = ch.toUpper().unicode();
}

void digitFilter(int& key)
{
    // Keeps Backspace (8) and the digits; any other key is set to 0, which the "dropped keys" row
    // shows removes it.
    if (key != 8 && (key < '0' || key > '9'))
        key = 0;
}

/// Types characters as the keyboard sends them, outside ASCII included:
/// one key for each whole character (an emoji's two code units together).
void type(QWidget* box, const QString& keys)
{
    // toUcs4 joins surrogate pairs, so an emoji arrives as one char32_t and is sent as one key
    // event, not two.
    for (const char32_t c : keys.toUcs4()) {
        if (c == U'\b') {
            QTest::keyClick(box, Qt::Key_Backspace);
        } else if (c == U'\r') {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (c < 128) {
            // For ASCII, keyClick works out the Qt key and the text from the character itself.
            QTest::keyClick(box, char(c));
        } else {
            // Beyond ASCII the event carries the character as its text; a Latin-1 character also
            // gets the Qt key of its upper case, and anything else gets Key_unknown.
            const char32_t upper = QChar::toUpper(c);
            QTest::sendKeyEvent(QTest::Click, box, c < 256 ? Qt::Key(upper) : Qt::Key_unknown,
                                QString::fromUcs4(&c, 1), Qt::NoModifier);
        }
    }
}

/// A window with three boxes in tab order.
struct Window {
    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        // Created in this order, which gives the a, b, c Tab order the focus tests expect.
        for (TextBox** box : {&a, &b, &c}) {
            *box = new TextBox(&widget);
            layout->addWidget(*box);
        }
        a->setObjectName(QStringLiteral("a"));
        b->setObjectName(QStringLiteral("b"));
        c->setObjectName(QStringLiteral("c"));
        // Connected before the window is shown, so the first box's gotFocus on showing is logged
        // as well.
        logFocus();
    }
    // Returns the result of showActive; tests check it with QVERIFY before sending any key.
    bool ready() { return testing::showActive(widget); }
    /// Records gotFocus (+) and lostFocus (-) of every box.
private:
    void logFocus()
    {
        for (TextBox* box : {a, b, c}) {
            // Each entry is the box name plus "+" or "-", so a log such as "a+ a- b+" reads as the
            // path the focus took.
            QObject::connect(box, &TextBox::gotFocus, box,
                             [this, box] { log << box->objectName() + QLatin1Char('+'); });
            QObject::connect(box, &TextBox::lostFocus, box,
                             [this, box] { log << box->objectName() + QLatin1Char('-'); });
        }
    }

public:
    QWidget widget;
    TextBox* a = nullptr;
    TextBox* b = nullptr;
    TextBox* c = nullptr;
    // Written by logFocus, and in the last test also by keyUp handlers with "^".
    QStringList log;
};

}  // namespace

class TestTextBox : public QObject {
    Q_OBJECT
private slots:
    void typing_data();
    void typing();
    void keyCodes_data();
    void keyCodes();
    void textOfOneKey_data();
    void textOfOneKey();
    void programWritesKeepTextAndSignalChange();
    void paste_data();
    void paste();
    void menuEntriesActAsTheirKeys_data();
    void menuEntriesActAsTheirKeys();
    void dropOnLockedBoxRefused();
    void focusMovesBetweenFields();
    void modalBoxFromLostFocus_data();
    void modalBoxFromLostFocus();
    void fieldOfDialogFromLostFocusGetsFocus();
    void closingFormFiresNoLostFocus();
    void clickSelectionSurvivesRelease();
    void enterSendsTabAfterHandler();
    void enterClicksDefaultButton();
    void defaultButtonAnswersForItsOwnFormOnly();
    void lockedBoxKeepsText();
    void keyStillDownComesUpBeforeLeaving_data();
    void keyStillDownComesUpBeforeLeaving();
};

void TestTextBox::typing_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("keys");  // \b Backspace, \r Enter
    QTest::addColumn<QString>("expected");

    // Each character is filtered before it reaches the text: "a'b|c;d" gives "A´B-C:D".
    QTest::newRow("replaced keys") << "upper" << 0 << "" << false << "a'b|c;d" << "A´B-C:D";
    QTest::newRow("accents upper-cased") << "upper" << 0 << "" << false << "ação" << "AÇÃO";
    QTest::newRow("dropped keys") << "digits" << 0 << "" << false << "12a,3" << "123";
    QTest::newRow("backspace through filter") << "digits" << 0 << "" << false << "123\b" << "12";
    QTest::newRow("enter adds nothing") << "none" << 0 << "" << false << "12\r" << "12";
    // Ω has no single-byte code and is dropped, while € has one (128, as keyCodes shows) and is
    // kept.
    QTest::newRow("outside code page dropped") << "none" << 0 << "" << false << "aΩ€b" << "a€b";
    QTest::newRow("typing stops at limit") << "none" << 4 << "" << false << "123456" << "1234";
    // Backspace still works at the limit: "123" minus one is "12", "4" fills it to 3, and "5" is
    // refused.
    QTest::newRow("backspace at limit") << "none" << 3 << "" << false << "123\b45" << "124";
    // The limit only stops typing: setText may go past it, and then typing adds nothing to "abcd".
    QTest::newRow("program text above limit kept") << "none" << 3 << "abcd" << false << "12" << "abcd";
    // With everything selected, "1" replaces the selection, then "2" and "3" fill up to the limit
    // of 3.
    QTest::newRow("typing replaces selection") << "none" << 3 << "abcd" << true << "123456" << "123";
    QTest::newRow("no limit") << "none" << 0 << "" << false << "123456" << "123456";
    QTest::newRow("emoji dropped whole") << "none" << 0 << "" << false << "a\U0001F600b" << "ab";
    QTest::newRow("joiner dropped") << "none" << 0 << "" << false << "a\u200Db" << "ab";
    QTest::newRow("format character through filter") << "digits" << 0 << "" << false << "1\u00AD2" << "12";
    // The combining accent joins the E typed just before it, giving a single É.
    QTest::newRow("accent typed after its letter") << "upper" << 0 << "" << false << "ce\u0301" << "CÉ";
    QTest::newRow("accent the code page lacks dropped") << "none" << 0 << "" << false << "q\u0301" << "q";
    // At a limit of 2 the accent still applies, because "é" replaces "e" and the length stays 2.
    QTest::newRow("accent at limit replaces its letter") << "none" << 2 << "" << false << "ae\u0301" << "aé";
    // With a limit of 1 the "e" was refused, so its accent has no letter to join and is dropped
    // too.
    QTest::newRow("accent of refused letter dropped") << "none" << 1 << "" << false << "ae\u0301" << "a";
    QTest::newRow("accent of dropped emoji dropped") << "none" << 0 << "" << false << "a\U0001F600\u0301" << "a";
    QTest::newRow("accent with no letter dropped") << "none" << 0 << "" << false << "\u0301a" << "a";
    QTest::newRow("accent over selection dropped") << "none" << 0 << "abc" << true << "\u0301" << "abc";
    // "ANA" plus the emoji counts as 4 under a limit of 5, so exactly one more key fits.
    QTest::newRow("limit counts an emoji once") << "none" << 5 << "ANA\U0001F600" << false << "xy"
                                                << "ANA\U0001F600x";
    // "JOSE" with a combining acute is 5 code units but 4 characters, so "x" still fits and "y"
    // does not.
    QTest::newRow("limit counts a composed letter once") << "none" << 5 << "JOSE\u0301" << false << "xy"
                                                         << "JOSE\u0301x";
}

void TestTextBox::typing()
{
    QFETCH(QString, filter);
    QFETCH(int, maxLength);
    QFETCH(QString, initial);
    QFETCH(bool, selectAll);
    QFETCH(QString, keys);
    QFETCH(QString, expected);

    Window w;
    QVERIFY(w.ready());
    // The filter runs on keyPress, before the character reaches the text, and changes it through
    // the int reference.
    if (filter == QLatin1String("upper"))
        connect(w.a, &TextBox::keyPress, w.a, &upperFilter);
    else if (filter == QLatin1String("digits"))
        connect(w.a, &TextBox::keyPress, w.a, &digitFilter);
    w.a->setMaxLength(maxLength);
    w.a->setText(initial);
    w.a->setFocus();
    if (selectAll)
        w.a->selectAll();
    else
        w.a->setSelStart(int(initial.size()));
    type(w.a, keys);
    QCOMPARE(w.a->text(), expected);
}

void TestTextBox::keyCodes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("keyAscii");  // -1: no keyPress

    // keyCode names the key and keyAscii the character: a lower-case "a" is 65 on down and up but
    // 97 on keyPress.
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a" << 65 << 97;
    QTest::newRow("shifted letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << 65 << 65;
    QTest::newRow("digit") << int(Qt::Key_5) << 0 << "5" << 53 << 53;
    // The comma key's code (188) differs from its character (44).
    QTest::newRow("comma") << int(Qt::Key_Comma) << 0 << "," << 188 << 44;
    QTest::newRow("c cedilla") << int(Qt::Key_Ccedilla) << 0 << "ç" << 0xC7 << 0xE7;
    // A character with no Qt key has keyCode 0, yet keyPress still gets its single-byte code, 128.
    QTest::newRow("euro") << int(Qt::Key_unknown) << 0 << "€" << 0 << 128;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 8 << 8;
    QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "\r" << 13 << 13;
    // Keys that produce no text raise keyDown and keyUp only, with no keyPress.
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "" << 46 << -1;
    QTest::newRow("left") << int(Qt::Key_Left) << 0 << "" << 37 << -1;
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << "" << 40 << -1;
    QTest::newRow("home") << int(Qt::Key_Home) << 0 << "" << 36 << -1;
    QTest::newRow("end") << int(Qt::Key_End) << 0 << "" << 35 << -1;
    QTest::newRow("f1") << int(Qt::Key_F1) << 0 << "" << 112 << -1;
}

void TestTextBox::keyCodes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, keyCode);
    QFETCH(int, keyAscii);

    Window w;
    QVERIFY(w.ready());
    w.a->setFocus();
    QList<int> downs, ups, presses;
    int downShift = -1;
    // The Shift key itself goes down and up too (16); only the key is compared.
    connect(w.a, &TextBox::keyDown, w.a, [&](int& code, int shift) {
        if (code != 16) {
            downs << code;
            // shift is 1 while Shift is held and 0 otherwise, as the check after the click
            // requires.
            downShift = shift;
        }
    });
    connect(w.a, &TextBox::keyUp, w.a, [&](int& code, int) {
        if (code != 16)
            ups << code;
    });
    connect(w.a, &TextBox::keyPress, w.a, [&](int& code) { presses << code; });
    // A Click sends both press and release, so exactly one keyDown and one keyUp are expected.
    QTest::sendKeyEvent(QTest::Click, w.a, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));

    QCOMPARE(downs, QList<int>{keyCode});
    QCOMPARE(ups, QList<int>{keyCode});
    QCOMPARE(downShift, modifiers & Qt::ShiftModifier ? 1 : 0);
    QCOMPARE(presses, keyAscii < 0 ? QList<int>{} : QList<int>{keyAscii});
}

void TestTextBox::textOfOneKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QList<int>>("presses");

    const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("emoji") << int(Qt::Key_unknown) << 0 << "\U0001F600" << "" << QList<int>{};
    // A letter and combining accent sent in one event reach keyPress as the composed é (0xE9),
    // which upperFilter turns into É.
    QTest::newRow("letter and accent") << int(Qt::Key_E) << 0 << "e\u0301" << "É" << QList<int>{0xE9};
    // The soft hyphen is kept as a character with code 0xAD; upperFilter leaves it unchanged.
    QTest::newRow("soft hyphen") << int(Qt::Key_unknown) << 0 << "\u00AD" << "\u00AD" << QList<int>{0xAD};
    // AltGr as some keyboards report it.
    QTest::newRow("ctrl+alt euro") << int(Qt::Key_E) << ctrlAlt << "€" << "€" << QList<int>{0x80};
    QTest::newRow("ctrl+alt letter") << int(Qt::Key_Q) << ctrlAlt << "q" << "Q" << QList<int>{'q'};
    QTest::newRow("ctrl+alt emoji") << int(Qt::Key_unknown) << ctrlAlt << "\U0001F600" << "" << QList<int>{};
    // Ctrl alone with a letter is no typing: no keyPress and no text.
    QTest::newRow("ctrl letter types nothing") << int(Qt::Key_Q) << int(Qt::ControlModifier) << "q" << ""
                                               << QList<int>{};
}

void TestTextBox::textOfOneKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QList<int>, presses);

    Window w;
    QVERIFY(w.ready());
    w.a->setFocus();
    QList<int> seen;
    connect(w.a, &TextBox::keyPress, w.a, [&](int& code) {
        seen << code;
        // Recorded before the filter runs, so seen holds the codes the box sent rather than the
        // filtered ones.
        upperFilter(code);
    });
    QTest::sendKeyEvent(QTest::Click, w.a, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.a->text(), expected);
    QCOMPARE(seen, presses);
}

void TestTextBox::programWritesKeepTextAndSignalChange()
{
    // Never shown: change must fire for writes by the program even with no window.
    TextBox box;
    QStringList seen;
    connect(&box, &TextBox::change, &box, [&] { seen << box.text(); });
    box.setMaxLength(3);
    // setText ignores the limit of 3 and keeps all 9 characters.
    box.setText(QStringLiteral("1.234.567"));
    QCOMPARE(box.text(), QStringLiteral("1.234.567"));
    // change fires within setText itself, before it returns.
    QCOMPARE(seen, QStringList{QStringLiteral("1.234.567")});  // synchronous
    // Writing the same text again raises no change.
    box.setText(QStringLiteral("1.234.567"));
    QCOMPARE(seen.size(), 1);
    // Clearing the text is a change, and the empty string is recorded.
    box.setText(QString());
    QCOMPARE(seen, (QStringList{QStringLiteral("1.234.567"), QString()}));

    // A handler that rewrites the text sees its own change too.
    connect(&box, &TextBox::change, &box, [&] {
        if (box.text() == QLatin1String("x"))
            box.setText(QStringLiteral("X"));
    });
    box.setText(QStringLiteral("x"));
    QCOMPARE(box.text(), QStringLiteral("X"));
    QCOMPARE(seen.mid(2), (QStringList{QStringLiteral("x"), QStringLiteral("X")}));
}

void TestTextBox::paste_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected");

    using namespace testing::entry;
    // Every path filters character by character before the limit applies.
    QTest::newRow("ctrl+v filtered") << ctrlV << "1a2,b3" << 0 << "123";
    QTest::newRow("shift+insert limited") << shiftInsert << "123456" << 4 << "1234";
    // Digits 9, 8 and 7 pass the filter and fill the limit of 3, so the 6 is refused.
    QTest::newRow("menu filtered and limited") << menu << "9x8y7z6" << 3 << "987";
    QTest::newRow("drop filtered and limited") << drop << "9x8y7z6" << 3 << "987";
    // A line break or a tab of a pasted text is a blank, which the filter
    // drops like any other character.
    QTest::newRow("line break in the text adds nothing") << ctrlV << "12\r\n34" << 0 << "1234";
    QTest::newRow("dropped line break adds nothing") << drop << "12\n34" << 0 << "1234";
    QTest::newRow("tab in the text adds nothing") << menu << "1\t2" << 0 << "12";
    QTest::newRow("input method filtered and limited") << inputMethod << "9x8y7z6" << 3 << "987";
    // The emoji reaches the filter as one non-digit key and is removed.
    QTest::newRow("emoji pasted") << ctrlV << "1\U0001F6002" << 0 << "12";
}

void TestTextBox::paste()
{
    QFETCH(QString, how);
    QFETCH(QString, clip);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);

    Window w;
    QVERIFY(w.ready());
    QStringList presses;
    QStringList ups;
    connect(w.a, &TextBox::keyPress, w.a, [&](int& key) {
        // QChar(key) keeps one UTF-16 unit of the code; the test only checks that keyPress ran.
        presses << QString(QChar(key));
        digitFilter(key);
    });
    // What the box holds at each key-up: the checks of a key-up handler see
    // every step of a paste, as if its characters were typed one by one.
    connect(w.a, &TextBox::keyUp, w.a, [&](int&, int) { ups << w.a->text(); });
    w.a->setMaxLength(maxLength);
    w.a->setFocus();
    // enterText returns false when the box refuses the entry, as the locked-box test shows.
    QVERIFY(testing::enterText(w.a, how, clip));
    QCOMPARE(w.a->text(), expected);
    QVERIFY(!presses.isEmpty());
    // Every prefix of the result must appear among the key-up snapshots: "987" needs "9", "98" and
    // "987".
    for (int length = 1; length <= expected.size(); ++length)
        QVERIFY2(ups.contains(expected.left(length)), qPrintable(ups.join(u'|')));
}

void TestTextBox::menuEntriesActAsTheirKeys_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("keys");  // keyDown and keyUp codes with shift state

    // Delete with the comma selected removes it, and the entry reports key 46 with shift state 0,
    // down and up.
    QTest::newRow("delete") << "edit-delete" << "50,5" << 2 << 1 << "505" << "" << "" << "46/0 46/0";
    // Each Ctrl entry reports its letter key with shift state 2: X (88) for cut, C (67) for copy
    // and A (65) for select all.
    QTest::newRow("cut") << "edit-cut" << "1234" << 1 << 2 << "14" << "" << "23" << "88/2 88/2";
    QTest::newRow("copy") << "edit-copy" << "1234" << 0 << 3 << "1234" << "123" << "123" << "67/2 67/2";
    QTest::newRow("select all") << "select-all" << "1234" << 1 << 0 << "1234" << "1234" << "" << "65/2 65/2";
}

void TestTextBox::menuEntriesActAsTheirKeys()
{
    QFETCH(QString, entry);
    QFETCH(QString, initial);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    QFETCH(QString, selected);
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);

    Window w;
    // The window's commands of the same keys are for the keyboard only.
    auto* command = new QAction(&w.widget);
    // The window holds shortcuts for the same keys; commandRan must stay 0, so the entries never
    // go through those shortcuts.
    command->setShortcuts({QKeySequence(QStringLiteral("Ctrl+A")), QKeySequence(QStringLiteral("Ctrl+X")),
                           QKeySequence(QStringLiteral("Ctrl+C")), QKeySequence(QStringLiteral("Ctrl+Z")),
                           QKeySequence(QStringLiteral("Del"))});
    w.widget.addAction(command);
    QSignalSpy commandRan(command, &QAction::triggered);
    QVERIFY(w.ready());
    QStringList seen;
    connect(w.a, &TextBox::keyDown, w.a, [&](int& code, int shift) { seen << QStringLiteral("%1/%2").arg(code).arg(shift); });
    connect(w.a, &TextBox::keyUp, w.a, [&](int& code, int shift) { seen << QStringLiteral("%1/%2").arg(code).arg(shift); });
    // Cleared so the copy and cut rows prove the clipboard text came from the entry, and the
    // others prove nothing was copied.
    QApplication::clipboard()->clear();
    w.a->setText(initial);
    w.a->setFocus();
    w.a->setSelStart(selStart);
    w.a->setSelLength(selLength);

    const QPoint point = w.a->rect().center();
    // sendEvent returns with the menu still open, so it can be read below as the active popup.
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, w.a->mapToGlobal(point));
    QApplication::sendEvent(w.a, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList captions;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            captions << action->text();
    }
    // No undo: the program has none, and the box's Ctrl+Z does nothing. An
    // entry shows its key only where the key does what the entry does: the
    // window's command holds the others.
    QCOMPARE(captions, (QStringList{"Recor&tar", "&Copiar", "C&olar\tCtrl+V", "&Excluir", "Selecionar &tudo"}));
    // Entries are looked up by object name, which is the data's entry column.
    QAction* action = menu->findChild<QAction*>(entry);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    action->trigger();
    // The popup is closed before the checks, so it does not stay open into the next row.
    menu->close();

    QCOMPARE(w.a->text(), expected);
    QCOMPARE(w.a->selectedText(), selected);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    QCOMPARE(seen.join(u' '), keys);
    QCOMPARE(commandRan.count(), 0);
}

void TestTextBox::dropOnLockedBoxRefused()
{
    Window w;
    QVERIFY(w.ready());
    w.a->setText(QStringLiteral("12"));
    w.a->setLocked(true);
    // A locked box refuses the drop: enterText returns false and the text stays "12".
    QVERIFY(!testing::enterText(w.a, testing::entry::drop, QStringLiteral("34")));
    QCOMPARE(w.a->text(), QStringLiteral("12"));
}

void TestTextBox::focusMovesBetweenFields()
{
    Window w;
    QVERIFY(w.ready());
    w.a->setFocus();
    // Tab goes from a to b, Shift+Tab back to a, then a click moves to c; each move logs the old
    // box's "-" before the new box's "+".
    QTest::keyClick(w.a, Qt::Key_Tab);
    QTest::keyClick(w.b, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::mouseClick(w.c, Qt::LeftButton);
    // The first field gets the focus when the window is shown.
    QCOMPARE(w.log, (QStringList{"a+", "a-", "b+", "b-", "a+", "a-", "c+"}));

    // Another window taking the focus is no field move.
    QWidget other;
    // The other window takes the application's focus, but c stays this window's focus widget and
    // no field event is logged.
    QVERIFY(testing::showActive(other));
    QVERIFY(w.ready());
    QCOMPARE(QApplication::focusWidget(), w.c);
    QCOMPARE(w.log.size(), 7);
}

void TestTextBox::modalBoxFromLostFocus_data()
{
    QTest::addColumn<bool>("focusBack");
    QTest::addColumn<bool>("pump");  // the window is active again before the handler returns
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QStringList>("log");

    const QStringList goesOn{"a+", "a-", "b+", "b-", "c+"};
    const QStringList putBack{"a+", "a-", "b+", "b-", "b+"};
    QTest::newRow("focus goes on") << false << false << "c" << goesOn;
    QTest::newRow("focus goes on, events pumped") << false << true << "c" << goesOn;
    // The date check: a box, then the focus back into the box left; the
    // field Tab was going to sees nothing.
    QTest::newRow("focus put back") << true << false << "b" << putBack;
    QTest::newRow("focus put back, events pumped") << true << true << "b" << putBack;
}

void TestTextBox::modalBoxFromLostFocus()
{
    QFETCH(bool, focusBack);
    QFETCH(bool, pump);
    QFETCH(QString, focused);
    QFETCH(QStringList, log);

    Window w;
    QVERIFY(w.ready());
    w.b->setFocus();
    int boxes = 0;
    // Runs while Tab is taking the focus from b to c; the counter lets only the first lostFocus
    // open a dialog, and exactly one is expected.
    connect(w.b, &TextBox::lostFocus, w.b, [&] {
        if (boxes > 0)
            return;
        ++boxes;
        QDialog box(&w.widget);
        // The dialog closes itself after 50 ms, which ends exec's nested loop.
        QTimer::singleShot(50, &box, &QDialog::accept);
        box.exec();
        w.widget.activateWindow();  // as the window manager does
        // In the pumped rows the window is active again before the handler returns; otherwise the
        // handler returns first.
        if (pump)
            QVERIFY(QTest::qWaitForWindowActive(&w.widget, testing::kWindowDeadline));
        if (focusBack)
            w.b->setFocus();
    });
    QTest::keyClick(w.b, Qt::Key_Tab);
    // QTRY_COMPARE polls because the reactivation may finish only after keyClick has returned.
    QTRY_COMPARE(QApplication::focusWidget(), w.widget.findChild<TextBox*>(focused));
    QCOMPARE(w.log, log);
    QCOMPARE(boxes, 1);
}

void TestTextBox::fieldOfDialogFromLostFocusGetsFocus()
{
    // A picker opened on leaving a field: its own field gets the focus events.
    Window w;
    QVERIFY(w.ready());
    w.b->setFocus();
    QStringList dialogLog;
    connect(w.b, &TextBox::lostFocus, w.b, [&] {
        if (!dialogLog.isEmpty())
            return;
        QDialog picker(&w.widget);
        auto* field = new TextBox(&picker);
        // The dialog's field logs to dialogLog, apart from w.log.
        connect(field, &TextBox::gotFocus, field, [&] { dialogLog << QStringLiteral("d+"); });
        connect(field, &TextBox::lostFocus, field, [&] { dialogLog << QStringLiteral("d-"); });
        QTimer::singleShot(50, &picker, &QDialog::accept);
        picker.exec();
        w.widget.activateWindow();
    });
    QTest::keyClick(w.b, Qt::Key_Tab);
    // The picker's field got focus once and logged no lostFocus when the dialog closed.
    QCOMPARE(dialogLog, QStringList{"d+"});
    QTRY_COMPARE(QApplication::focusWidget(), w.c);
    // Meanwhile the window's own log shows only the move from b to c.
    QCOMPARE(w.log, (QStringList{"a+", "a-", "b+", "b-", "c+"}));
}

void TestTextBox::closingFormFiresNoLostFocus()
{
    // A form hosted in the main window goes away with the focus in its box;
    // the focus passes to the main window's own field.
    QWidget mainWindow;
    auto* layout = new QVBoxLayout(&mainWindow);
    auto* tree = new TextBox(&mainWindow);
    auto* form = new QWidget(&mainWindow);
    auto* formLayout = new QVBoxLayout(form);
    auto* date = new TextBox(form);
    auto* other = new TextBox(form);
    formLayout->addWidget(date);
    formLayout->addWidget(other);
    layout->addWidget(form);
    // tree comes after the form in the layout and is the field that gets the focus when the form
    // is hidden.
    layout->addWidget(tree);
    QStringList log;
    connect(date, &TextBox::lostFocus, date, [&] { log << QStringLiteral("date-"); });
    connect(other, &TextBox::gotFocus, other, [&] { log << QStringLiteral("other+"); });
    connect(tree, &TextBox::gotFocus, tree, [&] { log << QStringLiteral("tree+"); });
    QVERIFY(testing::showActive(mainWindow));
    date->setFocus();
    // Cleared so that only events caused by hiding the form count.
    log.clear();
    // Hiding the form takes the focus out of date, yet date must raise no lostFocus and other no
    // gotFocus; only tree's gotFocus is logged.
    form->hide();
    QCOMPARE(QApplication::focusWidget(), tree);
    QCOMPARE(log, QStringList{"tree+"});
}

void TestTextBox::clickSelectionSurvivesRelease()
{
    Window w;
    QVERIFY(w.ready());
    w.a->setFocus();
    w.b->setText(QStringLiteral("1.234"));
    int clicks = 0;
    // The click handler selects the whole text; the release that ends the click must leave that
    // selection as it is.
    connect(w.b, &TextBox::click, w.b, [&] {
        ++clicks;
        w.b->setSelStart(0);
        w.b->setSelLength(int(w.b->text().size()));
    });
    // b does not have the focus beforehand, so this click also moves the focus into it.
    QTest::mouseClick(w.b, Qt::LeftButton, {}, QPoint(5, w.b->height() / 2));
    QCOMPARE(clicks, 1);
    QCOMPARE(QApplication::focusWidget(), w.b);
    QCOMPARE(w.b->selStart(), 0);
    // 5 is the length of "1.234", the whole text.
    QCOMPARE(w.b->selLength(), 5);
    QCOMPARE(w.b->selText(), QStringLiteral("1.234"));
}

void TestTextBox::enterSendsTabAfterHandler()
{
    Window w;
    QVERIFY(w.ready());
    w.b->setFocus();
    QWidget* focusInHandler = nullptr;
    connect(w.b, &TextBox::keyPress, w.b, [&](int& key) {
        if (key == 13) {
            // sendTab does not move the focus at once: inside the handler b still has it, and
            // QTRY_COMPARE then waits for the move to c.
            platform::sendTab(w.b);
            focusInHandler = QApplication::focusWidget();
            // Setting the key to 0 keeps the Enter out of the text.
            key = 0;
        }
    });
    QTest::keyClick(w.b, Qt::Key_Return);
    QCOMPARE(focusInHandler, w.b);
    QCOMPARE(QApplication::focusWidget(), w.b);
    QTRY_COMPARE(QApplication::focusWidget(), w.c);
    QCOMPARE(w.b->text(), QString());
}

void TestTextBox::enterClicksDefaultButton()
{
    Window w;
    auto* ok = new QPushButton(QStringLiteral("OK"), &w.widget);
    w.widget.layout()->addWidget(ok);
    QVERIFY(w.ready());
    int clicks = 0;
    connect(ok, &QPushButton::clicked, ok, [&] { ++clicks; });
    w.a->setFocus();
    QTest::keyClick(w.a, Qt::Key_Return);
    QCOMPARE(clicks, 0);  // no default button yet
    ok->setDefault(true);
    QTest::keyClick(w.a, Qt::Key_Return);
    QCOMPARE(clicks, 1);
    // The button takes the Enter before the box's key filter, which would
    // otherwise move on to the next field: the box sees no key event of it.
    int keyEvents = 0;
    // Counters connected only now, so they cover just the two Enters below.
    connect(w.a, &TextBox::keyDown, w.a, [&](int&, int) { ++keyEvents; });
    connect(w.a, &TextBox::keyUp, w.a, [&](int&, int) { ++keyEvents; });
    connect(w.a, &TextBox::keyPress, w.a, [&](int& key) {
        ++keyEvents;
        if (key == 13) {
            platform::sendTab(w.a);
            key = 0;
        }
    });
    QTest::keyClick(w.a, Qt::Key_Return);
    QCOMPARE(clicks, 2);
    QCOMPARE(keyEvents, 0);
    // Gives a queued Tab time to move the focus if one had been sent; it must still be in a.
    QTest::qWait(20);
    QCOMPARE(QApplication::focusWidget(), w.a);
    // A disabled default button leaves the Enter to the box.
    ok->setEnabled(false);
    QTest::keyClick(w.a, Qt::Key_Return);
    QCOMPARE(clicks, 2);
    // With the button disabled the box gets keyDown, keyPress and keyUp (3 events), and the
    // handler's sendTab moves the focus to b.
    QCOMPARE(keyEvents, 3);
    QTRY_COMPARE(QApplication::focusWidget(), w.b);
}

void TestTextBox::defaultButtonAnswersForItsOwnFormOnly()
{
    // Two forms inside the main window: the default button of one is not
    // pressed by an Enter in the other.
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto* formA = new QWidget;
    auto* boxA = new TextBox(formA);
    auto* okA = new QPushButton(QStringLiteral("OK"), formA);
    // formA has no layout, so the button is moved below the box to keep them apart.
    okA->move(0, 40);
    okA->setDefault(true);
    auto* formB = new QWidget;
    auto* boxB = new TextBox(formB);
    area->addSubWindow(formA)->show();
    area->addSubWindow(formB)->show();
    QVERIFY(testing::showActive(main));
    int clicks = 0;
    connect(okA, &QPushButton::clicked, okA, [&] { ++clicks; });
    int enters = 0;
    // The Enter in formB must reach boxB's keyPress instead of clicking formA's default button.
    connect(boxB, &TextBox::keyPress, boxB, [&](int& key) { enters += key == 13; });
    boxB->setFocus();
    QTest::keyClick(boxB, Qt::Key_Return);
    QCOMPARE(clicks, 0);
    QCOMPARE(enters, 1);
    boxA->setFocus();
    // The same Enter in formA clicks its own default button.
    QTest::keyClick(boxA, Qt::Key_Return);
    QCOMPARE(clicks, 1);
}

void TestTextBox::lockedBoxKeepsText()
{
    Window w;
    QVERIFY(w.ready());
    w.a->setText(QStringLiteral("fixo"));
    w.a->setLocked(true);
    w.a->setFocus();
    int presses = 0;
    connect(w.a, &TextBox::keyPress, w.a, [&](int&) { ++presses; });
    type(w.a, QStringLiteral("xy"));
    QTest::keyClick(w.a, Qt::Key_Backspace);
    QApplication::clipboard()->setText(QStringLiteral("zz"));
    QTest::keyClick(w.a, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.a->text(), QStringLiteral("fixo"));
    // keyPress still fires for "x", "y" and Backspace (3 in all), yet none of them changes the
    // text; Ctrl+V raises no keyPress and pastes nothing.
    QCOMPARE(presses, 3);
}

namespace {

/// How the clerk leaves the first box with a key still down in it.
enum class Leaving {
    // Tab is pressed while the last key is still down; its release goes to whichever box has the
    // focus then.
    Tab,
    // A mouse click on the second box.
    ClickOnTheNextBox,
    // FieldFocus::leaveFieldOf on the window; its result is compared with whether the key-up check
    // left the text alone.
    FormEnding,
};

}  // namespace

// Registered with the meta-type system so that Leaving can be a data column.
Q_DECLARE_METATYPE(Leaving)

void TestTextBox::keyStillDownComesUpBeforeLeaving_data()
{
    QTest::addColumn<QString>("typed");  // in the first box, its last key still down as it is left
    QTest::addColumn<Leaving>("way");
    QTest::addColumn<QString>("log");  // + gotFocus, - lostFocus, ^ keyUp
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("text");

    // The key-up check (a limit of 100) runs in the box before it is left;
    // the keys released afterwards come up where the focus is then.
    QTest::newRow("within the limit, Tab") << "50" << Leaving::Tab << "a+ a^ a^ a- b+ b^ b^" << "b" << "50";
    QTest::newRow("within the limit, a click on the next box")
        << "50" << Leaving::ClickOnTheNextBox << "a+ a^ a^ a- b+ b^" << "b" << "50";
    // Ending the form brings the held key up and leaves the field (a-), but no other box takes the
    // focus, so the real release comes up in a.
    QTest::newRow("within the limit, the form ending")
        << "50" << Leaving::FormEnding << "a+ a^ a^ a- a^" << "a" << "50";
    // The check resets the box: she stays in it, entered again.
    QTest::newRow("over the limit, Tab") << "150" << Leaving::Tab << "a+ a^ a^ a^ a+ a^ a^" << "a" << "0";
    QTest::newRow("over the limit, a click on the next box")
        << "150" << Leaving::ClickOnTheNextBox << "a+ a^ a^ a^ a+ a^" << "a" << "0";
    QTest::newRow("over the limit, the form ending")
        << "150" << Leaving::FormEnding << "a+ a^ a^ a^ a+ a^" << "a" << "0";
}

void TestTextBox::keyStillDownComesUpBeforeLeaving()
{
    QFETCH(QString, typed);
    QFETCH(Leaving, way);
    QFETCH(QString, log);
    QFETCH(QString, focused);
    QFETCH(QString, text);

    Window w;
    for (TextBox* box : {w.a, w.b, w.c})
        connect(box, &TextBox::keyUp, box, [&w, box](int&, int) { w.log << box->objectName() + u'^'; });
    // Connected after the loggers, so the "^" entry is written before the check resets the text.
    connect(w.a, &TextBox::keyUp, w.a, [&w](int&, int) {
        if (w.a->text().toInt() > 100)
            w.a->setText(QStringLiteral("0"));
    });
    QVERIFY(w.ready());
    QCOMPARE(QApplication::focusWidget(), w.a);
    // All but the last character are typed in full; the last is only pressed, so it is still down
    // when the box is left.
    QTest::keyClicks(w.a, typed.chopped(1));
    const char last = typed.back().toLatin1();
    QTest::keyPress(w.a, last);
    switch (way) {
    case Leaving::Tab:
        QTest::keyPress(w.a, Qt::Key_Tab);
        // The release goes where the focus now is, as the keyboard would deliver it.
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case Leaving::ClickOnTheNextBox:
        QTest::mouseClick(w.b, Qt::LeftButton);
        break;
    case Leaving::FormEnding:
        // true when the field was left, false when the over-limit reset kept the focus in it.
        QCOMPARE(platform::FieldFocus::leaveFieldOf(&w.widget), text != u"0");
        break;
    }
    // The held key's real release goes to whichever box has the focus now.
    QTest::keyRelease(QApplication::focusWidget(), last);
    QCOMPARE(w.log.join(u' '), log);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QCOMPARE(w.a->text(), text);
}

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
