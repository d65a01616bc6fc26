// A clerk's walk through the forms of the bodies, each opened from the main
// window's tree at the window's first size, on a real (virtual) X display:
// the form shows whole inside the window's area without scrolling, every
// page shows its fields and captions whole, Tab and Shift+Tab go round
// every field of a page in the page's order, and Enter in a text box moves
// on as Tab does. Pictures of each page in the window go to the test
// output folder.
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/TreeView.h"
#include "support/AnnexedBody.h"
#include "support/ChildRun.h"
#include "support/ClerkView.h"
#include "support/FocusMoves.h"
#include "support/KeyDriver.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <memory>

using frame::Form;
using frame::FormManager;
using Pages = QList<QStringList>;

namespace {

/// "name_0" to "name_<last>".
QStringList series(const QString& name, int last)
{
    QStringList names;
    for (int i = 0; i <= last; ++i)
        names << name + QLatin1Char('_') + QString::number(i);
    return names;
}

/// The design name of a widget the focus stops at; the scroll arrows of a
/// tab strip too long for its form are part of the strip.
QString stop(const QWidget* w)
{
    return qobject_cast<const QTabBar*>(w->parentWidget()) ? w->parentWidget()->objectName() : w->objectName();
}

QString stops(const QList<QWidget*>& widgets)
{
    QStringList all;
    for (const QWidget* w : widgets) {
        if (all.isEmpty() || all.last() != stop(w))
            all << stop(w);
    }
    return all.join(QLatin1Char(' '));
}

/// The bidding and IT procedures form: its grid row by row, the environment
/// and staff boxes, the systems (the last three the city hall's only).
Pages procedimentos(int lastSystem)
{
    QStringList grid;
    for (int r = 0; r < 7; ++r) {
        for (const char* column : {"txtProcLicitatoriosQtde_%1", "txtProcLicitatoriosValorGlobal_%1",
                                   "txtProcLicitatoriosProcRemetidos_%1"})
            grid << QString::fromLatin1(column).arg(r);
    }
    return {grid,
            series(QStringLiteral("chkAmbiente"), 5) + QStringList{"chkRHEfetivos", "chkRHTerceirizados", "chkRHNenhum"},
            series(QStringLiteral("chkSistemas"), lastSystem)};
}

/// The pages of a form of the authority family: on each the person's name,
/// sex, mandate (where the page shows it), address, telephone editor,
/// e-mail and site.
Pages authorities(int count)
{
    Pages pages;
    for (int page = 0; page < count; ++page) {
        QStringList fields;
        for (const char* name :
             {"txtNome", "cmbSexo", "dtpckrInicioMandato", "dtpckrFimMandato", "txtEndereco", "txtNumero",
              "txtComplemento", "txtBairro", "txtCidade", "cmbEstado", "txtCEP", "cmbTipoTelefone", "txtDDD",
              "txtTelefone", "txtComplementoTelefone", "cmdAdicionarFone", "lstTelefone", "cmdRemoverFone",
              "txtEmail", "txtSite"})
            fields << QString::fromLatin1(name) + QLatin1Char('_') + QString::number(page);
        pages << fields;
    }
    return pages;
}

/// The economic-financial form up to 2008: its boxes page by page in
/// reading order; those its figures keep closed are passed over.
Pages economicPages()
{
    const QStringList functions = [] {
        QStringList boxes;
        for (int f = 0; f <= 22; ++f)
            boxes << QStringLiteral("txtValorDespFixa_%1").arg(f) << QStringLiteral("txtValorDespReal_%1").arg(f);
        return boxes;
    }();
    return Pages{
        {"txtLeiOrcamentaria", "dtpckrDataLeiOrcamentaria", "txtValorDespesaFixada", "txtValorDespesaFixadaFinal",
         "txtArtLeiAbertCredSuplementar", "txtPercentAbertCredSuplementar", "txtArtLeiReservaContingencia",
         "txtPercentReservaContingencia", "txtValorCredAdicSuplementar", "txtValorCredAdicEspecial",
         "txtValorCredAdicExtra"},
        {"txtValorRecIPTU", "txtValorRecISS", "txtValorRecDividaAtiva", "txtValorRecOutros", "txtValorRecTaxas",
         "txtValorRecContribuicao", "txtValorRecTransfEstado", "txtValorRecTransfUniao", "txtValorRecCorrenteOutro"},
        {"txtValorRecEmprestimo", "txtValorRecFinanciamento", "txtValorRecCapitalOutro", "txtValorRecImpTranfEstado",
         "txtValorRecImpTranfUniao"},
        {"txtValorRecCorrenteLiquida", "txtValorDespCusteio", "txtValorDespTransfCorrente", "txtValorDespOutra",
         "txtValorDespCapitalInvest", "txtValorDespCapitalInvFinanceira", "txtValorDespCapitalTransfCapital",
         "txtValorDespCapitalOutro"},
        {"txtValorDespEmpDespesaPaga", "txtValorDespEmpRestosAPagar", "txtValorDespRPInscExercicio",
         "txtValorDespRPSldExercAnt", "txtValorDespRPCancRefExerc", "txtValorDespRPCancRefExercAnt",
         "txtValorDespRPPagosExercicio"},
        {"txtValorAtivoFinanceiro", "txtValorPassivoFinanceiro", "txtValorSaldoCaixaBancos", "txtValorVariacoesAtivas",
         "txtValorVariacoesPassivas"},
        functions.mid(0, 18),
        functions.mid(18, 18),
        functions.mid(36) << QStringLiteral("txtQtdeContratoRealizado"),
        {"txtValorGlobalOperPrincipal", "txtValorGlobalOperEncargo", "txtValorGlobalOperJuro",
         "txtPercentRecArrecadadaPrincipal", "txtPercentRecArrecadadaEncargo", "txtPercentReceitaArrecadadaJuro",
         "txtSaldoDevedorOperOrcamCredito", "txtSaldoDevedorAROs", "txtValorDividaFlutuante"},
        {"txtValorDividaFundadaInterna", "txtValorDividaFundadaExterna", "txtValorPrecatJudicExercicio",
         "txtValorPrecatJudicExAnterior", "txtValorTransfIntragovOperacional", "txtValorTransfIntragovSubvencao"},
        {"txtValorSldExercAntTributaria", "txtValorSldExercAntNaoTributaria", "txtValorInscrExercTributaria",
         "txtValorInscrExercNaoTributaria", "txtValorCobExercTributaria", "txtValorCobExercNaoTributaria",
         "txtValorCancExercTributaria", "txtValorCancExercNaoTributaria"},
        {"txtValorAplicadoEnsino", "txtValorMinimoAplicadoEnsino", "txtPercentMinimoAplicadoEnsino"},
        {"txtValorAplicadoEnsFundamental", "txtPercentAplicadoEnsFundamental", "txtValorAplicadoEducacaoInfantil",
         "txtPercentAplicadoEducacaoInfantil", "txtValorAplicadoEducacaoEspecial", "txtPercentAplicadoEducacaoEspecial",
         "txtValorAplicadoEducacaoAdulto", "txtPercentAplicadoEducacaoAdulto"},
        {"txtFormacaoFundoRetencao", "txtFormacaoFundoTransferencia", "txtValorRecebimentoFUNDEF",
         "txtValorPagoProfessores", "txtPercentPagoProfessores", "txtValorDespEnsinoFundamental",
         "txtPercentDespEnsinoFundamental"},
        {"txtSaldoDisponivelApuradoFUNDEB", "txtSaldoConciliadoFUNDEB", "txtValorSufFinancRPEnsino",
         "txtValorAplicPesExecutivo"},
        {"txtBaseCalculoAcoesServicosSaude", "txtValorAplicacao", "txtPercentAplicacao2000", "txtPercentAplicacao2001",
         "txtPercentAplicacao2002", "txtPercentAplicacao2003", "txtPercentAplicacao2004", "txtPercentAplicacao2005",
         "txtPercentAplicacao2006", "txtPercentAplicacao2007"},
    };
}

}  // namespace

