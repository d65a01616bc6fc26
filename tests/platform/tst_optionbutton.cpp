/*
 * Qt Test suite for OptionButton groups held in ControlArrays by index: two groups in one
 * container, checked for exclusive choice, the click signal, and focus and choice moving by Tab,
 * Shift+Tab, Space and the arrow keys. init builds a fresh window and both groups before each
 * test, and cleanup deletes the window with all its buttons, so each test starts with no choice
 * and empty click logs. chosenOption gives a group's chosen index, or -1 when none is set. Tests
 * that use the keyboard or mouse show the window with showActive before sending input.
 */
#include "platform/widgets/ControlArray.h"
#include "platform/widgets/OptionButton.h"
#include "support/ShowWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

#include <memory>

using platform::ControlArray;
using platform::OptionButton;

/// Two option groups side by side in one container, as the forms hold
/// them: the regime (four buttons, shown in another order than their
/// indexes) and a yes/no choice.
class TestOptionButton : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void programChoiceClearsTheOthersOfItsGroupOnly();
    void clickFiresOnceOnTheChosenButton_data();
    void clickFiresOnceOnTheChosenButton();
    void clearingLeavesTheGroupWithoutAChoice();
    void userChoosesWithMouseAndArrowKeys();
    void tabStopsOnceAtTheChoiceOfEachGroup_data();
    void tabStopsOnceAtTheChoiceOfEachGroup();

private:
    // The window parents every button, so resetting it deletes them all.
    std::unique_ptr<QWidget> m_window;
    ControlArray<OptionButton> optRegime{QStringLiteral("optRegime")};
    ControlArray<OptionButton> optSimNao{QStringLiteral("optSimNao")};
    // Each list logs, in order, the index that every click of its group reported.
    QList<int> m_regimeClicks;
    QList<int> m_simNaoClicks;
};

void TestOptionButton::init()
{
    m_window = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(m_window.get());
    // Fresh arrays replace the old ones, whose buttons were deleted with the previous window, so
    // no index points at a deleted button.
    optRegime = ControlArray<OptionButton>(QStringLiteral("optRegime"));
    optSimNao = ControlArray<OptionButton>(QStringLiteral("optSimNao"));
    // Screen order 1, 2, 0, 3.
    const QList<std::pair<int, QString>> regime = {
        {1, QStringLiteral("Estatutário")}, {2, QStringLiteral("CLT")},
        {0, QStringLiteral("Ambos")}, {3, QStringLiteral("Outras formas")}};
    for (const auto& [index, caption] : regime)
        layout->addWidget(optRegime.add(index, new OptionButton(caption, m_window.get())));
    layout->addWidget(optSimNao.add(0, new OptionButton(QStringLiteral("Sim"), m_window.get())));
    layout->addWidget(optSimNao.add(1, new OptionButton(QStringLiteral("Não"), m_window.get())));
    // Each group is made exclusive on its own; the checks below show that a choice in one leaves
    // the other alone.
    platform::groupOptions(optRegime);
    platform::groupOptions(optSimNao);
    m_regimeClicks.clear();
    m_simNaoClicks.clear();
    // connectAll hands each button's index to the lambda. The window is the context, so the
    // connections end when it is deleted.
    optRegime.connectAll(&OptionButton::click, m_window.get(), [this](int index) { m_regimeClicks << index; });
    optSimNao.connectAll(&OptionButton::click, m_window.get(), [this](int index) { m_simNaoClicks << index; });
}

void TestOptionButton::cleanup()
{
    m_window.reset();
}

void TestOptionButton::programChoiceClearsTheOthersOfItsGroupOnly()
{
    // Before anything is set, no button of the group is chosen.
    QCOMPARE(platform::chosenOption(optRegime), -1);
    optRegime[1]->setValue(true);
    optSimNao[1]->setValue(true);
    QCOMPARE(platform::chosenOption(optRegime), 1);
    QCOMPARE(platform::chosenOption(optSimNao), 1);

    optRegime[3]->setValue(true);
    QVERIFY(!optRegime[1]->value());
    QVERIFY(optRegime[3]->value());
    QCOMPARE(platform::chosenOption(optRegime), 3);
    // The other group on the same container keeps its choice.
    QCOMPARE(platform::chosenOption(optSimNao), 1);
    // Each button's object name is the array's name, an underscore and its index.
    QCOMPARE(optRegime[0]->objectName(), QStringLiteral("optRegime_0"));
}

