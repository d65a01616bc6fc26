// What the clerk types is what is stored: forms of the questionnaire opened
// from the main window's tree and filled in with the keyboard, the values
// read back from the database once the form has closed (and, for the
// telephones of the person who filled the questionnaire in, from the
// submission file). A date is typed as it is written, with its separators;
// a box's leave rule runs however the clerk leaves the box (a value it
// refuses keeps the form open: tst_refusedvaluekeepsform), Ctrl+F4 and
// Ctrl+W among them,
// also typed through the X server on a display managed by a real window
// manager, as at her desk; after a row is added to a list, the next row is
// typed at once.
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/TreeView.h"
#include "submission/FrmExportaTXT.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/FileBytes.h"
#include "support/FocusMoves.h"
#include "support/FormDriver.h"
#include "support/FormTyping.h"
#include "support/KeyDriver.h"
#include "support/ShowWindow.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/XDesk.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <optional>

using frame::Form;
using testing::KeyDriver;

namespace {

const QString kExercise = QStringLiteral("2008");

/// Types keys as the clerk does, into whatever has the focus: "\t" is Tab,
/// "\b" Backspace, "÷" and "−" the keypad's "/" and "-", any other
/// character the key that types it.
bool typeKeys(const QString& keys)
{
    for (const QChar ch : keys) {
        bool pressed = false;
        if (ch == u'÷')
            pressed = KeyDriver::press(Qt::Key_Slash, QStringLiteral("/"), Qt::KeypadModifier);
        else if (ch == u'−')
            pressed = KeyDriver::press(Qt::Key_Minus, QStringLiteral("-"), Qt::KeypadModifier);
        else
            pressed = KeyDriver::type(QString(ch));
        if (!pressed)
            return false;
    }
    return true;
}

/// The tab control of a form's pages.
platform::TabControl* pagesOf(QWidget* form)
{
    return form->findChild<platform::TabControl*>();
}

/// What is shown in a box of any kind the keys reach.
QString shownIn(QWidget* control)
{
    if (auto* picker = qobject_cast<platform::DatePicker*>(control))
        return picker->valueText();
    if (auto* box = qobject_cast<platform::TextBox*>(control))
        return box->text();
    return QStringLiteral("<%1>").arg(QString::fromLatin1(control->metaObject()->className()));
}

/// The ways a clerk leaves a box, each followed by the closing of its form.
enum class Way {
    TabToThePageTabs,
    BackTabToTheBoxBefore,
    ClickOnAnotherPagesTab,
    CloseBoxAtOnce,
    CloseKeyAtOnce,
    CloseKeyFromTheTree,
    ProgramLeftFromItsMenu,
};

/// Where the clerk's keys go: to the widget that has the focus (on any
/// platform), or through the X server to the window that has the keys, on
/// a virtual display managed by a real window manager, as at her desk.
enum class Keyboard {
    ToTheFocusedWidget,
    ThroughTheXServer,
};

}  // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Keyboard)

class TestTypedIsStored : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dateTypedAsItIsWritten_data();
    void dateTypedAsItIsWritten();
    void boxLeftAnyWayStoresTheSame_data();
    void boxLeftAnyWayStoresTheSame();
    void nextRowIsTypedRightAfterAdding_data();
    void nextRowIsTypedRightAfterAdding();

private:
    /// The main window at its first size with the form of that node opened
    /// from its tree, each "box=keys" of `before` typed into its box; null
    /// when it did not open.
    Form* openFromTheTree(const QString& node, const QString& formName, const QStringList& before = {});
    /// The clerk comes to a control as with Tab, on the page that holds it.
    bool enter(QWidget* control);
    QWidget* control(const QString& name) const
    {
        return qobject_cast<QWidget*>(testing::controlNamed(m_form, name));
    }
    /// Closes the form through the close box of its window.
    void closeTheForm();
    /// The line of a table in the submission file generated now.
    QByteArray submissionLine(const QByteArray& tag);
    /// The clerk chooses the bank of that code in the bank list opened next.
    void queueBankChoice(const QString& code);

    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
    QPointer<Form> m_form;
};

