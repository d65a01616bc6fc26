/*
 * Tests the Formularios registry, the Pendencias open-issue rows and closing every open form at
 * once. Each test gets a fresh TestEnvironment from init() with municipality 1001 and exercise
 * 2008. rowsOf() flattens a query into "|"-joined strings, so a whole table compares with one
 * QCOMPARE. addBodyRows() and addIssue() write rows straight through db() to build the state that
 * the functions under test must rewrite or leave alone. Most tests end by checking that
 * transactionDepth() is back to 0, so no call leaves a transaction open.
 */
#include "frame/ErrorClassifier.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "support/RecordingForm.h"
#include "support/TestEnvironment.h"

#include <QTest>

using frame::db;

// Every slot runs between init() and cleanup(), so no test sees another's database, globals or
// open forms.
class TestFormRegistry : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void seedingCreatesSeventeenRowsOnce();
    void failedSeedingLeavesNoRow();
    void markingTouchesOnlyTheCurrentRow_data();
    void markingTouchesOnlyTheCurrentRow();
    void bodyWithoutThatRowMarksNothing();
    void openIssueRewrite_data();
    void openIssueRewrite();
    void okRowStepsAnsweredNextSkipOneStatement_data();
    void okRowStepsAnsweredNextSkipOneStatement();
    void closingAllFormsFollowsTheFixedOrder();
    void closingAllFormsSurvivesAFailingForm();
    void closingAllFormsWithNoneOpen();

private:
    QStringList rowsOf(const QString& sql, const QVariantList& params = {});
    void addBodyRows(const QString& exercise, const QString& type, const QString& seq, int first);
    void addIssue(const QString& type, const QString& seq, const QString& form, const QString& ordem);
    // Built in init() and destroyed last in cleanup(), after the forms that were built on it are
    // gone.
    std::unique_ptr<testing::TestEnvironment> m_env;
    // Recording forms append "load …" and "unload …" lines here; tests clear it before the step
    // they measure.
    QStringList m_log;
};

void TestFormRegistry::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    m_log.clear();
}

