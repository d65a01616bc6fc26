/*
 * Exercises the procurement-procedures and IT questionnaire form through a testing::FormFixture.
 * Each slot opens the form for a body type and sequence, types keys or clicks boxes, closes it,
 * and then checks what reached the database tables and the fixture's issue list. init starts the
 * fixture for year 2009 before every slot and cleanup finishes it afterwards, so each slot runs
 * between one start and one finish. Helpers read query results back as comma-joined strings and
 * checkbox arrays as 0/1 strings, so most expectations are a single string comparison. Each
 * data-driven slot pairs a _data table with a body that fetches the same columns.
 */
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/TreeView.h"
#include "support/AnnexedBody.h"
#include "support/FocusMoves.h"
#include "support/FormDriver.h"
#include "support/FormTyping.h"
#include "support/KeyDriver.h"
#include "support/SmallDisk.h"
#include "support/StoredRows.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QTest>

using platform::CheckBox;
using platform::TextBox;

namespace {

// Used to build the fixture, to open the form through a tree node, to unload it, and to name the
// page pictures.
const QString kFormName = QStringLiteral("frmProcedimentosLicitatorios");
// Message expected in every issue row for an unanswered required item; the staff question uses a
// plural message instead, checked separately.
const QString kDadoObrigatorio = QStringLiteral("Dado obrigatório não informado.");

// Returns the value of frame::db().scalar for the query; here it only reads counts.
QVariant stored(const QString& sql, const QVariantList& params = {})
{
    return frame::db().scalar(sql, params);
}

/// One column of every row a query gives, joined by commas.
QString joined(const QString& sql)
{
    QStringList values;
    platform::RecordSet rs = frame::db().query(sql);
    // Walks the record set until eof, reading column 0 of each row. An empty result joins to an
    // empty string, which expectations such as storedAmbiente "" rely on.
    for (; !rs.eof(); rs.moveNext())
        values << rs.value(0).toString();
    return values.join(QLatin1Char(','));
}

/// The ticks of boxes of one array as "0"/"1" characters, in index order.
QString ticks(QWidget* form, const QString& array, int count)
{
    QString result;
    for (int i = 0; i < count; ++i) {
        // Boxes are looked up by the name array_index; for example, chkAmbiente with i = 5 gives
        // chkAmbiente_5.
        auto* box = qobject_cast<CheckBox*>(testing::controlNamed(form, array + QLatin1Char('_') + QString::number(i)));
        // Appends each box's value as a digit, so six environment boxes with only the last ticked
        // read "000001".
        result += QString::number(box->value());
    }
    return result;
}

}  // namespace

// Qt Test class whose private slots run in declaration order, each wrapped by init and cleanup.
// Its private helpers forward to the shared fixture m_fx.
class TestFrmProcedimentos : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void untouchedFormStoresZerosAndAsksForSystems_data();
    void untouchedFormStoresZerosAndAsksForSystems();
    void councilWithoutEnvironmentAndSystems();
    void nenhumExcludesTheOtherAnswers_data();
    void nenhumExcludesTheOtherAnswers();
    void storedAnswersShowAsStored_data();
    void storedAnswersShowAsStored();
    void typedNumbersAreStoredAsNumbers();
    void numberBoxesTakeTheirKeys_data();
    void numberBoxesTakeTheirKeys();
    void enterAndPagesMoveThroughTheGrid();
    void statementPassedOverKeepsTheOthers();
    void saveGivenUpStoresNothing();
    void treeNodesOpenTheForm_data();
    void treeNodesOpenTheForm();
    void screenshotsOfEveryPage();

private:
    // Sequence defaults to "001". Callers wrap the result in QVERIFY, so a null form fails the
    // slot.
    frame::Form* open(const QString& tipo, const QString& sequencia = QStringLiteral("001"))
    {
        return m_fx.open(tipo, sequencia);
    }
    void close() { m_fx.close(); }
    CheckBox* check(const QString& name) { return m_fx.control<CheckBox>(name); }
    TextBox* box(const QString& name) { return m_fx.box(name); }
    // Its pages 0 to 2 are captioned "Página &1" to "Página &3", and Alt plus the digit switches
    // to them.
    platform::TabControl* tabs() { return m_fx.control<platform::TabControl>(QStringLiteral("tbstrpProcLicitatorios")); }
    /// Shows the page (from 1) and clicks each box named, in order.
    void clickBoxes(int page, const QStringList& names);
    void storeRow(const QString& table, const QString& columns, const QVariantList& values,
                  const QString& tipo = QStringLiteral("01"));

    // Built with the form name. It holds the open form, the test environment with its dialogs, and
    // the issue rows written on closing.
    testing::FormFixture m_fx{kFormName};
};

void TestFrmProcedimentos::init()
{
    // Year 2009 matches the AnoExercicio that storeRow and treeNodesOpenTheForm write, so stored
    // rows belong to the form being opened.
    m_fx.start(QStringLiteral("2009"));
}

void TestFrmProcedimentos::cleanup()
{
    m_fx.finish();
}