void TestTypedIsStored::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), kExercise);
    app::registerAllForms();
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio});
    // The advice some forms give is answered OK; every box is recorded.
    m_env->dialogs().allowUnscriptedOk();
}

void TestTypedIsStored::cleanup()
{
    m_window.reset();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

Form* TestTypedIsStored::openFromTheTree(const QString& node, const QString& formName, const QStringList& before)
{
    m_window = testing::mainWindowAtFirstSize();
    if (!m_window)
        return nullptr;
    m_form = testing::openThroughNode(*m_window, node, formName);
    testing::letEventsRun();
    if (!m_form || !m_form->isVisible())
        return nullptr;
    for (const QString& entry : before) {
        const qsizetype at = entry.indexOf(QLatin1Char('='));
        testing::typeInto(m_form, entry.left(at), entry.mid(at + 1));
    }
    return m_form;
}

bool TestTypedIsStored::enter(QWidget* control)
{
    testing::showPageOf(m_form, control);
    return testing::focusInto(control);
}

void TestTypedIsStored::closeTheForm()
{
    QVERIFY(m_form);
    QVERIFY(testing::closeHostWindow(*m_form));
    testing::letEventsRun();
    QVERIFY(!m_form);
}

QByteArray TestTypedIsStored::submissionLine(const QByteArray& tag)
{
    const QString envio = QDir(m_env->folder()).filePath(QStringLiteral("Envio"));
    if (!QDir().mkpath(envio))
        return "no Envio folder";
    auto* exporter =
        frame::FormManager::instance().form<submission::FrmExportaTXT>(QStringLiteral("frmExportaTXT"));
    if (!exporter)
        return "no exporter";
    exporter->activateForm();
    if (!exporter->ExportaTabelas()) {
        auto* box = exporter->findChild<QWidget*>(QStringLiteral("txtStatus"));
        return "no submission file: " + (box ? box->property("text").toString().toUtf8() : QByteArray());
    }
    const QByteArray bytes = testing::bytesOf(
        QDir(envio).filePath(QStringLiteral("0001") + kExercise + QStringLiteral("ZUVOM.TXT")));
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.startsWith(tag + '#'))
            return line.trimmed();
    }
    return "no line " + tag;
}

void TestTypedIsStored::queueBankChoice(const QString& code)
{
    m_env->dialogs().answerModal([code](QWidget& w) {
        auto* list = w.findChild<QTreeWidget*>(QStringLiteral("lstvwBancos"));
        const QList<QTreeWidgetItem*> found =
            list ? list->findItems(code, Qt::MatchExactly, 0) : QList<QTreeWidgetItem*>();
        if (found.isEmpty())
            return 0;
        list->setCurrentItem(found.first());
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        return 1;
    });
}

// ---- dates ------------------------------------------------------------------

