/*
 * Drives HolidayListEditor by the keyboard alone, inside a bare window holding only the holiday
 * combos, the description box, the list and three buttons. Each test gets a fresh TestEnvironment
 * for municipality 1001 and year 2008. init shows the window and calls PreencheFeriados before any
 * key is pressed, so the list starts from what is stored. A message box answer must be queued with
 * answerMessage before the action that raises the box. Results are read back from the widgets and
 * from the Feriados table.
 */
#include "frame/FieldTable.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/general/HolidayListEditor.h"
#include "support/FocusMoves.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using platform::MsgResult;

namespace {

/// The holiday inputs, list and buttons in tab order, handled by the
/// editor alone, with no general-information form around them.
class HolidayWindow : public QWidget {
public:
    // The combos hold the zero-padded entries "01".."31" and "01".."12", so pickByArrows can reach
    // an entry from its numeric value. The widgets are created in tab order, which Qt uses as the
    // default focus chain. The tests rely on Tab going from the month combo to the description,
    // then through the list to Add. The description is wired as free text of at most 50
    // characters.
    HolidayWindow()
    {
        auto* layout = new QVBoxLayout(this);
        cmbDiaFeriado = new platform::ComboBox(this);
        cmbMesFeriado = new platform::ComboBox(this);
        for (int d = 1; d <= 31; ++d)
            cmbDiaFeriado->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
        for (int m = 1; m <= 12; ++m)
            cmbMesFeriado->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        txtDescrFeriado = new platform::TextBox(this);
        lstFeriados = new platform::ListBox(this);
        cmdAdicionarFeriado = new platform::CommandButton(QStringLiteral("Adicionar"), this);
        cmdAlterarFeriado = new platform::CommandButton(QStringLiteral("Alterar"), this);
        cmdRemoverFeriado = new platform::CommandButton(QStringLiteral("Remover"), this);
        for (QWidget* w : std::initializer_list<QWidget*>{cmbDiaFeriado, cmbMesFeriado, txtDescrFeriado,
                                                          lstFeriados, cmdAdicionarFeriado, cmdAlterarFeriado,
                                                          cmdRemoverFeriado}) {
            layout->addWidget(w);
        }
        frame::wireFieldTable(this, {frame::FieldRow(txtDescrFeriado, frame::FieldKind::FreeText, 50)});
        editor = new general::HolidayListEditor(cmbDiaFeriado, cmbMesFeriado, txtDescrFeriado, lstFeriados,
                                                cmdAdicionarFeriado, cmdAlterarFeriado, cmdRemoverFeriado, this);
    }

    // These are public so the tests reach each control directly. All of them, the editor included,
    // are created with the window as parent.
    platform::ComboBox* cmbDiaFeriado = nullptr;
    platform::ComboBox* cmbMesFeriado = nullptr;
    platform::TextBox* txtDescrFeriado = nullptr;
    platform::ListBox* lstFeriados = nullptr;
    platform::CommandButton* cmdAdicionarFeriado = nullptr;
    platform::CommandButton* cmdAlterarFeriado = nullptr;
    platform::CommandButton* cmdRemoverFeriado = nullptr;
    general::HolidayListEditor* editor = nullptr;
};

// Home, then Down until the entry: the combos hold "01", "02"... in order.
void pickByArrows(platform::ComboBox* combo, const QString& entry)
{
    // Home goes to the first entry, so the result does not depend on the current selection. Then
    // entry − 1 Down presses follow; for example "09" takes 8 presses to reach the ninth item.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 1; i < entry.toInt(); ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

}  // namespace

class TestHolidayListEditor : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addedByKeysAlone();
    void dayCheckedWhenAComboIsLeft_data();
    void dayCheckedWhenAComboIsLeft();
    void removeAsksFirst();

private:
    // Chooses a day, Tab, a month, Tab, by the arrow keys alone.
    void chooseDate(const QString& day, const QString& month);
    // Chooses the date, types the description and presses Add, all with keys.
    void addByKeys(const QString& day, const QString& month, const QString& description);
    // Counts every Feriados row, whatever the municipality or year.
    int storedHolidays();

    // Both are created afresh in init and destroyed in cleanup.
    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<HolidayWindow> m_window;
};

