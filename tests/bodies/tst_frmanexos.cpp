/*
 * Drives the form that edits an annexed body's name, objective and fiscal year. It uses the main
 * window's tree, typed keys and the Fechar button, as a clerk would. A test either opens the form
 * directly with testing::openForm, guided by gNovoOrgao, or opens the main window and clicks tree
 * nodes. A "Nova..." node asks a Yes/No question and then opens the form for a new body. Closing
 * the form stores the body in OrgaoInformacao, OrgaoExercicioFinanceiro and five numbered registry
 * rows in Formularios, and adds a body node with eight children. A blank name or objective, or a
 * failed store, leaves the tables and the tree as they were. Dialog answers must be queued on the
 * environment before the action that shows the box.
 */
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/Frame.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/TreeView.h"
#include "support/FormDriver.h"
#include "support/KeyDriver.h"
#include "support/ShowWindow.h"
#include "support/SmallDisk.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using frame::db;
using frame::g;
using testing::queryRows;
using platform::MsgResult;

namespace {

// Exact text of the box shown when the name or the objective is blank at closing.
const QString kRefusal = QStringLiteral("Atenção! A razão social e o objetivo do Órgão devem ser informados.");

// The tables a body store writes to. Snapshots of them prove that a refused or failed store
// changed nothing.
const QStringList kBodyTables = {QStringLiteral("OrgaoInformacao"), QStringLiteral("OrgaoExercicioFinanceiro"),
                                 QStringLiteral("Formularios")};

/// The texts of a body's children, "key=text".
QStringList childrenOf(platform::TreeView& tree, const QString& body)
{
    QStringList children;
    // Follows the tree's own child order, so comparing with expectedChildren also checks the
    // order.
    for (const QString& key : tree.childKeys(body))
        children << key + QLatin1Char('=') + tree.text(key);
    return children;
}

// Child keys are the body key plus 1 to 8. For example, "F0431103001" gives "F04311030011=Razão
// Social" up to "F04311030018=Excluir esta Autarquia".
QStringList expectedChildren(const QString& body)
{
    const QStringList texts = {"Razão Social",
                               "Endereço",
                               "Dirigentes",
                               "Total de Servidores",
                               "Responsáveis pelo Controle Interno",
                               "Comissão Permanente de Licitação",
                               "Procedimentos Licitatórios e Informática",
                               "Excluir esta Autarquia"};
    QStringList children;
    for (int k = 0; k < texts.size(); ++k)
        children << body + QString::number(k + 1) + QLatin1Char('=') + texts.at(k);
    return children;
}

}  // namespace

class TestFrmAnexos : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensByBodyType_data();
    void opensByBodyType();
    void boxesTakeCapitalsUpToFifty_data();
    void boxesTakeCapitalsUpToFifty();
    void existingBodyShowsWhatIsStored_data();
    void existingBodyShowsWhatIsStored();
    void newAutarchiesGetRegistryRowsAndNodes();
    void registryRowsFollowTheHighestOfTheExercise_data();
    void registryRowsFollowTheHighestOfTheExercise();
    void blankNameOrObjectiveIsRefused_data();
    void blankNameOrObjectiveIsRefused();
    void renamingChangesOnlyTheBodyNode_data();
    void renamingChangesOnlyTheBodyNode();
    void failedStoreAddsNoRowAndNoNode_data();
    void failedStoreAddsNoRowAndNoNode();
    void screenshotsByBodyType_data();
    void screenshotsByBodyType();

private:
    void openWindow();
    void clickNode(const QString& key) { testing::clickNode(*m_window->tree(), key); }
    /// Clicks a "Nova..." node and confirms; the body form opened.
    frame::Form* newBody(const QString& key);
    // Null once the form is closed, which the tests use to check that Fechar or a click closed it.
    frame::Form* anexos() const { return frame::FormManager::instance().find(QStringLiteral("frmAnexos")); }
    void addBody(const QString& tipo, const QString& seq, const QVariant& razao, const QVariant& objetivo);
    void addFiscalYear(const QString& tipo, const QString& seq, const QString& inicio, const QString& fim);
    // qobject_cast gives null when the form is closed or the widget is of another type.
    template <class T>
    T* control(const QString& name) const
    {
        return qobject_cast<T*>(testing::controlNamed(anexos(), name));
    }
    void fechar();
    /// Clicks into a box of the body form (which selects its text), types
    /// the keys over it and leaves it with Tab.
    void type(const QString& box, const QString& keys);

    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
};

void TestFrmAnexos::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2008"));
    // Clears forms left from an earlier case before the forms are registered and created again.
    frame::FormManager::instance().reset();
    app::registerAllForms();
    frame::CriaFormularios();
}