void TestTypedIsStored::dateTypedAsItIsWritten_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QStringList>("before");  // "box=keys" typed first, so that the date box opens
    QTest::addColumn<QString>("dateBox");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("nextBox");     // where Tab goes from the date box
    QTest::addColumn<QString>("nextShows");   // once "7" is typed into it and it is left
    QTest::addColumn<QString>("storedSql");
    QTest::addColumn<QString>("stored");

    struct DateBox {
        const char* tag;
        const char* node;
        const char* form;
        QStringList before;
        const char* box;
        const char* next;
        const char* nextShows;
        const char* sql;
    };
    const QList<DateBox> boxes = {
        {"education, date of the fund's law (picker)", "F013", "frmEducacao", {}, "dtpckrDataLeiFundoMunicipal",
         "txtQtdeMatrEdInfantilCreche_0", "7", "SELECT DataLeiFundoMunicipal FROM Educacao"},
        {"health, date of the fund's law (picker)", "F014", "frmSaude", {}, "dtpckrDataLeiFundoMunicipal",
         "txtQtdeUnidHospital_0", "7", "SELECT DataLeiFundoMunicipal FROM Saude"},
        {"health, base date of a network (text box)", "F014", "frmSaude", {}, "txtDataBaseHospital_0",
         "txtQtdeUnidHospital_1", "7",
         "SELECT group_concat(DataBaseHospital) FROM SaudeMunicipio WHERE DataBaseHospital IS NOT NULL"},
        {"economic, date of the budget law (picker)", "P02", "frmEconomicoFinanceiro", {},
         "dtpckrDataLeiOrcamentaria", "txtValorDespesaFixada", "7,00",
         "SELECT DataLeiOrcamentaria FROM AspectoEconFinanceiro"},
        {"mayor, start of the mandate (picker)", "F0412", "frmPrefeituraPrefeito",
         {QStringLiteral("txtNome_0=FULANO DE TAL")}, "dtpckrInicioMandato_0", "dtpckrFimMandato_0",
         "07/12/2008", "SELECT InicioMandato FROM AutoridadeInformacao"},
        {"general information, base date of the urban population (text box)", "F011", "frmInformacoesGerais", {},
         "txtDataBasePopulacaoUrbana", "txtPopulacaoRural", "7",
         "SELECT DataBasePopulacaoUrbana FROM DadosGerais"},
        {"administrative, date filled in (picker)", "P03", "frmAdministrativo", {}, "dtpckrDataPreenchimento",
         "txtDDD", "7", "SELECT DataPreenchimento FROM DadosGerais"},
    };
    const auto row = [](const DateBox& box, const QString& variant, const QString& keys, const QString& stored) {
        QTest::addRow("%s, %s", box.tag, qPrintable(variant))
            << box.node << box.form << box.before << box.box << keys << box.next << box.nextShows << box.sql
            << stored;
    };
    // Every kind of date box, typed with its slashes.
    for (const DateBox& box : boxes)
        row(box, QStringLiteral("slashes"), QStringLiteral("15/03/2005"), QStringLiteral("15/03/2005"));
    // The separators a clerk types, on a picker and on a text box.
    const struct {
        const char* variant;
        const char16_t* keys;
        const char* stored;
    } variants[] = {
        {"hyphens", u"15-03-2005", "15/03/2005"},
        {"points", u"15.03.2005", "15/03/2005"},
        {"the eight digits alone", u"15032005", "15/03/2005"},
        {"one-digit day and month", u"1/3/2005", "01/03/2005"},
        {"one-digit day and month with hyphens", u"1-3-2005", "01/03/2005"},
        {"keypad slashes", u"15÷03÷2005", "15/03/2005"},
        {"keypad hyphens after a one-digit day", u"1−03−2005", "01/03/2005"},
        {"separators where the part is empty or the date has both", u"/15//03//2005/", "15/03/2005"},
        {"a digit taken back", u"3\b15/03/2005", "15/03/2005"},
    };
    for (const DateBox& box : {boxes.at(0), boxes.at(2)}) {
        for (const auto& v : variants)
            row(box, QString::fromLatin1(v.variant), QString::fromUtf16(v.keys), QString::fromLatin1(v.stored));
    }
}

void TestTypedIsStored::dateTypedAsItIsWritten()
{
    QFETCH(QString, node);
    QFETCH(QString, formName);
    QFETCH(QStringList, before);
    QFETCH(QString, dateBox);
    QFETCH(QString, keys);
    QFETCH(QString, nextBox);
    QFETCH(QString, nextShows);
    QFETCH(QString, storedSql);
    QFETCH(QString, stored);

    QVERIFY(openFromTheTree(node, formName, before));
    QWidget* date = control(dateBox);
    QWidget* next = control(nextBox);
    QVERIFY(enter(date));
    QVERIFY(typeKeys(keys));
    QCOMPARE(KeyDriver::focused(), date);
    QVERIFY(typeKeys(QStringLiteral("\t")));
    QCOMPARE(shownIn(date), stored);
    // What is typed next goes into the next box, and no further.
    QCOMPARE(KeyDriver::focused(), next);
    QVERIFY(typeKeys(QStringLiteral("7\t")));
    QCOMPARE(shownIn(next), nextShows);
    closeTheForm();
    QCOMPARE(frame::db().scalar(storedSql).toString(), stored);
}

