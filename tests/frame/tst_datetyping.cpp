// A date typed into a date picker is the date the clerk means, or it is
// refused. A two-digit year is read as desktop date boxes read it (05 is
// 2005, 98 is 1998); a "/" typed through AltGr on the Brazilian keyboard
// separates the parts as the plain one does, and so do a space, a comma and
// the Brazilian keypad's comma; a character a date has no place for (a
// letter, a sign, a digit past the year) makes what is typed no date, the
// same typed, pasted or given by an input method; a date the picker cannot hold
// as typed (a day its month has not, a part of zero, a year of three
// digits) brings the box "Data inválida !" once, keeps her in the picker
// on its page, and leaves the date held before: a good date typed next is
// stored; a form closed then refuses it again and stays open, and once she
// drops what she typed (Escape) it stores the date held before. A key that
// types nothing (a lock key, Insert, the Num Lock presses around a keypad
// key) between two parts leaves the date typed as it is; an input method's
// text is taken as typed. A date pasted (Ctrl+V, Shift+Insert, the middle
// button's X selection, the "Colar" entry of the picker's menu) is read as
// the same text typed, whatever part of the date was selected: held at
// once, or refused with the one box as a date typed is; text that is no
// date is refused the same way. Ctrl with a letter (Qt's line editing
// commands) changes nothing in the picker; copy and cut copy the text
// selected. Everything runs in the real main window,
// the forms opened from its tree, on a virtual X display managed by a real
// window manager (openbox); the keys go through the X server (xdotool) to
// the focused control, and the stored date is read back from the database
// once the form has closed.
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TabStrip.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/FormDriver.h"
#include "support/FormTyping.h"
#include "support/KeyboardLayout.h"
#include "support/PasteOnX.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <memory>
#include <optional>

using frame::Form;

namespace {

const QSize kScreen(1366, 768);
const QString kRefused = QStringLiteral("Data inválida !");
/// A date the picker holds before the clerk types one it refuses.
const QString kHeldBefore = QStringLiteral("10/10/2007");
/// What the clipboard holds before she presses a command key in a picker.
const QString kClipboardBefore = QStringLiteral("texto copiado antes");

/// A date picker of the questionnaire as the clerk reaches it from the
/// tree, the box Tab takes her to from it, and where its date is stored.
struct Picker {
    const char* node;
    const char* form;
    const char* before;  // "box=keys" typed first, so that the picker opens; empty for none
    const char* picker;
    const char* next;
    const char* storedSql;
};

const Picker kEducation{"F013", "frmEducacao", "", "dtpckrDataLeiFundoMunicipal", "txtQtdeMatrEdInfantilCreche_0",
                        "SELECT DataLeiFundoMunicipal FROM Educacao"};
const Picker kHealth{"F014", "frmSaude", "", "dtpckrDataLeiFundoMunicipal", "txtQtdeUnidHospital_0",
                     "SELECT DataLeiFundoMunicipal FROM Saude"};
const Picker kEconomic{"P02", "frmEconomicoFinanceiro", "", "dtpckrDataLeiOrcamentaria", "txtValorDespesaFixada",
                       "SELECT DataLeiOrcamentaria FROM AspectoEconFinanceiro"};
const Picker kAdministrative{"P03", "frmAdministrativo", "", "dtpckrDataPreenchimento", "txtDDD",
                             "SELECT DataPreenchimento FROM DadosGerais"};
const Picker kMandate{"F0412", "frmPrefeituraPrefeito", "txtNome_0=FULANO DE TAL", "dtpckrInicioMandato_0",
                      "dtpckrFimMandato_0", "SELECT InicioMandato FROM AutoridadeInformacao"};

/// The columns that name the picker of a row, and a row's values of them.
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
    return QTest::newRow(qPrintable(tag)) << p.node << p.form << p.before << p.picker << p.next << p.storedSql;
}

/// How the clerk types a date and leaves the picker.
enum class Way {
    Tab,                 // types it, leaves with Tab
    AltGrSlashes,        // on the Brazilian keyboard, each "/" typed as AltGr+Q; leaves with Tab
    BackFromTheNextBox,  // comes back from the next box with Shift+Tab, types it, leaves with Tab
    FormClosedAtOnce,    // types it and closes the form with Ctrl+W, the focus still in the picker
    InputMethod,         // an input method gives it as its text (sent to the picker: no input method
                         // runs on the test display); leaves with Tab
};