void TestFrmAnexos::cleanup()
{
    // The window goes first, then the forms and any pending deletions, and the environment last.
    m_window.reset();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

void TestFrmAnexos::openWindow()
{
    // The general-data row is written when the window is opened. Bodies added by addBody before
    // this call show as nodes in the window's tree, as the rename test relies on.
    db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES ('0001', '2008')"));
    m_window = testing::activeMainWindow();
    QVERIFY(m_window);
}

frame::Form* TestFrmAnexos::newBody(const QString& key)
{
    // The click shows the question "Deseja incluir uma nova Autarquia?"; the Yes must be queued
    // beforehand.
    m_env->dialogs().answerMessage(MsgResult::Yes);
    clickNode(key);
    return anexos();
}

void TestFrmAnexos::addBody(const QString& tipo, const QString& seq, const QVariant& razao, const QVariant& objetivo)
{
    // The name and objective are QVariants so that a case can store a NULL name.
    db().exec(QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, "
                             "SequenciaOrgao, RazaoOrgao, ObjetivoOrgao) VALUES ('0001', '2008', ?, ?, ?, ?)"),
              {tipo, seq, razao, objetivo});
}

void TestFrmAnexos::addFiscalYear(const QString& tipo, const QString& seq, const QString& inicio, const QString& fim)
{
    // Dates are stored as dd/MM/yyyy text, the form in which the pickers show them.
    db().exec(QStringLiteral("INSERT INTO OrgaoExercicioFinanceiro (CodigoMunicipio, AnoExercicio, "
                             "CodigoTipoOrgao, SequenciaOrgao, DataInicioExercicioFinan, DataFinalExercicioFinan) "
                             "VALUES ('0001', '2008', ?, ?, ?, ?)"),
              {tipo, seq, inicio, fim});
}

void TestFrmAnexos::fechar()
{
    QTest::mouseClick(control<platform::CommandButton>(QStringLiteral("cmdFechar")), Qt::LeftButton);
    // Flushes deferred deletions so that anexos() returns null right after the form has closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestFrmAnexos::type(const QString& box, const QString& keys)
{
    auto* field = control<platform::TextBox>(box);
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->hasFocus());
    // The whole text is selected on entry, so the typed keys replace it rather than add to it.
    QCOMPARE(field->selectedText(), field->text());
    // The trailing Tab leaves the box, as a clerk would after typing.
    QVERIFY(testing::KeyDriver::type(keys + QLatin1Char('\t')));
}

void TestFrmAnexos::opensByBodyType_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("razao");
    QTest::addColumn<QString>("objetivo");
    QTest::addColumn<bool>("fiscalYear");
    // Type 03 numbers its labels from 1 and hides the fiscal year; the other types number from 2
    // and show it.
    QTest::newRow("autarchy") << "03" << "1 - Razão Social " << "2 - Objetivo " << false;
    QTest::newRow("mixed-economy company") << "04" << "2 - Razão Social " << "3 - Objetivo " << true;
    QTest::newRow("foundation") << "05" << "2 - Razão Social " << "3 - Objetivo " << true;
    QTest::newRow("public company") << "06" << "2 - Razão Social " << "3 - Objetivo " << true;
}

void TestFrmAnexos::opensByBodyType()
{
    QFETCH(QString, tipo);
    QFETCH(QString, razao);
    QFETCH(QString, objetivo);
    QFETCH(bool, fiscalYear);
    // A stored body of the same key is not read for a new body.
    addBody(tipo, QStringLiteral("001"), QStringLiteral("OUTRO"), QStringLiteral("OUTRO"));
    // A new body: the stored "OUTRO" row must not reach the boxes.
    g().gNovoOrgao = true;
    QVERIFY(testing::openForm(QStringLiteral("frmAnexos"), tipo, QStringLiteral("001")));

    auto* tabs = control<platform::TabControl>(QStringLiteral("tbstrpAnexos"));
    QCOMPARE(tabs->pageCount(), 1);
    QCOMPARE(tabs->pageCaption(0), QStringLiteral("Página &1"));
    QVERIFY(control<platform::Frame>(QStringLiteral("ssfraAnexos_1")));
    QCOMPARE(control<platform::Label>(QStringLiteral("lblRazao"))->caption(), razao);
    QCOMPARE(control<platform::Label>(QStringLiteral("lblObjetivo"))->caption(), objetivo);
    QCOMPARE(control<platform::Label>(QStringLiteral("lblExercicioFinanceiro"))->caption(),
             QStringLiteral("4 - Exercício Financeiro: "));
    QCOMPARE(control<platform::Label>(QStringLiteral("lblAteExercicioFinanceiro"))->caption(), QStringLiteral("até"));
    for (const char* name : {"fraExercicioFinanceiro", "lblExercicioFinanceiro", "lblAteExercicioFinanceiro",
                             "dtpckrDataInicioExercicioFinan", "dtpckrDataFinalExercicioFinan"}) {
        // The five fiscal-year widgets are visible exactly when the row expects a fiscal year.
        QVERIFY2(control<QWidget>(QString::fromLatin1(name))->isVisible() == fiscalYear, name);
    }
    for (const char* name : {"dtpckrDataInicioExercicioFinan", "dtpckrDataFinalExercicioFinan"})
        QCOMPARE(control<platform::DatePicker>(QString::fromLatin1(name))->valueText(), QStringLiteral("01/01/1997"));
    QVERIFY(control<platform::TextBox>(QStringLiteral("txtRazaoOrgao"))->text().isEmpty());
    QVERIFY(control<platform::TextBox>(QStringLiteral("txtObjetivoOrgao"))->text().isEmpty());
    QCOMPARE(control<platform::CommandButton>(QStringLiteral("cmdFechar"))->text(), QStringLiteral("Fechar"));
    // The focus starts on the name box.
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(QStringLiteral("txtRazaoOrgao")));
    // The form has no registry row and no open issues of its own.
    QCOMPARE(queryRows(QStringLiteral("SELECT count(*) FROM Formularios WHERE FoiCarregado = 'S'")), QStringList{"0"});
}

