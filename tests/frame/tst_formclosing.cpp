// The closing step of a questionnaire form: its save and the rewrite of its
// open issues are committed together or not at all, and without a database
// connection no form opens and no closing pretends to have saved.
#include "app/FormCatalog.h"
#include "frame/Connection.h"
#include "frame/ErrorClassifier.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/TextBox.h"
#include "support/FileBytes.h"
#include "support/FormTyping.h"
#include "support/OtherProgramLock.h"
#include "support/ShowWindow.h"
#include "support/SmallDisk.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WriteFault.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using frame::db;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

// Expected text, compared in full, of the one box shown when a tree node is clicked after the
// connection was closed with FechaConexao.
const QString kNoConnection = QStringLiteral(
    "O banco de dados não está aberto. Feche o sistema e abra-o novamente; "
    "se o problema continuar, restaure a cópia de segurança.");
// Expected text of the box shown when a form that was typed into is closed after the connection is
// gone; it adds that the form's changes were not stored.
const QString kNoConnectionChangesLost = QStringLiteral(
    "O banco de dados não está aberto. As alterações feitas neste formulário não foram gravadas. "
    "Feche o sistema e abra-o novamente; se o problema continuar, restaure a cópia de segurança.");

/// A questionnaire form that stores its answers when it closes: its node,
/// a box of it, and the tables its save writes (the box's column is in the
/// first one).
struct StoringForm {
    // Prefix of the data-row names built from this entry.
    const char* title;
    // Key of the tree node that clickNode clicks to open the form.
    QString node;
    // Object name under which FormManager::find looks up the opened form.
    QString form;
    // Object name of the TextBox that the tests type "320" or "999" into.
    QString box;
    QString column;
    // Every table the save writes; storedRows appends Pendencias to these, and storedValue reads
    // the column from the first one only.
    QStringList tables;
};

// The last two entries share the box "txtNome_0" and the same two tables. The full-disk test that
// runs the menu actions uses index 1, whose save writes five tables.
const StoringForm kStoringForms[] = {
    {"informações gerais", "F011", "frmInformacoesGerais", "txtDistanciaCapital", "DistanciaCapital",
     {"DadosGerais"}},
    {"serviços públicos", "F012", "frmServicosPublicos", "txtQtdeUnidHabEstado", "QtdeUnidHabEstado",
     {"ServicoPublico", "ServicoPublicoInteresseLocal", "ServicoPublicoAguaEsgoto", "ServicoPublicoLixoRuas",
      "ServicoPublicoDestinoLixo"}},
    {"controle interno", "F0415", "frmResponsavelControleInterno", "txtNome_0", "Nome",
     {"AutoridadeInformacao", "OrgaoInformacao"}},
    {"mesa da câmara", "F0422", "frmCamaraMesaAtual", "txtNome_0", "Nome", {"AutoridadeInformacao", "OrgaoInformacao"}},
};

/// A form whose closing stores, as the clerk opens and fills it: the node
/// that opens it (a "Nova..." node is confirmed), what he types (box, keys,
/// box, keys...), where the first answer is stored and how, the node that
/// opens the stored answers again, and every table its closing writes.
struct WritingForm {
    const char* title;
    QString node;
    QString form;
    // Pairs of box name and keys. An odd trailing entry is never typed, because openAndFill only
    // steps while a whole pair remains.
    QStringList typing;
    QString table;
    QString column;
    // The value as it reads back from the database, which need not match the keys: "Ana Lima" is
    // expected back as "ANA LIMA".
    QString stored;
    // For the new body, the reopening node "F04411040011" is not the "F04411" node that created
    // it.
    QString reopen;
    QStringList tables;
};

// The unwritable-database test runs every entry. The failed-writing and replaced-database tests
// use only index 0.
const WritingForm kWritingForms[] = {
    {"informações gerais", "F011", "frmInformacoesGerais", {"txtDistanciaCapital", "320"}, "DadosGerais",
     "DistanciaCapital", "320", "F011", {"DadosGerais"}},
    {"econômico-financeiro", "P02", "frmEconomicoFinanceiro", {"txtValorDespesaFixada", "2000"},
     "AspectoEconFinanceiro", "ValorDespesaFixada", "2000", "P02", {"AspectoEconFinanceiro"}},
    {"prefeito", "F0412", "frmPrefeituraPrefeito", {"txtNome_0", "Ana Lima"}, "AutoridadeInformacao", "Nome",
     "ANA LIMA", "F0412", {"AutoridadeInformacao", "OrgaoInformacao"}},
    {"novo órgão anexo", "F04411", "frmAnexos", {"txtRazaoOrgao", "companhia", "txtObjetivoOrgao", "energia"},
     "OrgaoInformacao", "RazaoOrgao", "COMPANHIA", "F04411040011",
     {"OrgaoInformacao", "OrgaoExercicioFinanceiro", "Formularios"}},
};

// Each data function that needs extra columns calls this first. Every row must then stream its
// values in this same order: node, form, box, column, tables.
void addStoringFormColumns()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("tables");
}

}  // namespace

