// The keys a clerk moves around a form with, the form opened from its node
// of the navigation tree inside the main window and every key sent to the
// widget that has the focus: the page keys of every tabbed form (Ctrl+Tab,
// Ctrl+PageDown, Ctrl+Shift+Tab, Ctrl+PageUp) against the main window's
// area, which would take Ctrl+Tab for itself (tst_keysthroughx gives them
// through the X server as at the clerk's desk); the box every form
// opens with; Tab into a group of option buttons and the arrow keys inside
// it.
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/OptionButton.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TreeView.h"
#include "support/AnnexedBody.h"
#include "support/FocusMoves.h"
#include "support/FormKeysDesk.h"
#include "support/KeyDriver.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <memory>

using frame::Form;
using frame::FormManager;
using platform::TabControl;
using testing::PageKey;
using testing::TabbedForm;

namespace {

/// The buttons of an option group as the clerk sees them: top to bottom,
/// left to right.
QList<QAbstractButton*> onScreen(const QButtonGroup* group)
{
    QList<QAbstractButton*> buttons = group->buttons();
    std::sort(buttons.begin(), buttons.end(), [](const QAbstractButton* a, const QAbstractButton* b) {
        const QPoint pa = a->mapTo(a->window(), QPoint());
        const QPoint pb = b->mapTo(b->window(), QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return buttons;
}

/// The option a Tab into the group must land on: its chosen one, or its
/// first on the screen while none is chosen.
QAbstractButton* landing(const QButtonGroup* group)
{
    if (QAbstractButton* chosen = group->checkedButton())
        return chosen;
    return onScreen(group).value(0);
}

QButtonGroup* groupOf(QWidget* w)
{
    auto* button = qobject_cast<QAbstractButton*>(w);
    return button ? button->group() : nullptr;
}

struct TreeForm {
    const char* node;
    const char* form;
    const char* exercise;
};

/// Every form the tree opens; the annexed body's forms are those of the
/// autarchy "03/002".
const TreeForm kTreeForms[] = {
    {"F011", "frmInformacoesGerais", "2008"},
    {"F012", "frmServicosPublicos", "2008"},
    {"F013", "frmEducacao", "2008"},
    {"F014", "frmSaude", "2008"},
    {"P02", "frmEconomicoFinanceiro", "2008"},
    {"P02", "frmEconomicoFinanceiroApos2009", "2009"},
    {"P03", "frmAdministrativo", "2008"},
    {"F0411", "frmEndereco", "2008"},
    {"F0412", "frmPrefeituraPrefeito", "2008"},
    {"F0413", "frmPrefeituraVice", "2008"},
    {"F0414", "frmServidores", "2008"},
    {"F0415", "frmResponsavelControleInterno", "2008"},
    {"F0416", "frmComissaoPermanenteLicitacao", "2008"},
    {"F0417", "frmProcedimentosLicitatorios", "2008"},
    {"F0422", "frmCamaraMesaAtual", "2008"},
    {"F0423", "frmCamaraMesaExercicio", "2008"},
    {"F04311030021", "frmAnexos", "2008"},
    {"F04311030023", "frmAnexosDirigente", "2008"},
};

}  // namespace

class TestFormKeys : public QObject, private testing::FormKeysDesk {
    Q_OBJECT

private slots:
    void cleanup() { endDesk(); }

    void pageKeysTurnThePagesOfEveryTabbedForm_data();
    void pageKeysTurnThePagesOfEveryTabbedForm();
    void everyFormOpensWithABoxFocused_data();
    void everyFormOpensWithABoxFocused();
    void tabIntoAnOptionGroupLandsOnItsChoice_data();
    void tabIntoAnOptionGroupLandsOnItsChoice();
    void administrativeRegimeAndPensionAsTheClerkMeetsThem();

private:
    void treeForms();
};

void TestFormKeys::pageKeysTurnThePagesOfEveryTabbedForm_data()
{
    QTest::addColumn<TabbedForm>("tabbed");
    QTest::addColumn<PageKey>("pageKey");
    const TabbedForm forms[] = {
        {"P02", "frmEconomicoFinanceiro", "2008", 17, {}},
        {"P02", "frmEconomicoFinanceiroApos2009", "2009", 2, {}},
        // Two boxes ticked first, so that every page has a box open.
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
    for (const TabbedForm& tabbed : forms) {
        for (const PageKey& pageKey : testing::pageKeys())
            QTest::addRow("%s %s, %s", tabbed.form, tabbed.exercise, pageKey.name) << tabbed << pageKey;
    }
}

void TestFormKeys::pageKeysTurnThePagesOfEveryTabbedForm()
{
    QFETCH(TabbedForm, tabbed);
    QFETCH(PageKey, pageKey);
    pageKeysTurnThePages(tabbed, pageKey);
}

void TestFormKeys::treeForms()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("exercise");
    for (const TreeForm& row : kTreeForms)
        QTest::addRow("%s %s", row.form, row.exercise) << row.node << row.form << row.exercise;
}

void TestFormKeys::everyFormOpensWithABoxFocused_data()
{
    treeForms();
}

void TestFormKeys::everyFormOpensWithABoxFocused()
{
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QString, exercise);
    Form* opened = openFromTheTree(node, form, exercise);
    QVERIFY(opened);
    QWidget* first = QApplication::focusWidget();
    QVERIFY2(testing::isBoxOf(opened, first), qPrintable(testing::classAndName(first)));
    if (auto* tabs = opened->findChild<TabControl*>())
        QVERIFY2(tabs->currentWidget()->isAncestorOf(first), qPrintable(testing::classAndName(first)));

    // The keys act at once: Space ticks a tick box, Tab goes on to
    // another box of the form.
    if (auto* box = qobject_cast<platform::CheckBox*>(first)) {
        const int before = box->value();
        press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QVERIFY(box->value() != before);
    }
    press(Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    QVERIFY2(next != first && opened->isAncestorOf(next), qPrintable(testing::classAndName(next)));
}

void TestFormKeys::tabIntoAnOptionGroupLandsOnItsChoice_data()
{
    treeForms();
}

void TestFormKeys::tabIntoAnOptionGroupLandsOnItsChoice()
{
    // On every page of every form: whenever Tab takes the focus into a
    // group of option buttons it lands on the chosen option (the first
    // while none is chosen); the arrow keys stay within the group; Space on
    // the chosen option changes nothing.
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QString, exercise);
    Form* opened = openFromTheTree(node, form, exercise);
    QVERIFY(opened);
    auto* tabs = opened->findChild<TabControl*>();
    const int pages = tabs ? tabs->count() : 1;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            press(Qt::Key_PageDown, Qt::ControlModifier);
        if (tabs)
            QCOMPARE(tabs->currentIndex(), page);
        // From the page's first box, or from the strip where the page has
        // none open.
        QWidget* start = QApplication::focusWidget();
        QVERIFY2(testing::isBoxOf(opened, start) || (tabs && start == tabs->tabBar()), qPrintable(testing::classAndName(start)));
        for (int round = 0; round < 2; ++round) {
            // The second round with a choice made in every group of the
            // page (its last option), then from the same box.
            if (round == 1) {
                for (QButtonGroup* group : opened->findChildren<QButtonGroup*>()) {
                    QAbstractButton* last = onScreen(group).value(group->buttons().size() - 1);
                    if (last && last->isVisible() && last->isEnabled())
                        QTest::mouseClick(last, Qt::LeftButton);
                }
                QVERIFY(testing::focusInto(start));
            }
            const QList<QWidget*> round1 = testing::focusRound(opened, Qt::Key_Tab);
            for (QWidget* stop : round1) {
                QButtonGroup* group = groupOf(stop);
                if (!group)
                    continue;
                QVERIFY2(stop == landing(group), qPrintable(QStringLiteral("page %1: %2 instead of %3")
                                                                .arg(page + 1)
                                                                .arg(testing::classAndName(stop), testing::classAndName(landing(group)))));
                // Tab leaves the group after one stop.
                const qsizetype inRound = std::count_if(round1.begin(), round1.end(),
                                                        [group](QWidget* w) { return groupOf(w) == group; });
                QCOMPARE(inRound, qsizetype(1));

                QVERIFY(testing::focusInto(stop));
                QAbstractButton* chosen = group->checkedButton();
                for (const Qt::Key arrow : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up}) {
                    press(arrow);
                    QWidget* moved = QApplication::focusWidget();
                    QVERIFY2(groupOf(moved) == group, qPrintable(testing::classAndName(moved)));
                    if (group->buttons().size() > 1)
                        QVERIFY2(moved != stop || arrow == Qt::Key_Left || arrow == Qt::Key_Up, qPrintable(testing::classAndName(moved)));
                }
                // Right then Left, Down then Up: back on the option it began on.
                QCOMPARE(QApplication::focusWidget(), stop);
                QCOMPARE(group->checkedButton(), chosen);
                if (chosen) {
                    press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                    QCOMPARE(group->checkedButton(), chosen);
                    QVERIFY(chosen->isChecked());
                }
            }
            QVERIFY(testing::focusInto(start));
        }
    }
}