void TestFrmAnexos::boxesTakeCapitalsUpToFifty_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    // Typed lower case comes out as capitals, accents kept. The apostrophe becomes ´, | becomes -
    // and ; becomes :.
    QTest::newRow("name: accented capitals and replaced signs")
        << "txtRazaoOrgao" << QStringLiteral("saúde d'água|x;y") << QStringLiteral("SAÚDE D´ÁGUA-X:Y");
    // Fifty-five keys are typed, but only fifty capitals are kept.
    QTest::newRow("objective: at most fifty") << "txtObjetivoOrgao" << QString(55, QLatin1Char('a'))
                                               << QString(50, QLatin1Char('A'));
}

void TestFrmAnexos::boxesTakeCapitalsUpToFifty()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    // A stored text longer than the limit shows whole until typed over.
    const QString longName(60, QLatin1Char('N'));
    addBody(QStringLiteral("04"), QStringLiteral("001"), longName, longName);
    g().gNovoOrgao = false;
    QVERIFY(testing::openForm(QStringLiteral("frmAnexos"), QStringLiteral("04"), QStringLiteral("001")));
    auto* field = control<platform::TextBox>(box);
    // The sixty-character stored text is shown whole, beyond the fifty typed keys allow.
    QCOMPARE(field->text(), longName);
    // The objective box has not had the focus yet: no limit.
    QCOMPARE(control<platform::TextBox>(QStringLiteral("txtObjetivoOrgao"))->maxLength(), 0);

    type(box, keys);
    QCOMPARE(field->text(), shown);
    // Enter moves on from the name to the objective.
    auto* nome = control<platform::TextBox>(QStringLiteral("txtRazaoOrgao"));
    QTest::mouseClick(nome, Qt::LeftButton);
    // Enter is typed into the name box to move the focus on.
    QVERIFY(testing::KeyDriver::type(QStringLiteral("\r")));
    // Waits, up to the window deadline, for the focus to reach the objective box.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), control<QWidget>(QStringLiteral("txtObjetivoOrgao")),
                              testing::kWindowDeadline);
    // The Enter key must not be kept as a character of the name.
    QVERIFY(!nome->text().contains(QLatin1Char('\r')));
}

void TestFrmAnexos::existingBodyShowsWhatIsStored_data()
{
    QTest::addColumn<bool>("bodyRow");
    QTest::addColumn<QVariant>("razao");
    QTest::addColumn<bool>("fiscalRow");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("shownObjective");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    // Both rows present: name, objective and the stored dates are shown.
    QTest::newRow("name, objective and fiscal year")
        << true << QVariant(QStringLiteral("SAAE")) << true << "SAAE" << "ÁGUA" << "01/07/2007" << "30/06/2008";
    // Without a fiscal-year row, the pickers keep their 01/01/1997 default.
    QTest::newRow("no fiscal-year row")
        << true << QVariant(QStringLiteral("SAAE")) << false << "SAAE" << "ÁGUA" << "01/01/1997" << "01/01/1997";
    // A NULL name shows as an empty box while the other fields still load.
    QTest::newRow("Null name") << true << QVariant() << true << "" << "ÁGUA" << "01/07/2007" << "30/06/2008";
    // A fiscal-year row alone is ignored when its body has no row.
    QTest::newRow("no body row: the fiscal year is not read")
        << false << QVariant() << true << "" << "" << "01/01/1997" << "01/01/1997";
}

