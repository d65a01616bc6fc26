// Alt, or a logo key, with a key that is no access key of the window types
// nothing, chooses nothing and changes nothing, in every kind of box and
// control: a law number 12 with Alt+0 stays 12 and is stored 12, a name
// JOSE with Alt+X and Alt+Y stays JOSE, a combo box's Alt+letter looks no
// activity up, a date written in a text box gets no "/" from it, Space with
// the logo key turns no check box and presses no button, the tree opens or
// closes no branch, Alt+Backspace deletes nothing and Alt+Down chooses no
// other line; nor do the small windows' controls, Qt's own among them
// (the exercise picker's buttons, the folder and file dialogs' boxes and
// lists). AltGr is no Alt: AltGr+Q, AltGr+W and AltGr+E type "/", "?" and
// "°". Ctrl and Alt held together are no AltGr: Ctrl+Alt+0 after a law
// number 12 stores 12, Ctrl+Alt+Space turns no check box and presses no
// button, in every kind of control and small window. A dead key, then a
// letter with Alt, the logo key or Ctrl+Alt, makes no accented letter (a
// name JOSE stays JOSE, a date picker and the boxes of Qt's file dialogs
// take none), nor does a dead key pressed with Alt with the letter after it,
// nor, in the small windows' boxes, a dead key before a letter with Ctrl; a
// dead key alone before a letter still does, and the read-only folder box
// of the submission window takes no composed letter. The access keys
// still act from a control (a page's Alt+digit, a menu's Alt+letter, a
// button's from the submission window's folder box and the exercise
// picker's arrows, a label's from the file dialog's list, the file
// dialog's back button's Alt+Left), Alt+Up opens a combo box's list and
// Alt+Down a picker's calendar, and a letter alone still finds an item of
// a combo box or a list. Alt pressed and released alone takes the keys to
// the menu bar with its first title lit, a form maximized or not; Escape
// or Alt again gives them back to the control she was in, as she left
// it. Everything runs in one real main window, the forms opened from its
// tree, on a virtual X display managed by a real window manager (openbox)
// with the Brazilian keyboard (br abnt2); the keys go through the X server
// (xdotool), and what is stored is read back from the database once the
// form has been closed with Ctrl+F4.
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/dialogs/Translations.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/UpDown.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/FocusMoves.h"
#include "support/FormDriver.h"
#include "support/FormTyping.h"
#include "support/KeyboardLayout.h"
#include "support/MainWindowClicks.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/TreeFormDesk.h"
#include "support/TreeForms.h"
#include "support/WindowManager.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>

using namespace testing::forms;

namespace {

const QSize kScreen(1366, 768);

/// No form: the main window's tree.
const FormAt kTree{"", ""};

/// The street of the city hall, which opens the rest of its address.
const QStringList kStreetFirst = {QStringLiteral("click txtEndereco"), QStringLiteral("type RUA DAS FLORES"),
                                  QStringLiteral("keys Tab")};
/// Water given directly, which opens its network's boxes.
const QStringList kWaterFirst = {QStringLiteral("click chkServicoPublico_0")};
/// The newspapers the general information lists as it opens.
const QStringList kNewspapersListed = {QStringLiteral("ALFA"), QStringLiteral("BETA")};

/// The columns that name the form of a row and what the clerk does in it
/// first: actions as actOnX takes them ("type", "keys", "click NAME" on the
/// page it is on), and "focus NAME", the clerk going into that control.
void formColumns()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QStringList>("before");
}

QTestData& formRow(const QString& tag, const FormAt& form, const QStringList& before = {})
{
    return QTest::newRow(qPrintable(tag)) << QString::fromLatin1(form.node) << QString::fromLatin1(form.name)
                                          << before;
}

/// What a control shows and holds that a key could change: its text and
/// selection, its item, its check, its current and selected rows and open
/// branches.
QString stateOf(const QWidget& control)
{
    if (const auto* date = qobject_cast<const QDateEdit*>(&control))
        return QStringLiteral("date \"%1\"").arg(date->findChild<QLineEdit*>()->text());
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
        return QStringLiteral("text \"%1\" selected \"%2\" caret %3")
            .arg(box->text(), box->selectedText())
            .arg(box->cursorPosition());
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return QStringLiteral("item %1 \"%2\"").arg(combo->currentIndex()).arg(combo->currentText());
    if (const auto* upDown = qobject_cast<const platform::UpDown*>(&control))
        return QStringLiteral("value %1").arg(upDown->value());
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return QStringLiteral("checked %1 down %2").arg(button->isChecked()).arg(button->isDown());
    if (const auto* list = qobject_cast<const QListWidget*>(&control)) {
        QStringList rows;
        for (int row = 0; row < list->count(); ++row)
            rows << list->item(row)->text() + (list->item(row)->isSelected() ? QStringLiteral(" (chosen)") : QString());
        return QStringLiteral("current %1 rows [%2]").arg(list->currentRow()).arg(rows.join(QStringLiteral(", ")));
    }
    if (const auto* tree = qobject_cast<const QTreeWidget*>(&control)) {
        QStringList open;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
            if ((*it)->isExpanded())
                open << (*it)->text(0);
        }
        const QTreeWidgetItem* current = tree->currentItem();
        return QStringLiteral("current \"%1\" chosen %2 open [%3]")
            .arg(current ? current->text(0) : QString())
            .arg(tree->selectedItems().size())
            .arg(open.join(QStringLiteral(", ")));
    }
    return {};
}

/// The value a control holds: its text, its item (a line of a list to its
/// first blank), its check.
QString valueOf(const QWidget& control)
{
    if (const auto* date = qobject_cast<const QDateEdit*>(&control))
        return date->findChild<QLineEdit*>()->text();
    if (const auto* box = qobject_cast<const QLineEdit*>(&control))
        return box->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return combo->currentText();
    if (const auto* list = qobject_cast<const QListWidget*>(&control))
        return list->currentItem() ? list->currentItem()->text().section(u' ', 0, 0) : QString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("not checked");
    return {};
}

