/*
 * Drives the public-services questionnaire form as a clerk would and checks what it shows and what
 * it stores. Each test opens the form through the shared FormManager, ticks its 21 service check
 * boxes by mouse click, types into its text boxes by key clicks, and closes it; the values and the
 * Pendencias rows kept for the form are then read back from the database. init and cleanup reset
 * the FormManager and build a new TestEnvironment for every test, and m_form is a QPointer, so the
 * form can be deleted by close without leaving a dangling pointer. Controls are looked up only
 * after open, by object name with an optional index suffix.
 */
#include "app/FormCatalog.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/services/FrmServicosPublicos.h"
#include "questionnaire/services/ServicosPublicosRow.h"
#include "support/ChildRun.h"
#include "support/ClerkView.h"
#include "support/EntryPaths.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTabBar>
#include <QTest>

using platform::CheckBox;
using platform::TextBox;
using services::FrmServicosPublicos;

namespace {

// The same name fetches and unloads the form, filters the Pendencias rows in ordens, and must
// appear in the message box shown when a save fails.
const QString kFormName = QStringLiteral("frmServicosPublicos");

// Box of item 1.11 for a service (1..7) and a way (0 direct, 1 concession,
// 2 permission).
int boxIndex(int servico, int way)
{
    // Boxes are laid out three per service, so service 4 with way 1 gives 3 * 3 + 1 = 10, the
    // object name chkServicoPublico_10; services 1 to 7 use indexes 0 to 20.
    return 3 * (servico - 1) + way;
}

// File names count pages from 1, so page index 0 is saved as frmServicosPublicos-pagina1.png in
// the test output folder.
QString pagePicture(int page)
{
    return QDir(testing::outputDir()).filePath(QStringLiteral("frmServicosPublicos-pagina%1.png").arg(page));
}

}  // namespace

class TestFrmServicosPublicos : public QObject {
    Q_OBJECT

private slots:
    // Builds a fresh environment for municipality "0001" and "2008", then empties the FormManager
    // before registering all forms and calling CriaFormularios, so open works on registrations
    // made in this test.
    void init();
    void cleanup();

    void firstOpeningShowsEmptyFormWithServicesClosed();
    void nothingTickedGivesOnlyTheFirstRule();
    void sweepingPercentagesMustComeToExactlyHundred_data();
    void sweepingPercentagesMustComeToExactlyHundred();
    void everySanitationRuleFailsOnItsOwn();
    void tickingAServiceOpensItsFields();
    void untickedWaterIsStoredWithZerosAndNoFlags();
    void percentageAboveHundredIsRefusedAndReset();
    void typingFiltersKeysAndFormatsOnExit_data();
    void typingFiltersKeysAndFormatsOnExit();
    void secondCommaIsRefused();
    void everyWayInIsCheckedAndStored_data();
    void everyWayInIsCheckedAndStored();
    void pageFocusGoesToFirstOpenField_data();
    void pageFocusGoesToFirstOpenField();
    void valuesTypedAreSavedAndReadBack();
    void failedSaveKeepsWhatWasStored();
    void screenshotsOfEveryPage();

private:
    FrmServicosPublicos* open();
    void close();
    template <class T>
    T* control(const QString& name, int index = -1);
    TextBox* box(const QString& name, int index = -1) { return control<TextBox>(name, index); }
    CheckBox* check(int servico, int way) { return control<CheckBox>(QStringLiteral("chkServicoPublico"), boxIndex(servico, way)); }
    void tick(int servico, int way);
    void showPage(int page);
    void type(TextBox* field, const QString& keys);
    void leave();
    QStringList ordens();
    QVariant stored(const QString& sql, const QVariantList& params = {});

    std::unique_ptr<testing::TestEnvironment> m_env;
    // Guarded pointer: it reads null once the form is deleted, which cleanup and control check
    // before touching it.
    QPointer<FrmServicosPublicos> m_form;
};

void TestFrmServicosPublicos::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2008"));
    frame::FormManager::instance().reset();
    app::registerAllForms();
    frame::CriaFormularios();
}

// Deletes the form only when close has not already destroyed it; resetting the FormManager and
// then the environment leaves nothing for the next test.
void TestFrmServicosPublicos::cleanup()
{
    if (m_form)
        delete m_form.data();
    frame::FormManager::instance().reset();
    m_env.reset();
}

// Returns the form only when the manager supplied it and it could be shown active; tests wrap the
// call in QVERIFY, so either failure ends the test. m_form is set even when showing fails, so
// cleanup still deletes it.
FrmServicosPublicos* TestFrmServicosPublicos::open()
{
    m_form = frame::FormManager::instance().form<FrmServicosPublicos>(kFormName);
    if (!m_form)
        return nullptr;
    if (!testing::showActive(*m_form))
        return nullptr;
    return m_form;
}