/// Keys given through the X server (X key names: "Tab", "ctrl+Next");
/// true once the program has had them and what they set going has run.
bool pressOnX(const QStringList& keys)
{
    return testing::pressKeys(keys) && testing::inputHandled();
}

/// The keys named in a text typed ("15/3{Num_Lock}/2007": Num_Lock).
const QRegularExpression kNamedKey(QStringLiteral("\\{([^}]+)\\}"));

/// A text typed through the X server ("\t" is Tab, "{Num_Lock}" that key by
/// its X name, pressed between the characters), each "/" through AltGr+Q
/// when asked (on the Brazilian keyboard); true once the program has had
/// it.
bool typeOnX(const QString& text, bool slashThroughAltGr = false)
{
    const auto typeCharacters = [slashThroughAltGr](const QString& characters) {
        const QStringList parts = slashThroughAltGr ? characters.split(u'/') : QStringList{characters};
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0 && !testing::pressKey(QStringLiteral("ISO_Level3_Shift+q")))
                return false;
            if (!parts.at(i).isEmpty() && !testing::typeText(parts.at(i)))
                return false;
        }
        return true;
    };
    qsizetype from = 0;
    for (const QRegularExpressionMatch& key : kNamedKey.globalMatch(text)) {
        if (!typeCharacters(text.mid(from, key.capturedStart() - from)) || !testing::pressKey(key.captured(1)))
            return false;
        from = key.capturedEnd();
    }
    return typeCharacters(text.mid(from)) && testing::inputHandled();
}

/// How a date comes from the clipboard into the picker.
using Paste = testing::PasteWay;

/// What the clerk does once a date was refused.
enum class Then {
    TypesAGoodDate,  // "15/03/2005" and Tab
    ClosesTheForm,   // with its close box, then Escape and the close box again
    Escapes,         // Escape, then the form closed with its close box
};

/// How characters come into the picker.
enum class Entry {
    Typed,        // through the X server, key by key
    Pasted,       // the clipboard, by Ctrl+V through the X server
    InputMethod,  // an input method's text (sent to the picker: no input method runs on the test display)
};

/// How the clerk leaves the picker once she has typed.
enum class Leave {
    Tab,
    Enter,
    FormClosed,      // Ctrl+W
    ClickOnNextBox,  // a click through the X server on the next box
};

}  // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Then)
Q_DECLARE_METATYPE(Paste)
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Leave)

class TestDateTyping : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typedDateIsStored_data();
    void typedDateIsStored();
    void refusedDateKeepsHerInThePicker_data();
    void refusedDateKeepsHerInThePicker();
    void otherPageKeepsARefusedDate_data();
    void otherPageKeepsARefusedDate();
    void pastedDateIsReadAsTyped_data();
    void pastedDateIsReadAsTyped();
    void charactersAreReadAlikeEveryWay_data();
    void charactersAreReadAlikeEveryWay();
    void commandKeysChangeNothing_data();
    void commandKeysChangeNothing();

private:
    /// The form of the row opened from the main window's tree, the focus in
    /// its picker on the page that holds it; false (after the failed check)
    /// otherwise.
    bool openAtThePicker();
    /// The form's control of that name.
    QWidget* control(const QString& name) const
    {
        return qobject_cast<QWidget*>(testing::controlNamed(m_form, name));
    }
    /// The date the row's picker holds.
    QString held() const;
    /// The row's date as stored once its form has closed.
    QString stored() const;
    /// Closes the form through the close box of its window.
    void closeTheForm();
    /// Holds kHeldBefore in the row's picker, typed, and comes back to
    /// the picker from the next box with Shift+Tab (its day selected).
    void holdADateAndComeBack();
    /// The text the picker shows.
    QString shown() const;
    /// Her next step once the picker refused what she typed (one box so
    /// far), and what is stored once the form has closed.
    void afterTheRefusal(Then then);
    /// Puts `clip` on the X clipboard (the primary selection for the
    /// middle button) and pastes it into the picker that way; true once
    /// the program has had it.
    bool pasteOnX(Paste paste, const QString& clip);
    /// An input method gives `text` to the picker as its committed text.
    void commitThroughInputMethod(const QString& text) const;
    /// The clerk leaves the picker that way; true once the program has had
    /// her key or click.
    bool leaveThePicker(Leave leave) const;
    QStringList boxes() const { return m_env->dialogs().messageTexts(); }

    std::unique_ptr<testing::WindowManager> m_windowManager;
    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
    QPointer<Form> m_form;
    QPointer<QWidget> m_picker;
    QPointer<QWidget> m_next;
};

