// What the clerk types is what is stored: forms of the questionnaire opened
// from the main window's tree and filled in with the keyboard, the values
// read back from the database once the form has closed (and, for the
// telephones of the person who filled the questionnaire in, from the
// submission file). A date is typed as it is written, with its separators;
// a box's leave rule runs however the clerk leaves the box (a value it
// refuses keeps the form open: tst_refusedonformclose), Ctrl+F4 and
// Ctrl+W among them (tst_keysthroughx types them through the X server at
// her desk); after a row is added to a list, the next row is typed at once.
#include "frame/Form.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/TextBox.h"
#include "support/FocusMoves.h"
#include "support/KeyDriver.h"
#include "support/ShowWindow.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/TypedBoxDesk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using frame::Form;
using testing::BoxLeaving;
using testing::KeyDriver;
using testing::LeftBox;
using testing::typeKeys;

namespace {

/// What is shown in a box of any kind the keys reach.
QString shownIn(QWidget* control)
{
    if (auto* picker = qobject_cast<platform::DatePicker*>(control))
        return picker->valueText();
    if (auto* box = qobject_cast<platform::TextBox*>(control))
        return box->text();
    return QStringLiteral("<%1>").arg(QString::fromLatin1(control->metaObject()->className()));
}

}  // namespace

class TestTypedIsStored : public QObject, private testing::TypedBoxDesk {
    Q_OBJECT

private slots:
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void dateTypedAsItIsWritten_data();
    void dateTypedAsItIsWritten();
    void boxLeftAnyWayStoresTheSame_data();
    void boxLeftAnyWayStoresTheSame();
    void nextRowIsTypedRightAfterAdding_data();
    void nextRowIsTypedRightAfterAdding();

private:
    /// The clerk chooses the bank of that code in the bank list opened next.
    void queueBankChoice(const QString& code);
};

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
    QTest::addColumn<LeftBox>("left");
    QTest::addColumn<BoxLeaving>("way");
    QTest::addColumn<int>("closeKey");  // with Ctrl, for a form closed by its key
    const testing::LeavingWay ways[] = {
        {"Tab to the page tabs", BoxLeaving::TabToThePageTabs},
        {"Shift+Tab to the box before", BoxLeaving::BackTabToTheBoxBefore},
        {"click on another page's tab", BoxLeaving::ClickOnAnotherPagesTab},
        {"form closed at once with its close box", BoxLeaving::CloseBoxAtOnce},
        {"form closed at once with Ctrl+F4", BoxLeaving::CloseKeyAtOnce, Qt::Key_F4},
        {"form closed at once with Ctrl+W", BoxLeaving::CloseKeyAtOnce, Qt::Key_W},
        {"program left from its menu", BoxLeaving::ProgramLeftFromItsMenu},
    };
    for (const LeftBox& left : {testing::kLeftFax, testing::kLeftMoney}) {
        for (const auto& w : ways)
            QTest::addRow("%s, %s", left.tag, w.tag) << left << w.way << int(w.closeKey);
    }
}

void TestTypedIsStored::boxLeftAnyWayStoresTheSame()
{
    QFETCH(LeftBox, left);
    QFETCH(BoxLeaving, way);
    QFETCH(int, closeKey);
    TypedBoxDesk::boxLeftAnyWayStoresTheSame(left, way, Qt::Key(closeKey));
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
