// Informações Gerais as the clerk meets it at her desk: the real main
// window on a virtual X display managed by a real window manager (openbox),
// the form opened by a click on its node of the tree, every click and key
// sent through the X server (xdotool), Qt's real boxes answered by Enter,
// the stored values read back once the form is closed with Ctrl+W.
// - A value a leave rule refuses keeps her on its page however she leaves
//   the box: a click on another page's tab as Ctrl+Tab does, one box, the
//   focus back in the box; once the value is mended the page changes.
// - The empty newspaper list shows the focus that Tab gives it.
// - A bank chosen in the bank list with OK leaves her in "Nº de Agências".
// - A form closed with a refused holiday says nothing and stores none.
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/TabControl.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/ShowWindow.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using frame::FormManager;
using testing::waitFor;

namespace {

const QSize kScreen(1366, 768);
const QString kGeneral = QStringLiteral("frmInformacoesGerais");

/// How the clerk leaves the box for another page.
enum class Leave {
    TabClick,   // a click on the tab of the page
    TabClickInDoubleClickTime,  // the same, each click of the tab in the time of a double click
    AccessKey,  // Alt and the page's digit
    CtrlTab,    // the next page
};

/// The name of the widget that has the focus, for a comparison that says
/// where it is.
QString focusedName()
{
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(none)");
}

}  // namespace

Q_DECLARE_METATYPE(Leave)

class TestGeneralClicks : public QObject, private testing::DeskFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusedValueKeepsThePage_data();
    void refusedValueKeepsThePage();
    void emptyListShowsItsFocus();
    void chosenBankTakesItsBranches();
    void closingTellsNothingOfARefusedHoliday_data();
    void closingTellsNothingOfARefusedHoliday();

private:
    /// Informações Gerais opened from the tree, on the page given, the
    /// focus in its first box; false (after the failed check) otherwise.
    bool openOnPage(int page);
    /// A click on a page's tab.
    bool clickTab(int page);
    /// Closes the form with Ctrl+W; false (after the failed check) when it
    /// stays open.
    bool closeWithCtrlW();
    template <typename T = QWidget>
    T* child(const QString& name) const
    {
        T* found = m_form ? m_form->findChild<T*>(name) : nullptr;
        [&] { QVERIFY2(found, qPrintable(name)); }();
        return found;
    }

    std::unique_ptr<testing::WindowManager> m_windowManager;
    std::unique_ptr<testing::BoxAnswerer> m_answerer;
    QPointer<frame::Form> m_form;
    platform::TabControl* m_tabs = nullptr;
};

void TestGeneralClicks::initTestCase()
{
    m_windowManager = std::make_unique<testing::WindowManager>();
    QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure()));
}

void TestGeneralClicks::init()
{
    QVERIFY(startDesk());
    m_answerer = std::make_unique<testing::BoxAnswerer>();
}

void TestGeneralClicks::cleanup()
{
    m_answerer.reset();
    endDesk();
}

bool TestGeneralClicks::openOnPage(int page)
{
    m_form = testing::openThroughNodeOnScreen(*m_window, QStringLiteral("F011"), kGeneral);
    m_tabs = m_form ? m_form->findChild<platform::TabControl*>(QStringLiteral("tbstrpInfoGerais")) : nullptr;
    [&] {
        QVERIFY(m_tabs);
        QVERIFY(testing::inputSettled());
        if (page != m_tabs->currentPage()) {
            QVERIFY(clickTab(page));
            QVERIFY(testing::inputSettled());
        }
        QCOMPARE(m_tabs->currentPage(), page);
        QVERIFY2(m_tabs->page(page)->isAncestorOf(QApplication::focusWidget()), qPrintable(focusedName()));
    }();
    return !QTest::currentTestFailed();
}

bool TestGeneralClicks::clickTab(int page)
{
    return testing::clickOn(*m_tabs->tabBar(), m_tabs->tabRectOf(page).center());
}