void TestOptionButton::clickFiresOnceOnTheChosenButton_data()
{
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<QList<int>>("clicks");

    QTest::newRow("one choice") << QList<int>{2} << QList<int>{2};
    QTest::newRow("moved choice") << QList<int>{1, 0} << QList<int>{1, 0};
    // Setting the chosen button again emits nothing, so {3, 3} logs a single click.
    QTest::newRow("same button again fires nothing") << QList<int>{3, 3} << QList<int>{3};
}

void TestOptionButton::clickFiresOnceOnTheChosenButton()
{
    QFETCH(QList<int>, choices);
    QFETCH(QList<int>, clicks);
    for (const int index : choices)
        optRegime[index]->setValue(true);
    QCOMPARE(m_regimeClicks, clicks);
    QVERIFY(m_simNaoClicks.isEmpty());
}

void TestOptionButton::clearingLeavesTheGroupWithoutAChoice()
{
    optSimNao[0]->setValue(true);
    // Clearing the chosen button by setValue(false) leaves the group at -1 and emits no click; the
    // log keeps only the 0.
    optSimNao[0]->setValue(false);
    QCOMPARE(platform::chosenOption(optSimNao), -1);
    QCOMPARE(m_simNaoClicks, QList<int>{0});
    // The group stays exclusive afterwards.
    optSimNao[0]->setValue(true);
    optSimNao[1]->setValue(true);
    QVERIFY(!optSimNao[0]->value());
    QCOMPARE(m_simNaoClicks, (QList<int>{0, 0, 1}));
}

void TestOptionButton::userChoosesWithMouseAndArrowKeys()
{
    optRegime[1]->setValue(true);
    optSimNao[1]->setValue(true);
    // The programmatic choices above logged clicks, so the logs are emptied before the user
    // gestures are checked.
    m_regimeClicks.clear();
    m_simNaoClicks.clear();
    QVERIFY(testing::showActive(*m_window));

    QTest::mouseClick(optRegime[0], Qt::LeftButton);
    QCOMPARE(platform::chosenOption(optRegime), 0);
    QCOMPARE(m_regimeClicks, QList<int>{0});
    QCOMPARE(platform::chosenOption(optSimNao), 1);

    QTest::mouseClick(optSimNao[0], Qt::LeftButton);
    QCOMPARE(m_simNaoClicks, QList<int>{0});
    QCOMPARE(platform::chosenOption(optRegime), 0);

    // An arrow key moves the choice within the group.
    optSimNao[0]->setFocus();
    // From "Sim", Right moves to "Não", which becomes the choice and emits a click with index 1.
    QTest::keyClick(optSimNao[0], Qt::Key_Right);
    QCOMPARE(platform::chosenOption(optSimNao), 1);
    QCOMPARE(m_simNaoClicks, (QList<int>{0, 1}));
    QCOMPARE(platform::chosenOption(optRegime), 0);
}

void TestOptionButton::tabStopsOnceAtTheChoiceOfEachGroup_data()
{
    QTest::addColumn<int>("regime");
    QTest::addColumn<int>("simNao");
    QTest::addColumn<int>("disabled");
    // The regime's screen order is 1, 2, 0, 3: with no choice Tab lands on
    // index 1, the first on the screen; the arrows go in screen order and
    // round. A chosen button that is closed leaves the stop to the first
    // open one.
    QTest::newRow("no choice") << -1 << -1 << -1;
    QTest::newRow("third on the screen, and no") << 0 << 1 << -1;
    QTest::newRow("last on the screen, and yes") << 3 << 0 << -1;
    QTest::newRow("chosen one closed") << 1 << 1 << 1;
}