// Qt Test calls init before and cleanup after each data row, so every row starts from a fresh
// environment with no window.
class TestFormClosing : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void failedOpenIssueRewriteKeepsTheStoredAnswers_data();
    void failedOpenIssueRewriteKeepsTheStoredAnswers();
    void withoutConnectionNoFormOpens_data();
    void withoutConnectionNoFormOpens();
    void connectionLostWhileAFormIsOpen_data();
    void connectionLostWhileAFormIsOpen();
    void failedReopeningIsReportedOnce_data();
    void failedReopeningIsReportedOnce();
    void fullDiskAsksToRepeatAndLosesNothing_data();
    void fullDiskAsksToRepeatAndLosesNothing();
    void formKeptAfterAFullDiskHoldsBackWhatNeedsEveryAnswer_data();
    void formKeptAfterAFullDiskHoldsBackWhatNeedsEveryAnswer();
    void unwritableDatabaseAsksToRepeatAndLosesNothing_data();
    void unwritableDatabaseAsksToRepeatAndLosesNothing();
    void formKeptAfterAFailedWritingNamesItsCause_data();
    void formKeptAfterAFailedWritingNamesItsCause();
    void databaseReplacedWhileAFormIsOpenIsNamed_data();
    void databaseReplacedWhileAFormIsOpenIsNamed();

private:
    // Registers the forms and opens the main window. A QVERIFY failure here returns only from this
    // helper, and the test is still marked as failed.
    void openWindow();
    void clickNode(const QString& key) { testing::clickNode(*m_window->tree(), key); }
    // Returns null when clicking the node left no form with that name open.
    frame::Form* openForm(const QString& node, const QString& name);
    // Queues any confirmation before the click and types each pair; returns null when the form did
    // not open.
    frame::Form* openAndFill(const WritingForm& f);
    void closeByItsWindow(frame::Form* form);
    // Returns each row as its values joined by "|", sorted.
    QStringList rowsOf(const QString& table);
    // Returns one entry per table plus a last one for Pendencias.
    QList<QList<QVariantList>> storedRows(const QStringList& tables);
    void trigger(const char* action);
    // Reads the column for municipality 1001 and year 2008, the selection made in init.
    QString storedValue(const QString& table, const QString& column);
    QStringList openForms() const { return frame::FormManager::instance().openForms(); }

    // Owns the test's database and recorded dialogs; it is destroyed last in cleanup.
    std::unique_ptr<testing::TestEnvironment> m_env;
    // The window is owned raw and deleted by cleanup.
    frame::MdiZUVO* m_window = nullptr;
};

void TestFormClosing::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    // The municipality and year selected here are the same ones storedValue filters on.
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    // The general information has been opened before: every node is free.
    db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES ('1001', '2008')"));
}

void TestFormClosing::cleanup()
{
    // The window goes first, while the database and form manager it may use on the way out still
    // exist.
    delete m_window;
    m_window = nullptr;
    frame::FormManager::instance().reset();
    // Flushes objects scheduled with deleteLater before the environment they may touch is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

void TestFormClosing::openWindow()
{
    // Forms must be registered before the window opens, or a tree click finds no form to create.
    app::registerAllForms();
    m_window = frame::MdiZUVO::open();
    QVERIFY(testing::makeActive(*m_window));
}

frame::Form* TestFormClosing::openForm(const QString& node, const QString& name)
{
    clickNode(node);
    return frame::FormManager::instance().find(name);
}

frame::Form* TestFormClosing::openAndFill(const WritingForm& f)
{
    // The new-body node asks for confirmation during the click, so Yes is queued before it. Queued
    // answers are consumed by boxes in the order they appear.
    if (f.form == u"frmAnexos")
        m_env->dialogs().answerMessage(MsgResult::Yes);  // a new body is confirmed
    frame::Form* form = openForm(f.node, f.form);
    if (!form)
        return nullptr;
    // Steps two at a time, typing keys into the named box. For the new body, i takes 0 and then 2,
    // filling txtRazaoOrgao and then txtObjetivoOrgao.
    for (qsizetype i = 0; i + 1 < f.typing.size(); i += 2)
        testing::typeInto(form, f.typing.at(i), f.typing.at(i + 1));
    return form;
}

void TestFormClosing::closeByItsWindow(frame::Form* form)
{
    // Closing the host sub-window runs the form's closing and save. The flush of deferred deletes
    // that follows makes a QPointer to a form that really closed read null.
    QVERIFY(testing::closeHostWindow(*form));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every row of a table, each as its columns joined by "|", in a fixed order.
QStringList TestFormClosing::rowsOf(const QString& table)
{
    QStringList rows;
    // The table name is concatenated directly; it only ever comes from the fixed tables in this
    // file.
    platform::RecordSet rs = db().query(QStringLiteral("SELECT * FROM ") + table);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields << (rs.value(i).isNull() ? QStringLiteral("<Null>") : rs.value(i).toString());
        rows << fields.join(QLatin1Char('|'));
    }
    // Sorting makes comparisons independent of the order in which the query returns rows.
    rows.sort();
    return rows;
}

// Every row of the tables and of the open issues, every column.
QList<QList<QVariantList>> TestFormClosing::storedRows(const QStringList& tables)
{
    QList<QList<QVariantList>> rows;
    // Pendencias comes last, so the result has tables.size() + 1 lists and is compared as a whole.
    for (const QString& table : tables + QStringList{QStringLiteral("Pendencias")})
        rows << testing::storedRows(db(), table);
    return rows;
}

void TestFormClosing::trigger(const char* action)
{
    // Looks the action up by object name. The QVERIFY2 names the action when it is missing or
    // disabled, so that triggering it cannot silently do nothing.
    auto* item = m_window->findChild<QAction*>(QLatin1String(action));
    QVERIFY2(item && item->isEnabled(), action);
    item->trigger();
}

QString TestFormClosing::storedValue(const QString& table, const QString& column)
{
    // Takes the scalar of the query; a null value reads back as an empty string through toString.
    return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE CodigoMunicipio = '1001' AND AnoExercicio = '2008'")
                           .arg(column, table))
        .toString();
}

