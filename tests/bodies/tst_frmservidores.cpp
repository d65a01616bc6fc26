/*
 * Qt Test suite that drives the servidores form through a fixture: each test opens the form for a
 * body type and sequence, types into its boxes, closes it, and then checks the captions and focus
 * on screen, the rows left in OrgaoInformacao, OrgaoVereadores, Formularios and Pendencias, and
 * the open-issue rows the fixture reports. init starts the fixture for exercise 2009 before every
 * test function and cleanup finishes it afterwards. The private helpers wrap the fixture: open
 * casts the opened form to FrmServidores, type gives a box focus as Tab would before sending keys,
 * leave moves the focus onto the tab control so the box's leaving handling runs, and stored reads
 * one scalar through the global database. The sequence of steps matters, because several checks
 * depend on whether the focus is in a box or has left it.
 */
#include "app/FormCatalog.h"
#include "bodies/FrmServidores.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "support/ChildRun.h"
#include "support/AnnexedBody.h"
#include "support/ClerkView.h"
#include "support/FormDriver.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTest>

using bodies::FrmServidores;
using platform::TextBox;

namespace {

// The name the fixture opens and closes; the failed-save test also looks for it in the message
// texts the dialogs collected.
const QString kFormName = QStringLiteral("frmServidores");

}  // namespace

class TestFrmServidores : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layoutAndOpenIssuesFollowTheBodyType_data();
    void layoutAndOpenIssuesFollowTheBodyType();
    void councilNeedsItsMemberCount_data();
    void councilNeedsItsMemberCount();
    void bodyWithoutRowGetsItsKeyRowAndZeros();
    void countsAreShownWithPointsAndStoredAsNumbers();
    void councilBoxLosesItsLimitOfThreeOnceLeft();
    void annexedBodyMarksItsThirdRegistryRowOnly();
    void failedSaveStoresNothingAndKeepsOpenIssues();
    void reopeningRewritesTheSameRows();
    void screenshots_data();
    void screenshots();

private:
    // qobject_cast yields null when the fixture opened nothing or opened another class, so
    // QVERIFY(open(...)) fails in both cases; the sequence defaults to "001", the same value the
    // annexed bodies are added with.
    FrmServidores* open(const QString& tipo, const QString& sequencia = QStringLiteral("001"))
    {
        return qobject_cast<FrmServidores*>(m_fx.open(tipo, sequencia));
    }
    void close() { m_fx.close(); }
    TextBox* box(const QString& name) { return m_fx.box(name); }
    void type(TextBox* field, const QString& keys);
    void leave();
    QStringList issues() { return m_fx.issues(); }
    QVariant stored(const QString& sql, const QVariantList& params = {});

    // Built with the form name for the whole object; init and cleanup call start and finish on it
    // around each test function.
    testing::FormFixture m_fx{kFormName};
};

void TestFrmServidores::init()
{
    // The exercise year becomes part of the stored key: bodyWithoutRowGetsItsKeyRowAndZeros
    // expects "0001" + "2009" + "01" + "001" in the row it reads back.
    m_fx.start(QStringLiteral("2009"));
}

void TestFrmServidores::cleanup()
{
    m_fx.finish();
}

void TestFrmServidores::type(TextBox* field, const QString& keys)
{
    // Focus comes first and carries the Tab reason, so the box's entering handling runs before the
    // keys land; countsAreShownWithPointsAndStoredAsNumbers shows that entering takes the
    // thousands points away.
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, keys);
}

void TestFrmServidores::leave()
{
    // Moving the focus onto tbstrpServidores takes it off the current box, which is when the
    // server counts gain their points (1234567 becomes 1.234.567) and the council box drops its
    // three-character limit.
    m_fx.form()->findChild<platform::TabControl*>(QStringLiteral("tbstrpServidores"))->setFocus(Qt::TabFocusReason);
}

QVariant TestFrmServidores::stored(const QString& sql, const QVariantList& params)
{
    // scalar yields the first column of the first row; the tests compare exact QVariant types such
    // as qlonglong(12), so the type the save stores matters as much as the value.
    return frame::db().scalar(sql, params);
}