void TestOptionButton::tabStopsOnceAtTheChoiceOfEachGroup()
{
    QFETCH(int, regime);
    QFETCH(int, simNao);
    QFETCH(int, disabled);
    auto* before = new QLineEdit(m_window.get());
    auto* after = new QLineEdit(m_window.get());
    m_window->layout()->addWidget(before);
    m_window->layout()->addWidget(after);
    // Tab order: the field before, the regime buttons in screen order, the yes/no pair, then the
    // field after.
    QWidget::setTabOrder(before, optRegime[1]);
    QWidget::setTabOrder(optRegime[1], optRegime[2]);
    QWidget::setTabOrder(optRegime[2], optRegime[0]);
    QWidget::setTabOrder(optRegime[0], optRegime[3]);
    QWidget::setTabOrder(optRegime[3], optSimNao[0]);
    QWidget::setTabOrder(optSimNao[0], optSimNao[1]);
    QWidget::setTabOrder(optSimNao[1], after);
    if (regime >= 0)
        optRegime[regime]->setValue(true);
    if (simNao >= 0)
        optSimNao[simNao]->setValue(true);
    if (disabled >= 0)
        optRegime[disabled]->setEnabled(false);
    QVERIFY(testing::showActive(*m_window));
    const QList<int> screen{1, 2, 0, 3};
    // The regime stop is the chosen button unless it is disabled; otherwise it is the first open
    // one on screen, 1, or 2 when 1 is disabled. The "chosen one closed" row thus stops at 2.
    const int regimeStop = regime >= 0 && regime != disabled ? regime : (disabled == 1 ? 2 : 1);
    // With no yes/no choice, Tab stops on index 0, the first of that pair.
    const int simNaoStop = simNao >= 0 ? simNao : 0;
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };

    // Twice round, the second time after a button of each group had the focus.
    for (int pass = 0; pass < 2; ++pass) {
        before->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), optRegime[regimeStop]);
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), optSimNao[simNaoStop]);
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), optSimNao[simNaoStop]);
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), optRegime[regimeStop]);
        // Space chooses the button (keeps it, when it was the chosen one).
        key(Qt::Key_Space);
        QCOMPARE(platform::chosenOption(optRegime), regimeStop);
        QCOMPARE(QApplication::focusWidget(), optRegime[regimeStop]);
        // The arrows go round the open buttons in screen order, the choice
        // following them.
        QList<int> open;
        // The open buttons in screen order. For a stop at 0 in 1, 2, 0, 3, next is 3 and previous
        // is 2; a stop at 3 wraps round to 1.
        for (const int index : screen) {
            if (index != disabled)
                open << index;
        }
        const qsizetype at = open.indexOf(regimeStop);
        const int next = open.at((at + 1) % open.size());
        const int previous = open.at((at + open.size() - 1) % open.size());
        // Right and Left, then Down and Up: each pair goes one step forth and back, and the choice
        // follows the focus.
        for (const auto& [forth, back] : {std::pair{Qt::Key_Right, Qt::Key_Left}, std::pair{Qt::Key_Down, Qt::Key_Up}}) {
            key(forth);
            QCOMPARE(QApplication::focusWidget(), optRegime[next]);
            QCOMPARE(platform::chosenOption(optRegime), next);
            key(back);
            QCOMPARE(QApplication::focusWidget(), optRegime[regimeStop]);
            QCOMPARE(platform::chosenOption(optRegime), regimeStop);
        }
        key(Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), optRegime[previous]);
        key(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), optRegime[regimeStop]);
        // The other group kept its answer.
        QCOMPARE(platform::chosenOption(optSimNao), simNao);
        // As it was for the second pass.
        if (regime >= 0)
            optRegime[regime]->setValue(true);
        else
            optRegime[regimeStop]->setValue(false);
    }
}

QTEST_MAIN(TestOptionButton)
#include "tst_optionbutton.moc"