// Sends the posted DeferredDelete events at once, so objects scheduled with deleteLater during the
// unload are destroyed before the test goes on to read the database.
void TestFrmServicosPublicos::close()
{
    frame::FormManager::instance().unload(kFormName);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Indexed controls are named name_index, so box("txtPercentTratado", 1) looks for
// txtPercentTratado_1, while index -1 uses the bare name. A missing control calls qFatal, which
// stops the whole test program rather than failing one check.
template <class T>
T* TestFrmServicosPublicos::control(const QString& name, int index)
{
    const QString objectName = index < 0 ? name : name + QLatin1Char('_') + QString::number(index);
    T* found = m_form ? m_form->findChild<T*>(objectName) : nullptr;
    if (!found)
        qFatal("no control %s", qPrintable(objectName));
    return found;
}

// Clicks the centre of the box with the mouse, so the form's own click handling runs; ticking the
// same box twice clears it again, which several tests rely on.
void TestFrmServicosPublicos::tick(int servico, int way)
{
    CheckBox* c = check(servico, way);
    QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
}

void TestFrmServicosPublicos::showPage(int page)
{
    control<platform::TabControl>(QStringLiteral("tbstrpServPublicos"))->setCurrentPage(page);
}

// Focuses with a tab reason first: entering a box that way selects its whole text, as
// typingFiltersKeysAndFormatsOnExit checks, so the keys replace the shown "0" or "0,00" instead of
// adding to it.
void TestFrmServicosPublicos::type(TextBox* field, const QString& keys)
{
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, keys);
}

// Moves the focus off the field being edited, as the user does before closing.
void TestFrmServicosPublicos::leave()
{
    // The tab control takes the focus, so the box just edited is left and shows its formatted
    // text, as the tests check after each call.
    control<platform::TabControl>(QStringLiteral("tbstrpServPublicos"))->setFocus(Qt::TabFocusReason);
}

// Lists the Ordem codes of the form's Pendencias rows in ascending order; tests expect "99999999"
// alone when every rule is met and B000000n codes for the rules that fail.
QStringList TestFrmServicosPublicos::ordens()
{
    QStringList result;
    platform::RecordSet rs = frame::db().query(
        QStringLiteral("SELECT Ordem FROM Pendencias WHERE Form = ? ORDER BY Ordem"), {kFormName});
    for (; !rs.eof(); rs.moveNext())
        result << rs.text(QStringLiteral("Ordem"));
    return result;
}

QVariant TestFrmServicosPublicos::stored(const QString& sql, const QVariantList& params)
{
    return frame::db().scalar(sql, params);
}

// Opening marks the form loaded in the Formularios row with NumeroOrdem 2 and shows page 0 of
// five, every one of the 21 boxes cleared, and the water and sewage fields closed with the 3D
// light colour. The housing counts stay open; number boxes start as "0" and percentages as "0,00".
void TestFrmServicosPublicos::firstOpeningShowsEmptyFormWithServicesClosed()
{
    QVERIFY(open());
    QCOMPARE(stored(QStringLiteral("SELECT FoiCarregado FROM Formularios WHERE NumeroOrdem = 2")),
             QVariant(QStringLiteral("S")));
    auto* tabs = control<platform::TabControl>(QStringLiteral("tbstrpServPublicos"));
    QCOMPARE(tabs->currentPage(), 0);
    // The & before each page number is Qt's mnemonic marker, so the tabs read Página 1 to Página
    // 5.
    for (int page = 0; page < 5; ++page)
        QCOMPARE(tabs->pageCaption(page), QStringLiteral("Página &") + QString::number(page + 1));
    for (int i = 0; i < 21; ++i)
        QCOMPARE(control<CheckBox>(QStringLiteral("chkServicoPublico"), i)->value(), 0);
    for (const QString& name : {QStringLiteral("txtPercentTratado"), QStringLiteral("txtTarifaUnica"),
                                QStringLiteral("txtPercentPopNaoAtendida")}) {
        // Index 0 of these boxes belongs to water and index 1 to sewage, as
        // pageFocusGoesToFirstOpenField_data shows.
        for (int e = 0; e < 2; ++e) {
            QVERIFY(!box(name, e)->isEnabled());
            QCOMPARE(platform::backColor(box(name, e)), platform::kColor3DLight);
        }
    }
    QVERIFY(!box(QStringLiteral("txtFaixaInicialConsumo"))->isEnabled());
    QVERIFY(!box(QStringLiteral("txtServPubDestLixoPercentual"), 5)->isEnabled());
    QVERIFY(box(QStringLiteral("txtQtdeUnidHabEstado"))->isEnabled());
    QVERIFY(box(QStringLiteral("txtQtdeUnidHabMunicipal"))->isEnabled());
    QCOMPARE(box(QStringLiteral("txtQtdeUnidHabEstado"))->text(), QStringLiteral("0"));
    QCOMPARE(box(QStringLiteral("txtExtensaoRedeKm"), 1)->text(), QStringLiteral("0"));
    QCOMPARE(box(QStringLiteral("txtPercentTratado"), 0)->text(), QStringLiteral("0,00"));
    QCOMPARE(box(QStringLiteral("txtServPubDestLixoPercentual"), 3)->text(), QStringLiteral("0,00"));
}