bool TestGeneralClicks::closeWithCtrlW()
{
    const bool closed = testing::pressKey(QStringLiteral("ctrl+w"))
        && waitFor([] { return !FormManager::instance().isOpen(kGeneral); }, testing::kWindowDeadline);
    [&] { QVERIFY2(closed, "Ctrl+W left the form open"); }();
    return closed;
}

// ---- a refused value and another page -----------------------------------------

void TestGeneralClicks::refusedValueKeepsThePage_data()
{
    QTest::addColumn<int>("page");               // where the clerk is (from 0)
    QTest::addColumn<QStringList>("entry");      // what she does there
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<int>("toPage");             // the page she goes to
    QTest::addColumn<QString>("refusal");        // the one box
    QTest::addColumn<QString>("refocused");      // where the focus is put back
    QTest::addColumn<QStringList>("mending");    // what she does then, in that box
    QTest::addColumn<QString>("storedSql");
    QTest::addColumn<QString>("stored");

    const QString invalid = QStringLiteral("Data inválida !");
    // The base date of the urban population, page 5.
    const QStringList badDate = {QStringLiteral("click txtDataBasePopulacaoUrbana"), QStringLiteral("type 31/02/2008")};
    const QStringList goodDate = {QStringLiteral("keys End") + QStringLiteral(" BackSpace").repeated(10),
                                  QStringLiteral("type 28/02/2008")};
    const QString dateSql = QStringLiteral("SELECT DataBasePopulacaoUrbana FROM DadosGerais");
    QTest::newRow("date, a click on another page's tab")
        << 4 << badDate << Leave::TabClick << 2 << invalid << "txtDataBasePopulacaoUrbana" << goodDate << dateSql
        << "28/02/2008";
    QTest::newRow("date, a click on another page's tab, clicked again as a double click")
        << 4 << badDate << Leave::TabClickInDoubleClickTime << 2 << invalid << "txtDataBasePopulacaoUrbana" << goodDate
        << dateSql << "28/02/2008";
    QTest::newRow("date, the access key of another page")
        << 4 << badDate << Leave::AccessKey << 2 << invalid << "txtDataBasePopulacaoUrbana" << goodDate << dateSql
        << "28/02/2008";
    QTest::newRow("date, Ctrl+Tab") << 4 << badDate << Leave::CtrlTab << 0 << invalid << "txtDataBasePopulacaoUrbana"
                                    << goodDate << dateSql << "28/02/2008";
    // A holiday on the 31st of February, page 4, the focus in its month;
    // the rule puts both lists back to 01 and the clerk in the day.
    const QStringList badHoliday = {QStringLiteral("type 31"), QStringLiteral("keys Tab"), QStringLiteral("type 02")};
    const QString holidaySql = QStringLiteral("SELECT count(*) FROM Feriados");
    QTest::newRow("holiday, a click on another page's tab")
        << 3 << badHoliday << Leave::TabClick << 4 << invalid << "cmbDiaFeriado" << QStringList{"type 28"}
        << holidaySql << "0";
    QTest::newRow("holiday, Ctrl+Tab") << 3 << badHoliday << Leave::CtrlTab << 4 << invalid << "cmbDiaFeriado"
                                       << QStringList{"type 28"} << holidaySql << "0";
}