void TestFormClosing::failedOpenIssueRewriteKeepsTheStoredAnswers_data()
{
    addStoringFormColumns();
    QTest::addColumn<QString>("failing");
    // Two failing statements times four forms make eight rows, named for example "informações
    // gerais, INSERT of an open issue fails".
    for (const QString failing : {"INSERT", "DELETE"}) {
        for (const StoringForm& f : kStoringForms) {
            QTest::addRow("%s, %s of an open issue fails", f.title, qPrintable(failing))
                << f.node << f.form << f.box << f.column << f.tables << failing;
        }
    }
}

void TestFormClosing::failedOpenIssueRewriteKeepsTheStoredAnswers()
{
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(QStringList, tables);
    QFETCH(QString, failing);

    // The first closing must leave rows in Pendencias, so that a later rewrite has existing rows
    // to delete and the DELETE trigger has something to fire on.
    openWindow();
    // A first closing stores the answer and the open issues it leaves.
    QPointer<frame::Form> opened = openForm(node, form);
    QVERIFY(opened);
    testing::typeInto(opened, box, QStringLiteral("320"));
    closeByItsWindow(opened);
    QCOMPARE(storedValue(tables.first(), column), QStringLiteral("320"));
    QVERIFY(!rowsOf(QStringLiteral("Pendencias")).isEmpty());

    // The next closing, with another answer, fails in the open-issue rewrite.
    opened = openForm(node, form);
    QVERIFY(opened);
    testing::typeInto(opened, box, QStringLiteral("999"));
    // Snapshots of every table, taken before the trigger exists, are what the failed closing must
    // leave untouched.
    QList<QStringList> before;
    for (const QString& table : tables)
        before << rowsOf(table);
    const QStringList issuesBefore = rowsOf(QStringLiteral("Pendencias"));
    // The trigger aborts every INSERT or DELETE on Pendencias, so the closing fails partway
    // through writing, after the answer itself may already be written.
    db().execScript(QStringLiteral("CREATE TRIGGER falha BEFORE %1 ON Pendencias "
                                   "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;")
                        .arg(failing));
    // Ok is queued for the single error box that the failed closing shows.
    m_env->dialogs().answerMessage(MsgResult::Ok);
    closeByItsWindow(opened);

    // The user is told, and the program ends without keeping half of it.
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("*** ATENÇÃO ***\r\rOcorreu um erro inesperado !\r\r\r"
                                        "Formulário : ")
                         + form
                         + QStringLiteral("\rNº do Erro : -2147467259\r"
                                          "Descrição  : Erro não especificado (falha simulada)")});
    // The error box carries the exclamation icon.
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, MsgIcon::Exclamation);
    // The program is ended exactly once after the error.
    QCOMPARE(m_env->endCount(), 1);
    // No transaction is left open, so the answer written before the abort did not stay committed.
    QCOMPARE(db().transactionDepth(), 0);
    QVERIFY(openForms().isEmpty());
    // The stored answers and the open issues are exactly the old ones.
    QCOMPARE(storedValue(tables.first(), column), QStringLiteral("320"));
    for (int i = 0; i < tables.size(); ++i)
        QCOMPARE(rowsOf(tables.at(i)), before.at(i));
    QCOMPARE(rowsOf(QStringLiteral("Pendencias")), issuesBefore);
}

void TestFormClosing::withoutConnectionNoFormOpens_data()
{
    QTest::addColumn<QString>("node");
    // Two nodes that open forms and one sub-menu node, all refused the same way.
    QTest::newRow("informações gerais") << "F011";
    QTest::newRow("serviços públicos") << "F012";
    QTest::newRow("sub-menu of the general data") << "P01";
}

void TestFormClosing::withoutConnectionNoFormOpens()
{
    QFETCH(QString, node);
    openWindow();
    // As after a back-up whose reopening failed.
    frame::FechaConexao();
    // Ok is queued for the one box expected from the click.
    m_env->dialogs().answerMessage(MsgResult::Ok);
    clickNode(node);
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kNoConnection});
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, MsgIcon::Critical);
    QCOMPARE(m_env->dialogs().boxes().at(0).title, QStringLiteral("ZUVO"));
    // Flushes deferred deletions so that a form created and then dropped is not counted as open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(openForms().isEmpty());
    // No sub-window may be left in the MDI area either.
    QVERIFY(m_window->findChild<QMdiArea*>()->subWindowList().isEmpty());
}

void TestFormClosing::connectionLostWhileAFormIsOpen_data()
{
    // One row per storing form, named by its title.
    addStoringFormColumns();
    for (const StoringForm& f : kStoringForms)
        QTest::newRow(f.title) << f.node << f.form << f.box << f.column << f.tables;
}