/// Every control of a window as stateOf tells it, by name, with the
/// control that has the focus and any menu or list open over it.
QString windowState(const QWidget& window)
{
    QStringList states;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->objectName().isEmpty() || !control->isVisible())
            continue;
        if (const QString state = stateOf(*control); !state.isEmpty())
            states << control->objectName() + u' ' + state;
    }
    const QWidget* focus = QApplication::focusWidget();
    states << QStringLiteral("focus ") + (focus ? focus->objectName() : QString());
    if (const QWidget* popup = QApplication::activePopupWidget())
        states << QStringLiteral("open ") + QString::fromLatin1(popup->metaObject()->className());
    return states.join(u'\n');
}

/// The first line where two window states differ, for a failure.
QString firstDifference(const QString& before, const QString& after)
{
    const QStringList was = before.split(u'\n');
    const QStringList is = after.split(u'\n');
    for (qsizetype i = 0; i < std::max(was.size(), is.size()); ++i) {
        const QString a = i < was.size() ? was.at(i) : QString();
        const QString b = i < is.size() ? is.at(i) : QString();
        if (a != b)
            return QStringLiteral("was: %1\nis:  %2").arg(a, b);
    }
    return {};
}

}  // namespace

class TestAltKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void altKeysTypeNothing_data();
    void altKeysTypeNothing();
    void altKeysChangeNoControl_data();
    void altKeysChangeNoControl();
    void accessKeysStillAct_data();
    void accessKeysStillAct();
    void exercisePickerTakesNoAltKeys_data() { smallWindowKeys({"alt+1", "alt+x", "super+x", "super+space"}); }
    void exercisePickerTakesNoAltKeys();
    void folderDialogTakesNoAltKeys_data() { smallWindowKeys({"alt+x", "alt+0", "super+x", "super+space"}, true); }
    void folderDialogTakesNoAltKeys();
    void folderBoxTakesNoComposedLetter();
    void backupFileDialogTakesNoAltKeys_data()
    {
        smallWindowKeys({"alt+x", "alt+0", "super+x", "super+space"}, true);
    }
    void backupFileDialogTakesNoAltKeys();
    void altAloneLightsTheFirstTitle_data();
    void altAloneLightsTheFirstTitle();

private:
    /// The keys (X names) a small window's controls take as nothing, a row
    /// each: `altKeys` (Alt and the logo key with a letter, a digit,
    /// Space); Ctrl+Alt with digits, signs and Space; and, where the window
    /// has a box that takes letters (`aBoxOfLetters`), a dead key before a
    /// letter with Alt, the logo key or Ctrl+Alt, and before one with Ctrl
    /// or Ctrl+Shift.
    static void smallWindowKeys(std::initializer_list<const char*> altKeys, bool aBoxOfLetters = false);
    /// The main window of a fresh program folder (municipality "0001",
    /// exercise 2008, its general information stored with two newspapers),
    /// taking the keys.
    bool startDesk();
    /// The form of the row opened from the tree and the row's actions
    /// before taken; false (after the failed check) otherwise.
    bool openTheRowsForm();
    /// openTheRowsForm, then the clerk put in the row's control (reach);
    /// null (after the failed check) otherwise.
    QWidget* openAtTheRowsControl();
    /// Takes the actions (see formColumns) in the form, in order.
    bool take(const QStringList& actions);
    /// Puts the clerk in a control of the form: a click into a box or a
    /// date picker (unless told), a focus move as Tab makes into any other
    /// control.
    bool reach(QWidget* control, bool clickABox = true);
    /// Closes the form with Ctrl+F4, as the clerk does.
    void closeWithCtrlF4();
    /// Presses the keys through the X server in the control that has the
    /// focus, one after the other; nothing of `window` may change, nor may a
    /// box be shown. False (after the failed check) when something did.
    bool keysChangeNothing(QWidget& window, const QStringList& keys);
    /// What the clerk does in a small window (a picker, a dialog) once it
    /// takes the keys; `which` is its name or its class.
    struct InWindow {
        QString which;
        std::function<void(QWidget&)> act;
    };
    /// With Qt's real windows: `open` brings up a small window, and each
    /// window in turn (the one the last opened, or the one it came back to)
    /// has its act once it takes the keys; the last act ends the last one.
    /// False (after the failed check) when one did not come up, or one
    /// stayed.
    bool inSmallWindows(const std::function<void()>& open, const QList<InWindow>& windows);
    QWidget* control(const QString& name) const
    {
        return qobject_cast<QWidget*>(testing::controlNamed(m_form, name));
    }
    QStringList boxes() const { return m_env->dialogs().messageTexts(); }

    std::unique_ptr<testing::WindowManager> m_windowManager;
    std::optional<testing::KeyboardLayout> m_layout;
    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
    QPointer<frame::Form> m_form;
};

void TestAltKeys::initTestCase()
{
    m_windowManager = std::make_unique<testing::WindowManager>();
    QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure()));
    // Qt's own texts in Portuguese, as the program has them.
    QVERIFY(platform::installQtTranslations().isEmpty());
    m_layout.emplace(QStringLiteral("br"), QStringLiteral("abnt2"));
    QVERIFY2(m_layout->failure().isEmpty(), qPrintable(m_layout->failure()));
    QVERIFY(startDesk());
}

void TestAltKeys::cleanupTestCase()
{
    testing::endDesk(m_window, m_env);
    m_layout.reset();
}

void TestAltKeys::cleanup()
{
    // A row that failed midway may leave a menu, a window or a form open:
    // the next starts at a fresh desk.
    const bool left = QApplication::activePopupWidget() || QApplication::activeModalWidget()
                      || !frame::FormManager::instance().openForms().isEmpty();
    if (!QTest::currentTestFailed() && !left)
        return;
    testing::endDesk(m_window, m_env);
    QVERIFY(startDesk());
}

