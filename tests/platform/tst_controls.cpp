/*
 * Tests the program's widget wrappers the way a user reaches them: signals fired by clicks and
 * keys, size hints compared with Qt's QLabel, indexed control arrays, date text parsing, and
 * colours for disabled controls. Several tests check how wheel turns, window shortcuts, Tab and
 * Enter are routed to controls. Tests that need focus or pointer input first show their window and
 * wait until it is exposed or active through the testing helpers, because input reaches only a
 * mapped window. Every test builds its own widgets, so no state carries over between tests.
 */
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/ControlArray.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/Keys.h"
#include "platform/files/FileError.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/widgets/TextBox.h"
#include "support/ShowWindow.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>
#include <memory>

using namespace platform;

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void labelChangeAndClick();
    void labelMeasuresAsQLabel_data();
    void labelMeasuresAsQLabel();
    void controlArrayHandlersGetIndex();
    void checkBoxClickCarriesValue();
    void datePickerKeepsGivenDate();
    void datePickerText_data();
    void datePickerText();
    void enabledLook_data();
    void enabledLook();
    void wheelNeedsFocus_data();
    void wheelNeedsFocus();
    void windowShortcutsWinOverFields_data();
    void windowShortcutsWinOverFields();
    void doEventsRunsQueuedTab();
    void oneDefaultButton();
    void reportBoxShowsFileInFixedFont();
};

void TestControls::labelChangeAndClick()
{
    Label label(QStringLiteral("0"));
    QStringList seen;
    connect(&label, &Label::captionChanged, &label, [&] { seen << label.caption(); });
    // Setting the same caption twice fires captionChanged only once, and the QLabel setter setText
    // fires it too, so seen ends with exactly two entries.
    label.setCaption(QStringLiteral("1.750"));
    label.setCaption(QStringLiteral("1.750"));
    label.setText(QStringLiteral("0"));
    QCOMPARE(seen, (QStringList{"1.750", "0"}));
    QCOMPARE(label.text(), QStringLiteral("0"));

    // A link label reacts to a click.
    int clicks = 0;
    connect(&label, &Label::click, &label, [&] { ++clicks; });
    label.show();
    // The click is sent only after the label is on screen; the shared deadline keeps the test from
    // hanging when no display is available.
    QVERIFY(QTest::qWaitForWindowExposed(&label, testing::kWindowDeadline));
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

void TestControls::labelMeasuresAsQLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("maximumWidth");
    QTest::addColumn<bool>("bold");
    const QString caption = QStringLiteral("2.5.4.2 - Saldo de Caixa e Bancos em 31 de dezembro: R$");
    QTest::newRow("plain caption") << caption << false << 0 << 0 << QWIDGETSIZE_MAX << false;
    QTest::newRow("wrapped caption") << caption << true << 0 << 0 << 330 << false;
    QTest::newRow("wrapped panel") << caption << true << int(QFrame::Panel | QFrame::Raised) << 3 << 330 << false;
    QTest::newRow("bold heading") << caption << true << 0 << 0 << QWIDGETSIZE_MAX << true;
    QTest::newRow("sunken figure") << QStringLiteral("99.999.999.999,99") << false
                                   << int(QFrame::Panel | QFrame::Sunken) << 0 << QWIDGETSIZE_MAX << false;
}

void TestControls::labelMeasuresAsQLabel()
{
    QFETCH(QString, text);
    QFETCH(bool, wrap);
    QFETCH(int, frame);
    QFETCH(int, margin);
    QFETCH(int, maximumWidth);
    QFETCH(bool, bold);
    // Two program labels set up alike (the second measures what the first
    // did) against Qt's own label; then the caption changes.
    const auto setUp = [&](QLabel& label) {
        label.setWordWrap(wrap);
        label.setFrameStyle(frame);
        label.setMargin(margin);
        label.setMaximumWidth(maximumWidth);
        QFont font = label.font();
        font.setBold(bold);
        label.setFont(font);
    };
    // qt is the reference label that first and second must match in every size hint.
    QLabel qt(text);
    Label first(text);
    Label second(text);
    // The static_casts give the initializer list the single element type QLabel*, which is also
    // what lets setUp and setText treat the program labels as QLabels.
    for (QLabel* label : {&qt, static_cast<QLabel*>(&first), static_cast<QLabel*>(&second)})
        setUp(*label);
    const auto sameSizes = [&](const QString& when) {
        for (const Label* label : {&first, &second}) {
            QVERIFY2(label->sizeHint() == qt.sizeHint(), qPrintable(when));
            QVERIFY2(label->minimumSizeHint() == qt.minimumSizeHint(), qPrintable(when));
            // The three widths lie below, inside and at the 330 cap used by the wrapped rows, so
            // heightForWidth is compared under different amounts of wrapping.
            for (const int width : {60, 150, 330})
                QVERIFY2(label->heightForWidth(width) == qt.heightForWidth(width), qPrintable(when));
        }
    };
    sameSizes(QStringLiteral("as made"));
    for (QLabel* label : {&qt, static_cast<QLabel*>(&first), static_cast<QLabel*>(&second)})
        label->setText(text + QStringLiteral(" (continuação)"));
    sameSizes(QStringLiteral("after the caption changed"));
    // A minimum width is a further layout constraint set after the text change; the program labels
    // must still report the same hints as QLabel.
    for (QLabel* label : {&qt, static_cast<QLabel*>(&first), static_cast<QLabel*>(&second)})
        label->setMinimumWidth(200);
    sameSizes(QStringLiteral("after a minimum width"));
}

