/*
 * Drives the date pickers of questionnaire forms the way a clerk would, with keys sent through the
 * X server, and checks three things: what the picker holds, what it shows, and what the database
 * stores once the form has closed. A row's steps run in order: manageDesktop once, startDesk for a
 * fresh environment, openAtThePicker, holdADateAndComeBack, then the entry and the way out, and
 * endDesk last. The fetched row data and the QPointers m_form, m_picker and m_next are shared by
 * every step.
 */
#include "support/DatePickerDesk.h"

#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/DatePicker.h"
#include "support/DeskSteps.h"
#include "support/EntryPaths.h"
#include "support/FormDriver.h"
#include "support/FormTyping.h"
#include "support/KeyboardLayout.h"
#include "support/PasteOnX.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <optional>

namespace testing {

// The fields are, in order, node, form, before, picker, next and storedSql; only the mandate
// picker needs a name typed first.
const Picker kEducationPicker{"F013", "frmEducacao", "", "dtpckrDataLeiFundoMunicipal",
                              "txtQtdeMatrEdInfantilCreche_0", "SELECT DataLeiFundoMunicipal FROM Educacao"};
const Picker kHealthPicker{"F014", "frmSaude", "", "dtpckrDataLeiFundoMunicipal", "txtQtdeUnidHospital_0",
                           "SELECT DataLeiFundoMunicipal FROM Saude"};
const Picker kEconomicPicker{"P02", "frmEconomicoFinanceiro", "", "dtpckrDataLeiOrcamentaria",
                             "txtValorDespesaFixada", "SELECT DataLeiOrcamentaria FROM AspectoEconFinanceiro"};
const Picker kAdministrativePicker{"P03", "frmAdministrativo", "", "dtpckrDataPreenchimento", "txtDDD",
                                   "SELECT DataPreenchimento FROM DadosGerais"};
const Picker kMandatePicker{"F0412", "frmPrefeituraPrefeito", "txtNome_0=FULANO DE TAL", "dtpckrInicioMandato_0",
                            "dtpckrFimMandato_0", "SELECT InicioMandato FROM AutoridadeInformacao"};

// These names must match the QFETCH names in openAtThePicker() and stored().
void pickerColumns()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pickerName");
    QTest::addColumn<QString>("nextName");
    QTest::addColumn<QString>("storedSql");
}

QTestData& pickerRow(const QString& tag, const Picker& p)
{
    // Values are streamed in the same order as pickerColumns() adds the columns.
    return QTest::newRow(qPrintable(tag)) << p.node << p.form << p.before << p.picker << p.next << p.storedSql;
}

bool pressOnX(const QStringList& keys)
{
    // When the press fails, the short-circuit means inputHandled() is never called.
    return pressKeys(keys) && inputHandled();
}

const QRegularExpression& namedKeys()
{
    // Compiled once and captures the text between braces: "15/3{Num_Lock}/2007" captures
    // "Num_Lock".
    static const QRegularExpression named(QStringLiteral("\\{([^}]+)\\}"));
    return named;
}

bool typeOnX(const QString& text, bool slashThroughAltGr)
{
    // "15/03/2005" splits into "15", "03" and "2005", with AltGr+Q pressed before each part after
    // the first. An empty part is skipped, but its key press still happens, so "//" still gives
    // two slashes.
    const auto typeCharacters = [slashThroughAltGr](const QString& characters) {
        const QStringList parts = slashThroughAltGr ? characters.split(u'/') : QStringList{characters};
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0 && !pressKey(QStringLiteral("ISO_Level3_Shift+q")))
                return false;
            if (!parts.at(i).isEmpty() && !typeText(parts.at(i)))
                return false;
        }
        return true;
    };
    qsizetype from = 0;
    // For "15/3{Num_Lock}/2007", "15/3" is typed, Num_Lock is pressed, `from` moves past the
    // brace, and "/2007" is typed at the end.
    for (const QRegularExpressionMatch& key : namedKeys().globalMatch(text)) {
        if (!typeCharacters(text.mid(from, key.capturedStart() - from)) || !pressKey(key.captured(1)))
            return false;
        from = key.capturedEnd();
    }
    return typeCharacters(text.mid(from)) && inputHandled();
}


DatePickerDesk::DatePickerDesk() = default;
DatePickerDesk::~DatePickerDesk() = default;

bool DatePickerDesk::manageDesktop()
{
    m_windowManager = std::make_unique<WindowManager>();
    // QVERIFY2 returns from the function it sits in, so it is wrapped in a void lambda, and the
    // bool result is read from currentTestFailed().
    [&] { QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure())); }();
    return !QTest::currentTestFailed();
}

void DatePickerDesk::startDesk()
{
    m_env = std::make_unique<TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2008"));
    app::registerAllForms();
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio});
    // Every box is recorded; the advice some forms give is answered OK.
    m_env->dialogs().allowUnscriptedOk();
}