bool TestAltKeys::startDesk()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2008"));
    app::registerAllForms();
    const QVariantList key = {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio};
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"), key);
    for (qsizetype i = 0; i < kNewspapersListed.size(); ++i) {
        frame::db().exec(QStringLiteral("INSERT INTO Jornais (CodigoMunicipio, AnoExercicio, CodigoJornal, "
                                        "CodigoPeriodicidade, NomeJornal) VALUES (?, ?, ?, 1, ?)"),
                         key + QVariantList{i + 1, kNewspapersListed.at(i)});
    }
    // Every box is recorded; the advice some forms give is answered OK.
    m_env->dialogs().allowUnscriptedOk();
    m_window = testing::mainWindowAtFirstSize();
    return m_window != nullptr;
}

bool TestAltKeys::reach(QWidget* target, bool clickABox)
{
    testing::showPageOf(m_form, target);
    if (clickABox && (qobject_cast<QLineEdit*>(target) || qobject_cast<QDateEdit*>(target))) {
        if (!testing::actOnX(m_form, {QStringLiteral("click ") + target->objectName()}))
            return false;
    } else if (!testing::focusInto(target)) {
        return false;
    }
    [&] { QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), target, testing::kWindowDeadline); }();
    return !QTest::currentTestFailed();
}

bool TestAltKeys::take(const QStringList& actions)
{
    // Keys and text typed one after the other within a box go as a fast
    // typist gives them; the program has had them all before a click or a
    // focus move.
    bool typing = false;
    for (const QString& action : actions) {
        const QString what = action.section(u' ', 1);
        if (action.startsWith(u"type ") || action.startsWith(u"keys ")) {
            const bool sent = action.startsWith(u"type ") ? testing::typeText(what) : testing::pressKeys(what.split(u' '));
            [&] { QVERIFY2(sent, qPrintable(QStringLiteral("could not: ") + action)); }();
            if (!sent)
                return false;
            typing = true;
            continue;
        }
        if (typing && !testing::inputSettled())
            return false;
        typing = false;
        if (action.startsWith(u"focus ")) {
            if (!reach(control(what)))
                return false;
            continue;
        }
        if (action.startsWith(u"click ") && !what.contains(u':'))
            testing::showPageOf(m_form, control(what));
        if (!testing::actOnX(m_form, {action}))
            return false;
    }
    const bool settled = !typing || testing::inputSettled();
    [&] { QVERIFY2(settled, "the program did not have the keys"); }();
    return settled;
}

bool TestAltKeys::openTheRowsForm()
{
    QFETCH(QString, node);
    QFETCH(QString, formName);
    QFETCH(QStringList, before);

    m_form = testing::openThroughNodeOnScreen(*m_window, node, formName);
    return m_form && take(before);
}

QWidget* TestAltKeys::openAtTheRowsControl()
{
    QFETCH(QString, controlName);

    if (!openTheRowsForm())
        return nullptr;
    QWidget* target = control(controlName);
    return reach(target) ? target : nullptr;
}

void TestAltKeys::closeWithCtrlF4()
{
    QVERIFY(m_form);
    QVERIFY(testing::actOnX(m_form, {QStringLiteral("keys ctrl+F4")}));
    testing::letEventsRun();
    QVERIFY2(!m_form, qPrintable(QStringLiteral("the form stayed open; boxes: ") + boxes().join(u'\n')));
}

bool TestAltKeys::keysChangeNothing(QWidget& window, const QStringList& keys)
{
    const QPointer<QWidget> alive(&window);
    const QString before = windowState(window);
    [&] {
        QVERIFY(testing::actOnX(&window, {QStringLiteral("keys ") + keys.join(u' ')}));
        QVERIFY2(alive && alive->isVisible(), qPrintable(keys.join(u' ') + QStringLiteral(" closed the window")));
        const QString after = windowState(window);
        QVERIFY2(after == before,
                 qPrintable(keys.join(u' ') + QStringLiteral(" changed:\n") + firstDifference(before, after)));
        QVERIFY2(boxes().isEmpty(), qPrintable(keys.join(u' ') + QStringLiteral(" told: ") + boxes().join(u'\n')));
    }();
    return !QTest::currentTestFailed();
}

// ---- the clerk's keys ----------------------------------------------------------------