void TestFormRegistry::cleanup()
{
    // Forms are reset first, then widgets queued with deleteLater are destroyed, and only then the
    // environment, so no form outlives the database and dialogs it was created with.
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

// Each row as its columns joined by "|".
QStringList TestFormRegistry::rowsOf(const QString& sql, const QVariantList& params)
{
    QStringList rows;
    // Walks the record set to its end; an empty result gives an empty list.
    platform::RecordSet rs = db().query(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields << rs.value(i).toString();
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

void TestFormRegistry::addBodyRows(const QString& exercise, const QString& type, const QString& seq, int first)
{
    // Adds five unloaded rows numbered first to first+4, named by the first five
    // annexedBodyRegistryTitles(); with first 18 this gives rows 18 to 22.
    for (int k = 0; k < 5; ++k) {
        db().exec(QStringLiteral("INSERT INTO Formularios (CodigoMunicipio, AnoExercicio, NumeroOrdem, "
                                 "CodigoTipoOrgao, SequenciaOrgao, NomeFormulario, FoiCarregado) "
                                 "VALUES ('1001', ?, ?, ?, ?, ?, 'N')"),
                  {exercise, first + k, type, seq, frame::annexedBodyRegistryTitles().at(k)});
    }
}

void TestFormRegistry::seedingCreatesSeventeenRowsOnce()
{
    // Seeding writes six municipality-wide rows (00/000), six for the city hall (01/001) and five
    // for the council (02/001), all with FoiCarregado 'N'.
    frame::CriaFormularios();
    const QStringList expected = {
        "1|00|000|Informações Gerais|N",
        "2|00|000|Serviços Públicos|N",
        "3|00|000|Educação|N",
        "4|00|000|Saúde|N",
        "5|00|000|Econômico Financeiro|N",
        "6|00|000|Administrativo|N",
        "7|01|001|Endereço da Prefeitura|N",
        "8|01|001|Informações sobre o Prefeito|N",
        "9|01|001|Informações sobre o Vice-Prefeito|N",
        "10|01|001|Total de Servidores|N",
        "11|01|001|Responsável pelo Controle Interno da Prefeitura|N",
        "12|01|001|Procedimentos Licitatórios/Informática da Prefeitura|N",
        "13|02|001|Endereço da Câmara|N",
        "14|02|001|Informações sobre o Presidente da Câmara|N",
        "15|02|001|Total de Servidores|N",
        "16|02|001|Responsável pelo Controle Interno da Câmara|N",
        "17|02|001|Procedimentos Licitatórios/Informática da Câmara|N",
    };
    const QString registry = QStringLiteral(
        "SELECT NumeroOrdem, CodigoTipoOrgao, SequenciaOrgao, NomeFormulario, FoiCarregado "
        "FROM Formularios WHERE CodigoMunicipio = '1001' AND AnoExercicio = ? ORDER BY NumeroOrdem");
    QCOMPARE(rowsOf(registry, {"2008"}), expected);

    // A second opening creates nothing, not even after a row was marked.
    db().exec(QStringLiteral("UPDATE Formularios SET FoiCarregado = 'S' WHERE NumeroOrdem = 1"));
    frame::CriaFormularios();
    QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM Formularios")).toInt(), 17);

    // Another exercise gets its own seventeen.
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2009"));
    frame::CriaFormularios();
    QCOMPARE(rowsOf(registry, {"2009"}), expected);
    QCOMPARE(m_env->dialogs().boxes().size(), 0);
}

void TestFormRegistry::failedSeedingLeavesNoRow()
{
    // The trigger aborts the insert of row 10, so seeding fails after rows 1 to 9 have been
    // written.
    db().execScript(QStringLiteral(
        "CREATE TRIGGER FalhaNoDecimo BEFORE INSERT ON Formularios WHEN NEW.NumeroOrdem = 10 "
        "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;"));
    // The error box that the failure raises is answered OK without a script.
    m_env->dialogs().allowUnscriptedOk();
    frame::CriaFormularios();
    QCOMPARE(m_env->endCount(), 1);
    // A count of zero shows that rows 1 to 9 were rolled back together with the failed row.
    QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM Formularios")).toInt(), 0);
    QCOMPARE(db().transactionDepth(), 0);

    // So the next opening seeds the whole registry.
    db().execScript(QStringLiteral("DROP TRIGGER FalhaNoDecimo;"));
    frame::CriaFormularios();
    QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM Formularios")).toInt(), 17);
}

void TestFormRegistry::markingTouchesOnlyTheCurrentRow_data()
{
    // cityHall and council are the row numbers passed to the marking call; k is the position
    // within an annexed body's five rows, with 0 meaning the single-row call; marked is the
    // expected "exercise|NumeroOrdem".
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<int>("cityHall");
    QTest::addColumn<int>("council");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("marked");

    QTest::newRow("municipality-wide form") << "00" << "000" << 3 << 3 << 0 << "2008|3";
    QTest::newRow("city hall") << "01" << "001" << 7 << 13 << 1 << "2008|7";
    QTest::newRow("council") << "02" << "001" << 12 << 17 << 5 << "2008|17";
    // The second autarchy's rows start at 23, so position k=2 marks row 24, that is 23+2-1. The
    // cityHall and council numbers 8 and 14 are never marked for type 03.
    QTest::newRow("second row of the second autarchy") << "03" << "002" << 8 << 14 << 2 << "2008|24";
    // The first autarchy's rows start at 18, so k=5 marks 18+5-1 = 22.
    QTest::newRow("fifth row of the first autarchy") << "03" << "001" << 12 << 17 << 5 << "2008|22";
}

void TestFormRegistry::markingTouchesOnlyTheCurrentRow()
{
    QFETCH(QString, type);
    QFETCH(QString, sequence);
    QFETCH(int, cityHall);
    QFETCH(int, council);
    QFETCH(int, k);
    QFETCH(QString, marked);

    // Both exercises hold identical rows, so marking has to pick its row by exercise as well as by
    // body and number.
    for (const QString exercise : {"2008", "2009"}) {
        m_env->selectMunicipality(QStringLiteral("1001"), exercise);
        frame::CriaFormularios();
        addBodyRows(exercise, "03", "001", 18);
        addBodyRows(exercise, "03", "002", 23);
    }
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    // The globals name the current body whose row must be marked.
    frame::g().gCodigoTipoOrgao = type;
    frame::g().gSequenciaOrgao = sequence;

    frame::Procedure proc(QStringLiteral("frmTeste"));
    // k of 0 takes the single-number call, which ignores the body; otherwise the call chooses
    // among cityHall, council or the body's k-th row by the current body type.
    const bool done = k == 0 ? frame::marcaFormulario(proc, cityHall)
                             : frame::marcaFormularioPorOrgao(proc, cityHall, council, k);
    QVERIFY(done);
    QCOMPARE(rowsOf(QStringLiteral("SELECT AnoExercicio, NumeroOrdem FROM Formularios "
                                   "WHERE FoiCarregado = 'S'")),
             QStringList{marked});
    QCOMPARE(db().transactionDepth(), 0);
}

void TestFormRegistry::bodyWithoutThatRowMarksNothing()
{
    frame::CriaFormularios();
    // No row exists for body type 04, yet marcaFormularioOrgao still returns true and marks
    // nothing.
    frame::g().gCodigoTipoOrgao = QStringLiteral("04");
    frame::g().gSequenciaOrgao = QStringLiteral("001");
    frame::Procedure proc(QStringLiteral("frmTeste"));
    QVERIFY(frame::marcaFormularioOrgao(proc, 3));
    QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM Formularios WHERE FoiCarregado = 'S'")).toInt(), 0);
}

void TestFormRegistry::addIssue(const QString& type, const QString& seq, const QString& form, const QString& ordem)
{
    // Every inserted issue reads Descricao 'antiga' with 'x' in Item, Mensagem and Formulario,
    // under 1001/2008.
    db().exec(QStringLiteral("INSERT INTO Pendencias (CodigoMunicipio, AnoExercicio, Ordem, CodigoTipoOrgao, "
                             "SequenciaOrgao, Form, Item, Descricao, Mensagem, Formulario) "
                             "VALUES ('1001', '2008', ?, ?, ?, ?, 'x', 'antiga', 'x', 'x')"),
              {ordem, type, seq, form});
}

void TestFormRegistry::openIssueRewrite_data()
{
    QTest::addColumn<bool>("okRowApart");
    QTest::newRow("one transaction") << false;
    QTest::newRow("ok row in a second transaction") << true;
}

void TestFormRegistry::openIssueRewrite()
{
    QFETCH(bool, okRowApart);
    // The council's address form: earlier rows of its own, of the same form
    // for the city hall, and of another form of the council.
    addIssue("02", "001", "frmEndereco", "99999999");
    addIssue("02", "001", "frmEndereco", "H0200101");
    addIssue("01", "001", "frmEndereco", "G0100101");
    addIssue("02", "001", "frmServidores", "H0200102");
    frame::g().gCodigoTipoOrgao = QStringLiteral("02");
    frame::g().gSequenciaOrgao = QStringLiteral("001");
    const QString others = QStringLiteral(
        "SELECT Ordem, CodigoTipoOrgao, Form, Descricao FROM Pendencias "
        "WHERE NOT (Form = 'frmEndereco' AND CodigoTipoOrgao = '02') ORDER BY Ordem");
    const QStringList untouched = rowsOf(others);
    const QString mine = QStringLiteral(
        "SELECT CodigoMunicipio, AnoExercicio, Ordem, CodigoTipoOrgao, SequenciaOrgao, Form, Item, "
        "Descricao, Mensagem, Formulario FROM Pendencias "
        "WHERE Form = 'frmEndereco' AND CodigoTipoOrgao = '02' ORDER BY Ordem");

    // Each issue gives its number, its Item, its description and its message.
    const QList<frame::OpenIssue> failed = {
        {1, QStringLiteral("1.1 "), QStringLiteral("Endereço"), QStringLiteral("Informe o endereço.")},
        {12, QStringLiteral("1.4 "), QStringLiteral("CNPJ"), QStringLiteral("Informe o CNPJ.")},
    };
    {
        frame::Procedure proc(QStringLiteral("frmEndereco"));
        // The Ordem is built from the body letter, the body type and sequence, and the issue
        // number in two digits: issue 1 gives H0200101 and issue 12 gives H0200112. Formulario
        // gets bodyTitle("02"), and the trailing space of "1.4 " is kept.
        QVERIFY(frame::gravaPendencias(proc, QStringLiteral("frmEndereco"), frame::bodyLetter("02"),
                                       frame::bodyTitle("02"), failed, okRowApart));
    }
    QCOMPARE(rowsOf(mine), (QStringList{
                               "1001|2008|H0200101|02|001|frmEndereco|1.1 |Endereço|Informe o endereço.|Câmara",
                               "1001|2008|H0200112|02|001|frmEndereco|1.4 |CNPJ|Informe o CNPJ.|Câmara",
                           }));
    QCOMPARE(rowsOf(others), untouched);

    {
        frame::Procedure proc(QStringLiteral("frmEndereco"));
        QVERIFY(frame::gravaPendencias(proc, QStringLiteral("frmEndereco"), QStringLiteral("H"),
                                       QStringLiteral("Câmara"), {}, okRowApart));
    }
    // With no failed issue, the form's rows collapse into one ok row 99999999 whose Item and
    // Mensagem are a single space and whose Descricao is "Dados OK".
    QCOMPARE(rowsOf(mine), QStringList{"1001|2008|99999999|02|001|frmEndereco| |Dados OK| |Câmara"});
    QCOMPARE(rowsOf(others), untouched);
    QCOMPARE(db().transactionDepth(), 0);

    // A form may give the ok row an Item and a title of its own; its failed
    // rows keep the rules' title.
    {
        frame::Procedure proc(QStringLiteral("frmEndereco"));
        // The OkRow argument supplies the ok row's Item "7" and its Formulario title "Autarquia".
        QVERIFY(frame::gravaPendencias(proc, QStringLiteral("frmEndereco"), QStringLiteral("H"),
                                       QStringLiteral("Câmara"), {}, frame::OkRow{"7", "Autarquia"}));
    }
    QCOMPARE(rowsOf(mine), QStringList{"1001|2008|99999999|02|001|frmEndereco|7|Dados OK| |Autarquia"});
    {
        frame::Procedure proc(QStringLiteral("frmEndereco"));
        // With one failure there is no ok row, so the failed row keeps the title "Câmara" passed
        // as the fourth argument.
        QVERIFY(frame::gravaPendencias(proc, QStringLiteral("frmEndereco"), QStringLiteral("H"),
                                       QStringLiteral("Câmara"), failed.mid(0, 1),
                                       frame::OkRow{"7", "Autarquia"}));
    }
    QCOMPARE(rowsOf(mine),
             QStringList{"1001|2008|H0200101|02|001|frmEndereco|1.1 |Endereço|Informe o endereço.|Câmara"});
    QCOMPARE(rowsOf(others), untouched);
    QCOMPARE(db().transactionDepth(), 0);
}

void TestFormRegistry::okRowStepsAnsweredNextSkipOneStatement_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("okRowApart");
    QTest::addColumn<QStringList>("rows");
    // A statement that breaks a unique key is answered "go on": only that
    // statement is skipped, the next one runs.
    const QStringList deleteSkipped = {"99999999|antiga", "99999999|Dados OK"};
    // When the INSERT is skipped, the old row is already deleted and the ok row never arrives, so
    // the form has no row left.
    const QStringList insertSkipped = {};
    QTest::newRow("delete fails, insert done") << "DELETE" << false << deleteSkipped;
    QTest::newRow("delete fails, insert done, ok row apart") << "DELETE" << true << deleteSkipped;
    QTest::newRow("insert fails, delete done") << "INSERT" << false << insertSkipped;
    QTest::newRow("insert fails, delete done, ok row apart") << "INSERT" << true << insertSkipped;
}

void TestFormRegistry::okRowStepsAnsweredNextSkipOneStatement()
{
    QFETCH(QString, failing);
    QFETCH(bool, okRowApart);
    QFETCH(QStringList, rows);
    addIssue("02", "001", "frmEndereco", "99999999");
    frame::g().gCodigoTipoOrgao = QStringLiteral("02");
    frame::g().gSequenciaOrgao = QStringLiteral("001");
    // The trigger checks OLD.Ordem for a delete and NEW.Ordem for an insert; %1 and %2 fill in the
    // event and that alias.
    const QString row = failing == u"DELETE" ? QStringLiteral("OLD") : QStringLiteral("NEW");
    // Conflito already holds key 1, so the trigger's insert breaks the primary key whenever the
    // chosen statement touches Ordem '99999999'.
    db().execScript(QStringLiteral("CREATE TABLE Conflito (Chave INTEGER PRIMARY KEY); "
                                   "INSERT INTO Conflito VALUES (1); "
                                   "CREATE TRIGGER Recusa BEFORE %1 ON Pendencias WHEN %2.Ordem = '99999999' "
                                   "BEGIN INSERT INTO Conflito VALUES (1); END;")
                        .arg(failing, row));
    {
        frame::Procedure proc(QStringLiteral("frmEndereco"));
        QVERIFY(frame::gravaPendencias(proc, QStringLiteral("frmEndereco"), QStringLiteral("H"),
                                       QStringLiteral("Câmara"), {}, okRowApart));
    }
    // gAcaoErro records that the error was answered ActionNext, and no box was shown to ask for
    // that answer.
    QCOMPARE(frame::g().gAcaoErro, quint8(frame::ActionNext));
    QCOMPARE(rowsOf(QStringLiteral("SELECT Ordem, Descricao FROM Pendencias WHERE Form = 'frmEndereco' "
                                   "ORDER BY Descricao DESC")),
             rows);
    QVERIFY(m_env->dialogs().boxes().isEmpty());
    QCOMPARE(db().transactionDepth(), 0);
}

void TestFormRegistry::closingAllFormsFollowsTheFixedOrder()
{
    const QStringList names = {"frmServidores", "frmMenuDadosGerais", "frmSaude", "frmInformacoesGerais",
                               "frmAnexos", "frmExercicio"};
    // Every name is registered as a recording form, so its load and unload lines land in m_log.
    testing::registerRecordingForms(names, m_log);
    frame::FormManager& manager = frame::FormManager::instance();
    // form() creates each form and logs its loading, which is why the log is cleared before the
    // close-all step.
    for (const QString& name : names)
        QVERIFY(manager.form(name));
    m_log.clear();

    QVERIFY(frame::DescarregaFormularios());
    // The unload order is the function's own and differs from the order the forms were opened in.
    QCOMPARE(m_log, (QStringList{"unload frmExercicio", "unload frmInformacoesGerais", "unload frmMenuDadosGerais",
                                 "unload frmSaude", "unload frmAnexos", "unload frmServidores"}));
    QVERIFY(manager.openForms().isEmpty());
}

void TestFormRegistry::closingAllFormsSurvivesAFailingForm()
{
    frame::FormManager& manager = frame::FormManager::instance();
    testing::registerRecordingForms({"frmServicosPublicos", "frmServidores"}, m_log);
    // Passing true as the third argument makes frmEducacao the failing form this test is named
    // for.
    manager.registerForm(QStringLiteral("frmEducacao"), [this] {
        return new testing::RecordingForm(QStringLiteral("frmEducacao"), m_log, true);
    });
    manager.form(QStringLiteral("frmServidores"));
    manager.form(QStringLiteral("frmEducacao"));
    manager.form(QStringLiteral("frmServicosPublicos"));
    m_log.clear();

    QVERIFY(frame::DescarregaFormularios());
    // frmServidores is still unloaded after the failing form, and DescarregaFormularios still
    // returns true.
    QCOMPARE(m_log, (QStringList{"unload frmServicosPublicos", "unload frmEducacao", "unload frmServidores"}));
    // The failing form is gone as well: the next opening loads it afresh.
    QVERIFY(manager.openForms().isEmpty());
    QVERIFY(manager.form(QStringLiteral("frmEducacao")));
    // The fresh load of frmEducacao is recorded with body 00/000.
    QCOMPARE(m_log.last(), QStringLiteral("load frmEducacao 00/000"));
}

void TestFormRegistry::closingAllFormsWithNoneOpen()
{
    testing::registerRecordingForms({"frmSaude"}, m_log);
    // With no form open, closing all of them succeeds and logs nothing.
    QVERIFY(frame::DescarregaFormularios());
    QVERIFY(m_log.isEmpty());
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestFormRegistry)
#include "tst_formregistry.moc"
