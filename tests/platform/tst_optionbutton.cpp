#include "platform/widgets/ControlArray.h"
#include "platform/widgets/OptionButton.h"
#include "support/ShowWindow.h"

#include <QHBoxLayout>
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

private:
    std::unique_ptr<QWidget> m_window;
    ControlArray<OptionButton> optRegime{QStringLiteral("optRegime")};
    ControlArray<OptionButton> optSimNao{QStringLiteral("optSimNao")};
    QList<int> m_regimeClicks;
    QList<int> m_simNaoClicks;
};

void TestOptionButton::init()
{
    m_window = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(m_window.get());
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
    platform::groupOptions(optRegime);
    platform::groupOptions(optSimNao);
    m_regimeClicks.clear();
    m_simNaoClicks.clear();
    optRegime.connectAll(&OptionButton::click, m_window.get(), [this](int index) { m_regimeClicks << index; });
    optSimNao.connectAll(&OptionButton::click, m_window.get(), [this](int index) { m_simNaoClicks << index; });
}

void TestOptionButton::cleanup()
{
    m_window.reset();
}

void TestOptionButton::programChoiceClearsTheOthersOfItsGroupOnly()
{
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
    QCOMPARE(optRegime[0]->objectName(), QStringLiteral("optRegime_0"));
}

void TestOptionButton::clickFiresOnceOnTheChosenButton_data()
{
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<QList<int>>("clicks");

    QTest::newRow("one choice") << QList<int>{2} << QList<int>{2};
    QTest::newRow("moved choice") << QList<int>{1, 0} << QList<int>{1, 0};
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
    QTest::keyClick(optSimNao[0], Qt::Key_Right);
    QCOMPARE(platform::chosenOption(optSimNao), 1);
    QCOMPARE(m_simNaoClicks, (QList<int>{0, 1}));
    QCOMPARE(platform::chosenOption(optRegime), 0);
}

QTEST_MAIN(TestOptionButton)
#include "tst_optionbutton.moc"