// Closing without a tick still saves seven ServicoPublicoInteresseLocal rows, all with N in the
// three ways, and records only rule B0000001.
void TestFrmServicosPublicos::nothingTickedGivesOnlyTheFirstRule()
{
    QVERIFY(open());
    close();
    QCOMPARE(ordens(), QStringList{QStringLiteral("B0000001")});
    // The four columns are joined with '|' so one scalar compares the whole row; the item text
    // keeps its trailing blank.
    QCOMPARE(stored(QStringLiteral("SELECT Item || '|' || Descricao || '|' || Mensagem || '|' || "
                                   "Formulario FROM Pendencias")),
             QVariant(QStringLiteral("1.11 |Serviços Públicos de Interesse Local|Dados obrigatórios "
                                     "não informados|Serviços Públicos")));
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM ServicoPublicoInteresseLocal WHERE "
                                   "PrestacaoDireta = 'N' AND Concessao = 'N' AND Permissao = 'N'")),
             QVariant(qlonglong(7)));

    // Closing again without a change leaves the same rows.
    QVERIFY(open());
    close();
    QCOMPARE(ordens(), QStringList{QStringLiteral("B0000001")});
}

// Sums: 15,37 + 79,93 + 0,14 + 4,56 = 100,00 passes with 99999999; lowering the last share to 4,55
// gives 99,99 and raising the third to 0,15 gives 100,01, both failing with B0000006. 50 and 50
// with the other two boxes left empty pass as well.
void TestFrmServicosPublicos::sweepingPercentagesMustComeToExactlyHundred_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("100,00 in four parts") << QStringList{"15,37", "79,93", "0,14", "4,56"}
                                          << QStringList{"99999999"};
    QTest::newRow("99,99") << QStringList{"15,37", "79,93", "0,14", "4,55"}
                           << QStringList{"B0000006"};
    QTest::newRow("100,01") << QStringList{"15,37", "79,93", "0,15", "4,56"}
                            << QStringList{"B0000006"};
    QTest::newRow("typed without decimals") << QStringList{"50", "50", "", ""}
                                            << QStringList{"99999999"};
}

// Sweeping is ticked in way 1, so its shares are the index-1 boxes on page index 2. For each box,
// typing no keys focuses it and selects its text, the Backspace clears it, and the row's text is
// typed; empty entries leave the box empty. leave then formats the last box before close saves and
// checks the rules.
void TestFrmServicosPublicos::sweepingPercentagesMustComeToExactlyHundred()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expected);
    QVERIFY(open());
    tick(services::VarricaoRuas, 1);
    showPage(2);
    const QStringList names = {"txtPercentAdmDireta", "txtPercentEmpresaAutarquia",
                               "txtPercentEmpresaPrivada", "txtPercentPopNaoAtendida"};
    for (int i = 0; i < names.size(); ++i) {
        TextBox* field = box(names[i], 1);
        type(field, QString());
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, typed[i]);
    }
    leave();
    close();
    QCOMPARE(ordens(), expected);
}

// Ticking services 1 to 4 by direct provision with nothing typed makes five rules fail together,
// B0000002 to B0000006, without B0000001.
void TestFrmServicosPublicos::everySanitationRuleFailsOnItsOwn()
{
    QVERIFY(open());
    for (int servico = 1; servico <= 4; ++servico)
        tick(servico, 0);
    close();
    QCOMPARE(ordens(), (QStringList{"B0000002", "B0000003", "B0000004", "B0000005", "B0000006"}));
}

