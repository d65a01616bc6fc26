// Opening and closing forms in the main window, as a clerk does all day,
// leaves the program's heap as it was: nothing grows with every form.
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "support/FormTyping.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QTest>

#include <malloc.h>

using frame::db;

namespace {

/// How a clerk leaves a form.
enum class Leave { OtherNode, CloseBox };

/// Bytes the heap holds now.
qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}

}  // namespace

Q_DECLARE_METATYPE(Leave)

class TestFormMemory : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openingAndClosingKeepsTheHeapFlat_data();
    void openingAndClosingKeepsTheHeapFlat();

private:
    void useForm(const QString& node, const QString& form, const QStringList& boxes, Leave leave);

    std::unique_ptr<testing::TestEnvironment> m_env;
    frame::MdiZUVO* m_window = nullptr;
};

void TestFormMemory::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES ('1001', '2008')"));
    app::registerAllForms();
    m_window = frame::MdiZUVO::open();
    QVERIFY(testing::makeActive(*m_window));
}

void TestFormMemory::cleanup()
{
    delete m_window;
    m_window = nullptr;
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

void TestFormMemory::useForm(const QString& node, const QString& name, const QStringList& boxes, Leave leave)
{
    testing::clickNode(*m_window->tree(), node);
    QPointer<frame::Form> form = frame::FormManager::instance().find(name);
    QVERIFY2(form, qPrintable(name));
    testing::letEventsRun();
    for (const QString& box : boxes) {
        testing::typeInto(form, box, QStringLiteral("12"));
        testing::letEventsRun();
    }
    if (leave == Leave::CloseBox) {
        QVERIFY(testing::closeHostWindow(*form));
    } else {
        // A grouping node of the annex only closes the open forms.
        testing::clickNode(*m_window->tree(), QStringLiteral("F043"));
    }
    testing::letEventsRun();
    QVERIFY2(!form, qPrintable(name));
}

void TestFormMemory::openingAndClosingKeepsTheHeapFlat_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<Leave>("leave");
    const QStringList services = {"txtQtdeUnidHabEstado", "txtQtdeUnidHabMunicipal"};
    const QStringList general = {"txtAreaUrbana", "txtPopulacaoUrbana", "txtDistanciaCapital"};
    QTest::newRow("serviços públicos, typed on two pages, left for another node")
        << "F012" << "frmServicosPublicos" << services << Leave::OtherNode;
    QTest::newRow("serviços públicos, closed by its close box")
        << "F012" << "frmServicosPublicos" << QStringList() << Leave::CloseBox;
    QTest::newRow("informações gerais, typed on two pages, closed by its close box")
        << "F011" << "frmInformacoesGerais" << general << Leave::CloseBox;
    QTest::newRow("prefeito, named, closed by its close box")
        << "F0412" << "frmPrefeituraPrefeito" << QStringList{"txtNome_0"} << Leave::CloseBox;
    QTest::newRow("endereço da prefeitura, closed by its close box")
        << "F0411" << "frmEndereco" << QStringList() << Leave::CloseBox;
    QTest::newRow("sub-menu of the annex, left for another node")
        << "P04" << "frmMenuAnexo" << QStringList() << Leave::OtherNode;
}

void TestFormMemory::openingAndClosingKeepsTheHeapFlat()
{
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QStringList, boxes);
    QFETCH(Leave, leave);
    m_env->dialogs().allowUnscriptedOk();

    // The first rounds fill what the program and Qt keep once (fonts,
    // statements, caches of a fixed size): some 20 KB over as many rounds.
    for (int i = 0; i < 30; ++i) {
        useForm(node, form, boxes, leave);
        if (QTest::currentTestFailed())
            return;
    }
    const qint64 before = heapInUse();
    constexpr int kRounds = 60;
    for (int i = 0; i < kRounds; ++i) {
        useForm(node, form, boxes, leave);
        if (QTest::currentTestFailed())
            return;
    }
    const qint64 perRound = (heapInUse() - before) / kRounds;
    // Each form's window used to leave some 1.9 KB behind (a new title-bar
    // icon cached each time), and the mayor and address forms some 20 KB
    // (their closed combos painted into new cached pictures each time); a
    // few bytes of noise remain.
    QVERIFY2(perRound < 256, qPrintable(QStringLiteral("%1 bytes more per opening").arg(perRound)));
}

QTEST_MAIN(TestFormMemory)
#include "tst_formmemory.moc"