class TestClerkWalk : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formShowsWholeInTheArea_data();
    void formShowsWholeInTheArea();
    void keysGoRoundEveryField_data();
    void keysGoRoundEveryField();

private:
    /// The forms of the walk: the tree node that opens each, its name and
    /// the fields of each page in the order the keys go.
    void forms();
    /// The main window at its first size with the form of the row opened
    /// from its tree; null when it did not open.
    Form* openFromTheTree();
    QMdiArea* area() const { return m_window->findChild<QMdiArea*>(QStringLiteral("mdiArea")); }

    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
};

void TestClerkWalk::forms()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<Pages>("pages");
    // What the clerk types on each page before walking it, so that its
    // fields open: "box=keys", the box named without its page's index.
    QTest::addColumn<QStringList>("fill");
    const QString proc = QStringLiteral("frmProcedimentosLicitatorios");
    QTest::newRow("procedures, city hall") << "F0417" << proc << procedimentos(12) << QStringList();
    QTest::newRow("procedures, council") << "F0427" << proc << procedimentos(9) << QStringList();
    QTest::newRow("procedures, autarchy") << "F04311030027" << proc << procedimentos(9) << QStringList();
    const QStringList body{"txtRazaoOrgao", "txtObjetivoOrgao", "dtpckrDataInicioExercicioFinan",
                           "dtpckrDataFinalExercicioFinan", "cmdFechar"};
    QTest::newRow("annexed body, autarchy") << "F04311030021" << "frmAnexos" << Pages{body} << QStringList();
    QTest::newRow("annexed body, mixed company") << "F04411040011" << "frmAnexos" << Pages{body} << QStringList();
    QTest::newRow("economic-financial up to 2008") << "P02" << "frmEconomicoFinanceiro" << economicPages() << QStringList();
    // The forms of the authority family, each page named so that it opens.
    const QStringList named{QStringLiteral("txtNome=FULANO DE TAL")};
    QTest::newRow("internal control, city hall") << "F0415" << "frmResponsavelControleInterno" << authorities(2)
                                                 << named;
    QTest::newRow("internal control, autarchy") << "F04311030025" << "frmResponsavelControleInterno"
                                                << authorities(2) << named;
    QTest::newRow("bidding committee, council") << "F0426" << "frmComissaoPermanenteLicitacao" << authorities(2)
                                                << named;
    QTest::newRow("council board now") << "F0422" << "frmCamaraMesaAtual" << authorities(4) << named;
    QTest::newRow("council board in the exercise") << "F0423" << "frmCamaraMesaExercicio" << authorities(4) << named;
    QTest::newRow("heads, autarchy") << "F04311030023" << "frmAnexosDirigente" << authorities(3) << named;
    QTest::newRow("heads, mixed company") << "F04411040013" << "frmAnexosDirigente" << authorities(3) << named;
}