void TestAltKeys::altKeysTypeNothing_data()
{
    formColumns();
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<QStringList>("actions");  // in the control
    QTest::addColumn<QString>("shown");        // in the control then
    QTest::addColumn<QString>("storedSql");
    QTest::addColumn<QString>("storedValue");  // once the form is closed with Ctrl+F4

    const auto row = [](const QString& tag, const FormAt& form, const QStringList& before, const char* name,
                        const QStringList& actions, const char* shown, const char* sql, const char* stored) {
        formRow(tag, form, before) << QString::fromLatin1(name) << actions << QString::fromUtf8(shown)
                                   << QString::fromLatin1(sql) << QString::fromUtf8(stored);
    };
    // Typed, keys pressed, typed again.
    const auto typed = [](const char* text, const char* keys, const char* after = nullptr) {
        QStringList actions = {QStringLiteral("type ") + QString::fromUtf8(text),
                               QStringLiteral("keys ") + QString::fromLatin1(keys)};
        if (after)
            actions << QStringLiteral("type ") + QString::fromUtf8(after);
        return actions;
    };
    const char* filler = "SELECT RespPreenchimento FROM DadosGerais";
    row(QStringLiteral("economic 2.1, law number 12, Alt+0"), kEconomic, {}, "txtLeiOrcamentaria",
        typed("12", "alt+0"), "12", "SELECT LeiOrcamentaria FROM AspectoEconFinanceiro", "12");
    row(QStringLiteral("economic 2.2, money 12, Alt+0"), kEconomic, {}, "txtValorDespesaFixada", typed("12", "alt+0"),
        "12", "SELECT ValorDespesaFixada FROM AspectoEconFinanceiro", "12");
    // AltGr is the keyboard's third level, no Alt: "/", "?" and "°".
    row(QStringLiteral("administrative, name JOSE, Alt+X, Alt+Y, then AltGr+Q, the logo key with Y, AltGr+W, AltGr+E"),
        kAdministrative, {}, "txtRespPreenchimento",
        typed("JOSE", "alt+x alt+y ISO_Level3_Shift+q super+y ISO_Level3_Shift+w ISO_Level3_Shift+e"), "JOSE/?°",
        filler, "JOSE/?°");
    // Ctrl and Alt held together are no AltGr: the digit or sign pressed
    // with them types nothing either.
    row(QStringLiteral("economic 2.1, law number 12, Ctrl+Alt+0"), kEconomic, {}, "txtLeiOrcamentaria",
        typed("12", "ctrl+alt+0"), "12", "SELECT LeiOrcamentaria FROM AspectoEconFinanceiro", "12");
    row(QStringLiteral("economic 2.2, money 12, Ctrl+Alt with the comma, the period and the minus"), kEconomic, {},
        "txtValorDespesaFixada", typed("12", "ctrl+alt+comma ctrl+alt+period ctrl+alt+minus"), "12",
        "SELECT ValorDespesaFixada FROM AspectoEconFinanceiro", "12");
    row(QStringLiteral("address, C.N.P.J. with Ctrl+Alt+9 amid its digits"), kAddress, {}, "txtCNPJ",
        typed("1122233300018", "ctrl+alt+9", "1"), "11222333000181", "SELECT CNPJ FROM OrgaoInformacao",
        "11222333000181");
    // A dead key, then a letter with Alt, the logo key or Ctrl+Alt held:
    // the letter is a key with Alt, and makes no accented letter. A dead
    // key with Alt makes no accent for the letter after it; a dead key
    // alone still does.
    row(QStringLiteral("administrative, name JOSE, a dead key before Alt+E, the logo key with A, Ctrl+Alt+O"),
        kAdministrative, {}, "txtRespPreenchimento",
        {QStringLiteral("type JOSE"), QStringLiteral("keys dead_acute alt+e dead_tilde super+a dead_acute ctrl+alt+o")},
        "JOSE", filler, "JOSE");
    row(QStringLiteral("administrative, name JOSE, Alt with the dead acute then E, the dead acute then E"),
        kAdministrative, {}, "txtRespPreenchimento",
        {QStringLiteral("type JOSE"), QStringLiteral("keys alt+dead_acute e"), QStringLiteral("keys dead_acute e")},
        "JOSEEÉ", filler, "JOSEEÉ");
    row(QStringLiteral("address, C.N.P.J. with Alt+5 amid its digits"), kAddress, {}, "txtCNPJ",
        typed("1122233300018", "alt+5", "1"), "11222333000181", "SELECT CNPJ FROM OrgaoInformacao",
        "11222333000181");
    row(QStringLiteral("address, CEP with Alt+4 amid its digits"), kAddress, kStreetFirst, "txtCEP",
        typed("123", "alt+4", "45678"), "12345678", "SELECT Cep FROM Endereco", "12345-678");
    row(QStringLiteral("public services, network of 12 km, Alt+6"), kServices, kWaterFirst, "txtExtensaoRedeKm_0",
        typed("12", "alt+6"), "12",
        "SELECT ExtensaoRedeKm FROM ServicoPublicoAguaEsgoto WHERE CodigoTipoServPub = 1", "12");
    row(QStringLiteral("general information 1.5, activity, Alt+I, Alt+P"), kGeneral, {}, "cmbAtividadesEconomicas",
        {QStringLiteral("keys alt+i alt+p")}, "NÃO INFORMADA", "SELECT CodigoAtivEconomica FROM DadosGerais",
        "0000");
}

void TestAltKeys::altKeysTypeNothing()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, shown);
    QFETCH(QString, storedSql);
    QFETCH(QString, storedValue);

    QWidget* target = openAtTheRowsControl();
    QVERIFY(target);
    QVERIFY(take(actions));
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(valueOf(*target), shown);
    closeWithCtrlF4();
    QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(u'\n')));
    QCOMPARE(frame::db().scalar(storedSql).toString(), storedValue);
}

// ---- every kind of control ------------------------------------------------------------