void TestFrmServidores::layoutAndOpenIssuesFollowTheBodyType_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("firstField");
    QTest::addColumn<QString>("formulario");

    // Shared tail of the heading; only the leading item number changes, 6 for types 01 and 03 and
    // 8 for 04 and 06. Type 02 shows 5 and is covered by councilNeedsItsMemberCount.
    const QString title = QStringLiteral(" - Quantidade de Servidores em 31/12 - Dados do Exercício ");
    // formulario is the label that the single ok row carries: Prefeitura for 01, Anexo A for 03
    // and Anexo B for 04 and 06.
    QTest::newRow("city hall") << "01" << "6" + title << "txtQtdeServidorAtivo" << "Prefeitura";
    QTest::newRow("autarchy") << "03" << "6" + title << "txtQtdeServidorAtivo" << "Anexo A";
    QTest::newRow("mixed-economy company") << "04" << "8" + title << "txtQtdeServidorAtivo" << "Anexo B";
    QTest::newRow("public company") << "06" << "8" + title << "txtQtdeServidorAtivo" << "Anexo B";
}

void TestFrmServidores::layoutAndOpenIssuesFollowTheBodyType()
{
    QFETCH(QString, tipo);
    QFETCH(QString, heading);
    QFETCH(QString, firstField);
    QFETCH(QString, formulario);

    // Every type except 01 gets an annexed body registered under sequence 001 before it is opened,
    // which is the same sequence that open uses by default.
    if (tipo != u"01")
        testing::addAnnexedBody(tipo, QStringLiteral("001"), QStringLiteral("AUTARQUIA DE AGUA"));
    QVERIFY(open(tipo));
    QCOMPARE(m_fx.form()->findChild<platform::Label*>(QStringLiteral("pnlServidores"))->caption(), heading);
    // For these body types neither the council panel nor SSFrame1 is visible.
    QVERIFY(!m_fx.form()->findChild<QWidget*>(QStringLiteral("pnlVereadores"))->isVisible());
    QVERIFY(!m_fx.form()->findChild<QWidget*>(QStringLiteral("SSFrame1"))->isVisible());
    auto* tabs = m_fx.form()->findChild<platform::TabControl*>(QStringLiteral("tbstrpServidores"));
    QCOMPARE(tabs->pageCaption(0), QStringLiteral("Página &1"));
    // Right after opening, the focus is already in the first field, without any click.
    QCOMPARE(QApplication::focusWidget(), box(firstField));

    // Typing only the active count and closing gives a single ok row, with no issue for the
    // inactive count that was left empty.
    type(box(QStringLiteral("txtQtdeServidorAtivo")), QStringLiteral("12"));
    close();
    QCOMPARE(issues(), QStringList{testing::okRow(formulario)});
    // No council row is written for a body that is not a council.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM OrgaoVereadores")).toInt(), 0);
    // The typed "12" comes back as the integer 12 in the row keyed by the body type.
    QCOMPARE(stored(QStringLiteral("SELECT QtdeServidorAtivo FROM OrgaoInformacao WHERE CodigoTipoOrgao = ?"),
                    {tipo}),
             QVariant(qlonglong(12)));
}

void TestFrmServidores::councilNeedsItsMemberCount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("ordem");

    QTest::newRow("empty") << "" << "H0200103";
    QTest::newRow("zero") << "0" << "H0200103";
    QTest::newRow("fifteen") << "15" << "99999999";
}