void TestClerkWalk::formShowsWholeInTheArea_data()
{
    forms();
    // The mayor and vice forms, of the same family: only how they open is
    // looked at here (their keys are walked by the family's own tests).
    QTest::newRow("mayor") << "F0412" << "frmPrefeituraPrefeito" << Pages{} << QStringList();
    QTest::newRow("vice") << "F0413" << "frmPrefeituraVice" << Pages{} << QStringList();
    // The address form of every body, the same form laid out alike.
    QTest::newRow("address, city hall") << "F0411" << "frmEndereco" << Pages{} << QStringList();
    QTest::newRow("address, mixed company") << "F04411040012" << "frmEndereco" << Pages{} << QStringList();
}

void TestClerkWalk::keysGoRoundEveryField_data()
{
    forms();
}

void TestClerkWalk::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    app::registerAllForms();
}

void TestClerkWalk::cleanup()
{
    m_window.reset();
    FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

Form* TestClerkWalk::openFromTheTree()
{
    QFETCH(QString, node);
    QFETCH(QString, form);
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio});
    testing::addAnnexedBody(QStringLiteral("03"), QStringLiteral("002"), QStringLiteral("SERVICO AUTONOMO DE AGUA"));
    testing::addAnnexedBody(QStringLiteral("04"), QStringLiteral("001"), QStringLiteral("CIA DE SANEAMENTO"));
    // The advice some forms give on entering a page is answered OK.
    m_env->dialogs().allowUnscriptedOk();
    m_window = testing::mainWindowAtFirstSize();
    if (!m_window)
        return nullptr;
    testing::clickNode(*m_window->tree(), node);
    QApplication::processEvents();
    Form* opened = FormManager::instance().find(form);
    return opened && opened->isVisible() ? opened : nullptr;
}

void TestClerkWalk::formShowsWholeInTheArea()
{
    QFETCH(QString, form);
    Form* opened = openFromTheTree();
    QVERIFY(opened);
    auto* sub = qobject_cast<QMdiSubWindow*>(opened->parentWidget());
    QVERIFY(sub);
    // Inside the area as it opens: nothing to scroll to.
    QVERIFY2(area()->viewport()->rect().contains(sub->geometry()),
             qPrintable(testing::rectText(sub->geometry()) + QStringLiteral(" in ") + testing::rectText(area()->viewport()->rect())));
    QVERIFY(!area()->horizontalScrollBar()->isVisible());
    QVERIFY(!area()->verticalScrollBar()->isVisible());
    const QStringList unseen = testing::unseenOnForm(opened);
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));

    auto* tabs = opened->findChild<QTabWidget*>();
    const int pages = tabs ? tabs->count() : 1;
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QStringLiteral(", "), QStringLiteral("-"));
    for (int page = 0; page < pages; ++page) {
        if (tabs)
            tabs->setCurrentIndex(page);
        QApplication::processEvents();
        QString picture = QStringLiteral("%1-%2-janela-pagina%3.png").arg(form, tag).arg(page + 1);
        QVERIFY(m_window->grab().save(QDir(testing::outputDir()).filePath(picture.replace(u' ', u'_'))));
    }
}