void TestFrmAnexos::existingBodyShowsWhatIsStored()
{
    QFETCH(bool, bodyRow);
    QFETCH(QVariant, razao);
    QFETCH(bool, fiscalRow);
    QFETCH(QString, shownName);
    QFETCH(QString, shownObjective);
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    if (bodyRow)
        addBody(QStringLiteral("05"), QStringLiteral("002"), razao, QStringLiteral("ÁGUA"));
    if (fiscalRow)
        addFiscalYear(QStringLiteral("05"), QStringLiteral("002"), QStringLiteral("01/07/2007"),
                      QStringLiteral("30/06/2008"));
    g().gNovoOrgao = false;
    QVERIFY(testing::openForm(QStringLiteral("frmAnexos"), QStringLiteral("05"), QStringLiteral("002")));
    QCOMPARE(control<platform::TextBox>(QStringLiteral("txtRazaoOrgao"))->text(), shownName);
    QCOMPARE(control<platform::TextBox>(QStringLiteral("txtObjetivoOrgao"))->text(), shownObjective);
    QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrDataInicioExercicioFinan"))->valueText(), inicio);
    QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrDataFinalExercicioFinan"))->valueText(), fim);
    // Loading an existing body, even a partial one, shows no message box.
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

void TestFrmAnexos::newAutarchiesGetRegistryRowsAndNodes()
{
    openWindow();
    // F04311 is the autarchies' "Nova..." node; the first new autarchy gets sequence 001.
    QVERIFY(newBody(QStringLiteral("F04311")));
    QCOMPARE(g().gSequenciaOrgao, QStringLiteral("001"));
    type(QStringLiteral("txtRazaoOrgao"), QStringLiteral("saae"));
    type(QStringLiteral("txtObjetivoOrgao"), QStringLiteral("água e esgoto"));
    // The next "Nova..." closes the first one, which stores it.
    QVERIFY(newBody(QStringLiteral("F04311")));
    // The first body now holds 001, so the second new one gets 002 and is still a new body.
    QCOMPARE(g().gSequenciaOrgao, QStringLiteral("002"));
    QVERIFY(g().gNovoOrgao);
    type(QStringLiteral("txtRazaoOrgao"), QStringLiteral("saae"));
    type(QStringLiteral("txtObjetivoOrgao"), QStringLiteral("trânsito"));
    fechar();
    QVERIFY(!anexos());
    // Closing the second form stores it and clears the new-body flag.
    QVERIFY(!g().gNovoOrgao);
    // One question per "Nova..." click.
    QCOMPARE(m_env->dialogs().messageTexts(),
             (QStringList{"Deseja incluir uma nova Autarquia?", "Deseja incluir uma nova Autarquia?"}));

    QStringList registry;
    // Five titles for each body, all with FoiCarregado 'N': ten rows, numbered 18 to 27 in storing
    // order.
    for (const char* seq : {"001", "002"}) {
        for (const QString& title : frame::annexedBodyRegistryTitles())
            registry << QStringLiteral("03|%1|%2|N").arg(QString::fromLatin1(seq), title);
    }
    QStringList numbered;
    for (int k = 0; k < registry.size(); ++k)
        numbered << QString::number(18 + k) + QLatin1Char('|') + registry.at(k);
    // The filter keeps only the rows this store added, which start at 18.
    QCOMPARE(queryRows(QStringLiteral("SELECT NumeroOrdem, CodigoTipoOrgao, SequenciaOrgao, NomeFormulario, FoiCarregado "
                                 "FROM Formularios WHERE NumeroOrdem > 17 ORDER BY NumeroOrdem")),
             numbered);
    // The titles carry a trailing blank, as in "Endereço ".
    QCOMPARE(registry.first(), QStringLiteral("03|001|Endereço |N"));
    QCOMPARE(registry.last(), QStringLiteral("03|002|Procedimentos Licitatórios/Informática |N"));
    // Both names are stored in capitals, and the second body may share the first one's name.
    QCOMPARE(queryRows(QStringLiteral("SELECT SequenciaOrgao, RazaoOrgao, ObjetivoOrgao FROM OrgaoInformacao "
                                 "ORDER BY SequenciaOrgao")),
             (QStringList{"001|SAAE|ÁGUA E ESGOTO", "002|SAAE|TRÂNSITO"}));
    // The hidden pickers of an autarchy are stored as they stand.
    QCOMPARE(queryRows(QStringLiteral("SELECT SequenciaOrgao, DataInicioExercicioFinan, DataFinalExercicioFinan "
                                 "FROM OrgaoExercicioFinanceiro ORDER BY SequenciaOrgao")),
             (QStringList{"001|01/01/1997|01/01/1997", "002|01/01/1997|01/01/1997"}));

    // Two nodes of the same name, each with its eight children.
    platform::TreeView& tree = *m_window->tree();
    // Key of a body node = "Nova..." key + type + sequence. For example, "F04311" + "03" + "002"
    // gives "F0431103002". New nodes follow the "Nova..." node.
    QCOMPARE(tree.childKeys(QStringLiteral("F0431")),
             (QStringList{"F04311", "F0431103001", "F0431103002"}));
    for (const char* body : {"F0431103001", "F0431103002"}) {
        QCOMPARE(tree.text(QString::fromLatin1(body)), QStringLiteral("SAAE"));
        QCOMPARE(childrenOf(tree, QString::fromLatin1(body)), expectedChildren(QString::fromLatin1(body)));
    }
    // The new body's first child opens it again with what was stored.
    clickNode(QStringLiteral("F04311030021"));
    QVERIFY(anexos());
    QCOMPARE(control<platform::TextBox>(QStringLiteral("txtObjetivoOrgao"))->text(), QStringLiteral("TRÂNSITO"));
}

void TestFrmAnexos::registryRowsFollowTheHighestOfTheExercise_data()
{
    QTest::addColumn<QString>("municipio");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<int>("first");  // the new body's first number
    // A registry row numbered 60, of a mixed-economy company.
    QTest::newRow("another exercise's rows above") << "0001" << "2007" << 18;
    QTest::newRow("another municipality's rows above") << "0002" << "2008" << 18;
    // A row numbered 60 in the same exercise pushes the new rows to 61–65, leaving the gap 18–59.
    QTest::newRow("another body's rows above, after a gap") << "0001" << "2008" << 61;
}

void TestFrmAnexos::registryRowsFollowTheHighestOfTheExercise()
{
    QFETCH(QString, municipio);
    QFETCH(QString, ano);
    QFETCH(int, first);
    db().exec(QStringLiteral("INSERT INTO Formularios (CodigoMunicipio, AnoExercicio, NumeroOrdem, CodigoTipoOrgao, "
                             "SequenciaOrgao, NomeFormulario, FoiCarregado) VALUES (?, ?, 60, '04', '001', 'x', 'N')"),
              {municipio, ano});
    // IS NOT also keeps rows whose type is NULL, so no row outside type 03 escapes the unchanged
    // check.
    const QString others = QStringLiteral("SELECT * FROM Formularios WHERE CodigoTipoOrgao IS NOT '03' "
                                          "ORDER BY CodigoMunicipio, AnoExercicio, NumeroOrdem");
    const QStringList before = queryRows(others);
    openWindow();
    QVERIFY(newBody(QStringLiteral("F04311")));
    type(QStringLiteral("txtRazaoOrgao"), QStringLiteral("saae"));
    type(QStringLiteral("txtObjetivoOrgao"), QStringLiteral("água"));
    fechar();

    QStringList numbered;
    // Five rows, first to first+4, each with its title in order.
    for (int k = 0; k < 5; ++k)
        numbered << QStringLiteral("%1|%2").arg(first + k).arg(frame::annexedBodyRegistryTitles().at(k));
    QCOMPARE(queryRows(QStringLiteral("SELECT NumeroOrdem, NomeFormulario FROM Formularios WHERE CodigoTipoOrgao = '03' "
                                      "ORDER BY NumeroOrdem")),
             numbered);
    QCOMPARE(queryRows(others), before);
}

void TestFrmAnexos::blankNameOrObjectiveIsRefused_data()
{
    QTest::addColumn<QString>("razao");
    QTest::addColumn<QString>("objetivo");
    QTest::newRow("blank objective") << "saae" << "";
    QTest::newRow("blank name") << "" << "água";
    // A name made only of blanks counts as blank.
    QTest::newRow("name of blanks") << "   " << "água";
}

void TestFrmAnexos::blankNameOrObjectiveIsRefused()
{
    QFETCH(QString, razao);
    QFETCH(QString, objetivo);
    // An existing foundation, sequence 001, with fiscal-year dates, so the new one must take 002.
    addBody(QStringLiteral("05"), QStringLiteral("001"), QStringLiteral("FUNDAÇÃO"), QStringLiteral("CULTURA"));
    addFiscalYear(QStringLiteral("05"), QStringLiteral("001"), QStringLiteral("01/07/2007"),
                  QStringLiteral("30/06/2008"));
    openWindow();
    QList<QList<QVariantList>> before;
    for (const QString& table : kBodyTables)
        before << testing::storedRows(db(), table);
    const int nodes = m_window->tree()->nodeCount();

    // A new foundation: nothing stored, no node, the sequence stays free.
    QVERIFY(newBody(QStringLiteral("F04431")));
    QCOMPARE(g().gSequenciaOrgao, QStringLiteral("002"));
    // An empty value is not typed, so that box stays empty.
    if (!razao.isEmpty())
        type(QStringLiteral("txtRazaoOrgao"), razao);
    if (!objetivo.isEmpty())
        type(QStringLiteral("txtObjetivoOrgao"), objetivo);
    // Queued before closing, for the refusal box.
    m_env->dialogs().answerMessage(MsgResult::Ok);
    fechar();
    // The form closes even though nothing was stored.
    QVERIFY(!anexos());
    QCOMPARE(m_env->dialogs().messageTexts().last(), kRefusal);
    const testing::RecordedBox& box = m_env->dialogs().boxes().last();
    QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
    QCOMPARE(box.buttons, platform::MsgButtons::Ok);
    QCOMPARE(box.title, QStringLiteral("ZUVO"));
    for (int t = 0; t < kBodyTables.size(); ++t)
        QCOMPARE(testing::storedRows(db(), kBodyTables[t]), before[t]);
    QCOMPARE(m_window->tree()->nodeCount(), nodes);
    QVERIFY(g().gNovoOrgao);
    QCOMPARE(db().transactionDepth(), 0);
    // Reopening offers the same sequence and key, since nothing took 002.
    QVERIFY(newBody(QStringLiteral("F04431")));
    QCOMPARE(g().gSequenciaOrgao, QStringLiteral("002"));
    QCOMPARE(g().gChaveOrgao, QStringLiteral("F0443105002"));
    // Closed again with both boxes empty, so it is refused once more and needs another Ok.
    m_env->dialogs().answerMessage(MsgResult::Ok);
    fechar();

    // The existing foundation keeps its name, objective, dates and node.
    m_env->dialogs().clear();
    // Child 1 of the existing foundation "F0443105001".
    clickNode(QStringLiteral("F04431050011"));
    QVERIFY(anexos());
    // A blank typed over a stored value empties the box, since the typed keys replace the selected
    // text.
    type(QStringLiteral("txtRazaoOrgao"), razao.isEmpty() ? QStringLiteral(" ") : razao);
    type(QStringLiteral("txtObjetivoOrgao"),
                      objetivo.isEmpty() ? QStringLiteral("  ") : objetivo);
    // A changed end date must not be stored either when the store is refused.
    control<platform::DatePicker>(QStringLiteral("dtpckrDataFinalExercicioFinan"))->setValue(QDate(2009, 6, 30));
    m_env->dialogs().answerMessage(MsgResult::Ok);
    fechar();
    // Exactly one refusal for the edit.
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kRefusal});
    for (int t = 0; t < kBodyTables.size(); ++t)
        QCOMPARE(testing::storedRows(db(), kBodyTables[t]), before[t]);
    // The node keeps the stored name, not the refused edit.
    QCOMPARE(m_window->tree()->text(QStringLiteral("F0443105001")), QStringLiteral("FUNDAÇÃO"));
}