void TestDateTyping::initTestCase()
{
    m_windowManager = std::make_unique<testing::WindowManager>();
    QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure()));
}

void TestDateTyping::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2008"));
    app::registerAllForms();
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio});
    // Every box is recorded; the advice some forms give is answered OK.
    m_env->dialogs().allowUnscriptedOk();
}

void TestDateTyping::cleanup()
{
    // A menu or calendar a failed row left open goes before its window.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    m_window.reset();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

bool TestDateTyping::openAtThePicker()
{
    QFETCH(QString, node);
    QFETCH(QString, formName);
    QFETCH(QString, before);
    QFETCH(QString, pickerName);
    QFETCH(QString, nextName);

    m_window = testing::mainWindowAtFirstSize();
    if (!m_window)
        return false;
    m_form = testing::openThroughNodeOnScreen(*m_window, node, formName);
    if (!m_form)
        return false;
    if (!before.isEmpty()) {
        const qsizetype at = before.indexOf(u'=');
        testing::typeInto(m_form, before.left(at), before.mid(at + 1));
    }
    m_picker = control(pickerName);
    m_next = control(nextName);
    [&] {
        QVERIFY2(qobject_cast<platform::DatePicker*>(m_picker), qPrintable(pickerName));
        QVERIFY2(m_next, qPrintable(nextName));
        testing::showPageOf(m_form, m_picker);
        m_picker->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), m_picker.data(), testing::kWindowDeadline);
    }();
    return !QTest::currentTestFailed();
}

QString TestDateTyping::held() const
{
    auto* picker = qobject_cast<platform::DatePicker*>(m_picker);
    return picker ? picker->valueText() : QStringLiteral("<no picker>");
}

QString TestDateTyping::stored() const
{
    QFETCH(QString, storedSql);
    return frame::db().scalar(storedSql).toString();
}

void TestDateTyping::closeTheForm()
{
    QVERIFY(m_form);
    QVERIFY(testing::closeHostWindow(*m_form));
    testing::letEventsRun();
    QVERIFY(!m_form);
}

void TestDateTyping::holdADateAndComeBack()
{
    QVERIFY(typeOnX(kHeldBefore + u'\t'));
    QCOMPARE(QApplication::focusWidget(), m_next.data());
    QVERIFY(pressOnX({QStringLiteral("shift+Tab")}));
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    QCOMPARE(held(), kHeldBefore);
}

QString TestDateTyping::shown() const
{
    const QLineEdit* edit = m_picker ? m_picker->findChild<QLineEdit*>() : nullptr;
    return edit ? edit->text() : QStringLiteral("<no picker>");
}

bool TestDateTyping::pasteOnX(Paste paste, const QString& clip)
{
    const QLineEdit* edit = m_picker ? m_picker->findChild<QLineEdit*>() : nullptr;
    return edit && testing::pasteOnX(*edit, paste, clip);
}

void TestDateTyping::commitThroughInputMethod(const QString& text) const
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(m_picker, &commit);
}

bool TestDateTyping::leaveThePicker(Leave leave) const
{
    switch (leave) {
    case Leave::Tab:
        return pressOnX({QStringLiteral("Tab")});
    case Leave::Enter:
        return pressOnX({QStringLiteral("Return")});
    case Leave::FormClosed:
        if (!pressOnX({QStringLiteral("ctrl+w")}))
            return false;
        testing::letEventsRun();
        return true;
    case Leave::ClickOnNextBox:
        return m_next && testing::clickOn(*m_next) && testing::inputHandled();
    }
    return false;
}

// ---- a date she means -------------------------------------------------------

