#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/TreeView.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using platform::MsgResult;

namespace {

const QString kInvalid = QStringLiteral("Data inválida !");

// How the user closes the general information.
enum class Closing { CloseBox, TreeNode, MainWindow };

}  // namespace

Q_DECLARE_METATYPE(Closing)

/// The general information hosted in the main window, closed while a base
/// date box holds a text that is no whole date: the box refuses it, once,
/// and the form stays until the clerk empties the box.
class TestGeneralClosing : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void closingWithABadDateInTheFocusedBox_data();
    void closingWithABadDateInTheFocusedBox();

private:
    void clickNode(const QString& key);
    frame::Form* general() const
    {
        return frame::FormManager::instance().find(QStringLiteral("frmInformacoesGerais"));
    }
    QVariant stored(const QString& column) const
    {
        return frame::db().scalar(QStringLiteral("SELECT %1 FROM DadosGerais WHERE CodigoMunicipio = '1001' "
                                                 "AND AnoExercicio = '2008'")
                                      .arg(column));
    }

    std::unique_ptr<testing::TestEnvironment> m_env;
    frame::MdiZUVO* m_window = nullptr;
};

void TestGeneralClosing::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    app::registerAllForms();
    m_window = frame::MdiZUVO::open();
    QVERIFY(testing::makeActive(*m_window));
}

void TestGeneralClosing::cleanup()
{
    delete m_window;
    m_window = nullptr;
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

void TestGeneralClosing::clickNode(const QString& key)
{
    testing::clickNode(*m_window->tree(), key);
}

void TestGeneralClosing::closingWithABadDateInTheFocusedBox_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("leftOnce");  // the box was left once and refused
    QTest::addColumn<Closing>("closing");
    const QList<std::pair<const char*, Closing>> closings = {
        {"close box", Closing::CloseBox},
        {"tree node", Closing::TreeNode},
        {"main window", Closing::MainWindow},
    };
    for (const auto& [name, closing] : closings) {
        QTest::addRow("01/03, %s", name) << QStringLiteral("0103") << false << closing;
        QTest::addRow("29/02/2007 refused, %s", name) << QStringLiteral("29022007") << true << closing;
    }
}

void TestGeneralClosing::closingWithABadDateInTheFocusedBox()
{
    QFETCH(QString, keys);
    QFETCH(bool, leftOnce);
    QFETCH(Closing, closing);

    clickNode(QStringLiteral("F011"));
    frame::Form* form = general();
    QVERIFY(form);
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QVERIFY(sub);

    auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("tbstrpInfoGerais"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(4).center());
    QCOMPARE(tabs->currentIndex(), 4);
    auto* box = form->findChild<platform::TextBox*>(QStringLiteral("txtDataBasePopulacaoUrbana"));
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->hasFocus());
    QTest::keyClicks(box, keys);
    if (leftOnce) {
        // Leaving the box is refused, and the focus comes back to it.
        m_env->dialogs().answerMessage(MsgResult::Ok);
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kInvalid});
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(box->text(), QStringLiteral("29/02/2007"));
        m_env->dialogs().clear();
    } else {
        QCOMPARE(box->text(), QStringLiteral("01/03"));
    }

    // Whatever ends the form, the box is left first: the date is refused
    // once, and the form stays on its page with her in the box; nothing is
    // stored and what wanted to end the form does not happen.
    QPointer<frame::Form> guard(form);
    const auto endTheForm = [&] {
        switch (closing) {
        case Closing::CloseBox:
            QVERIFY(testing::pressCloseBox(*sub));
            break;
        case Closing::TreeNode:
            clickNode(QStringLiteral("F012"));
            break;
        case Closing::MainWindow:
            QVERIFY(!m_window->close());
            break;
        }
        QApplication::processEvents();
    };
    m_env->dialogs().answerMessage(MsgResult::Ok);
    endTheForm();
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kInvalid});
    QVERIFY(guard && !guard->isUnloaded());
    QCOMPARE(general(), form);
    QCOMPARE(tabs->currentIndex(), 4);
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(box->text(), leftOnce ? QStringLiteral("29/02/2007") : QStringLiteral("01/03"));
    QVERIFY(!frame::FormManager::instance().isOpen(QStringLiteral("frmServicosPublicos")));
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT count(*) FROM Pendencias WHERE Form = 'frmInformacoesGerais'"))
                 .toInt(),
             0);

    // She empties the box (its text selected as she came back to it) and
    // ends the form the same way: it closes.
    m_env->dialogs().clear();
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QString());
    if (closing == Closing::MainWindow)
        m_env->dialogs().answerMessage(MsgResult::No);  // the forms close before the question
    endTheForm();
    QCOMPARE(m_env->dialogs().messageTexts(), closing == Closing::MainWindow
                                                  ? QStringList{QStringLiteral("Deseja sair do sistema?")}
                                                  : QStringList{});
    if (closing == Closing::TreeNode)
        QVERIFY(frame::FormManager::instance().isOpen(QStringLiteral("frmServicosPublicos")));
    QVERIFY(!general());
    QVERIFY(!guard || guard->isUnloaded());
    // The empty date is stored as Null, and the rest of the form is saved.
    QVERIFY(stored(QStringLiteral("DataBasePopulacaoUrbana")).isNull());
    QCOMPARE(stored(QStringLiteral("AreaUrbana")).toInt(), 0);
    QVERIFY(frame::db().scalar(QStringLiteral("SELECT count(*) FROM Pendencias WHERE Form = 'frmInformacoesGerais'"))
                .toInt()
            > 0);
}

QTEST_MAIN(TestGeneralClosing)
#include "tst_generalclosing.moc"