// The water fields are the index-0 boxes plus the unindexed consumption band and its value.
// Ticking water by concession opens all of them with the window colour, while the sewage box and
// the consumption share stay closed; ticking the same box again closes them with the 3D light
// colour but keeps the 250 typed meanwhile.
void TestFrmServicosPublicos::tickingAServiceOpensItsFields()
{
    QVERIFY(open());
    const QStringList water = {"txtPercentTratado", "txtPercentNaoTratado", "txtExtensaoRedeKm",
                               "txtQtdeLigResidencial", "txtQtdeLigComercial", "txtQtdeLigIndustrial",
                               "txtQtdeLigImovelPublic", "txtInvestObrasAmpliacoes", "txtInvestReformas",
                               "txtInvestMaqEquipto", "txtTarifaUnica"};
    QList<TextBox*> waterFields;
    for (const QString& name : water)
        waterFields << box(name, 0);
    waterFields << box(QStringLiteral("txtFaixaInicialConsumo"))
                << box(QStringLiteral("txtValorFaixaInicial"));

    tick(services::Agua, 1);
    for (TextBox* field : waterFields) {
        QVERIFY2(field->isEnabled(), qPrintable(field->objectName()));
        QCOMPARE(platform::backColor(field), platform::kColorWindow);
    }
    QVERIFY(!box(QStringLiteral("txtPercentTratado"), 1)->isEnabled());
    QVERIFY(!box(QStringLiteral("txtPercentConsumoAgua"))->isEnabled());

    showPage(1);
    type(box(QStringLiteral("txtExtensaoRedeKm"), 0), QStringLiteral("250"));
    leave();
    showPage(0);
    tick(services::Agua, 1);
    for (TextBox* field : waterFields) {
        QVERIFY(!field->isEnabled());
        QCOMPARE(platform::backColor(field), platform::kColor3DLight);
    }
    QCOMPARE(box(QStringLiteral("txtExtensaoRedeKm"), 0)->text(), QStringLiteral("250"));

    // Sewage stays open while one of its boxes is ticked.
    tick(services::Esgoto, 0);
    tick(services::Esgoto, 2);
    // Clearing way 0 while way 2 is still ticked keeps the share open; only clearing way 2 as well
    // closes it.
    tick(services::Esgoto, 0);
    QVERIFY(box(QStringLiteral("txtPercentConsumoAgua"))->isEnabled());
    tick(services::Esgoto, 2);
    QVERIFY(!box(QStringLiteral("txtPercentConsumoAgua"))->isEnabled());

    // Transport and recreation have no fields; the housing units are always open.
    for (int servico = 5; servico <= 7; ++servico)
        tick(servico, 1);
    // Services 5 to 7 open nothing: water's box stays closed, and the state housing count stays
    // open as before.
    QVERIFY(!box(QStringLiteral("txtPercentTratado"), 0)->isEnabled());
    QVERIFY(box(QStringLiteral("txtQtdeUnidHabEstado"))->isEnabled());
}

// Values typed while water was ticked must not survive unticking it: the save stores NNN for the
// service and 0, not NULL, in all thirteen water columns, while PercentConsumoAgua, which opens
// only with sewage, stays NULL.
void TestFrmServicosPublicos::untickedWaterIsStoredWithZerosAndNoFlags()
{
    QVERIFY(open());
    tick(services::Agua, 0);
    showPage(1);
    type(box(QStringLiteral("txtPercentTratado"), 0), QStringLiteral("60"));
    type(box(QStringLiteral("txtQtdeLigResidencial"), 0), QStringLiteral("1200"));
    showPage(4);
    type(box(QStringLiteral("txtTarifaUnica"), 0), QStringLiteral("12,5"));
    type(box(QStringLiteral("txtFaixaInicialConsumo")), QStringLiteral("10"));
    leave();
    showPage(0);
    tick(services::Agua, 0);
    close();

    QCOMPARE(stored(QStringLiteral("SELECT PrestacaoDireta || Concessao || Permissao FROM "
                                   "ServicoPublicoInteresseLocal WHERE CodigoTipoServPub = 1")),
             QVariant(QStringLiteral("NNN")));
    platform::RecordSet rs = frame::db().query(
        QStringLiteral("SELECT * FROM ServicoPublicoAguaEsgoto WHERE CodigoTipoServPub = 1"));
    for (const char* column : {"PercentTratado", "PercentNaoTratado", "ExtensaoRedeKm",
                               "QtdeLigResidencial", "QtdeLigComercial", "QtdeLigIndustrial",
                               "QtdeLigImovelPublic", "InvestObrasAmpliacoes", "InvestReformas",
                               "InvestMaqEquipto", "TarifaUnica", "FaixaInicialConsumo",
                               "ValorFaixaInicial"}) {
        const QVariant value = rs.value(QString::fromLatin1(column));
        QVERIFY2(!value.isNull() && value.toDouble() == 0.0, column);
    }
    QVERIFY(rs.isNull(QStringLiteral("PercentConsumoAgua")));
}

// The scripted Ok is set before the box appears. "100" is accepted without a box, but one more
// digit is refused: the box is critical, the text resets to 0,00, all selected, and the focus
// stays in the box.
void TestFrmServicosPublicos::percentageAboveHundredIsRefusedAndReset()
{
    QVERIFY(open());
    tick(services::ColetaLixo, 0);
    showPage(3);
    TextBox* field = box(QStringLiteral("txtServPubDestLixoPercentual"), 2);
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    type(field, QStringLiteral("100"));
    QCOMPARE(m_env->dialogs().boxes().size(), 0);
    QTest::keyClicks(field, QStringLiteral("5"));
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    const testing::RecordedBox message = m_env->dialogs().boxes().at(0);
    QCOMPARE(message.text, QStringLiteral("O limite de um campo percentual é 100%"));
    QCOMPARE(message.icon, platform::MsgIcon::Critical);
    QCOMPARE(field->text(), QStringLiteral("0,00"));
    QCOMPARE(field->selectedText(), QStringLiteral("0,00"));
    QVERIFY(field->hasFocus());

    // The share of the water consumption is capped too, but shown like money.
    tick(services::Esgoto, 1);
    showPage(4);
    TextBox* consumo = box(QStringLiteral("txtPercentConsumoAgua"));
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    // The box count grows over the whole test: 101 brings it to 2, and 1000 typed after that
    // refusal brings it to 3, before 85 is accepted and shown as 85,00 on leaving.
    type(consumo, QStringLiteral("101"));
    QCOMPARE(m_env->dialogs().boxes().size(), 2);
    QCOMPARE(consumo->text(), QStringLiteral("0,00"));
    // After a refusal the box takes any length until it is left.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    QTest::keyClicks(consumo, QStringLiteral("1000"));
    QCOMPARE(m_env->dialogs().boxes().size(), 3);
    QTest::keyClicks(consumo, QStringLiteral("85"));
    leave();
    QCOMPARE(consumo->text(), QStringLiteral("85,00"));
}