void TestDateTyping::typedDateIsStored_data()
{
    pickerColumns();
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("date");

    const auto row = [](const char* tag, const Picker& p, const char* keys, Way way, const char* date) {
        pickerRow(QString::fromLatin1(tag), p) << QString::fromLatin1(keys) << way << QString::fromLatin1(date);
    };
    // Two-digit years, the ends of each century's range among them.
    row("education, year 05", kEducation, "1/3/05", Way::Tab, "01/03/2005");
    row("health, year 98", kHealth, "15/3/98", Way::Tab, "15/03/1998");
    row("economic, year 00", kEconomic, "1/1/00", Way::Tab, "01/01/2000");
    row("administrative, year 30", kAdministrative, "1/3/30", Way::Tab, "01/03/1930");
    row("mayor's mandate, year 29", kMandate, "1/1/29", Way::Tab, "01/01/2029");
    row("health, year 98, the form closed at once", kHealth, "15/3/98", Way::FormClosedAtOnce, "15/03/1998");
    // The only "/" of a keyboard without its own key.
    row("education, slashes through AltGr", kEducation, "1/3/2005", Way::AltGrSlashes, "01/03/2005");
    row("education, slashes through AltGr and a two-digit year", kEducation, "15/3/98", Way::AltGrSlashes,
        "15/03/1998");
    // An input method's text, as if typed.
    row("education, from an input method", kEducation, "1/3/05", Way::InputMethod, "01/03/2005");
    // Keys that type nothing, between two parts: the lock keys in every
    // form with a picker (Num Lock to turn the keypad on, Caps Lock or
    // Scroll Lock by mistake), and Insert, whose state the main window
    // shows beside theirs.
    const struct {
        const char* what;
        const Picker& picker;
    } pickers[] = {{"education", kEducation},
                   {"health", kHealth},
                   {"economic", kEconomic},
                   {"administrative", kAdministrative},
                   {"mayor's mandate", kMandate}};
    for (const auto& p : pickers) {
        for (const char* lock : {"Num_Lock", "Caps_Lock", "Scroll_Lock"}) {
            pickerRow(QStringLiteral("%1, %2 in the middle").arg(QLatin1String(p.what), QLatin1String(lock)),
                      p.picker)
                << QStringLiteral("15/3{%1}/2007").arg(QLatin1String(lock)) << Way::Tab << QStringLiteral("15/03/2007");
        }
    }
    row("health, Caps Lock before a two-digit year", kHealth, "1/3{Caps_Lock}/98", Way::Tab, "01/03/1998");
    row("economic, Insert in the middle", kEconomic, "15/3{Insert}/2007", Way::Tab, "15/03/2007");
    // Every keypad key, Num Lock being off: xdotool gives each digit between
    // two Num Lock presses, as a keyboard helper does.
    row("education, the keypad with Num Lock off", kEducation,
        "{KP_1}{KP_5}{KP_Divide}{KP_3}{KP_Divide}{KP_2}{KP_0}{KP_0}{KP_7}", Way::Tab, "15/03/2007");
    // A date is written from its day, however she comes to the picker.
    row("health, come back to with Shift+Tab", kHealth, "15/03/2005", Way::BackFromTheNextBox, "15/03/2005");
}

void TestDateTyping::typedDateIsStored()
{
    QFETCH(QString, keys);
    QFETCH(Way, way);
    QFETCH(QString, date);

    // A lock key's state is the X server's, for every row after this one:
    // pressed again, it is as it was.
    const auto locksBack = qScopeGuard([&] {
        for (const QRegularExpressionMatch& key : kNamedKey.globalMatch(keys)) {
            if (key.captured(1).endsWith(u"_Lock"))
                pressOnX({key.captured(1)});
        }
    });
    std::optional<testing::KeyboardLayout> brazilian;
    if (way == Way::AltGrSlashes) {
        brazilian.emplace(QStringLiteral("br"), QStringLiteral("abnt2"));
        QVERIFY2(brazilian->failure().isEmpty(), qPrintable(brazilian->failure()));
    }
    QVERIFY(openAtThePicker());
    if (way == Way::BackFromTheNextBox) {
        m_next->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), m_next.data(), testing::kWindowDeadline);
        QVERIFY(pressOnX({QStringLiteral("shift+Tab")}));
        QCOMPARE(QApplication::focusWidget(), m_picker.data());
    }
    if (way == Way::InputMethod) {
        commitThroughInputMethod(keys);
    } else {
        QVERIFY(typeOnX(keys, way == Way::AltGrSlashes));
    }
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    if (way == Way::FormClosedAtOnce) {
        QVERIFY(pressOnX({QStringLiteral("ctrl+w")}));
        testing::letEventsRun();
        QVERIFY(!m_form);
    } else {
        QVERIFY(pressOnX({QStringLiteral("Tab")}));
        QCOMPARE(QApplication::focusWidget(), m_next.data());
        QCOMPARE(held(), date);
        closeTheForm();
    }
    QCOMPARE(boxes(), QStringList());
    QCOMPARE(stored(), date);
}

// ---- a date refused ---------------------------------------------------------