void TestGeneralClicks::refusedValueKeepsThePage()
{
    QFETCH(int, page);
    QFETCH(QStringList, entry);
    QFETCH(Leave, leave);
    QFETCH(int, toPage);
    QFETCH(QString, refusal);
    QFETCH(QString, refocused);
    QFETCH(QStringList, mending);
    QFETCH(QString, storedSql);
    QFETCH(QString, stored);

    QVERIFY(openOnPage(page));
    QVERIFY(testing::actOnX(m_form, entry));
    QCOMPARE(m_dialogs->shownText(), QString());
    // A clerk quick at mending clicks the tab again within the time that
    // makes her second click on it a double click.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int doubleClickTime = hints->mouseDoubleClickInterval();
    const auto restoreDoubleClickTime =
        qScopeGuard([hints, doubleClickTime] { hints->setMouseDoubleClickInterval(doubleClickTime); });
    if (leave == Leave::TabClickInDoubleClickTime)
        hints->setMouseDoubleClickInterval(600000);
    const auto leavePage = [&] {
        switch (leave) {
        case Leave::TabClick:
        case Leave::TabClickInDoubleClickTime:
            return clickTab(toPage);
        case Leave::AccessKey:
            return testing::pressKey(QStringLiteral("alt+%1").arg(toPage + 1));
        case Leave::CtrlTab:
            return testing::pressKey(QStringLiteral("ctrl+Tab"));
        }
        return false;
    };

    // Refused: one box, the page kept, the focus back where the rule puts it.
    QVERIFY(leavePage());
    QVERIFY(testing::inputSettled());
    QCOMPARE(m_dialogs->shownText(), QStringLiteral("message: ") + refusal);
    QCOMPARE(m_tabs->currentPage(), page);
    QVERIFY(m_tabs->page(page)->isVisible());
    QCOMPARE(focusedName(), refocused);

    // Mended, the same way out takes her to the page, with no box.
    m_dialogs->shown.clear();
    QVERIFY(testing::actOnX(m_form, mending));
    QVERIFY(leavePage());
    QVERIFY(testing::inputSettled());
    QCOMPARE(m_dialogs->shownText(), QString());
    QCOMPARE(m_tabs->currentPage(), toPage);
    QVERIFY2(m_tabs->page(toPage)->isAncestorOf(QApplication::focusWidget()), qPrintable(focusedName()));
    QVERIFY(closeWithCtrlW());
    QCOMPARE(m_dialogs->shownText(), QString());
    QCOMPARE(frame::db().scalar(storedSql).toString(), stored);
}

// ---- lists of page 3 ------------------------------------------------------------