void TestControls::controlArrayHandlersGetIndex()
{
    QWidget window;
    ControlArray<TextBox> txtFone(QStringLiteral("txtFone"));
    // Elements go in at 0, 1 and 3, leaving a gap at 2: count is 3 and ubound is 3, the gap reads
    // as nullptr, and each element is named after the array plus _index, as in txtFone_3.
    for (const int index : {0, 1, 3})
        txtFone.add(index, new TextBox(&window));
    QCOMPARE(txtFone.count(), 3);
    QCOMPARE(txtFone.lbound(), 0);
    QCOMPARE(txtFone.ubound(), 3);
    QVERIFY(!txtFone.exists(2));
    QCOMPARE(txtFone[2], nullptr);
    QCOMPARE(window.findChild<TextBox*>(QStringLiteral("txtFone_3")), txtFone[3]);
    QCOMPARE(txtFone.indexOf(txtFone[1]), 1);

    // Element 1 takes digits only; the handler learns which element it serves.
    QList<int> indexes;
    // The handler gets the element's index and the key by reference; setting key to 0 swallows the
    // key, which is how element 1 rejects 'a'.
    txtFone.connectAll(&TextBox::keyPress, &window, [&](int index, int& key) {
        indexes << index;
        if (index == 1 && (key < '0' || key > '9'))
            key = 0;
    });
    QTest::keyClicks(txtFone[1], QStringLiteral("1a2"));
    QTest::keyClicks(txtFone[3], QStringLiteral("b"));
    QCOMPARE(txtFone[1]->text(), QStringLiteral("12"));
    QCOMPARE(txtFone[3]->text(), QStringLiteral("b"));
    // Every press on element 1 reaches the handler, including the rejected 'a', so index 1 appears
    // three times, followed by 3 for the single press on element 3.
    QCOMPARE(indexes, (QList<int>{1, 1, 1, 3}));
}

void TestControls::checkBoxClickCarriesValue()
{
    CheckBox box(QStringLiteral("Concessão"));
    QList<int> seen;
    connect(&box, &CheckBox::click, &box, [&](int value) { seen << value; });
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box, testing::kWindowDeadline));
    // The click lands 5 pixels from the left edge at half the height, so it toggles the box and
    // value becomes 1.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, box.height() / 2));
    QCOMPARE(box.value(), 1);
    // The click gives 1, the first setValue(0) gives 0, the repeated setValue(0) emits nothing,
    // and Space gives 1, which makes seen {1, 0, 1}: a change made by setValue emits click, and
    // repeating the current value does not.
    box.setValue(0);
    box.setValue(0);
    QTest::keyClick(&box, Qt::Key_Space);
    QCOMPARE(seen, (QList<int>{1, 0, 1}));
}

void TestControls::datePickerKeepsGivenDate()
{
    // A stored date later than the latest selectable date stays as stored.
    DatePicker picker;
    QVERIFY(picker.setValueText(QStringLiteral("15/03/2030")));
    // The value is set before the maximum, so this checks that lowering the maximum afterwards
    // does not pull the stored value down.
    picker.setMaxDate(QDate(2026, 12, 12));
    QCOMPARE(picker.value(), QDate(2030, 3, 15));
    picker.setValue(QDate(2031, 1, 1));
    QCOMPARE(picker.valueText(), QStringLiteral("01/01/2031"));
    // Inside the range the limit holds for the user.
    picker.setValue(QDate(2020, 1, 1));
    picker.setMaxDate(QDate(2026, 12, 12));
    QCOMPARE(picker.maximumDate(), QDate(2026, 12, 12));
}

