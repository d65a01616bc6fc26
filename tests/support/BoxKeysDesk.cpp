/*
 * Holds the questionnaire boxes that the key tests drive and the desk that reaches them.
 * boxColumns and boxRow turn each Box into a QTest data row. BoxKeysDesk then reads that current
 * row with QFETCH, so its methods only work inside a data-driven test function. It opens the row's
 * form through m_desk, clicks and types into the box with actOnX, and reads the value back by
 * running the row's SQL through frame::db().
 */
#include "support/BoxKeysDesk.h"

#include "frame/Form.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "support/DeskSteps.h"
#include "support/FormDriver.h"
#include "support/FormTyping.h"
#include "support/WindowManager.h"

#include <QLineEdit>
#include <QTest>

namespace testing {

const Box kLawNumberBox{"2008", "F013", "frmEducacao", "txtLeiFundoMunicipal",
                        "SELECT LeiFundoMunicipal FROM Educacao"};
const Box kCountBox{"2008", "F013", "frmEducacao", "txtQtdeMatrEdInfantilCreche_0",
                    "SELECT QtdeMatrEdInfantilCreche FROM EducacaoMunicipio WHERE CodigoResponsavel = 1"};
const Box kRateBox{"2008", "F013", "frmEducacao", "txtPercentAprovacao_0",
                   "SELECT PercentAprovacao FROM EducacaoMunicipio WHERE CodigoResponsavel = 1"};
const Box kMoneyBox{"2008", "P02", "frmEconomicoFinanceiro", "txtValorCredAdicExtra",
                    "SELECT ValorCredAdicExtra FROM AspectoEconFinanceiro"};
const Box kDigitsBox{"2008", "P03", "frmAdministrativo", "txtFax", "SELECT Fax FROM DadosGerais"};
const Box kDateTextBox{"2008", "F011", "frmInformacoesGerais", "txtDataBasePopulacaoUrbana",
                       "SELECT DataBasePopulacaoUrbana FROM DadosGerais"};
const Box kLawDateBox{"2008", "F013", "frmEducacao", "dtpckrDataLeiFundoMunicipal",
                      "SELECT DataLeiFundoMunicipal FROM Educacao"};
const Box kFreeTextBox{"2008", "F0411", "frmEndereco", "txtComplemento", "SELECT Complemento FROM Endereco"};

void boxColumns()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("storedSql");
}

QTestData& boxRow(const QString& tag, const Box& box)
{
    // The values go in the same order as boxColumns adds its columns, and QFETCH later finds them
    // by those column names.
    return QTest::newRow(qPrintable(tag)) << box.exercise << box.node << box.form << box.name << box.storedSql;
}

BoxKeysDesk::BoxKeysDesk() = default;
BoxKeysDesk::~BoxKeysDesk() = default;

bool BoxKeysDesk::manageDesktop()
{
    m_windowManager = std::make_unique<WindowManager>();
    // QVERIFY returns from the function it is in, so it sits in a void lambda, and the result is
    // read back through currentTestFailed.
    [&] { QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure())); }();
    return !QTest::currentTestFailed();
}

bool BoxKeysDesk::openTheRowsForm(const QStringList& before)
{
    QFETCH(QString, exercise);
    QFETCH(QString, node);
    QFETCH(QString, formName);
    QFETCH(QString, boxName);

    // A failed open returns at once, without the box lookup below.
    if (!m_desk.open(exercise, node, formName, before))
        return false;
    [&] {
        QWidget* box = control(boxName);
        QVERIFY2(box, qPrintable(boxName));
        // The box may lie on a tab page that is not shown, so its page is brought forward before
        // the visibility check.
        showPageOf(m_desk.form(), box);
        QVERIFY(box->isVisible());
    }();
    return !QTest::currentTestFailed();
}

QLineEdit* BoxKeysDesk::typedIntoTheBox(const QStringList& before, const QString& typed)
{
    QFETCH(QString, boxName);
    if (!openTheRowsForm(before))
        return nullptr;
    QWidget* boxControl = control(boxName);
    auto* line = qobject_cast<QLineEdit*>(boxControl);
    // A date picker is not a line edit, so the line edit inside it is found among its children.
    if (!line && boxControl)
        line = boxControl->findChild<QLineEdit*>();
    [&] {
        QVERIFY(line);
        // The click comes before any typing; for example, "12" typed into txtFax gives {"click
        // txtFax", "type 12"}, and an empty text gives the click alone.
        QStringList actions{QStringLiteral("click ") + boxName};
        if (!typed.isEmpty())
            actions << QStringLiteral("type ") + typed;
        QVERIFY(actOnX(m_desk.form(), actions));
    }();
    return QTest::currentTestFailed() ? nullptr : line;
}

QWidget* BoxKeysDesk::control(const QString& name) const
{
    return qobject_cast<QWidget*>(controlNamed(m_desk.form(), name));
}

QString BoxKeysDesk::stored() const
{
    QFETCH(QString, storedSql);
    // The first value of the row's storedSql, as text.
    return frame::db().scalar(storedSql).toString();
}

}  // namespace testing