void TestGeneralClicks::emptyListShowsItsFocus()
{
    QVERIFY(openOnPage(2));
    auto* list = child<QListWidget>(QStringLiteral("lstJornais"));
    QVERIFY(list && list->count() == 0);
    const QImage unfocused = list->grab().toImage();

    // Tab from the name and the periodicity: the list shows that it has the focus.
    QVERIFY(testing::pressKeys({QStringLiteral("Tab"), QStringLiteral("Tab")}));
    QVERIFY(testing::inputSettled());
    QCOMPARE(focusedName(), QStringLiteral("lstJornais"));
    const QImage focused = list->grab().toImage();
    if (focused == unfocused) {
        focused.save(testing::outputDir() + QStringLiteral("/empty-list-focused.png"));
        QFAIL("the empty newspaper list with the focus looks as it does without it");
    }

    // Seeing it, she goes back to the name, types it and adds the newspaper.
    QVERIFY(testing::pressKeys({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab")}));
    QVERIFY(testing::inputSettled());
    QCOMPARE(focusedName(), QStringLiteral("txtNomeJornal"));
    QVERIFY(testing::actOnX(m_form, {QStringLiteral("type JORNAL DA CIDADE"), QStringLiteral("click cmdAdicionarJornal")}));
    QCOMPARE(list->count(), 1);
    QVERIFY(closeWithCtrlW());
    QCOMPARE(testing::queryRows(QStringLiteral("SELECT NomeJornal FROM Jornais")),
             QStringList{QStringLiteral("JORNAL DA CIDADE")});
    QCOMPARE(m_dialogs->shownText(), QString());
}

void TestGeneralClicks::chosenBankTakesItsBranches()
{
    QVERIFY(openOnPage(2));
    QPointer<QWidget> bankList;
    testing::Steps steps;
    steps.when(QStringLiteral("the bank list, taking the keys"),
               [&] { return (bankList = testing::modalTakingKeys(QStringLiteral("frmBancos"))); },
               [&] {
                   // The clerk clicks the bank's line, then OK.
                   auto* banks = bankList->findChild<QTreeWidget*>(QStringLiteral("lstvwBancos"));
                   QVERIFY(banks);
                   const QList<QTreeWidgetItem*> found = banks->findItems(QStringLiteral("0001"), Qt::MatchExactly, 0);
                   QVERIFY(!found.isEmpty());
                   banks->scrollToItem(found.first());
                   QVERIFY(testing::clickOn(*banks->viewport(), banks->visualItemRect(found.first()).center()));
                   QVERIFY(testing::clickOn(*bankList->findChild<QPushButton*>(QStringLiteral("sscmdOk"))));
               });
    steps.when(QStringLiteral("the bank list closed, the main window taking the keys"),
               [&] { return !bankList && testing::keysGoTo(*m_window); });
    QVERIFY(testing::clickOn(*child(QStringLiteral("cmdListaBancos"))));
    QVERIFY(steps.waitOver());
    QVERIFY2(steps.allTaken(), qPrintable(steps.waitingFor()));
    QVERIFY(testing::inputSettled());
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtNomeBanco"))->text(), QStringLiteral("BANCO DO BRASIL S.A."));
    QCOMPARE(focusedName(), QStringLiteral("txtQtdeAgencias"));

    // The branches typed at once, then "Adicionar": the row is added.
    QVERIFY(testing::actOnX(m_form, {QStringLiteral("type 3"), QStringLiteral("click cmdAdicionarBancos")}));
    QCOMPARE(child<QListWidget>(QStringLiteral("lstBancos"))->count(), 1);
    QVERIFY(closeWithCtrlW());
    QCOMPARE(testing::queryRows(QStringLiteral("SELECT CodigoBanco || '|' || QtdeAgencias FROM DadosGeraisBanco")),
             QStringList{QStringLiteral("1|3")});
    QCOMPARE(m_dialogs->shownText(), QStringLiteral("modal: frmBancos"));
}

// ---- closing --------------------------------------------------------------------

void TestGeneralClicks::closingTellsNothingOfARefusedHoliday_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Ctrl+W") << false;
    QTest::newRow("the close box of its window") << true;
}

void TestGeneralClicks::closingTellsNothingOfARefusedHoliday()
{
    QFETCH(bool, closeBox);
    QVERIFY(openOnPage(3));
    QVERIFY(testing::actOnX(m_form, {QStringLiteral("type 31"), QStringLiteral("keys Tab"), QStringLiteral("type 02")}));
    QCOMPARE(child<QComboBox>(QStringLiteral("cmbDiaFeriado"))->currentText(), QStringLiteral("31"));
    QCOMPARE(focusedName(), QStringLiteral("cmbMesFeriado"));
    QPointer<QWidget> day = child(QStringLiteral("cmbDiaFeriado"));
    // Where the focus goes once the form is gone: watched while it closes.
    QPointer<QWidget> focusPutBack;
    const QMetaObject::Connection watch =
        connect(qApp, &QApplication::focusChanged, this, [&](QWidget*, QWidget* now) {
            if (now && now == day)
                focusPutBack = now;
        });
    if (closeBox) {
        auto* window = qobject_cast<QMdiSubWindow*>(m_form->parentWidget());
        QVERIFY(window);
        const QRect button = testing::closeBoxOf(*window);
        QVERIFY(button.isValid());
        QVERIFY(testing::clickOn(*window, button.center()));
        QVERIFY(waitFor([] { return !FormManager::instance().isOpen(kGeneral); }, testing::kWindowDeadline));
    } else {
        QVERIFY(closeWithCtrlW());
    }
    QVERIFY(testing::inputSettled());
    disconnect(watch);
    QCOMPARE(m_dialogs->shownText(), QString());
    QVERIFY2(!focusPutBack, "the focus was put back into the day of the closing form");
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT count(*) FROM Feriados")).toInt(), 0);
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestGeneralClicks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_generalclicks.moc"
