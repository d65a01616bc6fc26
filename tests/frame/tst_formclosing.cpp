// The closing step of a questionnaire form: its save and the rewrite of its
// open issues are committed together or not at all, and without a database
// connection no form opens and no closing pretends to have saved.
#include "app/FormCatalog.h"
#include "frame/Connection.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/TextBox.h"
#include "support/FormTyping.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using frame::db;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

const QString kNoConnection = QStringLiteral(
    "O banco de dados não está aberto. Feche o sistema e abra-o novamente; "
    "se o problema continuar, restaure a cópia de segurança.");
const QString kNoConnectionChangesLost = QStringLiteral(
    "O banco de dados não está aberto. As alterações feitas neste formulário não foram gravadas. "
    "Feche o sistema e abra-o novamente; se o problema continuar, restaure a cópia de segurança.");

/// A questionnaire form that stores its answers when it closes: its node,
/// a box of it, and the tables its save writes (the box's column is in the
/// first one).
struct StoringForm {
    const char* title;
    QString node;
    QString form;
    QString box;
    QString column;
    QStringList tables;
};

const StoringForm kStoringForms[] = {
    {"informações gerais", "F011", "frmInformacoesGerais", "txtDistanciaCapital", "DistanciaCapital",
     {"DadosGerais"}},
    {"serviços públicos", "F012", "frmServicosPublicos", "txtQtdeUnidHabEstado", "QtdeUnidHabEstado",
     {"ServicoPublico", "ServicoPublicoInteresseLocal", "ServicoPublicoAguaEsgoto", "ServicoPublicoLixoRuas",
      "ServicoPublicoDestinoLixo"}},
};

void addStoringFormColumns()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("tables");
}

}  // namespace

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

private:
    void openWindow();
    void clickNode(const QString& key) { testing::clickNode(*m_window->tree(), key); }
    frame::Form* openForm(const QString& node, const QString& name);
    void closeByItsWindow(frame::Form* form);
    QStringList rowsOf(const QString& table);
    QString storedValue(const QString& table, const QString& column);
    QStringList openForms() const { return frame::FormManager::instance().openForms(); }

    std::unique_ptr<testing::TestEnvironment> m_env;
    frame::MdiZUVO* m_window = nullptr;
};

void TestFormClosing::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    // The general information has been opened before: every node is free.
    db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES ('1001', '2008')"));
}

void TestFormClosing::cleanup()
{
    delete m_window;
    m_window = nullptr;
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

void TestFormClosing::openWindow()
{
    app::registerAllForms();
    m_window = frame::MdiZUVO::open();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

frame::Form* TestFormClosing::openForm(const QString& node, const QString& name)
{
    clickNode(node);
    return frame::FormManager::instance().find(name);
}

void TestFormClosing::closeByItsWindow(frame::Form* form)
{
    QMdiSubWindow* window = nullptr;
    for (QWidget* p = form->parentWidget(); p && !window; p = p->parentWidget())
        window = qobject_cast<QMdiSubWindow*>(p);
    QVERIFY(window);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every row of a table, each as its columns joined by "|", in a fixed order.
QStringList TestFormClosing::rowsOf(const QString& table)
{
    QStringList rows;
    platform::RecordSet rs = db().query(QStringLiteral("SELECT * FROM ") + table);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields << (rs.value(i).isNull() ? QStringLiteral("<Null>") : rs.value(i).toString());
        rows << fields.join(QLatin1Char('|'));
    }
    rows.sort();
    return rows;
}

QString TestFormClosing::storedValue(const QString& table, const QString& column)
{
    return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE CodigoMunicipio = '1001' AND AnoExercicio = '2008'")
                           .arg(column, table))
        .toString();
}

void TestFormClosing::failedOpenIssueRewriteKeepsTheStoredAnswers_data()
{
    addStoringFormColumns();
    QTest::addColumn<QString>("failing");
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
    QList<QStringList> before;
    for (const QString& table : tables)
        before << rowsOf(table);
    const QStringList issuesBefore = rowsOf(QStringLiteral("Pendencias"));
    db().execScript(QStringLiteral("CREATE TRIGGER falha BEFORE %1 ON Pendencias "
                                   "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;")
                        .arg(failing));
    m_env->dialogs().answerMessage(MsgResult::Ok);
    closeByItsWindow(opened);

    // The user is told, and the program ends without keeping half of it.
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("*** ATENÇÃO ***\r\rOcorreu um erro inesperado !\r\r\r"
                                        "Formulário : ")
                         + form
                         + QStringLiteral("\rNº do Erro : -2147467259\r"
                                          "Descrição  : Erro não especificado (falha simulada)")});
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, MsgIcon::Exclamation);
    QCOMPARE(m_env->endCount(), 1);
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
    m_env->dialogs().answerMessage(MsgResult::Ok);
    clickNode(node);
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kNoConnection});
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, MsgIcon::Critical);
    QCOMPARE(m_env->dialogs().boxes().at(0).title, QStringLiteral("ZUVO"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(openForms().isEmpty());
    QVERIFY(m_window->findChild<QMdiArea*>()->subWindowList().isEmpty());
}

void TestFormClosing::connectionLostWhileAFormIsOpen_data()
{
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
    const QString stored = storedValue(table, column);
    frame::FechaConexao();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    closeByItsWindow(opened);

    // The closing says that what was typed is lost, once, and nothing else.
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kNoConnectionChangesLost});
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, MsgIcon::Critical);
    QVERIFY(openForms().isEmpty());
    QVERIFY(frame::AbreConexao(m_env->databasePath()));
    QCOMPARE(storedValue(table, column), stored);
    QVERIFY(rowsOf(QStringLiteral("Pendencias")).isEmpty());
}

QTEST_MAIN(TestFormClosing)
#include "tst_formclosing.moc"