void TestAltKeys::altKeysChangeNoControl_data()
{
    formColumns();
    // The controls the clerk goes into in turn, each "NAME" or "NAME=TEXT"
    // (TEXT typed in it first), and the keys (X names) she presses in each.
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("after");  // makes the values whole, for the form to close

    // The forms' controls: their tag, the form, what the clerk does first,
    // the controls, what makes the values whole after the keys, and whether
    // one of the controls takes letters.
    struct Controls {
        const char* tag;
        FormAt form;
        QStringList before;
        QStringList controls;
        QStringList after;
        bool letters;
    };
    // The telephone box opens once a type is chosen. A key going down in a
    // date written in a text box puts its "/" after the day: no Alt key is
    // one. The newspapers' box, button and list.
    const QList<Controls> forms = {
        {"address: free text, C.N.P.J., CEP, state, telephone list", kAddress,
         kStreetFirst + QStringList{QStringLiteral("focus cmbTipoTelefone"), QStringLiteral("keys Down")},
         {QStringLiteral("txtBairro"), QStringLiteral("txtCNPJ"), QStringLiteral("txtCEP"), QStringLiteral("cmbEstado"),
          QStringLiteral("txtTelefone"), QStringLiteral("lstTelefone")},
         {},
         true},
        {"education: whole number, percentage, date picker", kEducation, {},
         {QStringLiteral("txtQtdeMatrEdInfantilCreche_0=45"), QStringLiteral("txtPercentAprovacao_0=45,5"),
          QStringLiteral("dtpckrDataLeiFundoMunicipal")},
         {},
         true},
        {"general information: activities, newspaper list, date written in a text box", kGeneral, {},
         {QStringLiteral("cmbAtividadesEconomicas"), QStringLiteral("txtNomeJornal=GAMA"),
          QStringLiteral("cmdAdicionarJornal"), QStringLiteral("lstJornais"),
          QStringLiteral("txtDataBasePopulacaoUrbana=12")},
         {QStringLiteral("type 032005")},
         true},
        {"public services: check box", kServices, {}, {QStringLiteral("chkServicoPublico_0")}, {}, false},
        {"administrative: name, digits, option button", kAdministrative, {},
         {QStringLiteral("txtRespPreenchimento=JOSE"), QStringLiteral("txtFax=3210"),
          QStringLiteral("optRegimeJuridicoServidores_0")},
         {},
         true},
    };
    // The keys, each set in every form: Alt with letters and a digit that
    // are no access key of the forms (their pages are "Página &1"..., pages
    // 10 and up on "1"; the main menus are on F, R and J; M, B and P begin
    // states, MA, BA, PA...), the logo key with a letter and with Space;
    // Ctrl and Alt held together, as Alt alone, with digits, signs and
    // Space; a dead key, then a letter with Alt, the logo key or Ctrl+Alt
    // held, which makes no accented letter to type, look up or choose (in
    // the forms with a control that takes letters).
    struct Keys {
        const char* tag;
        QStringList keys;
        bool letters;
    };
    const QList<Keys> keySets = {
        {"",
         {QStringLiteral("alt+m"), QStringLiteral("alt+b"), QStringLiteral("alt+0"), QStringLiteral("super+p"),
          QStringLiteral("super+space")},
         false},
        {", Ctrl+Alt",
         {QStringLiteral("ctrl+alt+0"), QStringLiteral("ctrl+alt+1"), QStringLiteral("ctrl+alt+9"),
          QStringLiteral("ctrl+alt+minus"), QStringLiteral("ctrl+alt+comma"), QStringLiteral("ctrl+alt+period"),
          QStringLiteral("ctrl+alt+space")},
         false},
        {", a dead key before Alt",
         {QStringLiteral("dead_acute"), QStringLiteral("alt+e"), QStringLiteral("dead_tilde"), QStringLiteral("super+a"),
          QStringLiteral("dead_acute"), QStringLiteral("ctrl+alt+o")},
         true},
    };
    for (const Keys& set : keySets) {
        for (const Controls& in : forms) {
            if (set.letters && !in.letters)
                continue;
            // "address: ..." becomes "address, Ctrl+Alt: ...".
            const QString tag = QString::fromUtf8(in.tag);
            formRow(tag.section(u':', 0, 0) + QString::fromUtf8(set.tag) + u':' + tag.section(u':', 1), in.form,
                    in.before)
                << in.controls << set.keys << in.after;
        }
    }
    // Alt with keys that carry no character: Alt+Backspace deletes nothing,
    // Alt+Enter leaves no box, Alt+Down and Alt+End choose no other line.
    formRow(QStringLiteral("general information: keys with no character in a box and a list"), kGeneral)
        << QStringList{QStringLiteral("txtNomeJornal=GAMA"), QStringLiteral("lstJornais")}
        << QStringList{QStringLiteral("alt+BackSpace"), QStringLiteral("alt+Return"), QStringLiteral("alt+Left"),
                       QStringLiteral("alt+Down"), QStringLiteral("alt+End"), QStringLiteral("super+Down")}
        << QStringList();
    formRow(QStringLiteral("main window: tree, Ctrl+Alt and a dead key before Alt"), kTree)
        << QStringList{QStringLiteral("trvwPrincipal")} << keySets.at(1).keys + keySets.at(2).keys << QStringList();
    // The main window's tree, on its first node, open: Alt with the
    // keypad's +, with - and with * opens or closes no branch, Alt+Down and
    // Alt+End go to no other node.
    formRow(QStringLiteral("main window: tree"), kTree)
        << QStringList{QStringLiteral("trvwPrincipal")}
        << QStringList{QStringLiteral("alt+minus"), QStringLiteral("alt+KP_Add"), QStringLiteral("alt+asterisk"),
                       QStringLiteral("alt+x"), QStringLiteral("alt+0"), QStringLiteral("super+x"),
                       QStringLiteral("super+space"), QStringLiteral("alt+Down"), QStringLiteral("alt+End")}
        << QStringList();
}

void TestAltKeys::altKeysChangeNoControl()
{
    QFETCH(QString, node);
    QFETCH(QStringList, controls);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, after);

    if (node.isEmpty()) {
        // The tree: the clerk is in it, on its first node.
        auto* tree = m_window->findChild<QWidget*>(controls.constFirst());
        QVERIFY(tree);
        QVERIFY(testing::focusInto(tree));
        QVERIFY(testing::actOnX(m_window.get(), {QStringLiteral("keys Home")}));
        QVERIFY(keysChangeNothing(*m_window, keys));
        return;
    }
    QVERIFY(openTheRowsForm());
    for (const QString& entry : controls) {
        QVERIFY(reach(control(entry.section(u'=', 0, 0)), false));
        if (entry.contains(u'='))
            QVERIFY(take({QStringLiteral("type ") + entry.section(u'=', 1)}));
        QVERIFY(keysChangeNothing(*m_form, keys));
    }
    QVERIFY(take(after));
    closeWithCtrlF4();
}

// ---- the access keys -------------------------------------------------------------------