// ---- leaving a box ------------------------------------------------------------

void TestTypedIsStored::boxLeftAnyWayStoresTheSame_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("closeKey");  // with Ctrl, for a form closed by its key
    QTest::addColumn<Keyboard>("keyboard");
    QTest::addColumn<QString>("shown");  // the box's text once left, while the form is open
    QTest::addColumn<QString>("storedSql");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("fileColumn");  // of DadosGerais in the submission file; empty for none

    const struct {
        const char* tag;
        Way way;
        Qt::Key closeKey = Qt::Key_unknown;
        Keyboard keyboard = Keyboard::ToTheFocusedWidget;
    } ways[] = {
        {"Tab to the page tabs", Way::TabToThePageTabs},
        {"Shift+Tab to the box before", Way::BackTabToTheBoxBefore},
        {"click on another page's tab", Way::ClickOnAnotherPagesTab},
        {"form closed at once with its close box", Way::CloseBoxAtOnce},
        {"form closed at once with Ctrl+F4", Way::CloseKeyAtOnce, Qt::Key_F4},
        {"form closed at once with Ctrl+W", Way::CloseKeyAtOnce, Qt::Key_W},
        // Typed and closed at her desk, another form open beside it.
        {"form closed at once with Ctrl+F4 through the X server", Way::CloseKeyAtOnce, Qt::Key_F4,
         Keyboard::ThroughTheXServer},
        {"form closed at once with Ctrl+W through the X server", Way::CloseKeyAtOnce, Qt::Key_W,
         Keyboard::ThroughTheXServer},
        // She clicks a blank of the navigation tree first: the form in front closes.
        {"form closed with Ctrl+F4 from the tree through the X server", Way::CloseKeyFromTheTree, Qt::Key_F4,
         Keyboard::ThroughTheXServer},
        {"program left from its menu", Way::ProgramLeftFromItsMenu},
    };
    for (const auto& w : ways) {
        // The last box of the second page of the administrative aspects.
        QTest::addRow("fax, %s", w.tag) << "P03" << "frmAdministrativo" << "txtFax" << "34567801" << w.way
                                        << int(w.closeKey) << w.keyboard << "3456-7801"
                                        << "SELECT Fax FROM DadosGerais" << QVariant("3456-7801") << "Fax";
    }
    for (const auto& w : ways) {
        // The last box of the first page of the economic-financial aspects.
        QTest::addRow("money, %s", w.tag)
            << "P02" << "frmEconomicoFinanceiro" << "txtValorCredAdicExtra" << "98765,43" << w.way
            << int(w.closeKey) << w.keyboard << "98.765,43" << "SELECT ValorCredAdicExtra FROM AspectoEconFinanceiro"
            << QVariant(98765.43) << "";
    }
}