// Columns: the box name, its index or -1 for an unindexed box, the keys, and the text shown after
// Return. A \b in the keys is sent as the Backspace key, so "45\b6,5" types 46,5 and shows 46,50.
// Counts refuse the eighth digit (1.234.567) and drop commas, letters, points and signs; within
// one visit a second comma is dropped, so 12,5,3 shows 12,53.
void TestFrmServicosPublicos::typingFiltersKeysAndFormatsOnExit_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");

    QTest::newRow("count grouped, eighth digit refused")
        << "txtQtdeLigResidencial" << 1 << "12345678" << "1.234.567";
    QTest::newRow("count swallows comma and letters") << "txtExtensaoRedeKm" << 0 << "1a2,3.4 -"
                                                      << "1.234";
    QTest::newRow("count emptied shows 0") << "txtQtdeLigComercial" << 0 << "" << "0";
    QTest::newRow("band takes four digits") << "txtFaixaInicialConsumo" << -1 << "123456" << "1.234";
    QTest::newRow("money whole") << "txtInvestReformas" << 1 << "1500" << "1.500,00";
    QTest::newRow("money one decimal") << "txtTarifaUnica" << 1 << "1500,5" << "1.500,50";
    QTest::newRow("money emptied shows 0,00") << "txtValorFaixaInicial" << -1 << "" << "0,00";
    QTest::newRow("percentage exactly 100") << "txtPercentNaoTratado" << 0 << "100" << "100,00";
    QTest::newRow("percentage backspace") << "txtPercentTratado" << 1 << "45\b6,5" << "46,50";
    QTest::newRow("housing count") << "txtQtdeUnidHabMunicipal" << -1 << "2500" << "2.500";
    QTest::newRow("money second comma of a visit") << "txtInvestObrasAmpliacoes" << 0 << "12,5,3"
                                                   << "12,53";
    QTest::newRow("percentage second comma of a visit") << "txtPercentNaoTratado" << 1 << "1,2,3"
                                                        << "1,23";
    QTest::newRow("money swallows letters, blanks, points and signs")
        << "txtInvestMaqEquipto" << 1 << "1a .-+5" << "15,00";
    // Three digits at most before a percentage's comma; the share of the
    // water consumption is shown like money.
    QTest::newRow("percentage comma moved") << "txtPercentTratado" << 0 << "0000,5" << "0,05";
    QTest::newRow("consumption share like money") << "txtPercentConsumoAgua" << -1 << "0000,5"
                                                  << "0,50";
}