void TestFrmAnexos::renamingChangesOnlyTheBodyNode_data()
{
    QTest::addColumn<bool>("fiscalRow");
    QTest::newRow("with its fiscal-year row") << true;
    QTest::newRow("without a fiscal-year row") << false;
}

void TestFrmAnexos::renamingChangesOnlyTheBodyNode()
{
    QFETCH(bool, fiscalRow);
    addBody(QStringLiteral("04"), QStringLiteral("001"), QStringLiteral("COMPANHIA"), QStringLiteral("ÁGUA"));
    addBody(QStringLiteral("04"), QStringLiteral("002"), QStringLiteral("OUTRA"), QStringLiteral("GÁS"));
    if (fiscalRow)
        addFiscalYear(QStringLiteral("04"), QStringLiteral("001"), QStringLiteral("01/07/2007"),
                      QStringLiteral("30/06/2008"));
    openWindow();
    const QStringList registry = queryRows(QStringLiteral("SELECT * FROM Formularios ORDER BY NumeroOrdem"));
    platform::TreeView& tree = *m_window->tree();

    // Opened from the body's own node, which acts as its first child.
    clickNode(QStringLiteral("F0441104001"));
    QVERIFY(anexos());
    QCOMPARE(control<platform::TextBox>(QStringLiteral("txtRazaoOrgao"))->text(), QStringLiteral("COMPANHIA"));
    // Leading and trailing blanks are kept; the rest is put in capitals.
    type(QStringLiteral("txtRazaoOrgao"), QStringLiteral(" cia. de águas "));
    // The start date is changed, so the fiscal-year row must be written with it.
    control<platform::DatePicker>(QStringLiteral("dtpckrDataInicioExercicioFinan"))->setValue(QDate(2008, 1, 1));
    // A click on another child of the same body closes the form, which
    // renames the body's node from within that click.
    clickNode(QStringLiteral("F04411040012"));
    QVERIFY(!anexos());
    // Child 2 is Endereço, so the click opens that form in place of this one.
    QVERIFY(frame::FormManager::instance().find(QStringLiteral("frmEndereco")));
    // The clicked child stays selected after the rename.
    QCOMPARE(tree.selectedKey(), QStringLiteral("F04411040012"));
    QCOMPARE(g().gSequenciaOrgao, QStringLiteral("001"));

    QCOMPARE(tree.text(QStringLiteral("F0441104001")), QStringLiteral(" CIA. DE ÁGUAS "));
    QCOMPARE(childrenOf(tree, QStringLiteral("F0441104001")), expectedChildren(QStringLiteral("F0441104001")));
    QCOMPARE(tree.text(QStringLiteral("F0441104002")), QStringLiteral("OUTRA"));
    QCOMPARE(queryRows(QStringLiteral("SELECT SequenciaOrgao, RazaoOrgao, ObjetivoOrgao FROM OrgaoInformacao "
                                 "WHERE CodigoTipoOrgao = '04' ORDER BY SequenciaOrgao")),
             (QStringList{"001| CIA. DE ÁGUAS |ÁGUA", "002|OUTRA|GÁS"}));
    // Without a stored row, the end date shown and then stored is the picker's default.
    const QString fim = fiscalRow ? QStringLiteral("30/06/2008") : QStringLiteral("01/01/1997");
    QCOMPARE(queryRows(QStringLiteral("SELECT SequenciaOrgao, DataInicioExercicioFinan, DataFinalExercicioFinan "
                                 "FROM OrgaoExercicioFinanceiro")),
             QStringList{"001|01/01/2008|" + fim});
    // Closing it again replaces the fiscal-year row; no registry row is added.
    frame::FormManager::instance().unload(QStringLiteral("frmEndereco"));
    clickNode(QStringLiteral("F04411040011"));
    QVERIFY(anexos());
    fechar();
    QCOMPARE(queryRows(QStringLiteral("SELECT SequenciaOrgao, DataInicioExercicioFinan, DataFinalExercicioFinan "
                                 "FROM OrgaoExercicioFinanceiro")),
             QStringList{"001|01/01/2008|" + fim});
    // Repeated stores of an existing body add no registry rows.
    QCOMPARE(queryRows(QStringLiteral("SELECT * FROM Formularios ORDER BY NumeroOrdem")), registry);
    // Neither store showed a box.
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

void TestFrmAnexos::failedStoreAddsNoRowAndNoNode_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("a failure that ends the program") << "end";
    QTest::newRow("full disk at the last row, Cancelar and giving up") << "cancel";
    QTest::newRow("full disk at the last row, Cancelar, then closed again") << "keep";
    QTest::newRow("full disk, Repetir after freeing space") << "retry";
}