void TestFormClosing::connectionLostWhileAFormIsOpen()
{
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(QStringList, tables);
    const QString table = tables.first();

    openWindow();
    QPointer<frame::Form> opened = openForm(node, form);
    QVERIFY(opened);
    testing::typeInto(opened, box, QStringLiteral("320"));
    // Read while the connection is still open. Whatever the value is, it must be unchanged
    // afterwards.
    const QString stored = storedValue(table, column);
    // The connection goes away while the form holds typed but unsaved text.
    frame::FechaConexao();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    closeByItsWindow(opened);

    // The closing says that what was typed is lost, once, and nothing else.
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kNoConnectionChangesLost});
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, MsgIcon::Critical);
    QVERIFY(openForms().isEmpty());
    // The connection is reopened only so the test can read back; the closing itself must not have
    // reopened it.
    QVERIFY(frame::AbreConexao(m_env->databasePath()));
    QCOMPARE(storedValue(table, column), stored);
    // Pendencias must be empty, because init writes no open issues and the closing wrote none.
    QVERIFY(rowsOf(QStringLiteral("Pendencias")).isEmpty());
}

void TestFormClosing::failedReopeningIsReportedOnce_data()
{
    QTest::addColumn<QString>("action");
    // The back-up and the restore each reopen the database after their file dialog.
    QTest::newRow("back-up") << "mnuFerrSegurancaGravar";
    QTest::newRow("restore") << "mnuFerrRestaurar";
}

void TestFormClosing::failedReopeningIsReportedOnce()
{
    QFETCH(QString, action);
    openWindow();
    // While the clerk chooses the folder, the database file is spoilt
    // (another program wrote over it); the back-up then copies it, the
    // restore a copy that is no database either, and the reopening fails.
    m_env->dialogs().onBox([&](const testing::RecordedBox& shown) {
        if (shown.kind != u"open" && shown.kind != u"save")
            return;
        // Truncating and writing plain text leaves a file that is not a database at the program's
        // path.
        QFile file(m_env->databasePath());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write("isto não é um banco de dados");
    });
    // The copy form is confirmed by clicking its sscmdOk button, and the modal returns 0.
    m_env->dialogs().answerModal([](QWidget& copyForm) {
        QTest::mouseClick(copyForm.findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        return 0;
    });
    QTemporaryDir copyFolder;
    const QString copy = copyFolder.filePath(QStringLiteral("BKPZUVOM.MDB"));
    const bool backup = action == u"mnuFerrSegurancaGravar";
    // For the restore, the chosen copy must exist and is itself not a database either.
    if (!backup)
        QVERIFY(testing::writeBytes(copy, QByteArray("nem esta cópia")));
    m_env->dialogs().answerFile(copy);
    // A single Ok is queued, because exactly one box is expected.
    m_env->dialogs().answerMessage(MsgResult::Ok);
    trigger(qPrintable(action));

    // One box says what failed and that the database no longer opens; no
    // box of the main window follows.
    const QString notADatabase = QStringLiteral("o arquivo não abre com a senha do sistema: não é um banco de dados "
                                                "do sistema ou está danificado.");
    // The %1 is filled per branch: "não pode ser copiado" for the back-up and "não pôde ser aberto
    // novamente" for the restore. The restore text first names the copy's own failure.
    const QString unusable = QStringLiteral("O banco de dados \"ZUVOM.MDB\" %1: ") + notADatabase
        + QStringLiteral("\r\nPasta: ") + QDir::toNativeSeparators(m_env->folder())
        + QStringLiteral("\r\nRestaure a cópia de segurança.");
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{backup ? QStringLiteral("A cópia de segurança não foi gravada.\r\n")
                                      + unusable.arg(QStringLiteral("não pode ser copiado"))
                                : QStringLiteral("A cópia de segurança não foi restaurada.\r\nO arquivo não abre "
                                                 "com a senha do sistema: não é um banco de dados do sistema ou "
                                                 "está danificado.\r\n")
                                      + unusable.arg(QStringLiteral("não pôde ser aberto novamente"))});
    // The connection stays closed and the program is not ended: the failure is reported, not
    // fatal.
    QVERIFY(!frame::isConnectionOpen());
    QCOMPARE(m_env->endCount(), 0);
}

void TestFormClosing::fullDiskAsksToRepeatAndLosesNothing_data()
{
    addStoringFormColumns();
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<bool>("giveUp");
    // Three rows per form, twelve in all: Repetir after freeing space, Cancelar keeping the form,
    // and Cancelar giving it up.
    for (const StoringForm& f : kStoringForms) {
        QTest::addRow("%s, Repetir after freeing space stores the typed values", f.title)
            << f.node << f.form << f.box << f.column << f.tables << MsgResult::Retry << false;
        QTest::addRow("%s, Cancelar keeps the form open with its values", f.title)
            << f.node << f.form << f.box << f.column << f.tables << MsgResult::Cancel << false;
        QTest::addRow("%s, Cancelar and giving up keeps the stored answers", f.title)
            << f.node << f.form << f.box << f.column << f.tables << MsgResult::Cancel << true;
    }
}