void TestFrmProcedimentos::clickBoxes(int page, const QStringList& names)
{
    // Pages are numbered from 1 for callers and converted to the tab index. Processing events lets
    // the page switch take effect, so boxes on that page pass the visibility check.
    tabs()->setCurrentPage(page - 1);
    QCoreApplication::processEvents();
    for (const QString& name : names) {
        CheckBox* box = check(name);
        QVERIFY2(box->isVisible(), qPrintable(name));
        // Clicks 8 pixels in from the left and halfway down, rather than at the widget centre.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
}

void TestFrmProcedimentos::storeRow(const QString& table, const QString& columns, const QVariantList& values,
                                    const QString& tipo)
{
    // Four marks for the fixed key columns plus one per value; for example, four values give eight
    // marks.
    QString marks = QStringLiteral("?, ?, ?, ?");
    for (qsizetype i = 0; i < values.size(); ++i)
        marks += QStringLiteral(", ?");
    // Table and column names are substituted as text, while values are bound. The key is always
    // municipality 0001, year 2009, sequence 001, with tipo defaulting to the city hall's "01".
    frame::db().exec(QStringLiteral("INSERT INTO %1 (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, "
                                    "SequenciaOrgao, %2) VALUES (%3)")
                         .arg(table, columns, marks),
                     QVariantList{QStringLiteral("0001"), QStringLiteral("2009"), tipo, QStringLiteral("001")} + values);
}

void TestFrmProcedimentos::untouchedFormStoresZerosAndAsksForSystems_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("sequencia");
    QTest::addColumn<QString>("razao");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("shownSystems");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("issue");

    // Item numbers depend on the body type. For example, the city hall's heading is item 11 and
    // its sub-items are 12.1 to 12.3, while the council's are 10 and 11.1 to 11.3.
    const auto captions = [](const QString& bidding, const QString& it) {
        return QStringList{bidding + QStringLiteral(" - Procedimentos Licitatórios - Dados do Exercício "),
                           it + QStringLiteral(".1 - Indique seu Ambiente Operacional "),
                           it + QStringLiteral(".2 - Possui Recursos Humanos na Área de Informática? "),
                           it + QStringLiteral(".3 - Indique a Existência de Sistemas Informatizados Para as Áreas: ")};
    };
    const auto issue = [](const QString& ordem, const QString& item, const QString& descricao, const QString& title) {
        return testing::issueRow(ordem, item, descricao, kDadoObrigatorio, title);
    };
    const QString sistemas = QStringLiteral("Sistemas Informatizados");
    // shownSystems has one character per chkSistemas box, marking which of the 13 are visible on
    // page 3. marked is the NumeroOrdem list of Formularios rows with FoiCarregado 'S'. The issue
    // row names the systems item.
    QTest::newRow("city hall") << "01" << "001" << "" << captions("11", "12") << "1111111111111" << "12"
                               << issue("G0100108", "12.3", sistemas, "Prefeitura");
    QTest::newRow("council") << "02" << "001" << "" << captions("10", "11") << "1111111111000" << "17"
                             << issue("H0200108", "11.3", sistemas, "Câmara");
    // The annexed bodies mark the fifth of their registry rows (another
    // body's rows come first) and quote their name.
    QTest::newRow("autarchy") << "03" << "002" << "SERVICO D´AGUA E ESGOTO'S" << captions("11", "12")
                              << "1111111111000" << "27"
                              << issue("I0300208", "12.3", sistemas + ": SERVICO D´AGUA E ESGOTO'S", "Anexo A");
    QTest::newRow("foundation") << "05" << "002" << "FUNDACAO X" << captions("13", "14") << "1111111111000" << "27"
                                << issue("L0500208", "14.3", sistemas + ": FUNDACAO X", "Anexo B");
    QTest::newRow("public company") << "06" << "002" << "EMPRESA Y" << captions("13", "14") << "1111111111000"
                                    << "27" << issue("M0600208", "14.3", sistemas + ": EMPRESA Y", "Anexo B");
}