void TestDateTyping::refusedDateKeepsHerInThePicker_data()
{
    pickerColumns();
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Then>("then");

    const struct {
        const char* what;
        const Picker& picker;
        const char* keys;
    } refused[] = {
        {"a day February has not", kHealth, "31/02/2008"},
        {"day, month and year of zero", kEducation, "00/00/0000"},
        {"a year of three digits", kMandate, "1/3/200"},
    };
    for (const auto& r : refused) {
        pickerRow(QStringLiteral("%1, then a good date").arg(QLatin1String(r.what)), r.picker)
            << QString::fromLatin1(r.keys) << Then::TypesAGoodDate;
        pickerRow(QStringLiteral("%1, then the form closed").arg(QLatin1String(r.what)), r.picker)
            << QString::fromLatin1(r.keys) << Then::ClosesTheForm;
    }
}

void TestDateTyping::refusedDateKeepsHerInThePicker()
{
    QFETCH(QString, keys);
    QFETCH(Then, then);

    QVERIFY(openAtThePicker());
    // A date held first, then the clerk comes back to the picker.
    QVERIFY(typeOnX(kHeldBefore + u'\t'));
    QCOMPARE(QApplication::focusWidget(), m_next.data());
    QVERIFY(pressOnX({QStringLiteral("shift+Tab")}));
    QCOMPARE(QApplication::focusWidget(), m_picker.data());

    QVERIFY(typeOnX(keys + u'\t'));
    QCOMPARE(boxes(), QStringList{kRefused});
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    QCOMPARE(held(), kHeldBefore);

    afterTheRefusal(then);
}

void TestDateTyping::afterTheRefusal(Then then)
{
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
        QVERIFY(testing::closeHostWindow(*m_form));
        testing::letEventsRun();
        QVERIFY(m_form && m_form->isVisible());
        QCOMPARE(boxes(), (QStringList{kRefused, kRefused}));
        QCOMPARE(QApplication::focusWidget(), m_picker.data());
        QCOMPARE(held(), kHeldBefore);
        QVERIFY(pressOnX({QStringLiteral("Escape")}));
        closeTheForm();
        QCOMPARE(stored(), kHeldBefore);
        QCOMPARE(boxes(), (QStringList{kRefused, kRefused}));
        return;
    case Then::Escapes:
        // What she typed goes; the form closes with the date held before.
        QVERIFY(pressOnX({QStringLiteral("Escape")}));
        QCOMPARE(shown(), kHeldBefore);
        closeTheForm();
        QCOMPARE(stored(), kHeldBefore);
        break;
    }
    QCOMPARE(boxes(), QStringList{kRefused});
}

void TestDateTyping::otherPageKeepsARefusedDate_data()
{
    pickerColumns();
    QTest::addColumn<QString>("pageKey");  // empty: a click on the next page's tab
    pickerRow(QStringLiteral("Ctrl+Tab"), kEducation) << QStringLiteral("ctrl+Tab");
    pickerRow(QStringLiteral("Ctrl+PageDown"), kEducation) << QStringLiteral("ctrl+Next");
    pickerRow(QStringLiteral("a click on the next page's tab"), kEducation) << QString();
}

void TestDateTyping::otherPageKeepsARefusedDate()
{
    // The key or the click takes the focus to the tab strip first: the
    // refused date keeps the page, once.
    QFETCH(QString, pageKey);

    QVERIFY(openAtThePicker());
    auto* pages = m_form->findChild<platform::TabControl*>();
    QVERIFY(pages);
    const int page = pages->currentPage();
    const auto toTheNextPage = [&] {
        return pageKey.isEmpty()
            ? testing::clickOn(*pages->tabBar(), platform::tabRectOf(pages->tabBar(), page + 1).center())
                  && testing::inputHandled()
            : pressOnX({pageKey});
    };
    QVERIFY(typeOnX(QStringLiteral("31/02/2008")));
    QVERIFY(toTheNextPage());
    QCOMPARE(boxes(), QStringList{kRefused});
    QCOMPARE(pages->currentPage(), page);
    QCOMPARE(QApplication::focusWidget(), m_picker.data());

    // A good date then goes with her to the next page.
    QVERIFY(typeOnX(QStringLiteral("15/03/2005")));
    // Her next click comes once she has read the box, not as the second
    // click of a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QVERIFY(toTheNextPage());
    QCOMPARE(pages->currentPage(), page + 1);
    QCOMPARE(boxes(), QStringList{kRefused});
    closeTheForm();
    QCOMPARE(stored(), QStringLiteral("15/03/2005"));
}