void TestFormClosing::fullDiskAsksToRepeatAndLosesNothing()
{
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(QStringList, tables);
    QFETCH(MsgResult, answer);
    QFETCH(bool, giveUp);

    // The database lives on a disk that fills up while the clerk types.
    testing::SmallDisk disk(1024);
    QVERIFY2(disk.ok(), qPrintable(disk.error()));
    QVERIFY(m_env->moveDatabaseTo(disk.path()));
    openWindow();
    QPointer<frame::Form> opened = openForm(node, form);
    QVERIFY(opened);
    testing::typeInto(opened, box, QStringLiteral("320"));
    // Snapshot taken before the disk is filled, with the typed value not yet stored.
    const auto before = storedRows(tables);
    // Fills the disk so that the closing's save cannot write.
    QVERIFY(disk.fill());

    // Only in the Repetir rows, space is freed when the full-disk box shows, before its queued
    // answer is taken, so that the repeated save succeeds.
    m_env->dialogs().onBox([&](const testing::RecordedBox& shown) {
        if (answer == MsgResult::Retry && shown.text.startsWith(QStringLiteral("Disco cheio")))
            disk.release();  // the clerk frees space before pressing Repetir
    });
    m_env->dialogs().answerMessage(answer);
    // After Cancelar a second box asks whether to give up the form. Yes gives it up and No keeps
    // it open.
    if (answer == MsgResult::Cancel)
        m_env->dialogs().answerMessage(giveUp ? MsgResult::Yes : MsgResult::No);
    closeByItsWindow(opened);

    const QStringList texts = m_env->dialogs().messageTexts();
    QVERIFY(!texts.isEmpty());
    QVERIFY(texts.at(0).startsWith(QStringLiteral("Disco cheio: não há espaço para gravar os dados.")));
    // The full-disk box offers Repetir and Cancelar.
    QCOMPARE(m_env->dialogs().boxes().at(0).buttons, platform::MsgButtons::RetryCancel);
    QCOMPARE(m_env->endCount(), 0);
    // No transaction may remain open after the failed attempt.
    QCOMPARE(db().transactionDepth(), 0);
    // Repetir shows no further box: the form closes and "320" is stored.
    if (answer == MsgResult::Retry) {
        QCOMPARE(texts.size(), 1);
        QVERIFY(!opened);
        QCOMPARE(storedValue(tables.first(), column), QStringLiteral("320"));
        return;
    }
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts.at(1).startsWith(QStringLiteral("Os dados deste formulário não foram gravados")));
    QCOMPARE(m_env->dialogs().boxes().at(1).buttons, platform::MsgButtons::YesNo);
    // The default button of the give-up question is recorded as 2.
    QCOMPARE(m_env->dialogs().boxes().at(1).defaultButton, 2);
    // Nothing stored changed, row by row, open issues included.
    QCOMPARE(storedRows(tables), before);
    if (giveUp) {
        QVERIFY(!opened);
        QVERIFY(openForms().isEmpty());
        return;
    }
    // The form is still there with what was typed; once space is freed,
    // closing it again stores it.
    QVERIFY(opened);
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->findChild<platform::TextBox*>(box)->text(), QStringLiteral("320"));
    // With space freed, a second closing stores the value without any box, and the form goes away.
    disk.release();
    closeByItsWindow(opened);
    QVERIFY(!opened);
    QCOMPARE(storedValue(tables.first(), column), QStringLiteral("320"));
}

void TestFormClosing::formKeptAfterAFullDiskHoldsBackWhatNeedsEveryAnswer_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("refused");
    // Each action needs every answer stored first. The refused text is the prefix the final box
    // must start with.
    QTest::newRow("leaving the program") << "mnuFormSair" << "O sistema não foi encerrado.";
    QTest::newRow("another exercise") << "mnuFormExercicio" << "O exercício não foi mudado.";
    QTest::newRow("back-up") << "mnuFerrSegurancaGravar" << "A cópia de segurança não foi gravada.";
    QTest::newRow("restore") << "mnuFerrRestaurar" << "A cópia de segurança não foi restaurada.";
}

void TestFormClosing::formKeptAfterAFullDiskHoldsBackWhatNeedsEveryAnswer()
{
    QFETCH(QString, action);
    QFETCH(QString, refused);
    // Index 1 is "serviços públicos", whose save writes five tables.
    const StoringForm& f = kStoringForms[1];

    testing::SmallDisk disk(1024);
    QVERIFY2(disk.ok(), qPrintable(disk.error()));
    QVERIFY(m_env->moveDatabaseTo(disk.path()));
    openWindow();
    QPointer<frame::Form> opened = openForm(f.node, f.form);
    QVERIFY(opened);
    testing::typeInto(opened, f.box, QStringLiteral("320"));
    const auto before = storedRows(f.tables);
    QVERIFY(disk.fill());

    // The closing of the open forms meets the full disk; the clerk cancels
    // and keeps the form with what he typed.
    m_env->dialogs().answerMessage(MsgResult::Cancel);
    m_env->dialogs().answerMessage(MsgResult::No);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    trigger(qPrintable(action));

    // He is told that nothing was done and why; nothing else is asked.
    const QStringList texts = m_env->dialogs().messageTexts();
    QCOMPARE(texts.size(), 3);
    QVERIFY(texts.at(0).startsWith(QStringLiteral("Disco cheio")));
    QVERIFY(texts.at(1).startsWith(QStringLiteral("Os dados deste formulário não foram gravados")));
    // The refusal is followed by the reason and the advice to free space and close the form.
    QCOMPARE(texts.at(2), refused
                 + QStringLiteral("\r\rOs dados digitados no formulário que continua aberto ainda não foram "
                                  "gravados. Libere espaço no disco e feche o formulário para gravá-los; "
                                  "depois tente novamente."));
    QCOMPARE(m_env->dialogs().boxes().at(2).icon, MsgIcon::Exclamation);
    QCOMPARE(m_env->endCount(), 0);
    QVERIFY(m_window->isVisible());
    // For the exercise change, the year selected in init must be unchanged.
    QCOMPARE(frame::g().gAnoExercicio, QStringLiteral("2008"));
    QCOMPARE(storedRows(f.tables), before);
    QVERIFY(opened);
    QCOMPARE(opened->findChild<platform::TextBox*>(f.box)->text(), QStringLiteral("320"));

    // Once space is freed, leaving stores what was typed and then asks.
    disk.release();
    // Clears what was recorded so that the texts compared next come only from this leaving.
    m_env->dialogs().clear();
    // Yes answers the exit question. The form's save now succeeds silently, so that question is
    // the only box.
    m_env->dialogs().answerMessage(MsgResult::Yes);
    trigger("mnuFormSair");
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("Deseja sair do sistema?")});
    QCOMPARE(m_env->endCount(), 1);
    QCOMPARE(storedValue(f.tables.first(), f.column), QStringLiteral("320"));
}