void TestFormKeys::administrativeRegimeAndPensionAsTheClerkMeetsThem()
{
    // 3.1.3 with "Estatutário" chosen, 3.1.4 with "Não": Tab from the box
    // before lands on each chosen option in turn (never on "Sim"), and
    // Space there keeps the answers.
    Form* opened = openFromTheTree(QStringLiteral("P03"), QStringLiteral("frmAdministrativo"), QStringLiteral("2008"));
    QVERIFY(opened);
    auto* before = opened->findChild<QWidget*>(QStringLiteral("txtQtdeServAtivoAdmDirComissao"));
    auto* after = opened->findChild<QWidget*>(QStringLiteral("txtQtdeOrgaosAdmIndireta"));
    QVERIFY(before && after);
    QList<platform::OptionButton*> regime;
    QList<platform::OptionButton*> pension;
    for (platform::OptionButton* button : opened->findChildren<platform::OptionButton*>()) {
        if (button->objectName().startsWith(u"optRegimeJuridicoServidores"))
            regime << button;
        else if (button->objectName().startsWith(u"optSistemaPrevidenciarioProprio"))
            pension << button;
    }
    QCOMPARE(regime.size(), 4);
    QCOMPARE(pension.size(), 2);
    const auto captioned = [](const QList<platform::OptionButton*>& group, const QString& caption) {
        for (platform::OptionButton* button : group) {
            if (button->text() == caption)
                return button;
        }
        return static_cast<platform::OptionButton*>(nullptr);
    };
    platform::OptionButton* estatutario = captioned(regime, QStringLiteral("Estatutário"));
    platform::OptionButton* clt = captioned(regime, QStringLiteral("CLT"));
    platform::OptionButton* sim = captioned(pension, QStringLiteral("Sim"));
    platform::OptionButton* nao = captioned(pension, QStringLiteral("Não"));
    QVERIFY(estatutario && clt && sim && nao);

    // Secretariats first, so that the staff boxes open.
    auto* secretariats = opened->findChild<QLineEdit*>(QStringLiteral("txtQtdeOrgaosAdmDireta"));
    QVERIFY(secretariats);
    QCOMPARE(QApplication::focusWidget(), secretariats);
    secretariats->selectAll();
    QVERIFY(testing::KeyDriver::type(QStringLiteral("3")));
    QVERIFY(before->isEnabled());

    // As a fresh form opens: "Estatutário" and "Não" chosen.
    QVERIFY(estatutario->value());
    QVERIFY(nao->value());
    QVERIFY(testing::focusInto(before));
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), estatutario);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), nao);
    press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QVERIFY(nao->value());
    QVERIFY(!sim->value());
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), nao);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), estatutario);

    // Answers changed with the mouse: Tab lands on the new ones.
    QTest::mouseClick(clt, Qt::LeftButton);
    QTest::mouseClick(sim, Qt::LeftButton);
    QVERIFY(testing::focusInto(before));
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), clt);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), sim);
    QTest::mouseClick(estatutario, Qt::LeftButton);
    QTest::mouseClick(nao, Qt::LeftButton);
    QVERIFY(testing::focusInto(estatutario));

    // An arrow moves within the group, the answer following it.
    press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), clt);
    QVERIFY(clt->value());
    QVERIFY(!estatutario->value());
    QVERIFY(nao->value());
    press(Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), estatutario);
    QVERIFY(estatutario->value());
    // Tab goes on to the other group's answer.
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), nao);
}

QTEST_MAIN(TestFormKeys)
#include "tst_formkeys.moc"
