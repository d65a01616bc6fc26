// A form's load met by another program holding the database file is
// repeated whole once the clerk has closed the other program and pressed
// Repetir. The other program (a real second process) keeps a reading open,
// or an exclusive transaction; she opens a form of every family from the
// main window's tree, is asked once about the file in use, closes the
// other program and presses Repetir: the load goes to its end, the form is
// marked as opened, and what she types is stored as its closing stores it.
#include "frame/Form.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "support/FormTyping.h"
#include "support/GivenUpLoadDesk.h"
#include "support/TestEnvironment.h"

#include <QPointer>
#include <QTest>

class TestRetriedLoadIsWhole : public QObject, private testing::GivenUpLoadDesk {
    Q_OBJECT

private slots:
    void cleanup() { endProgram(); }

    void repeatOnceTheOtherProgramEndedLoadsWhole_data();
    void repeatOnceTheOtherProgramEndedLoadsWhole();
};

void TestRetriedLoadIsWhole::repeatOnceTheOtherProgramEndedLoadsWhole_data()
{
    QTest::addColumn<int>("which");  // of givenUpLoads()
    QTest::addColumn<QVariant>("stored");  // what the form's keys store
    const auto row = [](const char* form, const QVariant& stored) {
        QTest::newRow(form) << testing::givenUpLoadOf(form) << stored;
    };
    row("general information", 2222.0);
    row("public services", 45);
    row("education", 789);
    row("health", 456);
    row("economic aspects up to 2008", 2000.0);
    row("economic aspects from 2009", 3000.0);
    row("administrative aspects", QStringLiteral("CONTADOR"));
    row("mayor", QStringLiteral("ANA LIMA"));
    row("council's board", QStringLiteral("RUI"));
    row("city hall's address", QStringLiteral("11444777000161"));
    row("annexed body's name", QStringLiteral("AGUA"));
    row("annexed body's address", QStringLiteral("11444777000161"));
    row("annexed body's heads", QStringLiteral("BIA"));
    row("annexed body's servants", 12);
    row("city hall's bidding", 3);
    row("city hall's servants", 30);
}

void TestRetriedLoadIsWhole::repeatOnceTheOtherProgramEndedLoadsWhole()
{
    QFETCH(int, which);
    QFETCH(QVariant, stored);
    const testing::GivenUpLoad& f = testing::givenUpLoads()[which];

    QVERIFY(startProgram(QString::fromLatin1(f.exercise)));
    QPointer<frame::Form> opened = openUnderLock(f, platform::MsgResult::Retry);
    QVERIFY(opened);
    // Asked once; the load then went to its end.
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    askedAboutTheFileInUse(m_env->dialogs().boxes().at(0));
    QVERIFY(opened->loadFinished());
    // The form's registry row is marked as opened (the body's name has none).
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT count(*) FROM Formularios WHERE FoiCarregado = 'S'")),
             QVariant(qlonglong(f.form == u"frmAnexos" ? 0 : 1)));

    testing::typeInto(opened, f.box, f.keys);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(closeWithCtrlW(opened));
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    QCOMPARE(frame::db().transactionDepth(), 0);
    QCOMPARE(frame::db().scalar(f.storedSql), stored);
}

QTEST_MAIN(TestRetriedLoadIsWhole)
#include "tst_retriedloadiswhole.moc"