// Water and sewage are both ticked in way 0, which opens every box the rows name in either column.
// The first Backspace clears the text selected on entry; Return must move the focus on, and
// processEvents lets that happen before the shown text is read.
void TestFrmServicosPublicos::typingFiltersKeysAndFormatsOnExit()
{
    QFETCH(QString, field);
    QFETCH(int, index);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QVERIFY(open());
    tick(services::Agua, 0);
    tick(services::Esgoto, 0);
    TextBox* target = box(field, index);
    target->setFocus(Qt::TabFocusReason);
    QTest::keyClick(target, Qt::Key_Backspace);
    for (const QChar ch : keys) {
        if (ch == u'\b')
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::keyClicks(target, QString(ch));
    }
    QTest::keyClick(target, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(!target->hasFocus());
    QCOMPARE(target->text(), shown);

    // Entering again shows the bare digits, all selected.
    target->setFocus(Qt::TabFocusReason);
    // Re-entering removes the thousands points: 1.500,00 reads back as 1500,00 and 1.234.567 as
    // 1234567.
    QCOMPARE(target->text(), QString(shown).remove(u'.'));
    QCOMPARE(target->selectedText(), target->text());
}

// A comma is refused only within one visit: 12,5 shows 12,50, and after re-entering, End and ",3"
// append a second comma, giving 12,503.
void TestFrmServicosPublicos::secondCommaIsRefused()
{
    QVERIFY(open());
    tick(services::Agua, 0);
    showPage(3);
    TextBox* money = box(QStringLiteral("txtInvestObrasAmpliacoes"), 0);
    type(money, QStringLiteral("12,5"));
    leave();
    QCOMPARE(money->text(), QStringLiteral("12,50"));
    // Back in the box the comma flag is clear, but the text holds a comma.
    money->setFocus(Qt::TabFocusReason);
    QTest::keyClick(money, Qt::Key_End);
    QTest::keyClicks(money, QStringLiteral(",3"));
    QCOMPARE(money->text(), QStringLiteral("12,503"));

    // In the treated percentage a click clears the flag: a comma typed over
    // the whole text replaces it.
    showPage(1);
    TextBox* tratado = box(QStringLiteral("txtPercentTratado"), 0);
    type(tratado, QStringLiteral("4,"));
    QTest::mouseClick(tratado, Qt::LeftButton, {}, tratado->rect().center());
    QCOMPARE(tratado->selectedText(), QStringLiteral("4,"));
    QTest::keyClicks(tratado, QStringLiteral(",5"));
    QCOMPARE(tratado->text(), QStringLiteral(",5"));
}

// For each entry path the same text goes into the sweeping share, whose partner box holds 87,5,
// and into the state housing count. 999 and 5000 are refused by the percentage, once each, and
// stored as 0, so the shares miss 100 and B0000006 is raised; 12,5 makes 87,5 + 12,5 = 100 and the
// form complete; letters leave both boxes at zero.
void TestFrmServicosPublicos::everyWayInIsCheckedAndStored_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("percentShown");
    QTest::addColumn<double>("percentStored");
    QTest::addColumn<QString>("countShown");
    QTest::addColumn<qlonglong>("countStored");
    QTest::addColumn<int>("refusals");
    QTest::addColumn<QStringList>("issues");

    const QStringList complete{QStringLiteral("99999999")};
    const QStringList notHundred{QStringLiteral("B0000006")};
    for (const QString& path : testing::entryPaths()) {
        const QByteArray name = path.toLatin1();
        QTest::addRow("%s 999", name.constData()) << path << "999" << "0,00" << 0.0 << "999" << 999LL << 1 << notHundred;
        QTest::addRow("%s 5000", name.constData()) << path << "5000" << "0,00" << 0.0 << "5.000" << 5000LL << 1
                                                   << notHundred;
        // Typed, the count drops the comma key; pasted at once, a number
        // with decimals is refused whole by a box of whole numbers.
        const bool typed = path == testing::entry::typed;
        QTest::addRow("%s 12,5", name.constData()) << path << "12,5" << "12,50" << 12.5
                                                   << (typed ? "125" : "0") << (typed ? 125LL : 0LL) << 0
                                                   << complete;
        QTest::addRow("%s letters", name.constData()) << path << "abc" << "0,00" << 0.0 << "0" << 0LL << 0
                                                      << notHundred;
    }
}

void TestFrmServicosPublicos::everyWayInIsCheckedAndStored()
{
    // The same text goes, the same way, into a sweeping share (the four
    // shares must come to 100, and another holds 87,5) and into a count.
    QFETCH(QString, path);
    QFETCH(QString, input);
    QFETCH(QString, percentShown);
    QFETCH(double, percentStored);
    QFETCH(QString, countShown);
    QFETCH(qlonglong, countStored);
    QFETCH(int, refusals);
    QFETCH(QStringList, issues);

    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(open());
    tick(services::VarricaoRuas, 1);
    showPage(2);
    type(box(QStringLiteral("txtPercentEmpresaAutarquia"), 1), QStringLiteral("87,5"));
    leave();
    TextBox* share = box(QStringLiteral("txtPercentAdmDireta"), 1);
    // The drop path is not focused first; for the count it instead has the focus moved off, while
    // the other paths get the target box focused before the text arrives.
    if (path != testing::entry::drop)
        share->setFocus(Qt::TabFocusReason);
    QVERIFY(testing::enterText(share, path, input));
    // Whatever the path, the share must hold the focus afterwards, so the following leave is what
    // formats it.
    QVERIFY(share->hasFocus());
    leave();
    QCOMPARE(share->text(), percentShown);

    showPage(4);
    TextBox* count = box(QStringLiteral("txtQtdeUnidHabEstado"));
    if (path == testing::entry::drop)
        leave();
    else
        count->setFocus(Qt::TabFocusReason);
    QVERIFY(testing::enterText(count, path, input));
    leave();
    QCOMPARE(count->text(), countShown);

    // Typed, the percentage boxes' own stop box; pasted, the paste's
    // refusal, which names the same limit.
    int refused = 0;
    // Matched without regard to case, so a refusal that names the limit with other capitals still
    // counts.
    for (const testing::RecordedBox& shown : m_env->dialogs().boxes())
        refused += shown.text.contains(QStringLiteral("limite de um campo percentual é 100%"), Qt::CaseInsensitive);
    QCOMPARE(refused, refusals);

    close();
    // After close the share is read from the row with CodigoTipoServPub 5 and the count from
    // ServicoPublico; a refused percentage is stored as 0.
    QCOMPARE(stored(QStringLiteral("SELECT PercentAdmDireta FROM ServicoPublicoLixoRuas "
                                   "WHERE CodigoTipoServPub = 5")).toDouble(),
             percentStored);
    QCOMPARE(stored(QStringLiteral("SELECT QtdeUnidHabEstado FROM ServicoPublico")).toLongLong(), countStored);
    QCOMPARE(ordens(), issues);
}