void TestFrmServidores::councilNeedsItsMemberCount()
{
    QFETCH(QString, typed);
    QFETCH(QString, ordem);

    QVERIFY(open(QStringLiteral("02")));
    QCOMPARE(m_fx.form()->findChild<platform::Label*>(QStringLiteral("pnlServidores"))->caption(),
             QStringLiteral("5 - Quantidade de Servidores em 31/12 - Dados do Exercício "));
    QVERIFY(m_fx.form()->findChild<QWidget*>(QStringLiteral("pnlVereadores"))->isVisible());
    QCOMPARE(m_fx.form()->findChild<platform::Label*>(QStringLiteral("Label1"))->caption(),
             QStringLiteral("4 - Vereadores no Exercício"));
    // The council's form opens on its member count.
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtQtdeVereadores")));
    QTest::keyClicks(box(QStringLiteral("txtQtdeVereadores")), typed);
    close();

    const QString expected = ordem == u"H0200103"
        ? testing::issueRow(ordem, QStringLiteral("4"), QStringLiteral("Quantidade de Vereadores"),
                QStringLiteral("Dado obrigatório não informado."), QStringLiteral("Câmara"))
        : testing::okRow(QStringLiteral("Câmara"));
    QCOMPARE(issues(), QStringList{expected});
    // The single Pendencias row is keyed by the type and sequence that were opened, concatenated
    // here as "02001".
    QCOMPARE(stored(QStringLiteral("SELECT CodigoTipoOrgao || SequenciaOrgao FROM Pendencias")),
             QVariant(QStringLiteral("02001")));
    // Stored as a number on the first save.
    QCOMPARE(stored(QStringLiteral("SELECT typeof(QtdeVereadores) || ':' || QtdeVereadores "
                                   "FROM OrgaoVereadores WHERE CodigoTipoOrgao = '02'")),
             QVariant(QStringLiteral("integer:") + (typed.isEmpty() ? QStringLiteral("0") : typed)));
}

void TestFrmServidores::bodyWithoutRowGetsItsKeyRowAndZeros()
{
    QVERIFY(open(QStringLiteral("01")));
    // With no OrgaoInformacao row yet, the boxes open empty and opening alone writes no row.
    QCOMPARE(box(QStringLiteral("txtQtdeServidorAtivo"))->text(), QString());
    QCOMPARE(box(QStringLiteral("txtQtdeServidorInativo"))->text(), QString());
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM OrgaoInformacao")).toInt(), 0);
    // Opening marks Formularios row 10 as loaded, before anything is saved.
    QCOMPARE(stored(QStringLiteral("SELECT FoiCarregado FROM Formularios WHERE NumeroOrdem = 10")),
             QVariant(QStringLiteral("S")));
    close();
    // Closing inserts the key row with both counts at 0 and CNPJ still null: "0001" + "2009" +
    // "01" + "001" then ":0:0:null".
    QCOMPARE(stored(QStringLiteral("SELECT CodigoMunicipio || AnoExercicio || CodigoTipoOrgao || SequenciaOrgao "
                                   "|| ':' || QtdeServidorAtivo || ':' || QtdeServidorInativo "
                                   "|| ':' || ifnull(CNPJ, 'null') FROM OrgaoInformacao")),
             QVariant(QStringLiteral("0001200901001:0:0:null")));

    // Opened again, the row is found and shows what was stored.
    QVERIFY(open(QStringLiteral("01")));
    // On reopening, the stored 0 is shown as "0" rather than an empty box.
    QCOMPARE(box(QStringLiteral("txtQtdeServidorAtivo"))->text(), QStringLiteral("0"));
    close();
    // The second closing updates that row, so there is still exactly one row and not two.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM OrgaoInformacao")).toInt(), 1);
    // The program was never ended during either closing.
    QCOMPARE(m_fx.env().endCount(), 0);
}

void TestFrmServidores::countsAreShownWithPointsAndStoredAsNumbers()
{
    // Body 03 with sequence 002 is opened without an annexed body being added first.
    QVERIFY(open(QStringLiteral("03"), QStringLiteral("002")));
    type(box(QStringLiteral("txtQtdeServidorAtivo")), QStringLiteral("1234567"));
    QCOMPARE(box(QStringLiteral("txtQtdeServidorAtivo"))->text(), QStringLiteral("1234567"));
    // Seven digits at most, digits only.
    type(box(QStringLiteral("txtQtdeServidorInativo")), QStringLiteral("12a,3.45678"));
    // From "12a,3.45678" the letter, comma and point are dropped, and the eighth digit is refused,
    // so the box holds 1234567.
    QCOMPARE(box(QStringLiteral("txtQtdeServidorInativo"))->text(), QStringLiteral("1234567"));
    leave();
    // After the focus leaves, both boxes show thousands points, including the box that was typed
    // first.
    QCOMPARE(box(QStringLiteral("txtQtdeServidorAtivo"))->text(), QStringLiteral("1.234.567"));
    QCOMPARE(box(QStringLiteral("txtQtdeServidorInativo"))->text(), QStringLiteral("1.234.567"));
    // Entering takes the points away again.
    box(QStringLiteral("txtQtdeServidorAtivo"))->setFocus(Qt::TabFocusReason);
    // On entering again the box shows the plain digits that will be stored.
    QCOMPARE(box(QStringLiteral("txtQtdeServidorAtivo"))->text(), QStringLiteral("1234567"));
    close();
    // The stored values are integers, not the text with points shown on screen.
    QCOMPARE(stored(QStringLiteral("SELECT typeof(QtdeServidorAtivo) || ':' || QtdeServidorAtivo "
                                   "|| ':' || QtdeServidorInativo FROM OrgaoInformacao")),
             QVariant(QStringLiteral("integer:1234567:1234567")));
}