void TestFrmAnexos::failedStoreAddsNoRowAndNoNode()
{
    QFETCH(QString, failure);
    // Every case except "end" runs the database on the small disk.
    const bool fullDisk = failure != u"end";
    testing::SmallDisk disk(1024);
    if (fullDisk) {
        QVERIFY2(disk.ok(), qPrintable(disk.error()));
        // Moves the database onto the small disk before any window is opened.
        QVERIFY(m_env->moveDatabaseTo(disk.path()));
    }
    openWindow();
    QPointer<frame::Form> form = newBody(QStringLiteral("F04411"));
    QVERIFY(form);
    type(QStringLiteral("txtRazaoOrgao"), QStringLiteral("companhia"));
    type(QStringLiteral("txtObjetivoOrgao"), QStringLiteral("gás"));
    // Snapshot after typing but before closing, since closing is the store that must fail.
    QList<QList<QVariantList>> before;
    for (const QString& table : kBodyTables)
        before << testing::storedRows(db(), table);
    const int nodes = m_window->tree()->nodeCount();

    // The store fails at its last registry row, after the body's own rows.
    if (failure == u"end") {
        // Aborts only the registry row whose title starts with "Procedimentos", the fifth and last
        // title.
        db().execScript(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON Formularios "
                                       "WHEN NEW.NomeFormulario LIKE 'Procedimentos%' "
                                       "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;"));
        // Ok for the error box of the failure that ends the program.
        m_env->dialogs().answerMessage(MsgResult::Ok);
    } else if (failure == u"retry") {
        QVERIFY(disk.fill());
        // Frees space when the disk-full box is shown, before the queued Retry takes effect, so
        // that the repeated store succeeds.
        m_env->dialogs().onBox([&](const testing::RecordedBox& shown) {
            if (shown.text.startsWith(QStringLiteral("Disco cheio")))
                disk.release();  // the clerk frees space before pressing Repetir
        });
        m_env->dialogs().answerMessage(MsgResult::Retry);
    } else {
        // Only the last registry row's insert writes a large blob, so the small disk runs out
        // there and not earlier.
        db().execScript(QStringLiteral("CREATE TABLE Enchimento (Dados BLOB); "
                                       "CREATE TRIGGER enche BEFORE INSERT ON Formularios "
                                       "WHEN NEW.NomeFormulario LIKE 'Procedimentos%' "
                                       "BEGIN INSERT INTO Enchimento VALUES (zeroblob(4000000)); END;"));
        // Cancelar for the disk-full box, then Yes for "cancel" or No for "keep" for the question
        // that follows.
        m_env->dialogs().answerMessage(MsgResult::Cancel);
        m_env->dialogs().answerMessage(failure == u"cancel" ? MsgResult::Yes : MsgResult::No);
    }
    fechar();
    // No case leaves a transaction open.
    QCOMPARE(db().transactionDepth(), 0);
    // Only the trigger failure ends the program; a full disk does not.
    QCOMPARE(m_env->endCount(), failure == u"end" ? 1 : 0);
    if (fullDisk)
        QVERIFY(m_env->dialogs().messageTexts().at(1).startsWith(QStringLiteral("Disco cheio")));

    if (failure == u"keep") {
        // Kept open with what was typed and still a new body: closed again,
        // it is created.
        QVERIFY(form);
        // The failed store left the body new, with no node added.
        QVERIFY(g().gNovoOrgao);
        QCOMPARE(m_window->tree()->nodeCount(), nodes);
        // With the trigger gone, the second close stores normally.
        db().execScript(QStringLiteral("DROP TRIGGER enche;"));
        fechar();
        QVERIFY(!form);
    }
    if (failure == u"keep" || failure == u"retry") {
        QCOMPARE(queryRows(QStringLiteral("SELECT RazaoOrgao, ObjetivoOrgao FROM OrgaoInformacao")),
                 QStringList{"COMPANHIA|GÁS"});
        // Five registry rows numbered 18 to 22, one set only, even after a retried or repeated
        // store.
        QCOMPARE(queryRows(QStringLiteral("SELECT count(*), min(NumeroOrdem), max(NumeroOrdem) FROM Formularios "
                                     "WHERE CodigoTipoOrgao = '04'")),
                 QStringList{"5|18|22"});
        QCOMPARE(childrenOf(*m_window->tree(), QStringLiteral("F0441104001")),
                 expectedChildren(QStringLiteral("F0441104001")));
        QVERIFY(!g().gNovoOrgao);
        return;
    }
    // Neither rows nor nodes; the body is still to be created.
    QVERIFY(!form);
    for (int t = 0; t < kBodyTables.size(); ++t)
        QCOMPARE(testing::storedRows(db(), kBodyTables[t]), before[t]);
    QCOMPARE(m_window->tree()->nodeCount(), nodes);
    // No node exists under the sequence that a stored body would have taken.
    QVERIFY(!m_window->tree()->exists(QStringLiteral("F0441104001")));
    // Still new, so the next "Nova..." reuses sequence 001.
    QVERIFY(g().gNovoOrgao);
}