void TestFormClosing::unwritableDatabaseAsksToRepeatAndLosesNothing_data()
{
    QTest::addColumn<int>("which");
    // fault holds either kind as an int, and otherProgram tells which enum it belongs to.
    QTest::addColumn<bool>("otherProgram");  // fault: a kind of OtherProgramLock, else of WriteFault
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("number");
    QTest::addColumn<MsgResult>("answer");
    // Five faults times four forms times two answers make forty rows. Each number is the error
    // whose text writeFailureText must give.
    const struct {
        const char* name;
        bool otherProgram;
        int kind;
        int number;
    } faults[] = {
        {"file write-protected", false, testing::WriteFault::ReadOnlyFile, platform::RunTimeError::PermissionDenied},
        {"folder and file write-protected", false, testing::WriteFault::ReadOnlyFolder,
         platform::RunTimeError::PermissionDenied},
        {"writes failing", false, testing::WriteFault::FailingWrites, platform::RunTimeError::DeviceIo},
        {"another program holding it in an exclusive transaction", true, testing::OtherProgramLock::Exclusive,
         platform::ErrorNumbers::FileInUse},
        {"another program holding it with a change being written", true, testing::OtherProgramLock::Writing,
         platform::ErrorNumbers::FileInUse},
    };
    for (int which = 0; which < int(std::size(kWritingForms)); ++which) {
        for (const auto& fault : faults) {
            QTest::addRow("%s, %s, Repetir once put right stores it all", kWritingForms[which].title, fault.name)
                << which << fault.otherProgram << fault.kind << fault.number << MsgResult::Retry;
            QTest::addRow("%s, %s, Cancelar keeps the form open with its values", kWritingForms[which].title,
                          fault.name)
                << which << fault.otherProgram << fault.kind << fault.number << MsgResult::Cancel;
        }
    }
}