// ---- a date pasted ----------------------------------------------------------

void TestDateTyping::pastedDateIsReadAsTyped_data()
{
    pickerColumns();
    QTest::addColumn<Paste>("paste");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("date");  // held as soon as it is pasted; empty when refused
    // The whole date selected, as Tab brings her to the picker; else she
    // comes back to a date she typed with Shift+Tab, its day selected.
    QTest::addColumn<bool>("wholeSelected");

    const struct {
        const char* what;
        Paste paste;
    } ways[] = {{"Ctrl+V", Paste::CtrlV},
                {"Shift+Insert", Paste::ShiftInsert},
                {"the middle button", Paste::MiddleButton},
                {"the menu's Colar", Paste::Menu}};
    const struct {
        const char* what;
        const char* clip;
        const char* date;
    } clips[] = {
        {"a good date", "15/03/2005", "15/03/2005"},
        {"a two-digit year", "1/3/05", "01/03/2005"},
        {"a day February has not", "31/02/2008", ""},
        {"day, month and year of zero", "00/00/0000", ""},
        {"no date", "FULANO DE TAL", ""},
    };
    for (const auto& way : ways) {
        for (const auto& clip : clips) {
            pickerRow(QStringLiteral("%1, %2").arg(QLatin1String(clip.what), QLatin1String(way.what)), kEducation)
                << way.paste << QString::fromLatin1(clip.clip) << QString::fromLatin1(clip.date) << false;
        }
    }
    for (const auto& way : {ways[0], ways[1]}) {
        for (const auto& clip : {clips[1], clips[2]}) {
            pickerRow(QStringLiteral("%1, %2, the whole date selected").arg(QLatin1String(clip.what),
                                                                           QLatin1String(way.what)),
                      kEducation)
                << way.paste << QString::fromLatin1(clip.clip) << QString::fromLatin1(clip.date) << true;
        }
    }
}

void TestDateTyping::pastedDateIsReadAsTyped()
{
    QFETCH(Paste, paste);
    QFETCH(QString, clip);
    QFETCH(QString, date);
    QFETCH(bool, wholeSelected);

    QVERIFY(openAtThePicker());
    if (!wholeSelected)
        holdADateAndComeBack();
    if (QTest::currentTestFailed())
        return;
    const QString before = held();
    QVERIFY(pasteOnX(paste, clip));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    QString stays = date;
    if (date.isEmpty()) {
        // Refused at once: the text as pasted, the date held before.
        QCOMPARE(shown(), clip);
        QCOMPARE(boxes(), QStringList{kRefused});
        QCOMPARE(held(), before);
        // A good date typed next is held.
        stays = QStringLiteral("15/03/2005");
        QVERIFY(typeOnX(stays));
    } else {
        // Held at once.
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(shown(), date);
        QCOMPARE(held(), date);
    }
    QVERIFY(pressOnX({QStringLiteral("Tab")}));
    QCOMPARE(QApplication::focusWidget(), m_next.data());
    QCOMPARE(held(), stays);
    closeTheForm();
    QCOMPARE(stored(), stays);
    QCOMPARE(boxes(), date.isEmpty() ? QStringList{kRefused} : QStringList());
}

// ---- every character by one rule -------------------------------------------