void DatePickerDesk::endDesk()
{
    // A menu or calendar a failed row left open goes before its window.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    m_window.reset();
    frame::FormManager::instance().reset();
    // Widgets queued with deleteLater are destroyed now, after the window and the form manager and
    // before the environment is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

bool DatePickerDesk::openAtThePicker()
{
    QFETCH(QString, node);
    QFETCH(QString, formName);
    QFETCH(QString, before);
    QFETCH(QString, pickerName);
    QFETCH(QString, nextName);

    // A null window or form ends the row with false.
    m_window = mainWindowAtFirstSize();
    if (!m_window)
        return false;
    m_form = openThroughNodeOnScreen(*m_window, node, formName);
    if (!m_form)
        return false;
    if (!before.isEmpty()) {
        // "txtNome_0=FULANO DE TAL" splits at the first '=' into the box "txtNome_0" and the text
        // "FULANO DE TAL".
        const qsizetype at = before.indexOf(u'=');
        typeInto(m_form, before.left(at), before.mid(at + 1));
    }
    m_picker = control(pickerName);
    m_next = control(nextName);
    [&] {
        QVERIFY2(qobject_cast<platform::DatePicker*>(m_picker), qPrintable(pickerName));
        QVERIFY2(m_next, qPrintable(nextName));
        // The page is shown first because a hidden widget does not take focus until it is shown.
        showPageOf(m_form, m_picker);
        m_picker->setFocus(Qt::TabFocusReason);
        // Focus arrives through window system events, so this waits up to kWindowDeadline.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), m_picker.data(), kWindowDeadline);
    }();
    return !QTest::currentTestFailed();
}

QWidget* DatePickerDesk::control(const QString& name) const
{
    return qobject_cast<QWidget*>(controlNamed(m_form, name));
}

QString DatePickerDesk::held() const
{
    auto* picker = qobject_cast<platform::DatePicker*>(m_picker);
    // held() is the picker's accepted value, while shown() is its line edit's text. After a
    // refusal the two differ: shown() is the clerk's text and held() is kDateHeldBefore.
    return picker ? picker->valueText() : QStringLiteral("<no picker>");
}

QString DatePickerDesk::shown() const
{
    const QLineEdit* edit = m_picker ? m_picker->findChild<QLineEdit*>() : nullptr;
    return edit ? edit->text() : QStringLiteral("<no picker>");
}

QString DatePickerDesk::stored() const
{
    // QFETCH reads the current row, so this works only inside a data-driven test function.
    QFETCH(QString, storedSql);
    return frame::db().scalar(storedSql).toString();
}

QStringList DatePickerDesk::boxes() const
{
    return m_env->dialogs().messageTexts();
}

void DatePickerDesk::closeTheForm()
{
    // Each QVERIFY here returns only from closeTheForm, so callers rely on currentTestFailed() to
    // see a failure.
    QVERIFY(m_form);
    QVERIFY(closeHostWindow(*m_form));
    letEventsRun();
    QVERIFY(!m_form);
}

void DatePickerDesk::holdADateAndComeBack()
{
    // Tab leaves the picker and commits the date, and Shift+Tab comes back to it.
    QVERIFY(typeOnX(kDateHeldBefore + u'\t'));
    QCOMPARE(QApplication::focusWidget(), m_next.data());
    QVERIFY(pressOnX({QStringLiteral("shift+Tab")}));
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    QCOMPARE(held(), kDateHeldBefore);
}

void DatePickerDesk::afterTheRefusal(Then then, const QString& told)
{
    // TypesAGoodDate and Escapes break to the final check of exactly one box, `told`.
    // ClosesTheForm returns early because it expects two boxes.
    switch (then) {
    case Then::TypesAGoodDate:
        QVERIFY(typeOnX(QStringLiteral("15/03/2005\t")));
        QCOMPARE(QApplication::focusWidget(), m_next.data());
        closeTheForm();
        QCOMPARE(stored(), QStringLiteral("15/03/2005"));
        break;
    case Then::ClosesTheForm:
        // Closing leaves the picker again: the date is refused once more
        // and the form stays, the date held as before; once she drops what
        // she typed (Escape), the form closes with that date.
        QVERIFY(closeHostWindow(*m_form));
        letEventsRun();
        QVERIFY(m_form && m_form->isVisible());
        QCOMPARE(boxes(), (QStringList{kDateRefused, kDateRefused}));
        QCOMPARE(QApplication::focusWidget(), m_picker.data());
        QCOMPARE(held(), kDateHeldBefore);
        QVERIFY(pressOnX({QStringLiteral("Escape")}));
        closeTheForm();
        QCOMPARE(stored(), kDateHeldBefore);
        QCOMPARE(boxes(), (QStringList{kDateRefused, kDateRefused}));
        return;
    case Then::Escapes:
        // What she typed goes; the form closes with the date held before.
        QVERIFY(pressOnX({QStringLiteral("Escape")}));
        QCOMPARE(shown(), kDateHeldBefore);
        closeTheForm();
        QCOMPARE(stored(), kDateHeldBefore);
        break;
    }
    QCOMPARE(boxes(), QStringList{told});
}

bool DatePickerDesk::pasteOnX(Paste paste, const QString& clip)
{
    QLineEdit* edit = m_picker ? m_picker->findChild<QLineEdit*>() : nullptr;
    if (!edit)
        return false;
    if (paste != Paste::Drop)
        return testing::pasteOnX(*edit, paste, clip);
    const bool dropped = dropOnto(*edit, clip);
    letEventsRun();
    return dropped;
}

void DatePickerDesk::commitThroughInputMethod(const QString& text) const
{
    QInputMethodEvent commit;
    // Only a commit string is set, with no preedit, and it is sent straight to the picker, not
    // through X.
    commit.setCommitString(text);
    QApplication::sendEvent(m_picker, &commit);
}

bool DatePickerDesk::leaveThePicker(Leave leave) const
{
    switch (leave) {
    case Leave::Tab:
        return pressOnX({QStringLiteral("Tab")});
    case Leave::Enter:
        return pressOnX({QStringLiteral("Return")});
    case Leave::FormClosed:
        if (!pressOnX({QStringLiteral("ctrl+w")}))
            return false;
        // Lets the work the close set going run before returning.
        letEventsRun();
        return true;
    case Leave::ClickOnNextBox:
        // A null m_next gives false without a click.
        return m_next && clickOn(*m_next) && inputHandled();
    }
    // Reached only for a value outside the enum.
    return false;
}

void DatePickerDesk::characterColumns()
{
    // The picker columns come first so that characterRow's stream matches the column order.
    pickerColumns();
    QTest::addColumn<QString>("keys");     // as typeOnX types them
    QTest::addColumn<QString>("text");     // the characters those keys type
    QTest::addColumn<bool>("brazilian");   // the keys are the Brazilian keyboard's (typed on it)
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<Leave>("leave");      // a paste refused is refused at once: she does not leave
    QTest::addColumn<QString>("date");     // the date held once she leaves; empty when refused
    QTest::addColumn<Then>("then");        // once refused
}

void DatePickerDesk::characterRow(const QString& tag, const Picker& picker, const DateCharacters& typed, Entry entry,
                                  Leave leave, Then then)
{
    pickerRow(tag, picker) << QString::fromUtf8(typed.keys) << QString::fromUtf8(typed.text) << typed.brazilian
                           << entry << leave << QString::fromLatin1(typed.date) << then;
}

void DatePickerDesk::charactersAreReadAlikeEveryWay()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(bool, brazilian);
    QFETCH(Entry, entry);
    QFETCH(Leave, leave);
    QFETCH(QString, date);
    QFETCH(Then, then);

    // The layout is switched only for keys typed on the Brazilian keyboard, and it lives until the
    // row ends.
    std::optional<KeyboardLayout> layout;
    if (brazilian && entry == Entry::Typed) {
        layout.emplace(QStringLiteral("br"), QStringLiteral("abnt2"));
        QVERIFY2(layout->failure().isEmpty(), qPrintable(layout->failure()));
    }
    QVERIFY(openAtThePicker());
    holdADateAndComeBack();
    // holdADateAndComeBack's checks return only from itself, so a failure is caught here.
    if (QTest::currentTestFailed())
        return;
    switch (entry) {
    case Entry::Typed:
        QVERIFY(typeOnX(keys));
        break;
    case Entry::Pasted:
        QVERIFY(pasteOnX(Paste::CtrlV, text));
        break;
    case Entry::InputMethod:
        commitThroughInputMethod(text);
        break;
    }
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    // A paste with an empty date is refused at once; there is nothing to leave with.
    if (entry == Entry::Pasted && date.isEmpty()) {
        // Nothing was pasted: one box names the text, the picker shows and
        // holds the date it held.
        const QStringList told = boxes();
        QCOMPARE(told.size(), 1);
        // For the text "abc", the box must begin with: Nada foi colado: "abc".
        QVERIFY2(told.constFirst().startsWith(kNothingPasted + u'"' + text + u'"'), qPrintable(told.constFirst()));
        QCOMPARE(shown(), kDateHeldBefore);
        QCOMPARE(held(), kDateHeldBefore);
        afterTheRefusal(then, told.constFirst());
        return;
    }
    // Nothing held nor refused before she leaves (a good paste: at once).
    QCOMPARE(boxes(), QStringList());
    // A good paste is held at once; typed or input-method text is held only once she leaves, so
    // until then held() stays kDateHeldBefore.
    QCOMPARE(held(), entry == Entry::Pasted ? date : kDateHeldBefore);
    QVERIFY(leaveThePicker(leave));
    if (!date.isEmpty()) {
        QCOMPARE(QApplication::focusWidget(), m_next.data());
        QCOMPARE(held(), date);
        closeTheForm();
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(stored(), date);
        return;
    }
    // Refused once: the form stays open with her in the picker, her text as
    // she typed it, the date held before unchanged.
    QCOMPARE(boxes(), QStringList{kDateRefused});
    QVERIFY(m_form && m_form->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    QCOMPARE(shown(), text);
    QCOMPARE(held(), kDateHeldBefore);
    // With no second argument, `told` defaults to kDateRefused.
    afterTheRefusal(then);
}

}  // namespace testing