void TestAltKeys::accessKeysStillAct_data()
{
    formColumns();
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<QStringList>("keys");  // X names, pressed one after the other in the control
    QTest::addColumn<QString>("value");     // the control's then; empty: the one it had
    QTest::addColumn<int>("page");          // the form's page shown then
    QTest::addColumn<QString>("popup");     // open then: a menu's title, another popup's class

    const auto row = [](const QString& tag, const FormAt& form, const QStringList& before, const char* name,
                        const char* keys, const char* value, int page, const char* popup = "") {
        formRow(tag, form, before) << QString::fromLatin1(name) << QString::fromLatin1(keys).split(u' ')
                                   << QString::fromUtf8(value) << page << QString::fromUtf8(popup);
    };
    // A page's Alt+digit, after keys that are no access key; a letter alone
    // still finds its item.
    row(QStringLiteral("law number: Alt+0, Alt+X, then page 2's Alt+2"), kEconomic,
        {QStringLiteral("click txtLeiOrcamentaria"), QStringLiteral("type 12")}, "txtLeiOrcamentaria",
        "alt+0 alt+x alt+2", "12", 2);
    row(QStringLiteral("combo box: Alt+I, Alt+P, then P alone, then page 1's Alt+1"), kGeneral, {},
        "cmbAtividadesEconomicas", "alt+i alt+p p alt+1", "PECUÁRIA", 1);
    row(QStringLiteral("list: Alt+B, the logo key with B, then B alone, then page 1's Alt+1"), kGeneral, {},
        "lstJornais", "alt+b super+b b alt+1", "BETA", 1);
    row(QStringLiteral("check box: the logo key with Space, then page 2's Alt+2"), kServices, {},
        "chkServicoPublico_0", "super+space alt+2", "", 2);
    row(QStringLiteral("date picker: Alt+X, then page 2's Alt+2"), kEducation, {}, "dtpckrDataLeiFundoMunicipal",
        "alt+x alt+2", "", 2);
    // A menu of the main window, from a form's box.
    row(QStringLiteral("name: Alt+X, then the menu Formulário's Alt+F"), kAdministrative,
        {QStringLiteral("click txtRespPreenchimento"), QStringLiteral("type JOSE")}, "txtRespPreenchimento",
        "alt+x alt+f", "JOSE", 2, "Formulário");
    // Alt+Down and Alt+Up open a combo box's list and a picker's calendar.
    row(QStringLiteral("combo box: Alt+X, then Alt+Up"), kGeneral, {}, "cmbAtividadesEconomicas", "alt+x alt+Up", "",
        2, "QComboBoxPrivateContainer");
    row(QStringLiteral("date picker: Alt+X, then Alt+Down"), kEducation, {}, "dtpckrDataLeiFundoMunicipal",
        "alt+x alt+Down", "", 1, "QCalendarPopup");
}

void TestAltKeys::accessKeysStillAct()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, value);
    QFETCH(int, page);
    QFETCH(QString, popup);

    QWidget* target = openAtTheRowsControl();
    QVERIFY(target);
    if (value.isEmpty())
        value = valueOf(*target);
    QVERIFY(testing::actOnX(m_form, {QStringLiteral("keys ") + keys.join(u' ')}));
    QCOMPARE(valueOf(*target), value);
    const auto* pages = m_form->findChild<platform::TabControl*>();
    QVERIFY(pages);
    QCOMPARE(pages->currentPage() + 1, page);
    QWidget* open = QApplication::activePopupWidget();
    const auto* menu = qobject_cast<QMenu*>(open);
    QCOMPARE(menu ? menu->title().remove(u'&') : open ? QString::fromLatin1(open->metaObject()->className()) : QString(),
             popup);
    if (open) {
        // Closed again (a menu's bar left too): she is back in the control.
        QVERIFY(testing::actOnX(m_form, {QStringLiteral("keys Escape")}));
        if (menu)
            QVERIFY(testing::actOnX(m_form, {QStringLiteral("keys Escape")}));
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(QApplication::focusWidget(), target);
    }
    QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(u'\n')));
    closeWithCtrlF4();
}

// ---- Alt alone ------------------------------------------------------------------------

namespace {

/// Whether the menu bar shows a title lit: most of its place in the
/// highlight colour, as the bar shows the title whose menu is open.
bool lit(QMenuBar& bar, QAction* title)
{
    const QImage image = bar.grab(bar.actionGeometry(title)).toImage();
    const QRgb highlight = bar.palette().color(QPalette::Active, QPalette::Highlight).rgb();
    qsizetype count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == highlight ? 1 : 0;
    }
    return count * 2 > qsizetype(image.width()) * image.height();
}

}  // namespace

void TestAltKeys::altAloneLightsTheFirstTitle_data()
{
    formColumns();
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<bool>("maximized");        // the form's window maximized first
    QTest::addColumn<QStringList>("inControl");  // actions in the control, once she is in it
    QTest::addColumn<QString>("back");           // the key (X name) that gives the keys back

    formRow(QStringLiteral("administrative: name typed and selected, back with Escape"), kAdministrative)
        << QStringLiteral("txtRespPreenchimento") << false
        << QStringList{QStringLiteral("type JOSE"), QStringLiteral("keys shift+Home")} << QStringLiteral("Escape");
    formRow(QStringLiteral("address maximized: state, back with Alt"), kAddress, kStreetFirst)
        << QStringLiteral("cmbEstado") << true << QStringList() << QStringLiteral("alt");
    formRow(QStringLiteral("education: date picker, back with Escape"), kEducation)
        << QStringLiteral("dtpckrDataLeiFundoMunicipal") << false << QStringList() << QStringLiteral("Escape");
    formRow(QStringLiteral("general information maximized: newspaper list, back with Alt"), kGeneral)
        << QStringLiteral("lstJornais") << true << QStringList() << QStringLiteral("alt");
    formRow(QStringLiteral("main window: tree, back with Escape"), kTree)
        << QStringLiteral("trvwPrincipal") << false << QStringList() << QStringLiteral("Escape");
}