void TestDateTyping::charactersAreReadAlikeEveryWay_data()
{
    pickerColumns();
    QTest::addColumn<QString>("keys");     // as typeOnX types them
    QTest::addColumn<QString>("text");     // the characters those keys type
    QTest::addColumn<bool>("brazilian");   // the keys are the Brazilian keyboard's (typed on it)
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<Leave>("leave");      // a paste refused is refused at once: she does not leave
    QTest::addColumn<QString>("date");     // the date held once she leaves; empty when refused
    QTest::addColumn<Then>("then");        // once refused

    const struct {
        const char* what;
        const Picker& picker;
        const char* keys;
        const char* text;
        bool brazilian;
        const char* date;
    } texts[] = {
        // Separators between the parts, where a part of one digit needs them.
        {"spaces between the parts", kEducation, "1 3 2007", "1 3 2007", false, "01/03/2007"},
        {"commas between the parts", kHealth, "15,1,2007", "15,1,2007", false, "15/01/2007"},
        {"the Brazilian keypad's comma", kMandate, "{KP_1}{KP_6}{KP_Separator}{KP_1}{KP_Separator}{KP_0}{KP_6}",
         "16,1,06", true, "16/01/2006"},
        // Characters a date has no place for.
        {"a sign through AltGr", kEducation, "20{ISO_Level3_Shift+w}08{ISO_Level3_Shift+w}2004", "20?08?2004", true,
         ""},
        {"a letter between the parts", kEconomic, "16x03/2006", "16x03/2006", false, ""},
        {"a letter first", kAdministrative, "O1/03/2006", "O1/03/2006", false, ""},
        {"a digit past the year", kMandate, "15/03/20071", "15/03/20071", false, ""},
    };
    const struct {
        const char* what;
        Entry entry;
    } entries[] = {{"typed", Entry::Typed}, {"pasted", Entry::Pasted}, {"from an input method", Entry::InputMethod}};
    for (const auto& t : texts) {
        for (const auto& e : entries) {
            const QString tag = QStringLiteral("%1, %2").arg(QLatin1String(t.what), QLatin1String(e.what));
            const auto row = [&](const QString& rowTag, Leave leave, Then then) {
                pickerRow(rowTag, t.picker) << QString::fromUtf8(t.keys) << QString::fromUtf8(t.text) << t.brazilian
                                            << e.entry << leave << QString::fromLatin1(t.date) << then;
            };
            if (*t.date) {
                row(tag, Leave::Tab, Then::TypesAGoodDate);
            } else {
                row(tag + QStringLiteral(", then a good date"), Leave::Tab, Then::TypesAGoodDate);
                row(tag + QStringLiteral(", then Escape"), Leave::Tab, Then::Escapes);
            }
        }
    }
    // As they were first met: two-digit parts, typed.
    pickerRow(QStringLiteral("spaces between two-digit parts, typed"), kEducation)
        << QStringLiteral("15 03 2007") << QStringLiteral("15 03 2007") << false << Entry::Typed << Leave::Tab
        << QStringLiteral("15/03/2007") << Then::TypesAGoodDate;
    pickerRow(QStringLiteral("the Brazilian keypad's comma between two-digit parts, typed"), kMandate)
        << QStringLiteral("{KP_1}{KP_6}{KP_Separator}{KP_0}{KP_4}{KP_Separator}{KP_0}{KP_6}")
        << QStringLiteral("16,04,06") << true << Entry::Typed << Leave::Tab << QStringLiteral("16/04/2006")
        << Then::TypesAGoodDate;
    // A lock key pressed between a separator and the next part types
    // nothing: the separators keep their work around it.
    pickerRow(QStringLiteral("spaces with Caps Lock pressed mid-way, typed"), kEducation)
        << QStringLiteral("15 {Caps_Lock}03 2007{Caps_Lock}") << QStringLiteral("15 03 2007") << false
        << Entry::Typed << Leave::Tab << QStringLiteral("15/03/2007") << Then::TypesAGoodDate;
    pickerRow(QStringLiteral("the keypad's comma with Num Lock pressed mid-way, typed"), kMandate)
        << QStringLiteral("{KP_1}{KP_6}{KP_Separator}{Num_Lock}{KP_0}{KP_4}{Num_Lock}{KP_Separator}{KP_0}{KP_6}")
        << QStringLiteral("16,04,06") << true << Entry::Typed << Leave::Tab << QStringLiteral("16/04/2006")
        << Then::TypesAGoodDate;
    // Every way she leaves the picker refuses it.
    const struct {
        const char* what;
        Leave leave;
    } leaves[] = {{"Enter", Leave::Enter}, {"the form closed", Leave::FormClosed}, {"a click on the next box", Leave::ClickOnNextBox}};
    for (const auto& l : leaves) {
        pickerRow(QStringLiteral("a letter between the parts, typed, left by %1").arg(QLatin1String(l.what)), kEducation)
            << QStringLiteral("16x03/2006") << QStringLiteral("16x03/2006") << false << Entry::Typed << l.leave
            << QString() << Then::TypesAGoodDate;
    }
    // Taken back before she leaves, the letter leaves a date.
    pickerRow(QStringLiteral("a letter taken back with Backspace"), kEducation)
        << QStringLiteral("16x{BackSpace}/03/2006") << QString() << false << Entry::Typed << Leave::Tab
        << QStringLiteral("16/03/2006") << Then::TypesAGoodDate;
}