void TestFrmAnexos::screenshotsByBodyType_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("modulo");
    QTest::addColumn<QString>("razao");
    QTest::addColumn<QString>("objetivo");
    QTest::newRow("autarchy") << "03" << "Autarquia Nova..." << "serviço autônomo de água e esgoto"
                              << "saneamento básico";
    QTest::newRow("foundation") << "05" << "FUNDAÇÃO CULTURAL - Razão Social" << "fundação cultural"
                                << "promoção da cultura";
}

void TestFrmAnexos::screenshotsByBodyType()
{
    QFETCH(QString, tipo);
    QFETCH(QString, modulo);
    QFETCH(QString, razao);
    QFETCH(QString, objetivo);
    // For example, type "05" gives pictures under "frmAnexos-05".
    const QString base = QStringLiteral("frmAnexos-") + tipo;
    if (testing::pagePicturesTakenOnX(base, 1))
        return;
    g().gNovoOrgao = true;
    frame::Form* form = testing::openForm(QStringLiteral("frmAnexos"), tipo, QStringLiteral("001"));
    QVERIFY(form);
    // Sets the caption for the picture before the boxes are filled.
    form->setModuloCaption(modulo);
    type(QStringLiteral("txtRazaoOrgao"), razao);
    type(QStringLiteral("txtObjetivoOrgao"), objetivo);
    // Pictures every page of the form's tab control under the base name.
    QVERIFY(testing::picturePages(*form, *control<platform::TabControl>(QStringLiteral("tbstrpAnexos")), base));
}

// Needs a full QApplication, since the tests click and type into real widgets.
QTEST_MAIN(TestFrmAnexos)
#include "tst_frmanexos.moc"