void TestFrmProcedimentos::untouchedFormStoresZerosAndAsksForSystems()
{
    QFETCH(QString, tipo);
    QFETCH(QString, sequencia);
    QFETCH(QString, razao);
    QFETCH(QStringList, captions);
    QFETCH(QString, shownSystems);
    QFETCH(QString, marked);
    QFETCH(QString, issue);

    // Only annexed bodies need registering. Another body is added first at sequence 001, so the
    // tested body's registry rows come after it.
    if (!razao.isEmpty()) {
        testing::addAnnexedBody(tipo, QStringLiteral("001"), QStringLiteral("OUTRO"));
        testing::addAnnexedBody(tipo, sequencia, razao);
    }
    QVERIFY(open(tipo, sequencia));
    QWidget* form = m_fx.form();
    QStringList shownCaptions;
    for (const char* name : {"lblProcLicitatorios", "lblAmbienteOperacional", "lblRecursosHumanos", "lblSistemas"})
        shownCaptions << m_fx.control<platform::Label>(QString::fromLatin1(name))->caption();
    QCOMPARE(shownCaptions, captions);
    for (int page = 0; page < 3; ++page)
        QCOMPARE(tabs()->pageCaption(page), QStringLiteral("Página &%1").arg(page + 1));
    // The form opens with focus in the first quantity box.
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtProcLicitatoriosQtde_0")));
    // Seven procedure rows, each with a quantity, a global value and a processes-sent box, showing
    // 0, 0,00 and 0 when nothing is stored.
    for (int r = 0; r < 7; ++r) {
        QCOMPARE(box(QStringLiteral("txtProcLicitatoriosQtde_%1").arg(r))->text(), QStringLiteral("0"));
        QCOMPARE(box(QStringLiteral("txtProcLicitatoriosValorGlobal_%1").arg(r))->text(), QStringLiteral("0,00"));
        QCOMPARE(box(QStringLiteral("txtProcLicitatoriosProcRemetidos_%1").arg(r))->text(), QStringLiteral("0"));
    }
    // On an untouched form only the last environment box, Nenhum, is ticked.
    QCOMPARE(ticks(form, QStringLiteral("chkAmbiente"), 6), QStringLiteral("000001"));
    // Staff digits run Efetivos, Terceirizados, Nenhum; untouched shows only Nenhum.
    QCOMPARE(QString::number(check(QStringLiteral("chkRHEfetivos"))->value())
                 + QString::number(check(QStringLiteral("chkRHTerceirizados"))->value())
                 + QString::number(check(QStringLiteral("chkRHNenhum"))->value()),
             QStringLiteral("001"));
    QCOMPARE(ticks(form, QStringLiteral("chkSistemas"), 13), QStringLiteral("0000000000000"));
    // Visibility is checked with the third page shown, since boxes on hidden pages are not
    // visible.
    tabs()->setCurrentPage(2);
    QString shown;
    for (int i = 0; i < 13; ++i)
        shown += check(QStringLiteral("chkSistemas_%1").arg(i))->isVisible() ? u'1' : u'0';
    QCOMPARE(shown, shownSystems);
    // The court's systems are captioned from the reference list.
    QCOMPARE(check(QStringLiteral("chkSistemas_7"))->text(), QStringLiteral("KOLMA - Prestação de Contas Anual"));
    QCOMPARE(check(QStringLiteral("chkSistemas_12"))->text(), QStringLiteral("KOLMA - Questionário Municipal"));
    // Checks which Formularios rows are flagged as loaded; the expected NumeroOrdem depends on the
    // body type.
    QCOMPARE(joined(QStringLiteral("SELECT NumeroOrdem FROM Formularios WHERE FoiCarregado = 'S'")), marked);
    close();

    QStringList zeroRows;
    // One expected row per item. For the city hall, item 1 gives
    // "1:integer0:integer0:integer0:01001", which proves all three counts were stored as integer
    // zeros, not text.
    for (int item = 1; item <= 7; ++item)
        zeroRows << QStringLiteral("%1:integer0:integer0:integer0:%2%3").arg(item).arg(tipo, sequencia);
    QCOMPARE(joined(QStringLiteral("SELECT CodigoItemLicitatorio || ':' || typeof(Qtde) || Qtde || ':' || "
                                   "typeof(ValorGlobal) || ValorGlobal || ':' || typeof(QtdeProcRemetido) || "
                                   "QtdeProcRemetido || ':' || CodigoTipoOrgao || SequenciaOrgao "
                                   "FROM ProcedimentoLicitatorio ORDER BY 1")),
             zeroRows.join(QLatin1Char(',')));
    // Ticking Nenhum for staff is stored as N for both staff kinds.
    QCOMPARE(joined(QStringLiteral("SELECT RecursoEfetivo || RecursoTercerizado FROM AreaInformatica")),
             QStringLiteral("NN"));
    // An untouched Nenhum environment and no ticked systems store no rows in either table.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM AmbienteUtilizado")).toInt(), 0);
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SistemaUtilizado")).toInt(), 0);
    // Only the systems item is reported missing; the environment answer Nenhum counts as given.
    QCOMPARE(m_fx.issues(), QStringList{issue});
    QCOMPARE(m_fx.env().endCount(), 0);
}