void TestFrmServidores::councilBoxLosesItsLimitOfThreeOnceLeft()
{
    QVERIFY(open(QStringLiteral("02")));
    TextBox* members = box(QStringLiteral("txtQtdeVereadores"));
    // While the box is still entered for the first time it takes only three characters, so "1000"
    // ends as "100".
    QTest::keyClicks(members, QStringLiteral("1000"));
    QCOMPARE(members->text(), QStringLiteral("100"));
    leave();
    // After the box has been left once, typing gives four digits, so the three-character limit no
    // longer applies.
    type(members, QStringLiteral("1000"));
    leave();
    QCOMPARE(members->text(), QStringLiteral("1.000"));
    // Entering keeps the point; the box reads as the number it shows.
    members->setFocus(Qt::TabFocusReason);
    // Unlike the server boxes, this box keeps its point on entering.
    QCOMPARE(members->text(), QStringLiteral("1.000"));
    close();
    // The council count 1000 is stored from the "1.000" on screen and raises no issue.
    QCOMPARE(stored(QStringLiteral("SELECT QtdeVereadores FROM OrgaoVereadores")), QVariant(qlonglong(1000)));
    QCOMPARE(issues(), QStringList{testing::okRow(QStringLiteral("Câmara"))});

    // The later saves update the row with the same number.
    QVERIFY(open(QStringLiteral("02")));
    QCOMPARE(box(QStringLiteral("txtQtdeVereadores"))->text(), QStringLiteral("1.000"));
    close();
    // The second closing rewrites the same single row with the same value.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) || ':' || QtdeVereadores FROM OrgaoVereadores")),
             QVariant(QStringLiteral("1:1000")));
}

void TestFrmServidores::annexedBodyMarksItsThirdRegistryRowOnly()
{
    // Two annexed bodies of type 05 are registered, and only the second one, 004, is opened.
    testing::addAnnexedBody(QStringLiteral("05"), QStringLiteral("003"), QStringLiteral("AUTARQUIA DE AGUA"));
    testing::addAnnexedBody(QStringLiteral("05"), QStringLiteral("004"), QStringLiteral("AUTARQUIA DE AGUA"));
    QVERIFY(open(QStringLiteral("05"), QStringLiteral("004")));
    close();
    // group_concat returns "25" alone, so only Formularios row 25 was marked as loaded by this
    // opening.
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(NumeroOrdem) FROM Formularios WHERE FoiCarregado = 'S'")),
             QVariant(QStringLiteral("25")));
    // Row 25's name keeps its trailing space, and the comparison is exact.
    QCOMPARE(stored(QStringLiteral("SELECT NomeFormulario FROM Formularios WHERE NumeroOrdem = 25")),
             QVariant(QStringLiteral("Total de Servidores ")));
    QCOMPARE(issues(), QStringList{testing::okRow(QStringLiteral("Anexo B"))});
    // The open issue is keyed to sequence 004, the body that was opened, not to 003.
    QCOMPARE(stored(QStringLiteral("SELECT SequenciaOrgao FROM Pendencias")), QVariant(QStringLiteral("004")));
}