void TestClerkWalk::keysGoRoundEveryField()
{
    QFETCH(Pages, pages);
    QFETCH(QStringList, fill);
    Form* opened = openFromTheTree();
    QVERIFY(opened);
    auto* tabs = opened->findChild<QTabWidget*>();
    for (int page = 0; page < pages.size(); ++page) {
        QWidget* shown = opened;
        if (tabs) {
            // The page's access key, from wherever the focus is in the form.
            const QString caption = tabs->tabText(page);
            const int key = caption.indexOf(u'&');
            QVERIFY2(key >= 0, qPrintable(caption));
            // Pages sharing an access key ("&1", "&10") take turns.
            for (int press = 0; press < tabs->count() && tabs->currentIndex() != page; ++press)
                QVERIFY(testing::KeyDriver::press(Qt::Key(caption.at(key + 1).toUpper().unicode()), {}, Qt::AltModifier));
            QCOMPARE(tabs->currentIndex(), page);
            QVERIFY2(opened->isAncestorOf(testing::KeyDriver::focused()), qPrintable(caption));
            shown = tabs->widget(page);
        }
        for (const QString& step : fill) {
            const QString name = step.section(u'=', 0, 0) + QLatin1Char('_') + QString::number(page);
            auto* field = shown->findChild<QWidget*>(name);
            QVERIFY2(field, qPrintable(name));
            QVERIFY(testing::focusInto(field));
            QVERIFY(testing::KeyDriver::type(step.section(u'=', 1)));
        }
        // The page's fields in the order of its keys; those the page hides
        // or keeps closed are passed over.
        QList<QWidget*> expected;
        for (const QString& name : pages.at(page)) {
            auto* field = opened->findChild<QWidget*>(name);
            QVERIFY2(field, qPrintable(name));
            if (field->isVisibleTo(opened) && field->isEnabled())
                expected << field;
        }
        // Every field the clerk can reach is one of the page's, or of the
        // form around its pages.
        QList<QWidget*> reachable = testing::keyboardFields(shown);
        if (tabs) {
            for (QWidget* around : testing::keyboardFields(opened)) {
                if (around != tabs)
                    reachable << around;
            }
        }
        QCOMPARE(QSet<QWidget*>(reachable.begin(), reachable.end()), QSet<QWidget*>(expected.begin(), expected.end()));

        // Tab from the first field goes through all in order, then over
        // the page captions back to the first; Shift+Tab goes back the same way.
        QList<QWidget*> round = expected;
        if (tabs)
            round << tabs->tabBar();
        QVERIFY(testing::focusInto(expected.first()));
        QCOMPARE(stops(testing::focusRound(opened, Qt::Key_Tab)), stops(round));
        QCOMPARE(testing::KeyDriver::focused(), expected.first());
        QList<QWidget*> back{round.first()};
        for (qsizetype i = round.size() - 1; i > 0; --i)
            back << round.at(i);
        QCOMPARE(stops(testing::focusRound(opened, Qt::Key_Backtab, Qt::ShiftModifier)), stops(back));

        // Enter in a text box moves on to the next field, as Tab.
        for (qsizetype i = 0; i < expected.size(); ++i) {
            if (!qobject_cast<platform::TextBox*>(expected.at(i)))
                continue;
            QVERIFY(testing::focusInto(expected.at(i)));
            QVERIFY(testing::KeyDriver::press(Qt::Key_Return, QStringLiteral("\r")));
            QCOMPARE(stop(testing::KeyDriver::focused()), stop(round.at(i + 1)));
        }
    }
}

int main(int argc, char* argv[])
{
    // The forms are measured as a real display draws them (its fonts, the
    // main window's frame), all rows on one display: each makes its own
    // main window.
    if (!testing::wholeRunOnX(argv, QSize(1280, 800)))
        return 1;
    QApplication app(argc, argv);
    TestClerkWalk test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_clerkwalk.moc"
