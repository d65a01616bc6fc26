#include "support/FormKeysDesk.h"

#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TreeView.h"
#include "support/AnnexedBody.h"
#include "support/FocusMoves.h"
#include "support/KeyDriver.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>

namespace testing {

namespace {

struct PageKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int step;
};

const PageKey kPageKeys[] = {
    {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
    {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, 1},
    {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
    {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, -1},
};

}  // namespace

QString classAndName(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(nothing)");
    return QString::fromLatin1(w->metaObject()->className()) + u':' + w->objectName();
}

bool isBoxOf(const frame::Form* form, const QWidget* w)
{
    return w && form->isAncestorOf(w) && !qobject_cast<const QTabBar*>(w) && w->isVisible() && w->isEnabled()
           && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

FormKeysDesk::FormKeysDesk() = default;
FormKeysDesk::~FormKeysDesk() = default;

frame::Form* FormKeysDesk::openFromTheTree(const QString& node, const QString& form, const QString& exercise)
{
    m_env = std::make_unique<TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), exercise);
    app::registerAllForms();
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio});
    addAnnexedBody(QStringLiteral("03"), QStringLiteral("002"), QStringLiteral("SERVICO AUTONOMO DE AGUA"));
    // The advice some forms give on entering a page is answered OK.
    m_env->dialogs().allowUnscriptedOk();
    m_window = activeMainWindow();
    if (!m_window)
        return nullptr;
    clickNode(*m_window->tree(), node);
    letEventsRun();
    frame::Form* opened = frame::FormManager::instance().find(form);
    return opened && opened->isVisible() ? opened : nullptr;
}

void FormKeysDesk::endDesk()
{
    m_window.reset();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

void FormKeysDesk::press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QVERIFY2(KeyDriver::press(key, text, modifiers), "no widget has the focus");
}

void FormKeysDesk::pageKeyRows(bool atTheDesk)
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("step");
    // The boxes ticked first (with Space) so that every page has a box open.
    QTest::addColumn<QStringList>("tick");
    struct Tabbed {
        const char* node;
        const char* form;
        const char* exercise;
        int pages;
        QStringList tick;
    };
    const Tabbed forms[] = {
        {"P02", "frmEconomicoFinanceiro", "2008", 17, {}},
        {"P02", "frmEconomicoFinanceiroApos2009", "2009", 2, {}},
        {"F012", "frmServicosPublicos", "2008", 5, {"chkServicoPublico_0", "chkServicoPublico_6"}},
        {"F011", "frmInformacoesGerais", "2008", 5, {}},
        {"F013", "frmEducacao", "2008", 2, {}},
        {"F014", "frmSaude", "2008", 4, {}},
        {"P03", "frmAdministrativo", "2008", 2, {}},
        {"F0412", "frmPrefeituraPrefeito", "2008", 3, {}},
        {"F0417", "frmProcedimentosLicitatorios", "2008", 3, {}},
        {"F0422", "frmCamaraMesaAtual", "2008", 4, {}},
        {"F04311030023", "frmAnexosDirigente", "2008", 3, {}},
    };
    if (!atTheDesk) {
        for (const Tabbed& f : forms) {
            for (const PageKey& k : kPageKeys) {
                QTest::addRow("%s %s, %s", f.form, f.exercise, k.name) << f.node << f.form << f.exercise << f.pages
                                                                        << int(k.key) << int(k.modifiers) << k.step
                                                                        << f.tick;
            }
        }
        return;
    }
    // At the clerk's desk, every key through the X server: a form of one
    // row of tabs, and the one of three rows.
    for (const Tabbed& f : {forms[3], forms[0]}) {
        for (const PageKey& k : kPageKeys) {
            QTest::addRow("%s %s, %s through the X server", f.form, f.exercise, k.name)
                << f.node << f.form << f.exercise << f.pages << int(k.key) << int(k.modifiers) << k.step << f.tick;
        }
    }
}

void FormKeysDesk::pageKeysTurnThePages()
{
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QString, exercise);
    QFETCH(int, pages);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, step);
    QFETCH(QStringList, tick);
    frame::Form* opened = openFromTheTree(node, form, exercise);
    QVERIFY(opened);
    auto* tabs = opened->findChild<platform::TabControl*>();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), pages);
    QCOMPARE(tabs->currentIndex(), 0);
    for (const QString& name : tick) {
        auto* box = opened->findChild<platform::CheckBox*>(name);
        QVERIFY2(box, qPrintable(name));
        QVERIFY(focusInto(box));
        press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QVERIFY2(box->value() != 0, qPrintable(name));
    }

    // Round all the pages and back to the first, from the box each page
    // gave the focus to: the page shown next (or before), the focus inside it.
    QStringList byKeys;
    for (int turn = 1; turn <= pages; ++turn) {
        QWidget* from = QApplication::focusWidget();
        QVERIFY2(isBoxOf(opened, from), qPrintable(classAndName(from)));
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const int expected = ((step * turn) % pages + pages) % pages;
        QCOMPARE(tabs->currentIndex(), expected);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(tabs->widget(expected)->isAncestorOf(focused) && isBoxOf(opened, focused),
                 qPrintable(QStringLiteral("page %1: %2").arg(expected + 1).arg(classAndName(focused))));
        byKeys << classAndName(focused);
    }

    // A click on each tab in the same order takes the focus to the same
    // box; where the click leaves it in the tab strip, the keys take it to
    // the box a Tab from the strip goes to.
    QStringList byClicks;
    for (int turn = 1; turn <= pages; ++turn) {
        const int page = ((step * turn) % pages + pages) % pages;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabRectOf(page).center());
        letEventsRun();
        QCOMPARE(tabs->currentIndex(), page);
        if (QApplication::focusWidget() == tabs->tabBar())
            press(Qt::Key_Tab);
        byClicks << classAndName(QApplication::focusWidget());
    }
    QCOMPARE(byKeys, byClicks);

    // Alt and the second page's access key still show it.
    const QString caption = tabs->tabText(1);
    const int amp = caption.indexOf(u'&');
    QVERIFY2(amp >= 0, qPrintable(caption));
    for (int tries = 0; tries < pages && tabs->currentIndex() != 1; ++tries)
        press(Qt::Key(caption.at(amp + 1).toUpper().unicode()), Qt::AltModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(opened->isAncestorOf(QApplication::focusWidget()));
}

}  // namespace testing