// Each row ticks the listed services in way 2 and opens a page index; the expected name is the box
// that must get the focus there, and an empty name means the focus stays on the tab bar. With
// nothing ticked, page index 4 still focuses txtQtdeUnidHabEstado, as the housing counts are
// always open.
void TestFrmServicosPublicos::pageFocusGoesToFirstOpenField_data()
{
    QTest::addColumn<QList<int>>("services");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focused");

    QTest::newRow("page 2 sewage only") << QList<int>{2} << 1 << "txtPercentTratado_1";
    QTest::newRow("page 2 water") << QList<int>{1, 2} << 1 << "txtPercentTratado_0";
    QTest::newRow("page 2 nothing") << QList<int>{} << 1 << "";
    QTest::newRow("page 3 sweeping") << QList<int>{4} << 2 << "txtPercentAdmDireta_1";
    QTest::newRow("page 4 collection") << QList<int>{3, 1} << 3 << "txtServPubDestLixoPercentual_0";
    QTest::newRow("page 4 water") << QList<int>{1} << 3 << "txtInvestObrasAmpliacoes_0";
    QTest::newRow("page 4 sewage") << QList<int>{2} << 3 << "txtInvestObrasAmpliacoes_1";
    QTest::newRow("page 4 nothing") << QList<int>{4} << 3 << "";
    QTest::newRow("page 5 sewage") << QList<int>{2} << 4 << "txtTarifaUnica_1";
    QTest::newRow("page 5 nothing") << QList<int>{} << 4 << "txtQtdeUnidHabEstado";
}

void TestFrmServicosPublicos::pageFocusGoesToFirstOpenField()
{
    QFETCH(QList<int>, services);
    QFETCH(int, page);
    QFETCH(QString, focused);
    QVERIFY(open());
    auto* tabs = control<platform::TabControl>(QStringLiteral("tbstrpServPublicos"));
    for (int servico : services)
        tick(servico, 2);
    // The focus is parked on the last check box before the page changes, so any focus found in a
    // box afterwards comes from the page switch.
    check(7, 2)->setFocus(Qt::TabFocusReason);
    showPage(page);
    QWidget* now = QApplication::focusWidget();
    QVERIFY(now);
    // With no open field the focus stays on the tab strip, off the hidden page.
    QCOMPARE(now->objectName(), focused.isEmpty() ? tabs->tabBar()->objectName() : focused);
    if (focused.isEmpty())
        QCOMPARE(now, tabs->tabBar());

    // The first page moves no focus.
    tabs->tabBar()->setFocus(Qt::TabFocusReason);
    showPage(0);
    QCOMPARE(QApplication::focusWidget(), tabs->tabBar());
}

// Ticks services 1 to 4 in ways 1, 2, 0 and 1 (servico % 3) and service 6 in way 0, types every
// listed field, then checks the formatting, the save and the reload. Each type moves the focus to
// the next box, so the previous one is formatted, and leave formats the last.
void TestFrmServicosPublicos::valuesTypedAreSavedAndReadBack()
{
    QVERIFY(open());
    for (int servico = 1; servico <= 4; ++servico)
        tick(servico, servico % 3);
    tick(6, 0);
    const QList<std::tuple<int, QString, int, QString, QString>> fields = {
        {1, "txtPercentTratado", 0, "60", "60,00"},
        {1, "txtPercentNaoTratado", 0, "40", "40,00"},
        {1, "txtPercentTratado", 1, "100", "100,00"},
        {1, "txtExtensaoRedeKm", 0, "1234567", "1.234.567"},
        {1, "txtQtdeLigImovelPublic", 1, "42", "42"},
        {2, "txtPercentAdmDireta", 0, "100", "100,00"},
        {2, "txtPercentEmpresaPrivada", 1, "99,5", "99,50"},
        {2, "txtPercentPopNaoAtendida", 1, ",5", "0,50"},
        {3, "txtServPubDestLixoPercentual", 1, "70", "70,00"},
        {3, "txtServPubDestLixoPercentual", 5, "30", "30,00"},
        {3, "txtInvestMaqEquipto", 1, "1234,56", "1.234,56"},
        {4, "txtTarifaUnica", 0, "35,9", "35,90"},
        {4, "txtFaixaInicialConsumo", -1, "10", "10"},
        {4, "txtValorFaixaInicial", -1, "22", "22,00"},
        {4, "txtPercentConsumoAgua", -1, "80", "80,00"},
        {4, "txtQtdeUnidHabEstado", -1, "1234", "1.234"},
        {4, "txtQtdeUnidHabMunicipal", -1, "56", "56"},
    };
    // page, name and index pick the box; keys are typed, and shown is the text expected once the
    // box has been left.
    for (const auto& [page, name, index, keys, shown] : fields) {
        showPage(page);
        type(box(name, index), keys);
    }
    leave();
    for (const auto& [page, name, index, keys, shown] : fields)
        QCOMPARE(box(name, index)->text(), shown);
    close();

    QCOMPARE(ordens(), QStringList{QStringLiteral("99999999")});
    // Counts come back as integers and money as doubles: 1234 housing units, 1234567 for the
    // network length, 1234.56 for machinery; the destination box with index 5 is stored under code
    // 6.
    QCOMPARE(stored(QStringLiteral("SELECT QtdeUnidHabEstado FROM ServicoPublico")),
             QVariant(qlonglong(1234)));
    QCOMPARE(stored(QStringLiteral("SELECT ExtensaoRedeKm FROM ServicoPublicoAguaEsgoto "
                                   "WHERE CodigoTipoServPub = 1")),
             QVariant(qlonglong(1234567)));
    QCOMPARE(stored(QStringLiteral("SELECT InvestMaqEquipto FROM ServicoPublicoAguaEsgoto "
                                   "WHERE CodigoTipoServPub = 2")).toDouble(),
             1234.56);
    QCOMPARE(stored(QStringLiteral("SELECT Percentual FROM ServicoPublicoDestinoLixo "
                                   "WHERE CodigoServPubDestLixo = 6")).toDouble(),
             30.0);

    // Reopening restores the ticks, leaves service 5 unticked, shows every value as formatted
    // before, and opens the fields of the ticked services again.
    QVERIFY(open());
    for (int servico = 1; servico <= 4; ++servico)
        QCOMPARE(check(servico, servico % 3)->value(), 1);
    QCOMPARE(check(6, 0)->value(), 1);
    QCOMPARE(check(5, 0)->value(), 0);
    for (const auto& [page, name, index, keys, shown] : fields)
        QCOMPARE(box(name, index)->text(), shown);
    QVERIFY(box(QStringLiteral("txtPercentTratado"), 0)->isEnabled());
    QVERIFY(box(QStringLiteral("txtPercentAdmDireta"), 1)->isEnabled());
}