void TestFormClosing::unwritableDatabaseAsksToRepeatAndLosesNothing()
{
    QFETCH(int, which);
    QFETCH(bool, otherProgram);
    QFETCH(int, fault);
    QFETCH(int, number);
    QFETCH(MsgResult, answer);
    const WritingForm& f = kWritingForms[which];

    openWindow();
    QPointer<frame::Form> opened = openAndFill(f);
    QVERIFY(opened);
    // Captures what each box shows after typing, which is what must still be shown after a
    // cancelled closing.
    QStringList typed;
    for (qsizetype i = 0; i < f.typing.size(); i += 2)
        typed << opened->findChild<platform::TextBox*>(f.typing.at(i))->text();
    // Snapshot taken after the form opened, so the new-body confirmation and anything the opening
    // itself wrote are already included.
    const auto before = storedRows(f.tables);
    // Drops boxes recorded while opening, such as the new-body confirmation, so the first text
    // compared is the write failure.
    m_env->dialogs().clear();

    // The database stops taking writing while the clerk types: the file is
    // protected or fails, or another program opens it and holds it in a
    // change of its own.
    const QString database = m_env->databasePath();
    std::unique_ptr<testing::WriteFault> unwritable;
    std::unique_ptr<testing::OtherProgramLock> other;
    // Only one of the two faults is created; the other pointer stays null and decides which branch
    // putItRight takes.
    if (otherProgram)
        other = std::make_unique<testing::OtherProgramLock>(database, testing::OtherProgramLock::Kind(fault));
    else
        unwritable = std::make_unique<testing::WriteFault>(testing::WriteFault::Kind(fault), database);
    // An empty error means the fault is in place. Otherwise the row fails with the reason it could
    // not be set up.
    const QString notInPlace = other ? other->error() : unwritable->error();
    QVERIFY2(notInPlace.isEmpty(), qPrintable(notInPlace));
    // The clerk makes it writable, or closes the other program.
    bool putRight = false;
    // Releasing the other program's lock can fail, so its result is kept. Lifting the write fault
    // counts as success.
    const auto putItRight = [&] {
        if (other) {
            putRight = other->release();
        } else {
            unwritable->lift();
            putRight = true;
        }
    };
    // Only in the Repetir rows, and only on the box offering Repetir, is the fault put right
    // before the repeat.
    m_env->dialogs().onBox([&](const testing::RecordedBox& shown) {
        if (answer == MsgResult::Retry && shown.buttons == platform::MsgButtons::RetryCancel)
            putItRight();  // before pressing Repetir
    });
    // On Cancelar, No answers the following question, which keeps the form open.
    m_env->dialogs().answerMessage(answer);
    if (answer == MsgResult::Cancel)
        m_env->dialogs().answerMessage(MsgResult::No);
    closeByItsWindow(opened);

    // The box names the real cause and lets the clerk repeat or give up;
    // the program goes on.
    const QStringList texts = m_env->dialogs().messageTexts();
    QVERIFY(!texts.isEmpty());
    // The first box's text comes from writeFailureText with the fault's number, so each fault is
    // named by its own cause.
    QCOMPARE(texts.at(0), frame::writeFailureText(number));
    QCOMPARE(m_env->dialogs().boxes().at(0).buttons, platform::MsgButtons::RetryCancel);
    QCOMPARE(m_env->dialogs().boxes().at(0).title, QStringLiteral("ZUVO - Mensagem de Erro"));
    QCOMPARE(m_env->endCount(), 0);
    QCOMPARE(db().transactionDepth(), 0);
    if (answer == MsgResult::Cancel) {
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts.at(1).startsWith(QStringLiteral("Os dados deste formulário não foram gravados")));
        // The form is still there with what was typed, and nothing stored
        // changed; once put right, closing it again stores it.
        QVERIFY(opened);
        QVERIFY(opened->isVisible());
        for (qsizetype i = 0; i < typed.size(); ++i)
            QCOMPARE(opened->findChild<platform::TextBox*>(f.typing.at(2 * i))->text(), typed.at(i));
        // Putting the fault right writes nothing by itself, so the snapshot must still match.
        putItRight();
        QCOMPARE(storedRows(f.tables), before);
        m_env->dialogs().clear();
        closeByItsWindow(opened);
        // The second closing shows no box at all.
        QCOMPARE(m_env->dialogs().messageTexts(), QStringList{});
    } else {
        QCOMPARE(texts.size(), 1);
    }
    // In the Repetir rows, putRight was set from inside the box callback.
    QVERIFY(putRight);
    QVERIFY(!opened);
    // The first answer reads back as stored, for example "ANA LIMA" for the mayor form.
    QCOMPARE(storedValue(f.table, f.column), f.stored);
    // What was stored is the whole save with its open issues: the form
    // opened again and closed unchanged writes nothing new.
    const auto stored = storedRows(f.tables);
    // Something must have been written, or the reopening check that follows would prove nothing.
    QVERIFY(stored != before);
    QPointer<frame::Form> again = openForm(f.reopen, f.form);
    QVERIFY(again);
    closeByItsWindow(again);
    QVERIFY(!again);
    // Reopening and closing unchanged leaves every table, Pendencias included, as it was. That
    // shows the earlier save was complete.
    QCOMPARE(storedRows(f.tables), stored);
}

void TestFormClosing::formKeptAfterAFailedWritingNamesItsCause_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("advice");
    // The two protection faults share one advice; failing writes get another.
    QTest::newRow("file write-protected") << int(testing::WriteFault::ReadOnlyFile)
                                          << "Libere o arquivo e a sua pasta para gravação";
    QTest::newRow("folder and file write-protected") << int(testing::WriteFault::ReadOnlyFolder)
                                                     << "Libere o arquivo e a sua pasta para gravação";
    QTest::newRow("writes failing") << int(testing::WriteFault::FailingWrites)
                                    << "Verifique o disco ou a unidade de rede";
}

void TestFormClosing::formKeptAfterAFailedWritingNamesItsCause()
{
    QFETCH(int, fault);
    QFETCH(QString, advice);
    // Index 0 is the general information form, with its single box.
    const WritingForm& f = kWritingForms[0];
    openWindow();
    QPointer<frame::Form> opened = openAndFill(f);
    QVERIFY(opened);
    // The fault lives on the stack until it is lifted, and the leaving is attempted while it is
    // active.
    testing::WriteFault unwritable(testing::WriteFault::Kind(fault), m_env->databasePath());
    QVERIFY2(unwritable.error().isEmpty(), qPrintable(unwritable.error()));

    // Leaving the program meets the database that takes no writing; the
    // clerk cancels and keeps the form with what he typed.
    m_env->dialogs().answerMessage(MsgResult::Cancel);
    m_env->dialogs().answerMessage(MsgResult::No);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    trigger("mnuFormSair");
    const QStringList texts = m_env->dialogs().messageTexts();
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts.at(2), QStringLiteral("O sistema não foi encerrado.\r\rOs dados digitados no formulário que "
                                         "continua aberto ainda não foram gravados. ")
                 + advice + QStringLiteral(" e feche o formulário para gravá-los; depois tente novamente."));
    QCOMPARE(m_env->endCount(), 0);
    QVERIFY(opened);

    // Once writable, leaving stores what was typed and then asks.
    unwritable.lift();
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Yes);
    trigger("mnuFormSair");
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("Deseja sair do sistema?")});
    QCOMPARE(m_env->endCount(), 1);
    QCOMPARE(storedValue(f.table, f.column), f.stored);
}

void TestFormClosing::databaseReplacedWhileAFormIsOpenIsNamed_data()
{
    QTest::addColumn<bool>("movedOver");
    QTest::newRow("database file removed") << false;
    QTest::newRow("another database moved over it") << true;
}