void TestControls::datePickerText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("shown");

    // Accepted text is shown with two-digit day and month; rejected text keeps the value set at
    // the start of the test, so its expected text is that earlier date.
    QTest::newRow("first day of exercise") << "01/01/2009" << true << "01/01/2009";
    QTest::newRow("short day and month") << "1/2/2005" << true << "01/02/2005";
    QTest::newRow("no such day") << "31/02/2005" << false << "10/10/2010";
    QTest::newRow("empty") << "" << false << "10/10/2010";
}

void TestControls::datePickerText()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, shown);

    DatePicker picker;
    picker.setValue(QDate(2010, 10, 10));
    QCOMPARE(picker.setValueText(text), accepted);
    // valueText and the widget's text must agree, so what the user sees is what is stored.
    QCOMPARE(picker.valueText(), shown);
    QCOMPARE(picker.text(), shown);
}

void TestControls::enabledLook_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text box") << "text";
    QTest::newRow("combo") << "combo";
    QTest::newRow("date picker") << "date";
}

void TestControls::enabledLook()
{
    QFETCH(QString, kind);
    std::unique_ptr<QWidget> control;
    if (kind == QLatin1String("text"))
        control = std::make_unique<TextBox>();
    else if (kind == QLatin1String("combo"))
        control = std::make_unique<ComboBox>();
    else
        control = std::make_unique<DatePicker>();

    // backColor reports the wrapper's own colour state, while the palette checks confirm the
    // disabled base colour was actually applied; calling setEnabledLook(true) twice must leave the
    // control enabled and white.
    QCOMPARE(backColor(control.get()), kColorWindow);
    setEnabledLook(control.get(), false);
    QVERIFY(!control->isEnabled());
    QCOMPARE(backColor(control.get()), kColor3DLight);
    QCOMPARE(control->palette().color(QPalette::Disabled, QPalette::Base), QColor(227, 227, 227));
    setEnabledLook(control.get(), true);
    setEnabledLook(control.get(), true);
    QVERIFY(control->isEnabled());
    QCOMPARE(backColor(control.get()), kColorWindow);
    QCOMPARE(control->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    // 0x00FF0000 puts 0xFF in the blue byte of the 0x00BBGGRR layout, so colorOf must give RGB (0,
    // 0, 255).
    QCOMPARE(colorOf(0x00FF0000), QColor(0, 0, 255));  // 0x00BBGGRR
}

void TestControls::wheelNeedsFocus_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("combo") << "combo";
    QTest::newRow("date picker") << "date";
}

void TestControls::wheelNeedsFocus()
{
    // Scrolling over a control the user is not in leaves its value alone.
    QFETCH(QString, kind);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new TextBox(&window);
    layout->addWidget(box);
    QWidget* control = nullptr;
    // value reads the control's shown value as text, so one before-and-after comparison serves
    // both kinds of control.
    std::function<QString()> value;
    if (kind == QLatin1String("combo")) {
        auto* combo = new ComboBox(&window);
        for (const char* text : {"Janeiro", "Fevereiro", "Março"})
            combo->addItem(QString::fromUtf8(text));
        combo->setListIndex(1);
        control = combo;
        value = [combo] { return combo->text(); };
    } else {
        auto* picker = new DatePicker(&window);
        picker->setValue(QDate(2009, 6, 15));
        control = picker;
        value = [picker] { return picker->valueText(); };
    }
    layout->addWidget(control);
    QVERIFY(testing::showActive(window));
    // Focus goes to the text box first, so the control under the wheel does not have the focus.
    box->setFocus();
    const QString before = value();
    const QPoint centre = control->rect().center();
    auto turn = [&] {
        // A delta of -120 is one wheel step; sendEvent delivers it straight to the control, so the
        // cursor position and hover state play no part.
        QWheelEvent wheel(centre, control->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(control, &wheel);
    };
    turn();
    QCOMPARE(value(), before);
    control->setFocus();
    // With focus, the same step must change the value, which proves the first turn was ignored for
    // lack of focus and not because wheeling does nothing.
    turn();
    QVERIFY(value() != before);
}

void TestControls::windowShortcutsWinOverFields_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("enabled");
    // Each field kind is paired with both shortcuts, once with the command enabled and once
    // disabled, giving twelve rows.
    for (const char* kind : {"text box", "date picker", "report box"}) {
        for (const char* keys : {"Ctrl+A", "Ctrl+Z"}) {
            QTest::addRow("%s %s", kind, keys) << QString::fromLatin1(kind) << QKeySequence(QString::fromLatin1(keys))
                                              << true;
            QTest::addRow("%s %s disabled", kind, keys)
                << QString::fromLatin1(kind) << QKeySequence(QString::fromLatin1(keys)) << false;
        }
    }
}