void TestDateTyping::charactersAreReadAlikeEveryWay()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(bool, brazilian);
    QFETCH(Entry, entry);
    QFETCH(Leave, leave);
    QFETCH(QString, date);
    QFETCH(Then, then);

    std::optional<testing::KeyboardLayout> layout;
    if (brazilian && entry == Entry::Typed) {
        layout.emplace(QStringLiteral("br"), QStringLiteral("abnt2"));
        QVERIFY2(layout->failure().isEmpty(), qPrintable(layout->failure()));
    }
    QVERIFY(openAtThePicker());
    holdADateAndComeBack();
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
    const bool refusedAtOnce = entry == Entry::Pasted && date.isEmpty();
    if (!refusedAtOnce) {
        // Nothing held nor refused before she leaves (a good paste: at once).
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(held(), entry == Entry::Pasted ? date : kHeldBefore);
        QVERIFY(leaveThePicker(leave));
    }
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
    QCOMPARE(boxes(), QStringList{kRefused});
    QVERIFY(m_form && m_form->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    QCOMPARE(shown(), text);
    QCOMPARE(held(), kHeldBefore);
    afterTheRefusal(then);
}

// ---- commands on letters ----------------------------------------------------

void TestDateTyping::commandKeysChangeNothing_data()
{
    pickerColumns();
    QTest::addColumn<QString>("key");     // X key name
    QTest::addColumn<bool>("typing");     // "16/03" being typed; else the date held, its day selected
    QTest::addColumn<QString>("copied");  // the clipboard after the key

    const Picker* pickers[] = {&kEducation, &kHealth, &kEconomic, &kAdministrative, &kMandate};
    int next = 0;
    const auto row = [&](const char* what, const char* key, bool typing, const QString& copied) {
        const Picker& picker = *pickers[next++ % std::size(pickers)];
        pickerRow(QStringLiteral("%1, %2").arg(QLatin1String(what), typing ? QStringLiteral("a date being typed")
                                                                          : QStringLiteral("the date held")),
                  picker)
            << QString::fromLatin1(key) << typing << copied;
    };
    // Qt's line editing commands on this platform, and another letter with
    // Ctrl that neither the window nor the form holds.
    for (const bool typing : {true, false}) {
        row("Ctrl+U", "ctrl+u", typing, kClipboardBefore);
        row("Ctrl+K", "ctrl+k", typing, kClipboardBefore);
    }
    row("Ctrl+H", "ctrl+h", true, kClipboardBefore);
    row("Ctrl+D", "ctrl+d", true, kClipboardBefore);
    row("Ctrl+Y", "ctrl+y", true, kClipboardBefore);
    row("Ctrl+Shift+Z", "ctrl+shift+z", true, kClipboardBefore);
    row("Ctrl+B", "ctrl+b", true, kClipboardBefore);
    // Copy and cut copy what is selected: the year she is to type, or the
    // day she came back to; cut takes nothing away.
    row("Ctrl+C", "ctrl+c", true, QStringLiteral("2007"));
    row("Ctrl+Insert", "ctrl+Insert", true, QStringLiteral("2007"));
    for (const bool typing : {true, false}) {
        const QString selected = typing ? QStringLiteral("2007") : QStringLiteral("10");
        row("Ctrl+X", "ctrl+x", typing, selected);
        row("Shift+Delete", "shift+Delete", typing, selected);
    }
}

void TestDateTyping::commandKeysChangeNothing()
{
    QFETCH(QString, key);
    QFETCH(bool, typing);
    QFETCH(QString, copied);

    QVERIFY(openAtThePicker());
    holdADateAndComeBack();
    if (QTest::currentTestFailed())
        return;
    if (typing)
        QVERIFY(typeOnX(QStringLiteral("16/03")));
    const QString before = shown();
    QApplication::clipboard()->setText(kClipboardBefore);
    QVERIFY(pressOnX({key}));
    QCOMPARE(shown(), before);
    QCOMPARE(QApplication::clipboard()->text(), copied);
    QCOMPARE(QApplication::focusWidget(), m_picker.data());
    QCOMPARE(boxes(), QStringList());
    QCOMPARE(held(), kHeldBefore);

    // She goes on as if she had not pressed it.
    const QString date = typing ? QStringLiteral("16/03/2006") : kHeldBefore;
    QVERIFY(typeOnX(typing ? QStringLiteral("/2006\t") : QStringLiteral("\t")));
    QCOMPARE(QApplication::focusWidget(), m_next.data());
    QCOMPARE(held(), date);
    closeTheForm();
    QCOMPARE(stored(), date);
    QCOMPARE(boxes(), QStringList());
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestDateTyping test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datetyping.moc"