void TestHolidayListEditor::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    m_window = std::make_unique<HolidayWindow>();
    QVERIFY(testing::showActive(*m_window));
    // addedByKeysAlone expects exactly one line after one Add, so the environment starts with no
    // stored holiday.
    m_window->editor->PreencheFeriados();
}

void TestHolidayListEditor::cleanup()
{
    // The window and its editor go first, the reverse of the order of creation in init.
    m_window.reset();
    m_env.reset();
}

void TestHolidayListEditor::chooseDate(const QString& day, const QString& month)
{
    // focusInto gives the day combo the focus, so the arrow keys reach it.
    QVERIFY(testing::focusInto(m_window->cmbDiaFeriado));
    pickByArrows(m_window->cmbDiaFeriado, day);
    QCOMPARE(m_window->cmbDiaFeriado->currentText(), day);
    // tabOut leaves the day combo, which runs the editor's date check against the month still
    // shown. The focus must then arrive in the month combo.
    QVERIFY(testing::tabOut());
    QCOMPARE(QApplication::focusWidget(), m_window->cmbMesFeriado);
    pickByArrows(m_window->cmbMesFeriado, month);
    QCOMPARE(m_window->cmbMesFeriado->currentText(), month);
    // Leaving the month combo runs the date check again. The focus target is not asserted here,
    // because a refused date sends the focus back to the day combo; callers wait for the expected
    // widget with QTRY_COMPARE.
    QTest::keyClick(m_window->cmbMesFeriado, Qt::Key_Tab);
}

void TestHolidayListEditor::addByKeys(const QString& day, const QString& month, const QString& description)
{
    chooseDate(day, month);
    // QTRY_COMPARE waits, because the focus may settle only after the date check has run.
    QTRY_COMPARE(QApplication::focusWidget(), m_window->txtDescrFeriado);
    QTest::keyClicks(m_window->txtDescrFeriado, description);
    // Tab passes the list on to the Add button, which the space bar presses.
    QVERIFY(testing::tabOut());
    // After the list, the second Tab must reach Add.
    QVERIFY(testing::tabOut());
    QCOMPARE(QApplication::focusWidget(), m_window->cmdAdicionarFeriado);
    QTest::keyClick(m_window->cmdAdicionarFeriado, Qt::Key_Space);
}

int TestHolidayListEditor::storedHolidays()
{
    return frame::db().scalar(QStringLiteral("SELECT count(*) FROM Feriados")).toInt();
}

void TestHolidayListEditor::addedByKeysAlone()
{
    QVERIFY(!m_window->cmdAdicionarFeriado->isEnabled());
    // Add starts disabled because the description is empty. The keyboard path below must type the
    // description before Add can be pressed.
    addByKeys(QStringLiteral("07"), QStringLiteral("09"), QStringLiteral("padroeira"));
    // The description is stored in capitals and the date as ddmm "0709", keyed by municipality and
    // year.
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT DescFeriado FROM Feriados WHERE CodigoMunicipio = ? "
                                               "AND AnoExercicio = ? AND DataFeriado = ?"),
                                {QStringLiteral("1001"), QStringLiteral("2008"), QStringLiteral("0709")})
                 .toString(),
             QStringLiteral("PADROEIRA"));
    // The refill lists the line and clears the inputs.
    QCOMPARE(m_window->lstFeriados->count(), 1);
    // The list line uses the holidayLine layout: "07/09", two spaces after the dash, then the
    // description in capitals.
    QVERIFY(m_window->lstFeriados->list(0).startsWith(QStringLiteral("07/09 -  PADROEIRA")));
    // No line is selected after the refill, and both combos are back at "01".
    QCOMPARE(m_window->lstFeriados->listIndex(), -1);
    QCOMPARE(m_window->txtDescrFeriado->text(), QString());
    QCOMPARE(m_window->cmbDiaFeriado->currentText(), QStringLiteral("01"));
    QCOMPARE(m_window->cmbMesFeriado->currentText(), QStringLiteral("01"));
    // Once the list has a line, Alter and Remove are enabled. Add is disabled again because the
    // description was cleared.
    QVERIFY(m_window->cmdAlterarFeriado->isEnabled());
    QVERIFY(m_window->cmdRemoverFeriado->isEnabled());
    QVERIFY(!m_window->cmdAdicionarFeriado->isEnabled());

    // The same day again is refused before anything is written.
    m_env->dialogs().answerMessage(MsgResult::Ok);
    // A second holiday on 07/09 with another description must be refused.
    addByKeys(QStringLiteral("07"), QStringLiteral("09"), QStringLiteral("outra"));
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("Este feriado já foi cadastrado anteriormente!")});
    // The count stays at one and no transaction is left open, so the refusal comes before any
    // write starts.
    QCOMPARE(storedHolidays(), 1);
    QVERIFY(!frame::db().inTransaction());
}