void TestAltKeys::altAloneLightsTheFirstTitle()
{
    QFETCH(QString, node);
    QFETCH(QString, controlName);
    QFETCH(bool, maximized);
    QFETCH(QStringList, inControl);
    QFETCH(QString, back);

    QWidget* target = nullptr;
    QWidget* window = m_window.get();
    if (node.isEmpty()) {
        target = m_window->findChild<QWidget*>(controlName);
        QVERIFY(target);
        QVERIFY(testing::focusInto(target));
    } else {
        QVERIFY(openTheRowsForm());
        if (maximized) {
            auto* frame = qobject_cast<QMdiSubWindow*>(m_form->parentWidget());
            QVERIFY(frame);
            QVERIFY(testing::clickTitleBarButton(*frame, QStyle::SC_TitleBarMaxButton));
            QTRY_VERIFY_WITH_TIMEOUT(frame->isMaximized(), testing::kWindowDeadline);
        }
        target = control(controlName);
        QVERIFY(reach(target));
        QVERIFY(take(inControl));
        window = m_form;
    }
    const QString held = stateOf(*target);
    QMenuBar* bar = m_window->menuBar();
    QAction* first = bar->actions().constFirst();

    // Alt pressed and released alone: the keys go to the menu bar, its first
    // title lit.
    QVERIFY(testing::actOnX(window, {QStringLiteral("keys alt")}));
    QCOMPARE(QApplication::focusWidget(), bar);
    QCOMPARE(bar->activeAction(), first);
    QVERIFY2(lit(*bar, first), "the menu bar has the keys and shows no title lit");
    // Letters that are no title's access key open nothing, and the control
    // she was in takes none of them; the arrows go along the titles.
    QVERIFY(testing::actOnX(window, {QStringLiteral("keys x q")}));
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(lit(*bar, first));
    QAction* second = bar->actions().at(1);
    QVERIFY(testing::actOnX(window, {QStringLiteral("keys Right")}));
    QCOMPARE(bar->activeAction(), second);
    QVERIFY(lit(*bar, second) && !lit(*bar, first));
    // Escape or Alt again: she is back where she was, nothing lit.
    QVERIFY(testing::actOnX(window, {QStringLiteral("keys ") + back}));
    QCOMPARE(QApplication::focusWidget(), target);
    QVERIFY(!lit(*bar, first) && !lit(*bar, second));
    QCOMPARE(stateOf(*target), held);
    QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(u'\n')));
    if (m_form)
        closeWithCtrlF4();
}

// ---- small windows ---------------------------------------------------------------------

namespace {

/// Ends the small windows left up by a failed check, the innermost first,
/// so that their loops end and the run goes on.
void closeSmallWindows()
{
    for (int left = 4; left > 0 && QApplication::activeModalWidget(); --left) {
        QWidget* window = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
    }
}

}  // namespace

bool TestAltKeys::inSmallWindows(const std::function<void()>& open, const QList<InWindow>& windows)
{
    // Qt's real windows, each taking the keys as the clerk meets it; one a
    // key opened unlooked for (a button pressed) is closed after a while,
    // so that the run goes on to tell it.
    testing::RecordedDialogs real;
    frame::g().dialogs = &real;
    const auto restore = qScopeGuard([this] { frame::g().dialogs = &m_env->dialogs(); });
    const testing::LeftOpenCloser closer;
    testing::Steps steps;
    for (const InWindow& in : windows) {
        const QString which = in.which;
        steps.when(which + QStringLiteral(", taking the keys"),
                   [which] {
                       const QWidget* window = testing::modalTakingKeys();
                       return window && (window->objectName() == which || window->inherits(qPrintable(which)));
                   },
                   [act = in.act] {
                       act(*QApplication::activeModalWidget());
                       if (QTest::currentTestFailed())
                           closeSmallWindows();
                   });
    }
    steps.when(QStringLiteral("the small windows closed"), [] { return !QApplication::activeModalWidget(); });
    open();
    [&] {
        QVERIFY(steps.waitOver());
        QVERIFY2(steps.allTaken(), qPrintable(steps.waitingFor()));
        QVERIFY2(closer.closed.isEmpty(), qPrintable(QStringLiteral("left open: ") + closer.closed.join(u'\n')));
    }();
    return !QTest::currentTestFailed();
}

void TestAltKeys::smallWindowKeys(std::initializer_list<const char*> altKeys, bool aBoxOfLetters)
{
    QTest::addColumn<QStringList>("keys");
    QStringList alt;
    for (const char* key : altKeys)
        alt << QString::fromLatin1(key);
    QTest::newRow("Alt and the logo key") << alt;
    QTest::newRow("Ctrl+Alt") << QStringList{QStringLiteral("ctrl+alt+0"), QStringLiteral("ctrl+alt+1"),
                                             QStringLiteral("ctrl+alt+minus"), QStringLiteral("ctrl+alt+period"),
                                             QStringLiteral("ctrl+alt+space")};
    if (aBoxOfLetters) {
        QTest::newRow("a dead key before Alt, the logo key, Ctrl+Alt")
            << QStringList{QStringLiteral("dead_acute"), QStringLiteral("alt+e"), QStringLiteral("dead_tilde"),
                           QStringLiteral("super+a"), QStringLiteral("dead_acute"), QStringLiteral("ctrl+alt+o")};
        // Ctrl+Y and Ctrl+Shift+Y, which change nothing there on their own.
        QTest::newRow("a dead key before Ctrl, Ctrl+Shift")
            << QStringList{QStringLiteral("dead_acute"),      QStringLiteral("ctrl+y"),
                           QStringLiteral("dead_grave"),      QStringLiteral("ctrl+shift+y"),
                           QStringLiteral("dead_circumflex"), QStringLiteral("ctrl+y"),
                           QStringLiteral("dead_tilde"),      QStringLiteral("ctrl+shift+y")};
    }
}