void TestFrmProcedimentos::councilWithoutEnvironmentAndSystems()
{
    QVERIFY(open(QStringLiteral("02")));
    // chkAmbiente_5 starts ticked, so this click unticks it and leaves no environment answer at
    // all.
    clickBoxes(2, {QStringLiteral("chkAmbiente_5")});
    QCOMPARE(ticks(m_fx.form(), QStringLiteral("chkAmbiente"), 6), QStringLiteral("000000"));
    close();
    // Without an environment answer, the environment item is reported as well as the systems item.
    QCOMPARE(m_fx.issues(),
             QStringList({testing::issueRow(QStringLiteral("H0200106"), QStringLiteral("11.1"),
                                            QStringLiteral("Ambiente Operacional"), kDadoObrigatorio,
                                            QStringLiteral("Câmara")),
                          testing::issueRow(QStringLiteral("H0200108"), QStringLiteral("11.3"),
                                            QStringLiteral("Sistemas Informatizados"), kDadoObrigatorio,
                                            QStringLiteral("Câmara"))}));

    // No environment stored reads as "Nenhum"; a system ticked clears the
    // last issue, and the ok row carries the body's title.
    QVERIFY(open(QStringLiteral("02")));
    // Nothing was stored for the environment, yet reopening shows Nenhum ticked again.
    QCOMPARE(ticks(m_fx.form(), QStringLiteral("chkAmbiente"), 6), QStringLiteral("000001"));
    clickBoxes(3, {QStringLiteral("chkSistemas_9")});
    close();
    QCOMPARE(m_fx.issues(), QStringList{testing::okRow(QStringLiteral("Câmara"))});
    // System codes are the box index plus one, so chkSistemas_9 stores 10.
    QCOMPARE(joined(QStringLiteral("SELECT CodigoSistema FROM SistemaUtilizado")), QStringLiteral("10"));
}

void TestFrmProcedimentos::nenhumExcludesTheOtherAnswers_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("ambiente");
    QTest::addColumn<QString>("staff");
    QTest::addColumn<QString>("storedAmbiente");
    QTest::addColumn<QString>("storedStaff");
    QTest::addColumn<QStringList>("rules");

    // Columns are the boxes clicked on page 2, the environment ticks and staff digits shown
    // afterwards, the environment codes and staff flags stored, and the last two characters of
    // each issue's first field. Ticking box 4 unticks Nenhum and stores code 5, leaving only the
    // systems issue, 08.
    QTest::newRow("internet unticks nenhum") << QStringList{"chkAmbiente_4"} << "000010" << "001" << "5" << "NN"
                                             << QStringList{"08"};
    // Clicking Nenhum last clears boxes 0 and 4, and nothing is stored.
    QTest::newRow("nenhum unticks every environment")
        << QStringList{"chkAmbiente_0", "chkAmbiente_4", "chkAmbiente_5"} << "000001" << "001" << "" << "NN"
        << QStringList{"08"};
    // The first click on box 1 unticks Nenhum and the second unticks box 1, leaving no
    // environment, so issue 06 joins 08.
    QTest::newRow("unticking leaves the rest") << QStringList{"chkAmbiente_1", "chkAmbiente_1"} << "000000"
                                               << "001" << "" << "NN" << QStringList{"06", "08"};
    QTest::newRow("both staff kinds") << QStringList{"chkRHEfetivos", "chkRHTerceirizados"} << "000001" << "110"
                                      << "" << "SS" << QStringList{"08"};
    QTest::newRow("staff nenhum clears both")
        << QStringList{"chkRHEfetivos", "chkRHTerceirizados", "chkRHNenhum"} << "000001" << "001" << "" << "NN"
        << QStringList{"08"};
    // Unticking staff Nenhum with nothing else ticked leaves all three staff boxes empty, which
    // raises issue 07.
    QTest::newRow("no staff answer") << QStringList{"chkRHNenhum"} << "000001" << "000" << "" << "NN"
                                     << QStringList{"07", "08"};
}

void TestFrmProcedimentos::nenhumExcludesTheOtherAnswers()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, ambiente);
    QFETCH(QString, staff);
    QFETCH(QString, storedAmbiente);
    QFETCH(QString, storedStaff);
    QFETCH(QStringList, rules);

    QVERIFY(open(QStringLiteral("01")));
    clickBoxes(2, clicks);
    QCOMPARE(ticks(m_fx.form(), QStringLiteral("chkAmbiente"), 6), ambiente);
    QCOMPARE(QString::number(check(QStringLiteral("chkRHEfetivos"))->value())
                 + QString::number(check(QStringLiteral("chkRHTerceirizados"))->value())
                 + QString::number(check(QStringLiteral("chkRHNenhum"))->value()),
             staff);
    close();
    QCOMPARE(joined(QStringLiteral("SELECT CodigoAmbiente FROM AmbienteUtilizado ORDER BY 1")), storedAmbiente);
    QCOMPARE(joined(QStringLiteral("SELECT RecursoEfetivo || RecursoTercerizado FROM AreaInformatica")), storedStaff);
    QStringList written;
    for (const QString& row : m_fx.issues())
        written << row.section(QLatin1Char('|'), 0, 0).right(2);
    QCOMPARE(written, rules);
    // The staff issue uses the plural message, so its whole row is checked.
    if (rules.contains(QStringLiteral("07"))) {
        QVERIFY(m_fx.issues().contains(testing::issueRow(
            QStringLiteral("G0100107"), QStringLiteral("12.2"), QStringLiteral("Recursos Humanos na Área de Informática"),
            QStringLiteral("Dados obrigatórios não informados."), QStringLiteral("Prefeitura"))));
    }
}