// Two impossible dates are refused, and two valid edge dates pass, 29 February among them.
void TestHolidayListEditor::dayCheckedWhenAComboIsLeft_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<bool>("refused");
    QTest::newRow("30 February") << QStringLiteral("30") << QStringLiteral("02") << true;
    QTest::newRow("29 February") << QStringLiteral("29") << QStringLiteral("02") << false;
    QTest::newRow("31 June") << QStringLiteral("31") << QStringLiteral("06") << true;
    QTest::newRow("31 May") << QStringLiteral("31") << QStringLiteral("05") << false;
}

void TestHolidayListEditor::dayCheckedWhenAComboIsLeft()
{
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(bool, refused);
    // A refused date raises one message box, so its answer is queued before the keys are sent.
    if (refused)
        m_env->dialogs().answerMessage(MsgResult::Ok);
    chooseDate(day, month);
    if (refused) {
        QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("Data inválida !")});
        // A refused date resets both combos to "01" and returns the focus to the day combo. An
        // accepted date keeps the chosen day and lets the focus move on to the description.
        QCOMPARE(m_window->cmbDiaFeriado->currentText(), QStringLiteral("01"));
        QCOMPARE(m_window->cmbMesFeriado->currentText(), QStringLiteral("01"));
        QTRY_COMPARE(QApplication::focusWidget(), m_window->cmbDiaFeriado);
    } else {
        QVERIFY(m_env->dialogs().messageTexts().isEmpty());
        QCOMPARE(m_window->cmbDiaFeriado->currentText(), day);
        QTRY_COMPARE(QApplication::focusWidget(), m_window->txtDescrFeriado);
    }
}

void TestHolidayListEditor::removeAsksFirst()
{
    addByKeys(QStringLiteral("15"), QStringLiteral("11"), QStringLiteral("emancipacao"));
    QCOMPARE(storedHolidays(), 1);

    // With no line chosen the Remove only says so.
    m_env->dialogs().answerMessage(MsgResult::Ok);
    // Space on the focused button presses it, the same way Add is pressed in addByKeys.
    QTest::keyClick(m_window->cmdRemoverFeriado, Qt::Key_Space);
    QCOMPARE(m_env->dialogs().messageTexts().last(), QStringLiteral("Escolha o feriado que deseja excluir!"));

    // setListIndex selects the only line directly, without a click.
    m_window->lstFeriados->setListIndex(0);
    // Answering No to the confirmation leaves both the stored row and the list line.
    m_env->dialogs().answerMessage(MsgResult::No);
    QTest::keyClick(m_window->cmdRemoverFeriado, Qt::Key_Space);
    QCOMPARE(m_env->dialogs().messageTexts().last(), QStringLiteral("Confirma exclusão do feriado?"));
    QCOMPARE(storedHolidays(), 1);
    QCOMPARE(m_window->lstFeriados->count(), 1);

    // Yes deletes the row and refills the list. With the list empty, Remove is disabled again.
    m_env->dialogs().answerMessage(MsgResult::Yes);
    QTest::keyClick(m_window->cmdRemoverFeriado, Qt::Key_Space);
    QCOMPARE(storedHolidays(), 0);
    QCOMPARE(m_window->lstFeriados->count(), 0);
    QVERIFY(!m_window->cmdRemoverFeriado->isEnabled());
}

// QTEST_MAIN creates a full QApplication, which the widgets and focus handling need.
QTEST_MAIN(TestHolidayListEditor)
#include "tst_holidaylisteditor.moc"