void TestFrmServidores::failedSaveStoresNothingAndKeepsOpenIssues()
{
    // An earlier closing left its open issue; this closing fails in its last
    // step, after the body row and the members were written.
    QVERIFY(open(QStringLiteral("02")));
    // This first closing leaves exactly one issue, the empty member count, which the failed
    // closing below must keep.
    close();
    const QStringList before = issues();
    QCOMPARE(before.size(), 1);
    // With both rows deleted the next closing has to insert them again, and the trigger then
    // aborts its later UPDATE of OrgaoInformacao.
    frame::db().exec(QStringLiteral("DELETE FROM OrgaoInformacao"));
    frame::db().exec(QStringLiteral("DELETE FROM OrgaoVereadores"));
    frame::db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON OrgaoInformacao "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    QVERIFY(open(QStringLiteral("02")));
    QTest::keyClicks(box(QStringLiteral("txtQtdeVereadores")), QStringLiteral("9"));
    // The error box is accepted without a scripted answer.
    m_fx.env().dialogs().allowUnscriptedOk();
    close();
    // The failed save ends the program once, names the form in its message and leaves no
    // transaction open.
    QCOMPARE(m_fx.env().endCount(), 1);
    QVERIFY(m_fx.env().dialogs().messageTexts().join(QString()).contains(kFormName));
    QCOMPARE(frame::db().transactionDepth(), 0);
    // Both inserts made earlier in the same closing are gone too, so the whole closing was rolled
    // back together.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM OrgaoInformacao")).toInt(), 0);
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM OrgaoVereadores")).toInt(), 0);
    QCOMPARE(issues(), before);
}

void TestFrmServidores::reopeningRewritesTheSameRows()
{
    QVERIFY(open(QStringLiteral("02")));
    QTest::keyClicks(box(QStringLiteral("txtQtdeVereadores")), QStringLiteral("11"));
    type(box(QStringLiteral("txtQtdeServidorAtivo")), QStringLiteral("250"));
    close();
    // Every row of both tables is snapshotted after the first save, to be compared with the rows
    // after an unchanged reopen.
    const QList<QVariantList> bodiesBefore = testing::storedRows(frame::db(), QStringLiteral("OrgaoInformacao"));
    const QList<QVariantList> membersBefore = testing::storedRows(frame::db(), QStringLiteral("OrgaoVereadores"));
    const QStringList issuesBefore = issues();
    QVERIFY(open(QStringLiteral("02")));
    // Eleven is below a thousand, so it shows without a point.
    QCOMPARE(box(QStringLiteral("txtQtdeVereadores"))->text(), QStringLiteral("11"));
    QCOMPARE(box(QStringLiteral("txtQtdeServidorAtivo"))->text(), QStringLiteral("250"));
    close();
    // A closing without edits reproduces each row and the issue list exactly.
    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("OrgaoInformacao")), bodiesBefore);
    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("OrgaoVereadores")), membersBefore);
    QCOMPARE(issues(), issuesBefore);
}

void TestFrmServidores::screenshots_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("picture");
    QTest::newRow("city hall") << "01" << "frmServidores-prefeitura-pagina1.png";
    QTest::newRow("council") << "02" << "frmServidores-camara-pagina1.png";
}

void TestFrmServidores::screenshots()
{
    QFETCH(QString, tipo);
    QFETCH(QString, picture);
    const QString path = QDir(testing::outputDir()).filePath(picture);
    // The pictures are taken on a real (virtual) X display.
    if (!testing::onXDisplay())
        QFile::remove(path);
    // Where the run took place on X, only the picture it saved is checked, and nothing is drawn
    // again here.
    if (testing::ranOnXDisplay()) {
        QVERIFY(!QImage(path).isNull());
        return;
    }
    QVERIFY(open(tipo));
    // The module caption differs by body type, so each picture shows its own title.
    m_fx.form()->setModuloCaption(tipo == u"01" ? QStringLiteral("Prefeitura - Total de Servidores")
                                           : QStringLiteral("Câmara - Total de Servidores"));
    // Typing and then leaving puts "1.234" in the picture, showing the count in its formatted
    // state.
    type(box(QStringLiteral("txtQtdeServidorAtivo")), QStringLiteral("1234"));
    leave();
    // Pending events are processed so the form is laid out before its hidden widgets are checked
    // and the form is grabbed.
    QCoreApplication::processEvents();
    const QStringList unseen = testing::unseenOnForm(m_fx.form());
    // Any widget the helper reports as unseen fails the test, with the names in the message.
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
    QVERIFY(m_fx.form()->grab().save(path));
}

QTEST_MAIN(TestFrmServidores)
#include "tst_frmservidores.moc"