void TestFrmProcedimentos::storedAnswersShowAsStored_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("staffStored");
    QTest::addColumn<QVariantList>("ambientes");
    QTest::addColumn<QStringList>("sistemas");
    QTest::addColumn<QString>("ambiente");
    QTest::addColumn<QString>("staff");
    QTest::addColumn<QString>("systemTicks");
    QTest::addColumn<QString>("okTitle");

    // staffStored holds the two stored staff flags. ambientes and sistemas are the codes stored,
    // and the last columns are the expected ticks and the title of the ok row. SN shows as 100;
    // environment code 5 ticks box 4 and system 8 ticks box 7.
    QTest::newRow("city hall, staff of its own")
        << "01" << "SN" << QVariantList{5} << QStringList{"8"} << "000010" << "100" << "0000000100000"
        << "Prefeitura";
    // NN stored shows staff Nenhum ticked. Codes 1 and 3 tick boxes 0 and 2, and systems 1 and 13
    // tick boxes 0 and 12.
    QTest::newRow("city hall, staff N and N is none")
        << "01" << "NN" << QVariantList{1, 3} << QStringList{"1", "13"} << "101000" << "001" << "1000000000001"
        << "Prefeitura";
    // A system the council cannot see any more still answers the question.
    QTest::newRow("council, hidden system") << "02" << "NS" << QVariantList{2} << QStringList{"12"} << "010000"
                                            << "010" << "0000000000010" << "Câmara";
    QTest::newRow("autarchy") << "03" << "SS" << QVariantList{4} << QStringList{"2"} << "000100" << "110"
                              << "0100000000000" << "Autarquia";
    QTest::newRow("mixed-economy company") << "04" << "SS" << QVariantList{4} << QStringList{"2"} << "000100"
                                           << "110" << "0100000000000" << "Economia Mista";
    QTest::newRow("foundation") << "05" << "SS" << QVariantList{4} << QStringList{"2"} << "000100" << "110"
                                << "0100000000000" << "Fundação";
    QTest::newRow("public company") << "06" << "SS" << QVariantList{4} << QStringList{"2"} << "000100" << "110"
                                    << "0100000000000" << "Empresa Pública";
}

void TestFrmProcedimentos::storedAnswersShowAsStored()
{
    QFETCH(QString, tipo);
    QFETCH(QString, staffStored);
    QFETCH(QVariantList, ambientes);
    QFETCH(QStringList, sistemas);
    QFETCH(QString, ambiente);
    QFETCH(QString, staff);
    QFETCH(QString, systemTicks);
    QFETCH(QString, okTitle);

    // Annexed types need a registered body at sequence 001 to open.
    if (tipo != u"01" && tipo != u"02")
        testing::addAnnexedBody(tipo, QStringLiteral("001"), QStringLiteral("ORGAO"));
    const QString columns = QStringLiteral("CodigoItemLicitatorio, Qtde, ValorGlobal, QtdeProcRemetido");
    // Item 2 fills row index 1, showing 1.500 and 1.234,50 with a dot for thousands and a comma
    // for decimals. Item 7 fills row index 6.
    storeRow(QStringLiteral("ProcedimentoLicitatorio"), columns, {2, 1500, 1234.5, 3}, tipo);
    storeRow(QStringLiteral("ProcedimentoLicitatorio"), columns, {7, 2, 0.1, 0}, tipo);
    storeRow(QStringLiteral("AreaInformatica"), QStringLiteral("RecursoEfetivo, RecursoTercerizado"),
             {staffStored.left(1), staffStored.right(1)}, tipo);
    for (const QVariant& codigo : ambientes)
        storeRow(QStringLiteral("AmbienteUtilizado"), QStringLiteral("CodigoAmbiente"), {codigo}, tipo);
    for (const QString& codigo : sistemas)
        storeRow(QStringLiteral("SistemaUtilizado"), QStringLiteral("CodigoSistema"), {codigo}, tipo);
    // Snapshot taken before opening, compared after closing to prove the save rewrote the
    // procedure rows unchanged and added none for items 1 and 3 to 6.
    const QList<QVariantList> before = testing::storedRows(frame::db(), QStringLiteral("ProcedimentoLicitatorio"));

    QVERIFY(open(tipo));
    QCOMPARE(box(QStringLiteral("txtProcLicitatoriosQtde_1"))->text(), QStringLiteral("1.500"));
    QCOMPARE(box(QStringLiteral("txtProcLicitatoriosValorGlobal_1"))->text(), QStringLiteral("1.234,50"));
    QCOMPARE(box(QStringLiteral("txtProcLicitatoriosProcRemetidos_1"))->text(), QStringLiteral("3"));
    QCOMPARE(box(QStringLiteral("txtProcLicitatoriosValorGlobal_6"))->text(), QStringLiteral("0,10"));
    // An item without a stored row keeps its boxes empty, and stays unstored.
    QCOMPARE(box(QStringLiteral("txtProcLicitatoriosQtde_0"))->text(), QString());
    QCOMPARE(box(QStringLiteral("txtProcLicitatoriosValorGlobal_0"))->text(), QString());
    QCOMPARE(ticks(m_fx.form(), QStringLiteral("chkAmbiente"), 6), ambiente);
    QCOMPARE(QString::number(check(QStringLiteral("chkRHEfetivos"))->value())
                 + QString::number(check(QStringLiteral("chkRHTerceirizados"))->value())
                 + QString::number(check(QStringLiteral("chkRHNenhum"))->value()),
             staff);
    QCOMPARE(ticks(m_fx.form(), QStringLiteral("chkSistemas"), 13), systemTicks);
    close();

    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("ProcedimentoLicitatorio")), before);
    // Each system code is expected as text. Two codes 1 and 13 give "text1,text13" through the
    // join with ",text".
    QCOMPARE(joined(QStringLiteral("SELECT typeof(CodigoSistema) || CodigoSistema FROM SistemaUtilizado ORDER BY 1")),
             QStringLiteral("text") + sistemas.join(QStringLiteral(",text")));
    QCOMPARE(m_fx.issues(), QStringList{testing::okRow(okTitle)});
}