void TestTypedIsStored::boxLeftAnyWayStoresTheSame()
{
    QFETCH(QString, node);
    QFETCH(QString, formName);
    QFETCH(QString, boxName);
    QFETCH(QString, keys);
    QFETCH(Way, way);
    QFETCH(int, closeKey);
    QFETCH(Keyboard, keyboard);
    QFETCH(QString, shown);
    QFETCH(QString, storedSql);
    QFETCH(QVariant, stored);
    QFETCH(QString, fileColumn);

    std::optional<testing::XDesk> desk;
    if (keyboard == Keyboard::ThroughTheXServer) {
        if (testing::ranOnXDisplay())
            return;
        desk.emplace();
        QVERIFY2(desk->failure().isEmpty(), qPrintable(desk->failure()));
    }
    QVERIFY(openFromTheTree(node, formName));
    QPointer<Form> beside;
    if (desk) {
        // The general information opens beside the form, and comes in front.
        beside = testing::openThroughNode(*m_window, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais"));
        testing::letEventsRun();
        QVERIFY(beside && beside->isVisible() && m_form && m_form->isVisible());
    }
    auto* box = qobject_cast<platform::TextBox*>(control(boxName));
    QVERIFY(box);
    platform::TabControl* tabs = pagesOf(m_form);
    QVERIFY(enter(box));
    const int page = tabs->currentPage();
    QVERIFY(typeKeys(keys));

    switch (way) {
    case Way::TabToThePageTabs:
        QVERIFY(typeKeys(QStringLiteral("\t")));
        QCOMPARE(KeyDriver::focused(), tabs->tabBar());
        break;
    case Way::BackTabToTheBoxBefore:
        QVERIFY(KeyDriver::press(Qt::Key_Backtab, {}, Qt::ShiftModifier));
        QVERIFY(KeyDriver::focused() != box);
        QVERIFY(m_form->isAncestorOf(KeyDriver::focused()));
        break;
    case Way::ClickOnAnotherPagesTab:
        testing::clickTab(tabs, page == 0 ? 1 : 0);
        testing::letEventsRun();
        QVERIFY(tabs->currentPage() != page);
        break;
    case Way::CloseBoxAtOnce:
        closeTheForm();
        break;
    case Way::CloseKeyAtOnce:
        // The key goes up where the form was: nothing has the focus then.
        KeyDriver::press(Qt::Key(closeKey), {}, Qt::ControlModifier);
        testing::letEventsRun();
        QVERIFY(!m_form);
        // Only the form the clerk was in.
        if (desk)
            QVERIFY(beside && beside->isVisible());
        break;
    case Way::CloseKeyFromTheTree: {
        platform::TreeView* tree = m_window->tree();
        const QPoint blank(tree->viewport()->width() / 2, tree->viewport()->height() - 4);
        QVERIFY2(!tree->indexAt(blank).isValid(), "no blank left below the nodes of the tree");
        QVERIFY(testing::clickOn(*tree->viewport(), blank));
        QVERIFY(testing::waitFor([tree] { return tree->hasFocus(); }, testing::kWindowDeadline));
        QVERIFY(m_form && m_form->isVisible());
        KeyDriver::press(Qt::Key(closeKey), {}, Qt::ControlModifier);
        testing::letEventsRun();
        QVERIFY(!m_form);
        QVERIFY(beside && beside->isVisible());
        break;
    }
    case Way::ProgramLeftFromItsMenu:
        // The forms close first; then the clerk stays in the program.
        m_env->dialogs().answerMessage(platform::MsgResult::No);
        m_window->findChild<QAction*>(QStringLiteral("mnuFormSair"))->trigger();
        testing::letEventsRun();
        QVERIFY(!m_form);
        QCOMPARE(m_env->dialogs().messageTexts().last(), QStringLiteral("Deseja sair do sistema?"));
        break;
    }
    if (m_form) {
        QCOMPARE(box->text(), shown);
        closeTheForm();
    }
    QCOMPARE(frame::db().scalar(storedSql), stored);
    if (fileColumn.isEmpty())
        return;
    // The court gets what is stored.
    QStringList columns;
    for (platform::RecordSet rs = frame::db().query(QStringLiteral("PRAGMA table_info(DadosGerais)")); !rs.eof();
         rs.moveNext())
        columns << rs.text(QStringLiteral("name"));
    const QByteArray line = submissionLine("DGERA");
    const QList<QByteArray> fields = line.split('#');
    const qsizetype at = columns.indexOf(fileColumn) + 1;
    QVERIFY2(at > 0 && at < fields.size(), line.constData());
    QCOMPARE(QString::fromLatin1(fields.at(at)), stored.toString());
}

// ---- lists --------------------------------------------------------------------

void TestTypedIsStored::nextRowIsTypedRightAfterAdding_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QStringList>("before");  // "box=keys" typed first, so that the list opens
    QTest::addColumn<QString>("first");       // the first box of the entry
    // Each row typed from the first box on: "\t" moves on; "@CODE" is a
    // space that opens the bank list, where the bank of that code is chosen
    // (the keys after it go to the box of its branches).
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("add");
    QTest::addColumn<QString>("storedSql");
    QTest::addColumn<QStringList>("stored");

    QTest::newRow("newspapers") << "F011" << "frmInformacoesGerais" << QStringList() << "txtNomeJornal"
                                << QStringList{"JORNAL DA CIDADE", "GAZETA DO POVO"} << "cmdAdicionarJornal"
                                << "SELECT NomeJornal FROM Jornais ORDER BY CodigoJornal"
                                << QStringList{"JORNAL DA CIDADE", "GAZETA DO POVO"};
    QTest::newRow("holidays") << "F011" << "frmInformacoesGerais" << QStringList() << "cmbDiaFeriado"
                              << QStringList{"25\t12\tNATAL", "21\t04\tTIRADENTES"} << "cmdAdicionarFeriado"
                              << "SELECT DataFeriado || '|' || DescFeriado FROM Feriados ORDER BY DataFeriado"
                              << QStringList{"2104|TIRADENTES", "2512|NATAL"};
    QTest::newRow("banks") << "F011" << "frmInformacoesGerais" << QStringList() << "cmdListaBancos"
                           << QStringList{"@00013", "@02375"} << "cmdAdicionarBancos"
                           << "SELECT CodigoBanco || '|' || QtdeAgencias FROM DadosGeraisBanco ORDER BY CodigoBanco"
                           << QStringList{"1|3", "237|5"};
    QTest::newRow("telephones of the mayor")
        << "F0412" << "frmPrefeituraPrefeito" << QStringList{"txtNome_0=FULANO DE TAL"} << "cmbTipoTelefone_0"
        << QStringList{"C\t11\t32101234", "R\t11\t32105678"} << "cmdAdicionarFone_0"
        << "SELECT CodigoTipoTelefone || '|' || Telefone FROM Telefones ORDER BY CodigoTelefone"
        << QStringList{"1|3210-1234", "4|3210-5678"};
}

