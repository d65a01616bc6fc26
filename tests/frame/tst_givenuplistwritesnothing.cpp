// The general information's list editors write nothing in a form whose
// reading was given up. Another program keeps the database file (a real
// second process) as the clerk opens the general information from the main
// window's tree; she presses Cancelar when asked about the file in use, and
// once the other program has ended she fills in a line of a list
// (newspapers, banks, holidays) and adds it: she is told that nothing is
// written in this form, and nothing is, nor when she closes it. She does
// as the box says: opens the form again, the other program gone, and the
// same line is written.
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "support/FormTyping.h"
#include "support/GivenUpLoadDesk.h"
#include "support/OtherProgramLock.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <utility>

class TestGivenUpListWritesNothing : public QObject, private testing::GivenUpLoadDesk {
    Q_OBJECT

private slots:
    void cleanup() { endProgram(); }

    void listOfAGivenUpFormWritesNothing_data();
    void listOfAGivenUpFormWritesNothing();
};

void TestGivenUpListWritesNothing::listOfAGivenUpFormWritesNothing_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("table");  // where its lines are stored
    QTest::newRow("newspapers") << "Jornais" << "Jornais";
    QTest::newRow("banks") << "Bancos" << "DadosGeraisBanco";
    QTest::newRow("holidays") << "Feriados" << "Feriados";
}

void TestGivenUpListWritesNothing::listOfAGivenUpFormWritesNothing()
{
    QFETCH(QString, list);
    QFETCH(QString, table);

    QVERIFY(startProgram(QStringLiteral("2008")));
    const testing::DatabaseDump before = testing::dumpOf(frame::db());
    const auto lines = [&] { return frame::db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); };
    const int linesBefore = lines();
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    // The general information, its load given up.
    const testing::GivenUpLoad& general = testing::givenUpLoads()[testing::givenUpLoadOf("general information")];
    QPointer<frame::Form> opened = openUnderLock(general, platform::MsgResult::Cancel);
    QVERIFY(opened);
    QVERIFY(m_other->release());
    m_env->dialogs().clear();

    // She fills in a line of the list; gives its Adicionar.
    const auto fillInALine = [&](frame::Form* form) -> QPushButton* {
        const auto button = [&](const char* name) {
            auto* found = form->findChild<QPushButton*>(QLatin1String(name));
            [&] {
                QVERIFY2(found, name);
                testing::showPageOf(form, found);
                QVERIFY2(found->isEnabled(), name);
            }();
            return found;
        };
        if (list == u"Jornais") {
            testing::typeInto(form, QStringLiteral("txtNomeJornal"), QStringLiteral("Gazeta"));
            return button("cmdAdicionarJornal");
        }
        if (list == u"Bancos") {
            // The bank chosen in the bank list, then its branches.
            m_env->dialogs().answerModal([](QWidget& picker) {
                auto* banks = picker.findChild<QTreeWidget*>(QStringLiteral("lstvwBancos"));
                const QList<QTreeWidgetItem*> found = banks
                    ? banks->findItems(QStringLiteral("0001"), Qt::MatchExactly, 0)
                    : QList<QTreeWidgetItem*>();
                if (found.isEmpty())
                    return 0;
                banks->setCurrentItem(found.first());
                QTest::mouseClick(picker.findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
                return 1;
            });
            QPushButton* pick = button("cmdListaBancos");
            if (!pick)
                return nullptr;
            QTest::mouseClick(pick, Qt::LeftButton);
            testing::typeInto(form, QStringLiteral("txtQtdeAgencias"), QStringLiteral("4"));
            return button("cmdAdicionarBancos");
        }
        // She chooses 12 October in the two lists, then names it.
        for (const auto& [name, entry] : {std::pair{"cmbDiaFeriado", "12"}, std::pair{"cmbMesFeriado", "10"}}) {
            auto* choice = form->findChild<QComboBox*>(QLatin1String(name));
            [&] { QVERIFY2(choice, name); }();
            if (!choice)
                return nullptr;
            testing::showPageOf(form, choice);
            choice->setCurrentIndex(choice->findText(QLatin1String(entry)));
            [&] { QCOMPARE(choice->currentText(), QLatin1String(entry)); }();
        }
        testing::typeInto(form, QStringLiteral("txtDescrFeriado"), QStringLiteral("Padroeira"));
        return button("cmdAdicionarFeriado");
    };
    QPushButton* add = fillInALine(opened);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(add);
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    QTest::mouseClick(add, Qt::LeftButton);

    // She is told that nothing is written in this form, and nothing is.
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{testing::kNothingWrittenHere});
    storedAsBefore(before);
    QVERIFY(!QTest::currentTestFailed());
    // She typed in it: its end tells her that none of it was stored.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    QVERIFY(closeWithCtrlW(opened));
    QCOMPARE(m_env->dialogs().messageTexts().last(), testing::kNothingStoredAtItsEnd);
    storedAsBefore(before);

    // She does as the box says: opens the form again, the other program
    // gone, and the same line is written.
    m_env->dialogs().clear();
    testing::clickNode(*m_window->tree(), general.node);
    testing::letEventsRun();
    QPointer<frame::Form> again = frame::FormManager::instance().find(general.form);
    QVERIFY(again && again->isVisible());
    QVERIFY(again->loadFinished());
    add = fillInALine(again);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(add);
    QTest::mouseClick(add, Qt::LeftButton);
    testing::letEventsRun();
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList());
    QCOMPARE(lines(), linesBefore + 1);
}

QTEST_MAIN(TestGivenUpListWritesNothing)
#include "tst_givenuplistwritesnothing.moc"