void TestFrmProcedimentos::typedNumbersAreStoredAsNumbers()
{
    QVERIFY(open(QStringLiteral("01")));
    QWidget* form = m_fx.form();
    // Types keys into the named box and returns its text once typing is done, so the formatted
    // result can be compared.
    const auto typed = [&](const QString& name, const QString& keys) {
        testing::typeInto(form, name, keys);
        return box(name)->text();
    };
    QCOMPARE(typed(QStringLiteral("txtProcLicitatoriosQtde_0"), QStringLiteral("1500")), QStringLiteral("1.500"));
    QCOMPARE(typed(QStringLiteral("txtProcLicitatoriosValorGlobal_0"), QStringLiteral("1234,56")),
             QStringLiteral("1.234,56"));
    // Typing nothing into a value box still leaves 0,00.
    QCOMPARE(typed(QStringLiteral("txtProcLicitatoriosValorGlobal_6"), QString()), QStringLiteral("0,00"));
    QCOMPARE(typed(QStringLiteral("txtProcLicitatoriosProcRemetidos_6"), QStringLiteral("1234567")),
             QStringLiteral("1.234.567"));
    // An environment and a system are ticked so the save reports no missing item and writes the ok
    // row.
    clickBoxes(2, {QStringLiteral("chkAmbiente_4")});
    clickBoxes(3, {QStringLiteral("chkSistemas_7")});
    close();

    // Row index 0 is item 1. The typed quantity is stored as integer 1500 and the value as real
    // 1234.56, not as the shown text.
    QCOMPARE(joined(QStringLiteral("SELECT typeof(Qtde) || Qtde || ':' || typeof(ValorGlobal) || ValorGlobal "
                                   "FROM ProcedimentoLicitatorio WHERE CodigoItemLicitatorio = 1")),
             QStringLiteral("integer1500:real1234.56"));
    QCOMPARE(joined(QStringLiteral("SELECT typeof(QtdeProcRemetido) || QtdeProcRemetido FROM ProcedimentoLicitatorio "
                                   "WHERE CodigoItemLicitatorio = 7")),
             QStringLiteral("integer1234567"));
    // Environment codes are stored as integers, but system codes as text.
    QCOMPARE(joined(QStringLiteral("SELECT typeof(CodigoAmbiente) || CodigoAmbiente FROM AmbienteUtilizado")),
             QStringLiteral("integer5"));
    QCOMPARE(joined(QStringLiteral("SELECT typeof(CodigoSistema) || CodigoSistema FROM SistemaUtilizado")),
             QStringLiteral("text8"));
    QCOMPARE(m_fx.issues(), QStringList{testing::okRow(QStringLiteral("Prefeitura"))});
}

void TestFrmProcedimentos::numberBoxesTakeTheirKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("clickBetween");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("shown");

    // Columns are the box, the keys typed first, whether to click inside the box, the keys typed
    // next, and the text shown after tabbing out. A comma is dropped from a quantity, so 12,5
    // shows as 125.
    QTest::newRow("quantity refuses a comma") << "txtProcLicitatoriosQtde_2" << "12,5" << false << "" << "125";
    // Only the first seven digits are taken, so 123456789 becomes 1.234.567.
    QTest::newRow("quantity takes seven digits") << "txtProcLicitatoriosQtde_2" << "123456789" << false << ""
                                                 << "1.234.567";
    QTest::newRow("processes refuse letters") << "txtProcLicitatoriosProcRemetidos_3" << "4a-2" << false << ""
                                              << "42";
    // A second comma while the box keeps focus is dropped, so 1,5 then ,7 shows 1,57. With a click
    // in between, the same keys end as 0,70.
    QTest::newRow("value takes one comma a visit") << "txtProcLicitatoriosValorGlobal_1" << "1,5" << false << ",7"
                                                   << "1,57";
    QTest::newRow("value clicked takes a comma again") << "txtProcLicitatoriosValorGlobal_1" << "1,5" << true
                                                       << ",7" << "0,70";
}