void TestAltKeys::exercisePickerTakesNoAltKeys()
{
    QFETCH(QStringList, keys);
    // Ctrl+E brings the exercise picker; the clerk is on its arrows.
    const QString exercise = frame::g().gAnoExercicio;
    const auto inPicker = [&](QWidget& picker) {
        auto* arrows = picker.findChild<platform::UpDown*>(QStringLiteral("UpDown1"));
        QVERIFY(arrows);
        QCOMPARE(QApplication::focusWidget(), arrows);
        QVERIFY(keysChangeNothing(picker, keys));
        // On its buttons (Qt's own), Space with the logo key presses none.
        for (const char* name : {"sscmdOk", "sscmdCancelar"}) {
            QVERIFY(testing::actOnX(&picker, {QStringLiteral("keys Tab")}));
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(name));
            QVERIFY(keysChangeNothing(picker, keys));
        }
        // "&Cancelar" is the access key that ends it.
        QVERIFY(testing::pressKey(QStringLiteral("alt+c")));
    };
    QVERIFY(inSmallWindows([] { QVERIFY(testing::pressKey(QStringLiteral("ctrl+e"))); },
                           {{QStringLiteral("frmExercicio"), inPicker}}));
    QCOMPARE(frame::g().gAnoExercicio, exercise);
}

void TestAltKeys::folderDialogTakesNoAltKeys()
{
    QFETCH(QStringList, keys);
    // The submission window's folder box (Qt's own, read only), from which
    // "&Procurar..." opens Qt's folder dialog.
    testing::triggerMenu(*m_window, "mnuFormGerarArquivo");
    testing::letEventsRun();
    m_form = frame::FormManager::instance().find(QStringLiteral("frmExportaTXT"));
    QVERIFY(m_form && m_form->isVisible());
    QWidget* folder = control(QStringLiteral("dlbPastaSelecionada"));
    QVERIFY(reach(folder));
    const QString chosen = valueOf(*folder);
    QVERIFY(keysChangeNothing(*m_form, keys));
    const auto inDialog = [&](QWidget& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QCOMPARE(QApplication::focusWidget(), name);
        QVERIFY(take({QStringLiteral("type NOVA")}));
        QVERIFY(keysChangeNothing(dialog, keys));
        QCOMPARE(name->text(), QStringLiteral("NOVA"));
        QVERIFY(testing::pressKey(QStringLiteral("Escape")));
    };
    QVERIFY(inSmallWindows([] { QVERIFY(testing::pressKey(QStringLiteral("alt+p"))); },
                           {{QStringLiteral("QFileDialog"), inDialog}}));
    QCOMPARE(valueOf(*folder), chosen);
    QVERIFY(testing::actOnX(m_form, {QStringLiteral("keys Escape")}));
    testing::letEventsRun();
    QVERIFY(!m_form);
}

void TestAltKeys::folderBoxTakesNoComposedLetter()
{
    // The submission window's folder box is read only: a dead key and a
    // letter, with no Alt, type nothing in it either.
    testing::triggerMenu(*m_window, "mnuFormGerarArquivo");
    testing::letEventsRun();
    m_form = frame::FormManager::instance().find(QStringLiteral("frmExportaTXT"));
    QVERIFY(m_form && m_form->isVisible());
    QVERIFY(reach(control(QStringLiteral("dlbPastaSelecionada"))));
    QVERIFY(keysChangeNothing(*m_form, {QStringLiteral("dead_acute"), QStringLiteral("e"), QStringLiteral("dead_tilde"),
                                        QStringLiteral("a")}));
    QVERIFY(testing::actOnX(m_form, {QStringLiteral("keys Escape")}));
    testing::letEventsRun();
    QVERIFY(!m_form);
}

void TestAltKeys::backupFileDialogTakesNoAltKeys()
{
    // Ctrl+G: the back-up window, on its "Iniciar Cópia" (Qt's button);
    // Enter then opens Qt's file dialog on the name of the copy.
    QFETCH(QStringList, keys);
    const auto inBackupWindow = [&](QWidget& window) {
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("sscmdOk"));
        QVERIFY(keysChangeNothing(window, keys));
        QVERIFY(testing::pressKey(QStringLiteral("Return")));
    };
    const auto inDialog = [&](QWidget& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        QVERIFY(name && label);
        QCOMPARE(QApplication::focusWidget(), name);
        QVERIFY(keysChangeNothing(dialog, keys));
        // From its list of files, the access key of the name's label takes
        // her back to the name.
        QVERIFY(testing::actOnX(&dialog, {QStringLiteral("keys shift+Tab")}));
        QVERIFY2(qobject_cast<QAbstractItemView*>(QApplication::focusWidget()),
                 qPrintable(QApplication::focusWidget()->objectName()));
        QVERIFY(keysChangeNothing(dialog, keys));
        // Alt+Left is the access key of the dialog's back button: back to
        // the folder it showed before Backspace took it up one.
        auto& files = static_cast<QFileDialog&>(dialog);
        const QString shown = files.directory().absolutePath();
        QVERIFY(testing::actOnX(&dialog, {QStringLiteral("keys BackSpace")}));
        QVERIFY(files.directory().absolutePath() != shown);
        QVERIFY(testing::actOnX(&dialog, {QStringLiteral("keys alt+Left")}));
        QTRY_COMPARE_WITH_TIMEOUT(files.directory().absolutePath(), shown, testing::kWindowDeadline);
        const QString access = QKeySequence::mnemonic(label->text()).toString().toLower();
        QVERIFY2(access.startsWith(u"alt+"), qPrintable(label->text()));
        QVERIFY(testing::actOnX(&dialog, {QStringLiteral("keys ") + access}));
        QCOMPARE(QApplication::focusWidget(), name);
        QVERIFY(testing::pressKey(QStringLiteral("Escape")));
    };
    const auto leaveBackupWindow = [](QWidget&) { QVERIFY(testing::pressKey(QStringLiteral("Escape"))); };
    QVERIFY(inSmallWindows([] { QVERIFY(testing::pressKey(QStringLiteral("ctrl+g"))); },
                           {{QStringLiteral("frmCopiaRestauracao"), inBackupWindow},
                            {QStringLiteral("QFileDialog"), inDialog},
                            {QStringLiteral("frmCopiaRestauracao"), leaveBackupWindow}}));
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestAltKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_altkeys.moc"