void TestControls::windowShortcutsWinOverFields()
{
    // A menu command's key reaches the command while a field has the focus;
    // a disabled command leaves the key to the field.
    QFETCH(QString, kind);
    QFETCH(QKeySequence, keys);
    QFETCH(bool, enabled);
    QMainWindow window;
    // The command sits in the window's menu bar, so its shortcut belongs to the whole window and
    // not to the field.
    QAction* command = window.menuBar()->addMenu(QStringLiteral("&Formulário"))->addAction(QStringLiteral("Comando"));
    command->setShortcut(keys);
    command->setEnabled(enabled);
    QSignalSpy ran(command, &QAction::triggered);
    auto* centre = new QWidget(&window);
    auto* layout = new QVBoxLayout(centre);
    QWidget* field = nullptr;
    if (kind == u"text box") {
        auto* box = new TextBox(centre);
        box->setText(QStringLiteral("12"));
        field = box;
    } else if (kind == u"date picker") {
        auto* picker = new DatePicker(centre);
        picker->setValue(QDate(2009, 6, 15));
        field = picker;
    } else {
        auto* report = new RichTextBox(centre);
        report->setPlainText(QStringLiteral("RELATÓRIO"));
        field = report;
    }
    layout->addWidget(field);
    window.setCentralWidget(centre);
    QVERIFY(testing::showActive(window));
    field->setFocus();
    // The focus is checked before the key is sent, so the field is the widget that would take the
    // key if the command did not.
    QCOMPARE(QApplication::focusWidget(), field);
    // A QKeySequence can hold several combinations; only the first is sent, as one key click.
    const QKeyCombination combination = keys[0];
    QTest::keyClick(field, combination.key(), combination.keyboardModifiers());
    QCOMPARE(ran.count(), enabled ? 1 : 0);
    // For Ctrl+A in a text box, selecting the text is the field's own reaction, so text is
    // selected only when a disabled command let the key through.
    if (auto* box = qobject_cast<TextBox*>(field); box && keys == QKeySequence::SelectAll)
        QCOMPARE(box->hasSelectedText(), !enabled);
}

void TestControls::doEventsRunsQueuedTab()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new TextBox(&window);
    auto* second = new TextBox(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    QVERIFY(testing::showActive(window));
    first->setFocus();
    // sendTab queues the Tab instead of handling it at once: focus stays on first until doEvents
    // processes the pending events.
    sendTab(first);
    QCOMPARE(QApplication::focusWidget(), first);
    doEvents();
    QCOMPARE(QApplication::focusWidget(), second);
}

void TestControls::oneDefaultButton()
{
    QWidget window;
    auto* add = new CommandButton(QStringLiteral("Adicionar"), &window);
    auto* close = new CommandButton(QStringLiteral("&Fechar"), &window);
    // Making a second button the default clears the first, so one window has at most one default
    // button, and clearing that one leaves none.
    add->setDefaultButton(true);
    close->setDefaultButton(true);
    QVERIFY(!add->isDefault());
    QVERIFY(close->isDefault());
    close->setDefaultButton(false);
    QVERIFY(!close->isDefault());

    // Enter presses the button that has the focus.
    int presses = 0;
    connect(add, &QPushButton::clicked, add, [&] { ++presses; });
    QVERIFY(testing::showActive(window));
    add->setFocus();
    // No button is the default after the calls above, so Return presses the focused button.
    QTest::keyClick(add, Qt::Key_Return);
    QCOMPARE(presses, 1);
}

void TestControls::reportBoxShowsFileInFixedFont()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relatorio.txt"));
    // The lines contain accented letters that loadFile must decode; the expected text joins the
    // two lines with one newline and has no trailing newline.
    TextFile::write(path, {QStringLiteral("MUNICÍPIO     VALOR"), QStringLiteral("São João    1.234,50")});
    RichTextBox box;
    box.loadFile(path);
    QCOMPARE(box.toPlainText(), QStringLiteral("MUNICÍPIO     VALOR\nSão João    1.234,50"));
    QVERIFY(QFontInfo(box.font()).fixedPitch());
    // A missing file throws FileError with FileNotFound instead of loading an empty document.
    try {
        box.loadFile(dir.filePath(QStringLiteral("falta.txt")));
        QFAIL("a missing file loads nothing");
    } catch (const FileError& e) {
        QCOMPARE(e.number(), FileError::FileNotFound);
    }
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