void TestFrmProcedimentos::numberBoxesTakeTheirKeys()
{
    QFETCH(QString, name);
    QFETCH(QString, first);
    QFETCH(bool, clickBetween);
    QFETCH(QString, second);
    QFETCH(QString, shown);

    QVERIFY(open(QStringLiteral("01")));
    TextBox* field = box(name);
    // Focus must actually reach the box, or the keys would go elsewhere.
    QVERIFY(testing::focusInto(field));
    QVERIFY(testing::KeyDriver::type(first));
    if (clickBetween)
        QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(testing::KeyDriver::type(second));
    // Tabbing out lets the box format its text before it is read.
    QVERIFY(testing::tabOut());
    QCOMPARE(field->text(), shown);
}

void TestFrmProcedimentos::enterAndPagesMoveThroughTheGrid()
{
    QVERIFY(open(QStringLiteral("01")));
    QCOMPARE(testing::KeyDriver::focused(), box(QStringLiteral("txtProcLicitatoriosQtde_0")));
    // Enter moves across a row from quantity to value to processes, then to the next row's
    // quantity.
    QVERIFY(testing::KeyDriver::type(QStringLiteral("1\r")));
    QCOMPARE(testing::KeyDriver::focused(), box(QStringLiteral("txtProcLicitatoriosValorGlobal_0")));
    QVERIFY(testing::KeyDriver::type(QStringLiteral("2\r3\r")));
    QCOMPARE(testing::KeyDriver::focused(), box(QStringLiteral("txtProcLicitatoriosQtde_1")));
    // The value typed as 2 is shown as 2,00 once focus leaves it.
    QCOMPARE(box(QStringLiteral("txtProcLicitatoriosValorGlobal_0"))->text(), QStringLiteral("2,00"));

    // Page 3 and back: the focus goes to the quantity of "Concorrência".
    QTest::keyClick(testing::KeyDriver::focused(), Qt::Key_3, Qt::AltModifier);
    QCOMPARE(tabs()->currentPage(), 2);
    QTest::keyClick(testing::KeyDriver::focused(), Qt::Key_1, Qt::AltModifier);
    QCOMPARE(tabs()->currentPage(), 0);
    QCOMPARE(testing::KeyDriver::focused(), box(QStringLiteral("txtProcLicitatoriosQtde_0")));
    // Coming back to the form does the same.
    box(QStringLiteral("txtProcLicitatoriosQtde_5"))->setFocus(Qt::TabFocusReason);
    m_fx.form()->activateForm();
    QCOMPARE(testing::KeyDriver::focused(), box(QStringLiteral("txtProcLicitatoriosQtde_0")));
}

void TestFrmProcedimentos::statementPassedOverKeepsTheOthers()
{
    // Storing the second environment fails in a way the error classifier
    // passes over (a duplicate key); everything else is stored.
    frame::db().execScript(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON AmbienteUtilizado "
                                          "WHEN NEW.CodigoAmbiente = 2 "
                                          "BEGIN INSERT INTO Responsavel (CodigoResponsavel) VALUES (1); END;"));
    QVERIFY(open(QStringLiteral("01")));
    // Quantity of row index 3, stored as item 4.
    testing::typeInto(m_fx.form(), QStringLiteral("txtProcLicitatoriosQtde_3"), QStringLiteral("9"));
    // Ticking boxes 0 to 2 asks for environment codes 1, 2 and 3; code 2 fires the trigger.
    clickBoxes(2, {QStringLiteral("chkAmbiente_0"), QStringLiteral("chkAmbiente_1"), QStringLiteral("chkAmbiente_2"),
                   QStringLiteral("chkRHEfetivos")});
    clickBoxes(3, {QStringLiteral("chkSistemas_0")});
    close();
    // The save ends normally, with no transaction left open, despite the failed statement.
    QCOMPARE(m_fx.env().endCount(), 0);
    QCOMPARE(frame::db().transactionDepth(), 0);
    // Only code 2 is missing; the other environments, quantity, staff and system rows are stored.
    QCOMPARE(joined(QStringLiteral("SELECT CodigoAmbiente FROM AmbienteUtilizado ORDER BY 1")), QStringLiteral("1,3"));
    QCOMPARE(joined(QStringLiteral("SELECT Qtde FROM ProcedimentoLicitatorio WHERE CodigoItemLicitatorio = 4")),
             QStringLiteral("9"));
    QCOMPARE(joined(QStringLiteral("SELECT RecursoEfetivo || RecursoTercerizado FROM AreaInformatica")),
             QStringLiteral("SN"));
    QCOMPARE(joined(QStringLiteral("SELECT CodigoSistema FROM SistemaUtilizado")), QStringLiteral("1"));
    QCOMPARE(m_fx.issues(), QStringList{testing::okRow(QStringLiteral("Prefeitura"))});
}

