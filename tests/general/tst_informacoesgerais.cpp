/*
 * Tests the general-information form end to end through FormManager, by mouse and keyboard. It
 * checks both the widgets and the rows the form writes to DadosGerais, the bank, newspaper and
 * holiday tables, Formularios and Pendencias. Each test gets a fresh TestEnvironment for
 * municipality 1001 and year 2008, resets FormManager and registers the general forms, then opens
 * the form with open(). The data is saved and the open-issue rows are written when close() unloads
 * the form. Answers for message boxes and for the modal bank picker are queued on env->dialogs()
 * before the action that shows them. Triggers and a small full disk make writes fail, to check
 * rollback and what the user is told.
 */
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/general/FrmBancos.h"
#include "questionnaire/general/FrmInformacoesGerais.h"
#include "questionnaire/general/GeneralForms.h"
#include "support/ClerkView.h"
#include "support/ShowWindow.h"
#include "support/SmallDisk.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using general::FrmInformacoesGerais;
using platform::MsgResult;
using platform::TextBox;

namespace {

// A double click as the window system delivers it: press, release, then
// the double-click press and its release.
void doubleClickAt(QWidget* w, QPoint pos)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, pos);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(w, &dbl);
    QTest::mouseRelease(w, Qt::LeftButton, {}, pos);
}

// The municipality and year used by every query helper; init selects the same pair.
const QString kMunicipio = QStringLiteral("1001");
const QString kExercicio = QStringLiteral("2008");

platform::Database& db()
{
    return frame::db();
}

QVariant scalar(const QString& sql, const QVariantList& params = {})
{
    return db().scalar(sql, params);
}

// Reads one column of this municipality's DadosGerais row. The column text is pasted into the SQL,
// so a caller can pass an expression such as typeof(QtdeEstabelecIndustrial).
QVariant dadosGerais(const QString& column)
{
    return scalar(QStringLiteral("SELECT %1 FROM DadosGerais WHERE CodigoMunicipio = ? AND AnoExercicio = ?")
                      .arg(column),
                  {kMunicipio, kExercicio});
}

// Collects the first column of every row as strings, in the order the query returns them.
QStringList column(const QString& sql, const QVariantList& params = {})
{
    QStringList out;
    platform::RecordSet rs = db().query(sql, params);
    for (; !rs.eof(); rs.moveNext())
        out << rs.value(0).toString();
    return out;
}

// Returns the issue orders the form wrote for itself, sorted. For example "A0000001" is rule 1,
// and "99999999" is written when the data is complete.
QStringList pendencias()
{
    return column(QStringLiteral("SELECT Ordem FROM Pendencias WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                                 "AND Form = 'frmInformacoesGerais' ORDER BY Ordem"),
                  {kMunicipio, kExercicio});
}

}  // namespace