void TestTypedIsStored::nextRowIsTypedRightAfterAdding()
{
    QFETCH(QString, node);
    QFETCH(QString, formName);
    QFETCH(QStringList, before);
    QFETCH(QString, first);
    QFETCH(QStringList, rows);
    QFETCH(QString, add);
    QFETCH(QString, storedSql);
    QFETCH(QStringList, stored);

    QVERIFY(openFromTheTree(node, formName, before));
    QWidget* entry = control(first);
    auto* addButton = qobject_cast<QAbstractButton*>(control(add));
    QVERIFY(addButton);
    QVERIFY(enter(entry));
    for (const QString& row : rows) {
        // A list chooses by the keys typed within a moment of each other:
        // the clerk's next row comes later than that.
        if (row != rows.first())
            QTest::qWait(QApplication::keyboardInputInterval() + 100);
        const qsizetype bank = row.indexOf(QLatin1Char('@'));
        if (bank < 0) {
            QVERIFY(typeKeys(row));
        } else {
            queueBankChoice(row.mid(bank + 1, 4));
            // The key opens the list; once it is closed the desktop gives
            // the main window back the keys, in the box of the branches.
            KeyDriver::press(Qt::Key_Space, QStringLiteral(" "));
            QVERIFY(testing::makeActive(*m_window));
            QVERIFY(typeKeys(row.mid(bank + 5)));
        }
        QVERIFY2(addButton->isEnabled(), qPrintable(row));
        QTest::mouseClick(addButton, Qt::LeftButton);
        testing::letEventsRun();
    }
    // Ready for the row after them too.
    QCOMPARE(KeyDriver::focused(), entry);
    QVERIFY(m_env->dialogs().scriptUsed());
    closeTheForm();
    QCOMPARE(testing::queryRows(storedSql), stored);
}

QTEST_MAIN(TestTypedIsStored)
#include "tst_typedisstored.moc"