// The trigger aborts the insert, the scripted Ok answers the error box, the run is ended once, and
// no transaction is left open. None of the save reaches the tables: no interest rows,
// PercentTratado still NULL for the water row and no Pendencias rows.
void TestFrmServicosPublicos::failedSaveKeepsWhatWasStored()
{
    QVERIFY(open());
    tick(services::Agua, 0);
    showPage(1);
    type(box(QStringLiteral("txtPercentTratado"), 0), QStringLiteral("75"));
    leave();
    // The last statements of the save fail.
    frame::db().execScript(QStringLiteral(
        "CREATE TRIGGER falha BEFORE INSERT ON ServicoPublicoDestinoLixo "
        "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END;"));
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    close();

    QCOMPARE(m_env->endCount(), 1);
    QVERIFY(m_env->dialogs().boxes().at(0).text.contains(kFormName));
    QCOMPARE(frame::db().transactionDepth(), 0);
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM ServicoPublicoInteresseLocal")),
             QVariant(qlonglong(0)));
    QCOMPARE(stored(QStringLiteral("SELECT PercentTratado IS NULL FROM ServicoPublicoAguaEsgoto "
                                   "WHERE CodigoTipoServPub = 1")),
             QVariant(qlonglong(1)));
    QVERIFY(ordens().isEmpty());
}

// When onXDisplay is false the old pictures are deleted; when ranOnXDisplay is true the five
// pictures must load and the test stops there. Otherwise each page is shown with water, collection
// and school transport ticked, must have every box and caption fully visible, and is saved as a
// picture, before the whole form is checked once more.
void TestFrmServicosPublicos::screenshotsOfEveryPage()
{
    // The pictures are taken on a real (virtual) X display.
    if (!testing::onXDisplay()) {
        for (int page = 1; page <= 5; ++page)
            QFile::remove(pagePicture(page));
    }
    if (testing::ranOnXDisplay()) {
        for (int page = 1; page <= 5; ++page)
            QVERIFY(!QImage(pagePicture(page)).isNull());
        return;
    }
    QVERIFY(open());
    m_form->setModuloCaption(QStringLiteral("Questionário - Serviços Públicos"));
    tick(services::Agua, 0);
    tick(services::ColetaLixo, 1);
    tick(services::TransporteEscolar, 2);
    auto* tabs = control<platform::TabControl>(QStringLiteral("tbstrpServPublicos"));
    for (int page = 0; page < 5; ++page) {
        showPage(page);
        QCoreApplication::processEvents();
        // What the clerk sees of the page: every box and caption whole.
        const QStringList unseen = testing::unseenOnPage(tabs->page(page));
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
        // The picture of page index page is saved under number page + 1.
        QVERIFY(m_form->grab().save(pagePicture(page + 1)));
    }
    const QStringList unseen = testing::unseenOnPage(m_form);
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
}

// QTEST_MAIN creates a QApplication, which the form's widgets need.
QTEST_MAIN(TestFrmServicosPublicos)
#include "tst_frmservicospublicos.moc"