class TestInformacoesGerais : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::TestEnvironment> env;
    // A QPointer becomes null once the form is deleted, which the full-disk tests use to tell
    // whether the close went through.
    QPointer<FrmInformacoesGerais> form;

    // Returns null if the form is not registered or its window does not become active in time.
    // activateForm runs after the window is shown; it makes the first page current and puts the
    // focus in the urban area box.
    FrmInformacoesGerais* open()
    {
        form = frame::FormManager::instance().form<FrmInformacoesGerais>(QStringLiteral("frmInformacoesGerais"));
        if (!form)
            return nullptr;
        frame::FormManager::instance().show(form);
        if (!QTest::qWaitForWindowActive(form, testing::kWindowDeadline))
            return nullptr;
        form->activateForm();
        return form;
    }

    // unloadForm runs the save and writes the issues. The posted DeferredDelete events are then
    // delivered, so a form that did close is really deleted and the QPointer clears. A form whose
    // save was refused may stay open.
    void close()
    {
        if (form)
            form->unloadForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Stops the whole run with qFatal on a missing control, so a renamed control is reported by
    // name.
    template <typename T>
    T* child(const char* name)
    {
        T* w = form->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    TextBox* box(const char* name) { return child<TextBox>(name); }

    void page(int n)
    {
        auto* tabs = child<QTabWidget>("tbstrpInfoGerais");
        // The digit of "Página &n" is the page's access key.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.data(),
                        Qt::Key(Qt::Key_0 + n), Qt::AltModifier);
        // If the Alt shortcut did not switch the page, a click on the tab does, and the page must
        // then be current either way.
        if (tabs->currentIndex() != n - 1)
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(n - 1).center());
        QCOMPARE(tabs->currentIndex(), n - 1);
    }

    // Clicks into a box, types the keys and leaves it with Tab.
    void type(const char* name, const QString& keys)
    {
        TextBox* b = box(name);
        // The click gives the box the focus as a user would, so its focus-in handling runs; the
        // Tab afterwards runs its leave handling.
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(b->hasFocus());
        QTest::keyClicks(b, keys);
        QTest::keyClick(b, Qt::Key_Tab);
    }

    void clickLine(QListWidget* list, int row)
    {
        QListWidgetItem* item = list->item(row);
        QVERIFY(item);
        // Clicks the centre of the line's rectangle inside the viewport, where item clicks are
        // received, and checks that the line became current.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QCOMPARE(list->currentRow(), row);
    }

    void click(const char* name)
    {
        auto* b = child<QPushButton>(name);
        // A disabled button would ignore the click without any sign, so the test fails with the
        // button's name instead.
        QVERIFY2(b->isEnabled(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Picks a bank by its code in the bank picker (OK or a double click).
    void pickBank(const QString& code, bool doubleClick = false)
    {
        // The script runs while the picker is shown modally. It returns 0 if the code is not
        // listed and 1 after choosing. For a double click it first waits for the picker to be
        // exposed, so the item rectangle comes from a laid-out view.
        env->dialogs().answerModal([code, doubleClick](QWidget& w) {
            auto* list = w.findChild<QTreeWidget*>(QStringLiteral("lstvwBancos"));
            const QList<QTreeWidgetItem*> found = list->findItems(code, Qt::MatchExactly, 0);
            if (found.isEmpty())
                return 0;
            list->setCurrentItem(found.first());
            if (doubleClick) {
                if (!QTest::qWaitForWindowExposed(&w, testing::kWindowDeadline))
                    return 0;
                const QRect r = list->visualItemRect(found.first());
                doubleClickAt(list->viewport(), r.center());
            } else {
                QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
            }
            return 1;
        });
        // The picker script is queued before the list button opens the picker. Afterwards the form
        // is made active again for the next input.
        click("cmdListaBancos");
        refocus();
    }

    // The form is the active window again once a modal window has gone.
    void refocus()
    {
        QVERIFY(testing::makeActive(*form));
    }

    // Expects page 3 to be current, since the picker button and the branch box are there.
    void addBank(const QString& code, const QString& count)
    {
        pickBank(code);
        type("txtQtdeAgencias", count);
        click("cmdAdicionarBancos");
    }

    void setCombo(const char* name, const QString& text)
    {
        auto* combo = child<QComboBox>(name);
        const int at = combo->findText(text);
        QVERIFY(at >= 0);
        // Gives the combo the focus as a mouse would, so its leave handling runs when a later Tab
        // or click takes the focus away. The index is then set directly, without opening the
        // drop-down.
        combo->setFocus(Qt::MouseFocusReason);
        combo->setCurrentIndex(at);
    }

    // Expects page 4 to be current.
    void addHoliday(const QString& dia, const QString& mes, const QString& desc)
    {
        setCombo("cmbDiaFeriado", dia);
        setCombo("cmbMesFeriado", mes);
        type("txtDescrFeriado", desc);
        click("cmdAdicionarFeriado");
    }

    // Enough input for every rule to pass: both areas, both distances, an activity, one bank with
    // 3 branches, both populations and the voters. Each page is made current before its boxes are
    // typed into. The date is typed as the digits 01072008 and is shown and stored as 01/07/2008.
    void fillComplete()
    {
        type("txtAreaUrbana", QStringLiteral("1500"));
        type("txtAreaRural", QStringLiteral("250"));
        type("txtDistanciaCapital", QStringLiteral("320"));
        type("txtDistanciaSedeTC_UR", QStringLiteral("45"));
        page(2);
        setCombo("cmbAtividadesEconomicas", QStringLiteral("AGRICULTURA"));
        type("txtQtdeEstabelecIndustrial", QStringLiteral("12345"));
        type("txtFonteIndustrial", QStringLiteral("ibge"));
        page(3);
        addBank(QStringLiteral("0001"), QStringLiteral("3"));
        page(5);
        type("txtPopulacaoUrbana", QStringLiteral("12000"));
        type("txtPopulacaoRural", QStringLiteral("3000"));
        type("txtDataBasePopulacaoUrbana", QStringLiteral("01072008"));
        type("txtTotalEleitores", QStringLiteral("1234567"));
    }

private slots:
    void init()
    {
        // A new environment per test starts the database afresh, so rows from one test never reach
        // the next.
        env = std::make_unique<testing::TestEnvironment>();
        env->selectMunicipality(kMunicipio, kExercicio);
        // FormManager is a singleton, so it is reset and the general forms registered again for
        // each test.
        frame::FormManager::instance().reset();
        general::registerForms();
        // The clipboard is cleared, so a paste in one test cannot pick up text from another.
        QApplication::clipboard()->clear();
    }

    void cleanup()
    {
        // close runs first, so the form saves against this test's environment before FormManager
        // is reset and the environment destroyed.
        close();
        frame::FormManager::instance().reset();
        env.reset();
    }

    void firstOpeningCreatesRowAndUnlocks()
    {
        // The flag is false before the first opening and set by it.
        QVERIFY(!frame::g().gExisteDadosGerais);
        QVERIFY(open());
        QVERIFY(frame::g().gExisteDadosGerais);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM DadosGerais")).toInt(), 1);
        QVERIFY(dadosGerais(QStringLiteral("AreaRural")).isNull());
        // The first opening creates one DadosGerais row with Null columns and marks only the first
        // of the 17 Formularios rows as loaded.
        QCOMPARE(column(QStringLiteral("SELECT FoiCarregado FROM Formularios WHERE CodigoMunicipio = ? "
                                       "AND AnoExercicio = ? ORDER BY NumeroOrdem"),
                        {kMunicipio, kExercicio}),
                 QStringList({"S", "N", "N", "N", "N", "N", "N", "N", "N", "N", "N", "N", "N", "N", "N", "N", "N"}));

        // There are five pages titled "Página &1" to "Página &5"; the & gives the Alt access key
        // that page() uses.
        auto* tabs = child<QTabWidget>("tbstrpInfoGerais");
        QCOMPARE(tabs->count(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(tabs->tabText(i), QStringLiteral("Página &%1").arg(i + 1));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), box("txtAreaUrbana"));
        // For a new row the number boxes show 0, the text and date boxes stay empty, and the total
        // label shows 0.
        QCOMPARE(box("txtAreaUrbana")->text(), QStringLiteral("0"));
        QCOMPARE(box("txtTotalEleitores")->text(), QStringLiteral("0"));
        QCOMPARE(box("txtFonteServico")->text(), QString());
        QCOMPARE(box("txtDataBasePopulacaoRural")->text(), QString());
        QCOMPARE(child<QLabel>("lblAreaTotal")->text(), QStringLiteral("0"));
        // The region and seat labels come from the lookups for the selected municipality.
        QCOMPARE(child<QLabel>("lblRegiaoAdministrativa")->text(), QStringLiteral("REGIÃO ADMINISTRATIVA CENTRAL"));
        QCOMPARE(child<QLabel>("lblSedeComarca")->text(), QStringLiteral("PORTO SERENO"));
        QCOMPARE(child<QComboBox>("cmbAtividadesEconomicas")->currentIndex(), 0);
        QCOMPARE(child<QComboBox>("cmbPeriodicidade")->currentIndex(), 0);
        QCOMPARE(child<QListWidget>("lstBancos")->count(), 0);
        QVERIFY(!child<QPushButton>("cmdAlterarBancos")->isEnabled());
        QVERIFY(!child<QPushButton>("cmdAdicionarJornal")->isEnabled());

        // A second opening creates nothing more.
        close();
        QVERIFY(open());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Formularios")).toInt(), 17);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM DadosGerais")).toInt(), 1);
        QVERIFY(!db().inTransaction());
    }

    void storedRowAndMissingLookups()
    {
        // A municipality whose region has no description, a stored activity
        // that no longer exists and only one of the two areas.
        db().exec(QStringLiteral("INSERT INTO Municipios (CodigoMunicipio, NomeMunicipio, CodigoRegiaoAdm, "
                                 "CodigoRegiaoGov, CodigoSedeComarca) VALUES ('9999', 'TESTE', 99, 1, 1)"));
        // Switching the environment to the new municipality makes the form read the row inserted
        // next.
        env->selectMunicipality(QStringLiteral("9999"), kExercicio);
        db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio, AreaRural, "
                                 "CodigoAtivEconomica, PopulacaoUrbana, QtdeEleitores18a30Anos, RespPreenchimento) "
                                 "VALUES ('9999', '2008', 250, '0999', 1234567, 55, 'JOSÉ')"));
        QVERIFY(open());
        // The missing region description and the unknown activity raise no message box.
        QCOMPARE(env->dialogs().boxes().size(), 0);
        // A region code with no description leaves its label empty, while the government region
        // still resolves.
        QCOMPARE(child<QLabel>("lblRegiaoAdministrativa")->text(), QString());
        QCOMPARE(child<QLabel>("lblRegiaoGoverno")->text(), QStringLiteral("REGIÃO DE GOVERNO DE PORTO SERENO"));
        QCOMPARE(box("txtAreaRural")->text(), QStringLiteral("250"));
        // With the urban area Null, the total label shows 0, not the 250 of the rural area.
        QCOMPARE(child<QLabel>("lblAreaTotal")->text(), QStringLiteral("0"));
        // A stored population is shown with thousands points.
        QCOMPARE(box("txtPopulacaoUrbana")->text(), QStringLiteral("1.234.567"));
        // An activity code not in the combo leaves the first entry selected, and the save writes
        // "0000" for it.
        QCOMPARE(child<QComboBox>("cmbAtividadesEconomicas")->currentIndex(), 0);
        QCOMPARE(child<QListWidget>("lstBancos")->count(), 0);
        close();
        // This read, like the next ones, runs after close(), so it sees what the save wrote.
        QCOMPARE(scalar(QStringLiteral("SELECT CodigoAtivEconomica FROM DadosGerais WHERE CodigoMunicipio = '9999'"))
                     .toString(),
                 QStringLiteral("0000"));
        QCOMPARE(scalar(QStringLiteral("SELECT PopulacaoUrbana FROM DadosGerais WHERE CodigoMunicipio = '9999'"))
                     .toLongLong(),
                 1234567);
        // The age bands are written as 0 whatever they held; the responsible
        // person's columns belong to another form and are left alone.
        QCOMPARE(scalar(QStringLiteral("SELECT QtdeEleitores18a30Anos FROM DadosGerais WHERE CodigoMunicipio = '9999'"))
                     .toInt(),
                 0);
        // The responsible person's column survives the save unchanged.
        QCOMPARE(scalar(QStringLiteral("SELECT RespPreenchimento FROM DadosGerais WHERE CodigoMunicipio = '9999'"))
                     .toString(),
                 QStringLiteral("JOSÉ"));

        // A stored group heading is selected as stored and replaced at the save.
        db().exec(QStringLiteral("UPDATE DadosGerais SET CodigoAtivEconomica = '0100' WHERE CodigoMunicipio = '9999'"));
        // Reopening reads the heading code 0100 that was just written into the row.
        QVERIFY(open());
        QCOMPARE(child<QComboBox>("cmbAtividadesEconomicas")->currentText(), QStringLiteral("AGROPECUÁRIA"));
        close();
        // At the save the heading 0100 is written as the activity 0101.
        QCOMPARE(scalar(QStringLiteral("SELECT CodigoAtivEconomica FROM DadosGerais WHERE CodigoMunicipio = '9999'"))
                     .toString(),
                 QStringLiteral("0101"));
    }

    // Changing page moves the focus to that page's first field, and Tab then follows the field
    // order within the page.
    void pageChangeOrdersAndFocusesFields()
    {
        QVERIFY(open());
        page(2);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("cmbAtividadesEconomicas"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box("txtQtdeEstabelecIndustrial"));
        page(5);
        QCOMPARE(QApplication::focusWidget(), box("txtPopulacaoUrbana"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box("txtFontePopulacaoUrbana"));
        // Every activation shows the first page with the focus in the urban area.
        form->activateForm();
        // The page and the focus are reset by activateForm itself, with no page change in between.
        QCOMPARE(child<QTabWidget>("tbstrpInfoGerais")->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), box("txtAreaUrbana"));
    }

    void blankFormWritesItsOpenIssuesInOrder()
    {
        QVERIFY(open());
        close();
        // Closing a form that was never filled writes seven issues. Each order is "A" followed by
        // the rule number padded to seven digits, and "A0000004" is absent as in the rules test.
        QCOMPARE(pendencias(), QStringList({"A0000001", "A0000002", "A0000003", "A0000005", "A0000006",
                                            "A0000007", "A0000008"}));
        platform::RecordSet rs = db().query(
            QStringLiteral("SELECT * FROM Pendencias WHERE Ordem = 'A0000008'"));
        // The database row for rule 08 carries the same item and message that
        // checkInformacoesGerais produced.
        QCOMPARE(rs.text(QStringLiteral("Item")), QStringLiteral("1.9"));
        QCOMPARE(rs.text(QStringLiteral("Mensagem")), QStringLiteral("Dado obrigatório não informado."));
        // Issues of this form are written with CodigoTipoOrgao "00", SequenciaOrgao "000" and the
        // form's display name.
        QCOMPARE(rs.text(QStringLiteral("CodigoTipoOrgao")), QStringLiteral("00"));
        QCOMPARE(rs.text(QStringLiteral("SequenciaOrgao")), QStringLiteral("000"));
        QCOMPARE(rs.text(QStringLiteral("Formulario")), QStringLiteral("Informações Gerais"));
        // The blank save: numbers 0, sources empty, dates Null, the first activity.
        QCOMPARE(dadosGerais(QStringLiteral("AreaRural")).toInt(), 0);
        // An age band never shown on the form is still written as 0.
        QCOMPARE(dadosGerais(QStringLiteral("QtdeEleitores16a17Anos")).toInt(), 0);
        QCOMPARE(dadosGerais(QStringLiteral("FonteIndustrial")).toString(), QString());
        // The empty source is stored as an empty string, not as Null.
        QVERIFY(!dadosGerais(QStringLiteral("FonteIndustrial")).isNull());
        QVERIFY(dadosGerais(QStringLiteral("DataBasePopulacaoEleitoral")).isNull());
        QCOMPARE(dadosGerais(QStringLiteral("CodigoAtivEconomica")).toString(), QStringLiteral("0000"));

        // Closing again with the same data leaves the same rows.
        QVERIFY(open());
        // The second close rewrites the issues instead of adding to them, so the count stays
        // seven.
        close();
        QCOMPARE(pendencias().size(), 7);
        QVERIFY(!db().inTransaction());
    }

    void completeFormIsSavedReadBackAndOk()
    {
        QVERIFY(open());
        fillComplete();
        QCOMPARE(box("txtTotalEleitores")->text(), QStringLiteral("1.234.567"));
        close();

        // With every rule passing, the form writes the single row "99999999", with a space as item
        // and message.
        QCOMPARE(pendencias(), QStringList({"99999999"}));
        platform::RecordSet ok = db().query(QStringLiteral("SELECT * FROM Pendencias"));
        QCOMPARE(ok.text(QStringLiteral("Item")), QStringLiteral(" "));
        QCOMPARE(ok.text(QStringLiteral("Descricao")), QStringLiteral("Dados OK"));
        QCOMPARE(ok.text(QStringLiteral("Mensagem")), QStringLiteral(" "));

        // Counts shown with thousands points are stored as numbers.
        const QVariant eleitores = dadosGerais(QStringLiteral("TotalEleitores"));
        // The grouped text "1.234.567" is stored as the integer 1234567.
        QCOMPARE(eleitores.typeId(), QMetaType::LongLong);
        QCOMPARE(eleitores.toLongLong(), 1234567);
        // typeof reports the stored type: the box showed "12.345", yet the value went in as an
        // integer.
        QCOMPARE(dadosGerais(QStringLiteral("typeof(QtdeEstabelecIndustrial)")).toString(), QStringLiteral("integer"));
        QCOMPARE(dadosGerais(QStringLiteral("QtdeEstabelecIndustrial")).toInt(), 12345);
        QCOMPARE(dadosGerais(QStringLiteral("AreaUrbana")).toDouble(), 1500.0);
        QCOMPARE(dadosGerais(QStringLiteral("CodigoAtivEconomica")).toString(), QStringLiteral("0101"));
        // Sources are stored upper-case, "ibge" becoming "IBGE".
        QCOMPARE(dadosGerais(QStringLiteral("FonteIndustrial")).toString(), QStringLiteral("IBGE"));
        QCOMPARE(dadosGerais(QStringLiteral("DataBasePopulacaoUrbana")).toString(), QStringLiteral("01/07/2008"));
        QVERIFY(dadosGerais(QStringLiteral("DataBasePopulacaoRural")).isNull());

        // Reopening shows the counts grouped again and recomputes the total as 1.750.
        QVERIFY(open());
        QCOMPARE(box("txtTotalEleitores")->text(), QStringLiteral("1.234.567"));
        QCOMPARE(box("txtQtdeEstabelecIndustrial")->text(), QStringLiteral("12.345"));
        QCOMPARE(box("txtDataBasePopulacaoUrbana")->text(), QStringLiteral("01/07/2008"));
        QCOMPARE(child<QLabel>("lblAreaTotal")->text(), QStringLiteral("1.750"));
        QCOMPARE(child<QComboBox>("cmbAtividadesEconomicas")->currentText(), QStringLiteral("AGRICULTURA"));
        // Entering a number box shows it without points again.
        page(5);
        QTest::mouseClick(box("txtTotalEleitores"), Qt::LeftButton);
        QCOMPARE(box("txtTotalEleitores")->text(), QStringLiteral("1234567"));
        QCOMPARE(box("txtTotalEleitores")->selectedText(), QStringLiteral("1234567"));
        // A date box emptied by the user is written as Null.
        TextBox* dataBase = box("txtDataBasePopulacaoUrbana");
        // The click selects the whole date, so a single Backspace empties it.
        QTest::mouseClick(dataBase, Qt::LeftButton);
        QCOMPARE(dataBase->selectedText(), QStringLiteral("01/07/2008"));
        QTest::keyClick(dataBase, Qt::Key_Backspace);
        QTest::keyClick(dataBase, Qt::Key_Tab);
        QCOMPARE(dataBase->text(), QString());
        close();
        QCOMPARE(pendencias(), QStringList({"99999999"}));
        // The emptied date still leaves the form without issues, since no rule concerns it.
        QVERIFY(dadosGerais(QStringLiteral("DataBasePopulacaoUrbana")).isNull());
    }

    void numberBoxesAndAreaTotal()
    {
        QVERIFY(open());
        type("txtAreaUrbana", QStringLiteral("1500"));
        // Leaving a number box groups its thousands, so "1500" becomes "1.500".
        QCOMPARE(box("txtAreaUrbana")->text(), QStringLiteral("1.500"));
        TextBox* rural = box("txtAreaRural");
        QTest::mouseClick(rural, Qt::LeftButton);
        QTest::keyClicks(rural, QStringLiteral("250"));
        // The total follows the key releases, before the box is left.
        QCOMPARE(child<QLabel>("lblAreaTotal")->text(), QStringLiteral("1.750"));
        // Three Backspaces remove 250, and the total falls back to the urban 1.500. Leaving the
        // empty box then shows 0.
        QTest::keyClick(rural, Qt::Key_Backspace);
        QTest::keyClick(rural, Qt::Key_Backspace);
        QTest::keyClick(rural, Qt::Key_Backspace);
        QCOMPARE(child<QLabel>("lblAreaTotal")->text(), QStringLiteral("1.500"));
        QTest::keyClick(rural, Qt::Key_Tab);
        QCOMPARE(rural->text(), QStringLiteral("0"));

        page(5);
        // Letters and the comma are dropped as typed, so "12a,3" keeps only 123.
        type("txtTotalEleitores", QStringLiteral("12a,3"));
        QCOMPARE(box("txtTotalEleitores")->text(), QStringLiteral("123"));
    }

    void activityHeadingGivesWayOnLeaving()
    {
        QVERIFY(open());
        page(2);
        auto* combo = child<QComboBox>("cmbAtividadesEconomicas");
        // AGROPECUÁRIA is a group heading. Leaving the combo on it selects AGRICULTURA instead.
        setCombo("cmbAtividadesEconomicas", QStringLiteral("AGROPECUÁRIA"));
        QTest::keyClick(combo, Qt::Key_Tab);
        QCOMPARE(combo->currentText(), QStringLiteral("AGRICULTURA"));
        setCombo("cmbAtividadesEconomicas", QStringLiteral("NÃO INFORMADA"));
        QTest::keyClick(combo, Qt::Key_Tab);
        // NÃO INFORMADA stays selected and carries the item data 0.
        QCOMPARE(combo->currentData().toInt(), 0);
        // A heading still selected at closing is replaced before the save.
        setCombo("cmbAtividadesEconomicas", QStringLiteral("SERVIÇOS"));
        // SERVIÇOS is left selected with no Tab, and the save writes 0401 in its place.
        close();
        QCOMPARE(dadosGerais(QStringLiteral("CodigoAtivEconomica")).toString(), QStringLiteral("0401"));
    }

    void banksAddAlterRemove()
    {
        QVERIFY(open());
        page(3);
        auto* list = child<QListWidget>("lstBancos");
        // The branch box stays disabled until a bank is picked. The picked code goes into the name
        // box's tag.
        QVERIFY(!box("txtQtdeAgencias")->isEnabled());
        pickBank(QStringLiteral("0001"));
        QCOMPARE(form->nomeBancoTag(), QStringLiteral("0001"));
        QCOMPARE(box("txtNomeBanco")->text(), QStringLiteral("BANCO DO BRASIL S.A."));
        QVERIFY(box("txtQtdeAgencias")->isEnabled());
        // The branch count takes digits only; 0 and 00 keep Add disabled.
        type("txtQtdeAgencias", QStringLiteral("0"));
        QVERIFY(!child<QPushButton>("cmdAdicionarBancos")->isEnabled());
        box("txtQtdeAgencias")->clear();
        type("txtQtdeAgencias", QStringLiteral("00"));
        QVERIFY(!child<QPushButton>("cmdAdicionarBancos")->isEnabled());
        box("txtQtdeAgencias")->clear();
        // The branch count keeps digits only, so "1a2" becomes 12.
        type("txtQtdeAgencias", QStringLiteral("1a2"));
        QCOMPARE(box("txtQtdeAgencias")->text(), QStringLiteral("12"));
        click("cmdAdicionarBancos");
        QCOMPARE(list->count(), 1);
        // The line follows bankLine's layout: the name from column 0 and the count from column 51.
        QCOMPARE(list->item(0)->text().left(20), QStringLiteral("BANCO DO BRASIL S.A."));
        QCOMPARE(list->item(0)->text().mid(51).trimmed(), QStringLiteral("12 agência(s)"));
        // The count is stored as an integer.
        const QVariant stored = scalar(QStringLiteral("SELECT QtdeAgencias FROM DadosGeraisBanco WHERE CodigoBanco = 1"));
        QCOMPARE(stored.typeId(), QMetaType::LongLong);
        QCOMPARE(stored.toInt(), 12);
        // After Add the name box is cleared and Add is disabled again until the next pick.
        QCOMPARE(box("txtNomeBanco")->text(), QString());
        QVERIFY(!child<QPushButton>("cmdAdicionarBancos")->isEnabled());

        // The same bank again is refused.
        env->dialogs().answerMessage(MsgResult::Ok);
        // The same code, chosen this time by a double click, goes through the duplicate check.
        pickBank(QStringLiteral("0001"), true);
        type("txtQtdeAgencias", QStringLiteral("4"));
        click("cmdAdicionarBancos");
        QCOMPARE(env->dialogs().messageTexts().last(), QStringLiteral("Este banco já foi cadastrado anteriormente!"));
        // After the refusal the focus returns to the bank list button, and the table still holds
        // one row.
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("cmdListaBancos"));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM DadosGeraisBanco")).toInt(), 1);

        // A second bank is listed by name.
        addBank(QStringLiteral("0237"), QStringLiteral("5"));
        QCOMPARE(list->count(), 2);
        // Lines are ordered by name, so the test finds which row holds the second bank instead of
        // assuming its position.
        const int bradesco = list->item(0)->text().startsWith(QStringLiteral("BANCO BRADESCO")) ? 0 : 1;
        clickLine(list, bradesco);
        // Clicking a line fills the branch box with the count read back from the line, trailing
        // space included.
        QCOMPARE(box("txtQtdeAgencias")->text(), QStringLiteral("5 "));
        // Alter with the unchanged count writes 5. The next round clears the box and writes 7.
        click("cmdAlterarBancos");
        QCOMPARE(scalar(QStringLiteral("SELECT QtdeAgencias FROM DadosGeraisBanco WHERE CodigoBanco = 237")).toInt(), 5);
        clickLine(list, bradesco);
        box("txtQtdeAgencias")->clear();
        type("txtQtdeAgencias", QStringLiteral("7"));
        click("cmdAlterarBancos");
        QCOMPARE(scalar(QStringLiteral("SELECT QtdeAgencias FROM DadosGeraisBanco WHERE CodigoBanco = 237")).toInt(), 7);

        // Remove: no line chosen, then No, then Yes.
        env->dialogs().answerMessage(MsgResult::Ok);
        // With no line current, Remove only shows a message.
        click("cmdRemoverBancos");
        QCOMPARE(env->dialogs().messageTexts().last(), QStringLiteral("Escolha o banco que deseja excluir!"));
        clickLine(list, 0);
        env->dialogs().answerMessage(MsgResult::No);
        click("cmdRemoverBancos");
        // The recorded box keeps its text and its default button for checking.
        QCOMPARE(env->dialogs().boxes().last().text, QStringLiteral("Confirma exclusão do banco?"));
        QCOMPARE(env->dialogs().boxes().last().defaultButton, 2);
        QCOMPARE(list->count(), 2);
        // Each round removes the top line, so two rounds empty the list.
        for (int i = 0; i < 2; ++i) {
            clickLine(list, 0);
            env->dialogs().answerMessage(MsgResult::Yes);
            click("cmdRemoverBancos");
        }
        QCOMPARE(list->count(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM DadosGeraisBanco")).toInt(), 0);
        QVERIFY(!child<QPushButton>("cmdAlterarBancos")->isEnabled());
        QVERIFY(!child<QPushButton>("cmdRemoverBancos")->isEnabled());
        QVERIFY(env->dialogs().scriptUsed());
        close();
        // With no bank left, the close writes the bank issue A0000006.
        QVERIFY(pendencias().contains(QStringLiteral("A0000006")));
        QVERIFY(!db().inTransaction());
    }

    // Inspects the picker from inside a modal script that ends with Cancel and returns 0.
    void bankPicker()
    {
        QVERIFY(open());
        page(3);
        QStringList names;
        QStringList codesAfterSort;
        QStringList namesAfterSort;
        QStringList headers;
        // The picker first lists banks by name. A click on the code header sorts them by code, and
        // a click on the name header restores the name order.
        env->dialogs().answerModal([&](QWidget& w) {
            auto* list = w.findChild<QTreeWidget*>(QStringLiteral("lstvwBancos"));
            headers << w.windowTitle() << list->headerItem()->text(0) << list->headerItem()->text(1);
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                names << list->topLevelItem(i)->text(1);
            QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                              QPoint(list->header()->sectionViewportPosition(0) + 5, 5));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                codesAfterSort << list->topLevelItem(i)->text(0);
            QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                              QPoint(list->header()->sectionViewportPosition(1) + 5, 5));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                namesAfterSort << list->topLevelItem(i)->text(1);
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("sscmdCancelar")), Qt::LeftButton);
            return 0;
        });
        click("cmdListaBancos");
        QCOMPARE(headers, QStringList({"Relação de Bancos", "Nº do Banco", "Nome do Banco"}));
        QVERIFY(names.size() > 3);
        QStringList sortedNames = names;
        std::sort(sortedNames.begin(), sortedNames.end());
        QCOMPARE(names, sortedNames);
        QCOMPARE(codesAfterSort.first(), QStringLiteral("0001"));
        QStringList sortedCodes = codesAfterSort;
        std::sort(sortedCodes.begin(), sortedCodes.end());
        QCOMPARE(codesAfterSort, sortedCodes);
        // A click on the name column sorts by name again.
        QCOMPARE(namesAfterSort, names);
        // Cancel leaves the name box, its tag and the branch box as they were.
        QCOMPARE(box("txtNomeBanco")->text(), QString());
        QCOMPARE(form->nomeBancoTag(), QString());
        QVERIFY(!box("txtQtdeAgencias")->isEnabled());
        // The picker is not left open once it has closed.
        QVERIFY(!frame::FormManager::instance().isOpen(QStringLiteral("frmBancos")));

        // A double click picks a bank just as OK does. It fills the name and the tag, and Add is
        // enabled although no branch count has been typed.
        pickBank(QStringLiteral("0104"), true);
        QCOMPARE(form->nomeBancoTag(), QStringLiteral("0104"));
        QCOMPARE(box("txtNomeBanco")->text(), QStringLiteral("CAIXA ECONÔMICA FEDERAL"));
        QVERIFY(child<QPushButton>("cmdAdicionarBancos")->isEnabled());
    }

    void holidays()
    {
        QVERIFY(open());
        page(4);
        auto* list = child<QListWidget>("lstFeriados");
        addHoliday(QStringLiteral("07"), QStringLiteral("09"), QStringLiteral("Padroeira"));
        addHoliday(QStringLiteral("07"), QStringLiteral("10"), QStringLiteral("Fundacao"));
        // Dates are stored as ddmm and descriptions in capitals.
        QCOMPARE(column(QStringLiteral("SELECT DataFeriado FROM Feriados ORDER BY DataFeriado")),
                 QStringList({"0709", "0710"}));
        QVERIFY(list->item(0)->text().startsWith(QStringLiteral("07/09 -  PADROEIRA")));
        QCOMPARE(column(QStringLiteral("SELECT DescFeriado FROM Feriados ORDER BY DataFeriado")).last(),
                 QStringLiteral("FUNDACAO"));

        // The answer is queued for the duplicate message that the third holiday raises.
        env->dialogs().answerMessage(MsgResult::Ok);
        addHoliday(QStringLiteral("07"), QStringLiteral("09"), QStringLiteral("Outra"));
        QCOMPARE(env->dialogs().messageTexts().last(), QStringLiteral("Este feriado já foi cadastrado anteriormente!"));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Feriados")).toInt(), 2);

        // Listed by the stored text: day first.
        addHoliday(QStringLiteral("20"), QStringLiteral("01"), QStringLiteral("Sao Sebastiao"));
        addHoliday(QStringLiteral("15"), QStringLiteral("11"), QStringLiteral("Emancipacao"));
        // The list is sorted by its text, so 15/11 comes before 20/01 even though January is
        // earlier.
        QCOMPARE(list->item(2)->text().left(5), QStringLiteral("15/11"));
        QCOMPARE(list->item(3)->text().left(5), QStringLiteral("20/01"));

        // An impossible day is refused when a combo is left.
        env->dialogs().answerMessage(MsgResult::Ok);
        // 30 February, with the month combo then left, raises the same refusal as in the editor
        // test.
        setCombo("cmbDiaFeriado", QStringLiteral("30"));
        setCombo("cmbMesFeriado", QStringLiteral("02"));
        QTest::keyClick(child<QComboBox>("cmbMesFeriado"), Qt::Key_Tab);
        QCOMPARE(env->dialogs().messageTexts().last(), QStringLiteral("Data inválida !"));
        QCOMPARE(child<QComboBox>("cmbDiaFeriado")->currentText(), QStringLiteral("01"));
        QCOMPARE(child<QComboBox>("cmbMesFeriado")->currentText(), QStringLiteral("01"));
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("cmbDiaFeriado"));

        // Alter: a click on a line fills the inputs; the new date is written.
        clickLine(list, 0);
        // The first line is 07/09 PADROEIRA, and its day, month and description fill the inputs.
        QCOMPARE(child<QComboBox>("cmbDiaFeriado")->currentText(), QStringLiteral("07"));
        QCOMPARE(child<QComboBox>("cmbMesFeriado")->currentText(), QStringLiteral("09"));
        QCOMPARE(box("txtDescrFeriado")->text().trimmed(), QStringLiteral("PADROEIRA"));
        // Changing the day to 08 and pressing Alter writes the date 0809 for the same description.
        setCombo("cmbDiaFeriado", QStringLiteral("08"));
        click("cmdAlterarFeriado");
        QCOMPARE(scalar(QStringLiteral("SELECT DescFeriado FROM Feriados WHERE DataFeriado = '0809'")).toString(),
                 QStringLiteral("PADROEIRA"));

        // Remove.
        const int before = list->count();
        // Remove with Yes drops one line from the list.
        clickLine(list, 0);
        env->dialogs().answerMessage(MsgResult::Yes);
        click("cmdRemoverFeriado");
        QCOMPARE(list->count(), before - 1);
        QVERIFY(env->dialogs().scriptUsed());
        QVERIFY(!db().inTransaction());
    }

    void holidayMovedOntoAnotherIsRefusedAndRolledBack()
    {
        QVERIFY(open());
        page(4);
        auto* list = child<QListWidget>("lstFeriados");
        addHoliday(QStringLiteral("07"), QStringLiteral("09"), QStringLiteral("Padroeira"));
        addHoliday(QStringLiteral("07"), QStringLiteral("10"), QStringLiteral("Fundacao"));
        clickLine(list, 1);
        setCombo("cmbMesFeriado", QStringLiteral("09"));
        env->dialogs().answerMessage(MsgResult::Ok);
        click("cmdAlterarFeriado");
        QCOMPARE(env->dialogs().messageTexts().last(), QStringLiteral("Este feriado já foi cadastrado anteriormente!"));
        QCOMPARE(column(QStringLiteral("SELECT DataFeriado FROM Feriados ORDER BY DataFeriado")),
                 QStringList({"0709", "0710"}));
        QVERIFY(!db().inTransaction());
        // The refusal leaves both dates unchanged, no transaction open and endCount at 0, unlike
        // the refused save below, where it becomes 1.
        QCOMPARE(env->endCount(), 0);
    }

    void newspapers()
    {
        QVERIFY(open());
        page(3);
        auto* list = child<QListWidget>("lstJornais");
        type("txtNomeJornal", QStringLiteral("Gazeta"));
        setCombo("cmbPeriodicidade", QStringLiteral("SEMANAL"));
        click("cmdAdicionarJornal");
        // The first newspaper gets code 1. SEMANAL is stored as periodicity 2 and is shown at
        // column 39 of its line.
        QCOMPARE(scalar(QStringLiteral("SELECT CodigoJornal FROM Jornais")).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT CodigoPeriodicidade FROM Jornais")).toInt(), 2);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text().indexOf(QStringLiteral("SEMANAL")), 39);

        // The code is unique over every municipality.
        db().exec(QStringLiteral("INSERT INTO Jornais VALUES ('1002', '2008', 57, 1, 'OUTRO')"));
        // With a row for municipality 1002 holding code 57, the next newspaper gets 58, one above
        // the highest code in the table whatever the municipality.
        type("txtNomeJornal", QStringLiteral("Folha"));
        click("cmdAdicionarJornal");
        QCOMPARE(scalar(QStringLiteral("SELECT CodigoJornal FROM Jornais WHERE NomeJornal = 'FOLHA'")).toInt(), 58);

        env->dialogs().answerMessage(MsgResult::Ok);
        // The duplicate check ignores case, so "gazeta" matches the stored GAZETA. The name box is
        // emptied and keeps the focus.
        type("txtNomeJornal", QStringLiteral("gazeta"));
        click("cmdAdicionarJornal");
        QCOMPARE(env->dialogs().messageTexts().last(), QStringLiteral("Este jornal já foi cadastrado anteriormente!"));
        QCOMPARE(box("txtNomeJornal")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), box("txtNomeJornal"));

        // Alter the periodicity of the line clicked.
        const int gazeta = list->item(0)->text().startsWith(QStringLiteral("GAZETA")) ? 0 : 1;
        // Clicking the line fills the periodicity combo with SEMANAL.
        clickLine(list, gazeta);
        QCOMPARE(child<QComboBox>("cmbPeriodicidade")->currentText(), QStringLiteral("SEMANAL"));
        setCombo("cmbPeriodicidade", QStringLiteral("MENSAL"));
        click("cmdAlterarJornal");
        // Alter changes only the periodicity: MENSAL is stored as 4 and the name stays.
        QCOMPARE(scalar(QStringLiteral("SELECT CodigoPeriodicidade FROM Jornais WHERE CodigoJornal = 1")).toInt(), 4);
        QCOMPARE(scalar(QStringLiteral("SELECT NomeJornal FROM Jornais WHERE CodigoJornal = 1")).toString(),
                 QStringLiteral("GAZETA"));

        clickLine(list, 0);
        env->dialogs().answerMessage(MsgResult::Yes);
        click("cmdRemoverJornal");
        QCOMPARE(list->count(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Jornais WHERE CodigoMunicipio = '1001'")).toInt(), 1);
        QVERIFY(env->dialogs().scriptUsed());
    }

    void apostropheAndPastedTextAreStoredAsTyped()
    {
        QVERIFY(open());
        page(2);
        // Typed text is converted as it goes in: upper case, the apostrophe replaced by an acute
        // accent, ';' by ':' and '|' by '-'.
        type("txtFonteIndustrial", QStringLiteral("d'agua; a|b"));
        QCOMPARE(box("txtFonteIndustrial")->text(), QStringLiteral("D´AGUA: A-B"));
        TextBox* comercial = box("txtFonteComercial");
        QTest::mouseClick(comercial, Qt::LeftButton);
        // The pasted text has apostrophes, a semicolon and SQL words, and is longer than the 30
        // characters the box accepts.
        QApplication::clipboard()->setText(QStringLiteral("o'brien'); DROP TABLE DadosGerais; --"));
        // Cut at the box's limit, and told so each time.
        const QString cut =
            QStringLiteral("O texto colado foi cortado: este campo aceita no máximo 30 caracteres, e o resto não coube.");
        env->dialogs().answerMessage(MsgResult::Ok);
        QTest::keyClick(comercial, Qt::Key_V, Qt::ControlModifier);
        // The paste is converted the same way and cut at 30 characters.
        QCOMPARE(comercial->text(), QStringLiteral("O´BRIEN´): DROP TABLE DADOSGER"));
        page(3);
        QTest::mouseClick(box("txtNomeJornal"), Qt::LeftButton);
        env->dialogs().answerMessage(MsgResult::Ok);
        QTest::keyClick(box("txtNomeJornal"), Qt::Key_V, Qt::ControlModifier);
        // Each of the two pastes raised the same message.
        QCOMPARE(env->dialogs().messageTexts(), (QStringList{cut, cut}));
        click("cmdAdicionarJornal");
        page(4);
        TextBox* descr = box("txtDescrFeriado");
        QTest::mouseClick(descr, Qt::LeftButton);
        // The apostrophe typed into the holiday description is converted on its way to the
        // Feriados row.
        QTest::keyClicks(descr, QStringLiteral("sant'ana"));
        click("cmdAdicionarFeriado");
        close();

        // Every table holds exactly the converted text the boxes showed.
        QCOMPARE(dadosGerais(QStringLiteral("FonteIndustrial")).toString(), QStringLiteral("D´AGUA: A-B"));
        QCOMPARE(dadosGerais(QStringLiteral("FonteComercial")).toString(), QStringLiteral("O´BRIEN´): DROP TABLE DADOSGER"));
        QCOMPARE(scalar(QStringLiteral("SELECT NomeJornal FROM Jornais")).toString(),
                 QStringLiteral("O´BRIEN´): DROP TABLE DADOSGER"));
        QCOMPARE(scalar(QStringLiteral("SELECT DescFeriado FROM Feriados")).toString(), QStringLiteral("SANT´ANA"));
        // The form was otherwise left blank, so its seven issues are still written.
        QCOMPARE(pendencias().size(), 7);
    }

    void refusedSaveRollsBackAndTellsTheUser()
    {
        QVERIFY(open());
        type("txtDistanciaCapital", QStringLiteral("320"));
        // The trigger aborts every update of DadosGerais, so the save run by close() fails.
        db().exec(QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON DadosGerais "
                                 "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
        env->dialogs().answerMessage(MsgResult::Ok);
        close();
        // The message starts with the "*** ATENÇÃO ***" banner and names the form. endCount
        // becomes 1, the transaction is rolled back, and the distance stays Null.
        QVERIFY(env->dialogs().messageTexts().last().startsWith(QStringLiteral("*** ATENÇÃO ***")));
        QVERIFY(env->dialogs().messageTexts().last().contains(QStringLiteral("Formulário : frmInformacoesGerais")));
        QCOMPARE(env->endCount(), 1);
        QVERIFY(!db().inTransaction());
        QVERIFY(dadosGerais(QStringLiteral("DistanciaCapital")).isNull());
    }

    void fullDiskAsksToRepeatAndLosesNothing_data()
    {
        // Retry after space is freed stores the values. Cancel then No keeps the form open. Cancel
        // then Yes gives up and closes without storing.
        QTest::addColumn<MsgResult>("answer");
        QTest::addColumn<bool>("giveUp");
        QTest::newRow("Repetir after freeing space stores the typed values") << MsgResult::Retry << false;
        QTest::newRow("Cancelar keeps the form open with its values") << MsgResult::Cancel << false;
        QTest::newRow("Cancelar and giving up keeps the stored answers") << MsgResult::Cancel << true;
    }

    void fullDiskAsksToRepeatAndLosesNothing()
    {
        QFETCH(MsgResult, answer);
        QFETCH(bool, giveUp);
        // The database lives on a disk that fills up while the clerk types.
        testing::SmallDisk disk(1024);
        QVERIFY2(disk.ok(), qPrintable(disk.error()));
        // The database is moved onto the small disk before the form opens, so every write from
        // here on goes to it.
        QVERIFY(env->moveDatabaseTo(disk.path()));
        QVERIFY(open());
        type("txtDistanciaCapital", QStringLiteral("320"));
        type("txtFonteIndustrial", QStringLiteral("IBGE"));
        // A snapshot of every DadosGerais and Pendencias row, used to show that a refused save
        // changed nothing.
        const auto stored = [] {
            return QList<QList<QVariantList>>{testing::storedRows(db(), QStringLiteral("DadosGerais")),
                                              testing::storedRows(db(), QStringLiteral("Pendencias"))};
        };
        const auto before = stored();
        // The disk is filled only after typing, so opening the form and entering the values still
        // had room.
        QVERIFY(disk.fill());

        // onBox runs as each box is shown. For the Retry row it frees space when the full-disk box
        // appears, so the repeated write can succeed.
        env->dialogs().onBox([&](const testing::RecordedBox& shown) {
            if (answer == MsgResult::Retry && shown.text.startsWith(QStringLiteral("Disco cheio")))
                disk.release();  // the clerk frees space before pressing Repetir
        });
        env->dialogs().answerMessage(answer);
        // After Cancel a second Yes/No box asks whether to give up the unsaved data.
        if (answer == MsgResult::Cancel)
            env->dialogs().answerMessage(giveUp ? MsgResult::Yes : MsgResult::No);
        close();

        const QStringList texts = env->dialogs().messageTexts();
        QVERIFY(texts.at(0).startsWith(QStringLiteral("Disco cheio: não há espaço para gravar os dados.")));
        // The first box offers Retry and Cancel. In every row endCount stays 0 and no transaction
        // is left open.
        QCOMPARE(env->dialogs().boxes().at(0).buttons, platform::MsgButtons::RetryCancel);
        QCOMPARE(env->endCount(), 0);
        QVERIFY(!db().inTransaction());
        if (answer == MsgResult::Retry) {
            QVERIFY(!form);
            QCOMPARE(dadosGerais(QStringLiteral("DistanciaCapital")).toInt(), 320);
            QCOMPARE(dadosGerais(QStringLiteral("FonteIndustrial")).toString(), QStringLiteral("IBGE"));
            return;
        }
        // Cancel adds exactly one more message, the box warning that the data was not stored.
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts.at(1).startsWith(QStringLiteral("Os dados deste formulário não foram gravados")));
        QCOMPARE(env->dialogs().boxes().at(1).buttons, platform::MsgButtons::YesNo);
        QCOMPARE(env->dialogs().boxes().at(1).defaultButton, 2);
        // Nothing stored changed, row by row.
        QCOMPARE(stored(), before);
        // Giving up closes the form while the stored rows stay as they were.
        if (giveUp) {
            QVERIFY(!form);
            return;
        }
        // The form is still there with what was typed; once space is freed,
        // closing it again stores it.
        QVERIFY(form);
        // Declining to give up keeps the form on screen with the typed values in their boxes.
        QVERIFY(form->isVisible());
        QCOMPARE(box("txtDistanciaCapital")->text(), QStringLiteral("320"));
        QCOMPARE(box("txtFonteIndustrial")->text(), QStringLiteral("IBGE"));
        // Once space is freed, a second close stores the kept values and deletes the form.
        disk.release();
        close();
        QVERIFY(!form);
        QCOMPARE(dadosGerais(QStringLiteral("DistanciaCapital")).toInt(), 320);
        QCOMPARE(dadosGerais(QStringLiteral("FonteIndustrial")).toString(), QStringLiteral("IBGE"));
    }

    void refusedListWriteRollsBackAndTellsTheUser()
    {
        QVERIFY(open());
        page(3);
        // The trigger refuses every bank insert, so Add fails inside its own write.
        db().exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON DadosGeraisBanco "
                                 "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
        pickBank(QStringLiteral("0001"));
        type("txtQtdeAgencias", QStringLiteral("2"));
        env->dialogs().answerMessage(MsgResult::Ok);
        click("cmdAdicionarBancos");
        // The failed Add shows the "*** ATENÇÃO ***" message, leaves no transaction open and
        // leaves the bank table empty.
        QVERIFY(env->dialogs().messageTexts().last().startsWith(QStringLiteral("*** ATENÇÃO ***")));
        QVERIFY(!db().inTransaction());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM DadosGeraisBanco")).toInt(), 0);
    }

    void everyPageLaysOutReadably()
    {
        QVERIFY(open());
        form->setModuloCaption(QStringLiteral("Informações Gerais"));
        // The form is sized to at least 720×500 and given a bank, a newspaper and a holiday, so
        // the lists have content when each page is checked.
        form->resize(form->sizeHint().expandedTo(QSize(720, 500)));
        page(3);
        addBank(QStringLiteral("0001"), QStringLiteral("12"));
        type("txtNomeJornal", QStringLiteral("Gazeta do Vale"));
        click("cmdAdicionarJornal");
        page(4);
        addHoliday(QStringLiteral("07"), QStringLiteral("09"), QStringLiteral("Padroeira"));
        auto* tabs = child<QTabWidget>("tbstrpInfoGerais");
        // Screenshots of each page and of the picker are saved under the test output directory.
        const QString dir = testing::outputDir();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            // Pending events are processed, so the new page is laid out before its sizes are read.
            QApplication::processEvents();
            // No field is squeezed below its readable size.
            for (QWidget* w : tabs->currentWidget()->findChildren<QWidget*>()) {
                // A visible, named widget passes if it is at least as wide as its minimum size
                // hint, or at least 40 pixels wide.
                if (w->isVisible() && !w->objectName().isEmpty())
                    QVERIFY2(w->width() >= w->minimumSizeHint().width() || w->width() >= 40,
                             qPrintable(w->objectName()));
            }
            // What the clerk sees: every box and caption whole, nothing covered.
            const QStringList unseen = testing::unseenOnPage(tabs->currentWidget());
            // unseenOnPage lists what is hidden or cut on the page, and the list is printed if any
            // entry is found.
            QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
            const QString file = QDir(dir).filePath(QStringLiteral("informacoes-gerais-pagina-%1.png").arg(i + 1));
            QVERIFY(form->grab().save(file));
        }
        QStringList pickerUnseen;
        bool pickerSaved = false;
        env->dialogs().answerModal([&](QWidget& w) {
            // The picker's current item is cleared before the grab and the check.
            w.findChild<QTreeWidget*>(QStringLiteral("lstvwBancos"))->setCurrentItem(nullptr);
            QApplication::processEvents();
            pickerSaved = w.grab().save(QDir(dir).filePath(QStringLiteral("relacao-de-bancos.png")));
            pickerUnseen = testing::unseenOnPage(&w);
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("sscmdCancelar")), Qt::LeftButton);
            return 0;
        });
        // The bank list button is on page 3, and the loop left the last page current.
        page(3);
        click("cmdListaBancos");
        QVERIFY(pickerSaved);
        QVERIFY2(pickerUnseen.isEmpty(), qPrintable(pickerUnseen.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestInformacoesGerais)
#include "tst_informacoesgerais.moc"