void TestFormClosing::databaseReplacedWhileAFormIsOpenIsNamed()
{
    QFETCH(bool, movedOver);
    const WritingForm& f = kWritingForms[0];
    const QString path = m_env->databasePath();
    const auto bytesOf = [](const QString& file) {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray("<none>");
    };
    openWindow();
    QPointer<frame::Form> opened = openAndFill(f);
    QVERIFY(opened);
    auto* box = opened->findChild<platform::TextBox*>(f.typing.at(0));
    const QString typed = box->text();
    QCOMPARE(typed, f.typing.at(1));

    // While the clerk types, the program's database file is taken away, or
    // another database is moved into its place.
    const QString other = m_env->folder() + QStringLiteral("/OUTRO.MDB");
    if (movedOver) {
        // The copy has the same bytes, but the rename from cstdio puts a different file at the
        // program's path.
        QVERIFY(QFile::copy(path, other));
        QCOMPARE(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
    } else {
        QVERIFY(QFile::remove(path));
    }
    // Snapshots of the path's bytes and the folder listing show later that no closing wrote or
    // created any file.
    const QByteArray atPath = bytesOf(path);
    const auto folderFiles = [&] { return QDir(m_env->folder()).entryList(QDir::Files, QDir::Name); };
    const QStringList filesBefore = folderFiles();

    // Closing the form names the cause, offers nothing to repeat, and the
    // clerk keeps the form with what he typed.
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    m_env->dialogs().answerMessage(MsgResult::No);
    closeByItsWindow(opened);
    // The text for the ChangesLost case is checked literally once and then used as the expected
    // first box of every later step.
    const QString named = frame::databaseReplacedText(frame::NoConnection::ChangesLost);
    QCOMPARE(named, QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" da pasta do sistema foi removido "
                                   "ou substituído enquanto o sistema estava aberto. As respostas deste formulário "
                                   "não foram gravadas. Feche o sistema e abra-o novamente."));
    QStringList texts = m_env->dialogs().messageTexts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(0), named);
    QCOMPARE(m_env->dialogs().boxes().at(0).buttons, platform::MsgButtons::Ok);
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, MsgIcon::Critical);
    QCOMPARE(m_env->dialogs().boxes().at(0).title, QStringLiteral("ZUVO - Mensagem de Erro"));
    QVERIFY(texts.at(1).startsWith(QStringLiteral("Os dados deste formulário não foram gravados")));
    QVERIFY(opened);
    QVERIFY(opened->isVisible());
    QCOMPARE(box->text(), typed);
    QCOMPARE(m_env->endCount(), 0);
    QCOMPARE(db().transactionDepth(), 0);
    QCOMPARE(bytesOf(path), atPath);
    QCOMPARE(folderFiles(), filesBefore);

    // The next form does not open on a file that is no longer the
    // program's: its load names the same cause (the kept form, closed on
    // the way, is kept again).
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    m_env->dialogs().answerMessage(MsgResult::No);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    clickNode(QStringLiteral("P02"));
    texts = m_env->dialogs().messageTexts();
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts.at(0), named);
    QCOMPARE(texts.at(2), QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" da pasta do sistema foi removido "
                                         "ou substituído enquanto o sistema estava aberto. Feche o sistema e "
                                         "abra-o novamente."));
    QCOMPARE(m_env->dialogs().boxes().at(2).buttons, platform::MsgButtons::Ok);
    QCOMPARE(m_env->dialogs().boxes().at(2).icon, MsgIcon::Critical);
    // Only the kept form is open; the form for P02 never opened.
    QCOMPARE(openForms(), QStringList{f.form});
    QVERIFY(opened && opened->isVisible());
    QCOMPARE(box->text(), typed);

    // Leaving the program with the form kept says why it cannot be stored;
    // given up, the program closes as usual. Nothing is written anywhere.
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    m_env->dialogs().answerMessage(MsgResult::No);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    trigger("mnuFormSair");
    texts = m_env->dialogs().messageTexts();
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts.at(0), named);
    QCOMPARE(texts.at(2), QStringLiteral("O sistema não foi encerrado.\r\rOs dados digitados no formulário que "
                                         "continua aberto não podem ser gravados: o arquivo de banco de dados "
                                         "\"ZUVOM.MDB\" da pasta do sistema foi removido ou substituído. Feche o "
                                         "formulário, perdendo o que foi digitado, e depois tente novamente."));
    QCOMPARE(m_env->endCount(), 0);
    QVERIFY(opened);
    m_env->dialogs().clear();
    // This time the form is given up with Yes, and the second Yes answers the exit question, so
    // the program ends once. Neither the file at the path nor the folder changed.
    m_env->dialogs().answerMessage(MsgResult::Ok);
    m_env->dialogs().answerMessage(MsgResult::Yes);
    m_env->dialogs().answerMessage(MsgResult::Yes);
    trigger("mnuFormSair");
    texts = m_env->dialogs().messageTexts();
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts.at(0), named);
    QCOMPARE(texts.at(2), QStringLiteral("Deseja sair do sistema?"));
    QCOMPARE(m_env->endCount(), 1);
    QCOMPARE(bytesOf(path), atPath);
    QCOMPARE(folderFiles(), filesBefore);
}

QTEST_MAIN(TestFormClosing)
#include "tst_formclosing.moc"