void TestFrmProcedimentos::saveGivenUpStoresNothing()
{
    QVERIFY(open(QStringLiteral("02")));
    // A first save of the council with no environment writes two issue rows, which become part of
    // the snapshot.
    clickBoxes(2, {QStringLiteral("chkAmbiente_5")});
    close();
    // Snapshot of every table the save writes, including the Pendencias issue table.
    const auto storedAnswers = [] {
        QList<QList<QVariantList>> all;
        for (const char* table : {"ProcedimentoLicitatorio", "AreaInformatica", "AmbienteUtilizado",
                                  "SistemaUtilizado", "Pendencias"}) {
            all << testing::storedRows(frame::db(), QString::fromLatin1(table));
        }
        return all;
    };
    const auto before = storedAnswers();
    QCOMPARE(m_fx.issues().size(), 2);

    // The disk fills up while the clerk answers; at closing he gives the
    // save up and closes the form anyway.
    testing::SmallDisk disk(1024);
    QVERIFY2(disk.ok(), qPrintable(disk.error()));
    // The database now lives on the small disk, so filling it makes the next save fail.
    QVERIFY(m_fx.env().moveDatabaseTo(disk.path()));
    QVERIFY(open(QStringLiteral("02")));
    testing::typeInto(m_fx.form(), QStringLiteral("txtProcLicitatoriosQtde_0"), QStringLiteral("5"));
    clickBoxes(2, {QStringLiteral("chkAmbiente_0")});
    clickBoxes(3, {QStringLiteral("chkSistemas_0")});
    QVERIFY(disk.fill());
    // Two answers are queued for the messages shown on closing: Cancel first, then Yes.
    m_fx.env().dialogs().answerMessage(platform::MsgResult::Cancel);
    m_fx.env().dialogs().answerMessage(platform::MsgResult::Yes);
    close();

    // The first message shown begins "Disco cheio".
    QVERIFY(m_fx.env().dialogs().messageTexts().value(0).startsWith(QStringLiteral("Disco cheio")));
    QCOMPARE(m_fx.env().endCount(), 0);
    QCOMPARE(frame::db().transactionDepth(), 0);
    disk.release();
    // Equal snapshots show that neither the typed quantity nor the ticks reached any of the five
    // tables, and the earlier issues were kept.
    QCOMPARE(storedAnswers(), before);
}

void TestFrmProcedimentos::treeNodesOpenTheForm_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("help");
    // Columns are the tree node key, the body (tipo plus sequencia) the opened form stores under,
    // the heading caption, and the help context id.
    QTest::newRow("city hall") << "F0417" << "01001" << "11 - Procedimentos Licitatórios - Dados do Exercício " << 500;
    QTest::newRow("council") << "F0427" << "02001" << "10 - Procedimentos Licitatórios - Dados do Exercício " << 600;
    QTest::newRow("annexed child 7") << "F04311030027" << "03002"
                                     << "11 - Procedimentos Licitatórios - Dados do Exercício " << 700;
}

void TestFrmProcedimentos::treeNodesOpenTheForm()
{
    QFETCH(QString, node);
    QFETCH(QString, body);
    QFETCH(QString, caption);
    QFETCH(int, help);

    // A DadosGerais row for municipality 0001 and year 2009 is written before opening through the
    // main window.
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES ('0001', '2009')"));
    testing::addAnnexedBody(QStringLiteral("03"), QStringLiteral("002"), QStringLiteral("AUTARQUIA"));
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    // Returns the form opened by the node, or null, which fails the next check.
    frame::Form* opened = testing::openThroughNode(*window, node, kFormName);
    QVERIFY(opened);
    QVERIFY(opened->isVisible());
    // Opening through the node shows no message.
    QVERIFY(m_fx.env().dialogs().messageTexts().isEmpty());
    QCOMPARE(opened->helpContextId(), help);
    QCOMPARE(opened->findChild<platform::Label*>(QStringLiteral("lblProcLicitatorios"))->caption(), caption);
    // Unloading and then delivering deferred deletes destroys the form, after which its rows are
    // read back under the expected body.
    frame::FormManager::instance().unload(kFormName);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // DISTINCT gives a single tipo-plus-sequencia value when all rows belong to one body.
    QCOMPARE(joined(QStringLiteral("SELECT DISTINCT CodigoTipoOrgao || SequenciaOrgao FROM ProcedimentoLicitatorio")),
             body);
}

void TestFrmProcedimentos::screenshotsOfEveryPage()
{
    // When pagePicturesTakenOnX returns true, the slot ends without opening the form.
    if (testing::pagePicturesTakenOnX(kFormName, 3))
        return;
    QVERIFY(open(QStringLiteral("01")));
    m_fx.form()->setModuloCaption(QStringLiteral("Prefeitura - Procedimentos Licitatórios e Informática"));
    // A long value fills the value box for the pictures.
    testing::typeInto(m_fx.form(), QStringLiteral("txtProcLicitatoriosValorGlobal_0"), QStringLiteral("12345678901,23"));
    clickBoxes(2, {QStringLiteral("chkAmbiente_2"), QStringLiteral("chkRHEfetivos")});
    clickBoxes(3, {QStringLiteral("chkSistemas_7")});
    // Takes one picture per page of the tab control, named after the form.
    testing::picturePages(*m_fx.form(), *tabs(), kFormName);
}

// Creates the application and runs the slots. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TestFrmProcedimentos)
#include "tst_frmprocedimentos.moc"
