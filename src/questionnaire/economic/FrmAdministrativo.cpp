/*
 * Builds and runs the administrative form: two tab pages of counts, option groups and contact
 * fields, loaded from the stored administrative row and written back on close. createControls lays
 * out the widgets. wireFields gives each text box its kind and length and connects the change,
 * lost-focus and tab handlers, and formLoad reads the row and shows it through showRow. While the
 * form is open, editing an organ count enables or disables the staff boxes under it and zeroes
 * them. collectRow turns the screen back into a row, which formSave stores and VerificaPendencias
 * judges with verificaAdministrativo before rewriting the open issues under letter F.
 */
#include "questionnaire/economic/FrmAdministrativo.h"

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/FieldKinds.h"
#include "frame/FieldTable.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "frame/PastedNumber.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/Frame.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/OptionButton.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/economic/AdministrativoRow.h"
#include "questionnaire/economic/AdministrativoRules.h"
#include "questionnaire/economic/AdministrativoStore.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace administrative {

namespace {

using platform::OptionButton;
using platform::TextBox;

// Serves both as the window title and as the group title of the open issues that
// VerificaPendencias writes; kLetter is the form letter of those issues.
const QString kFormTitle = QStringLiteral("Aspectos Administrativos");
const QString kLetter = QStringLiteral("F");

// Qt parenting makes the given frame own and delete the box. The object name is set here; an empty
// name, as for the phones, leaves the box reachable only through its array.
TextBox* field(const QString& name, QWidget* parent, Qt::Alignment align = Qt::AlignLeft)
{
    auto* box = new TextBox(parent);
    box->setObjectName(name);
    box->setAlignment(align);
    return box;
}

// Counts are right-aligned like numbers.
TextBox* countField(const QString& name, QWidget* parent)
{
    return field(name, parent, Qt::AlignRight);
}

platform::Label* text(const QString& caption, QWidget* parent)
{
    return new platform::Label(caption, parent);
}

// Margins of 6 above and 4 below set a heading apart from the rows around it.
platform::Label* heading(const QString& caption, QWidget* parent)
{
    auto* label = platform::headingLabel(caption, parent);
    label->setContentsMargins(0, 6, 0, 4);
    return label;
}

// A caption and its field side by side, as one cell of a grid.
QHBoxLayout* pair(QWidget* caption, QWidget* control)
{
    auto* row = platform::captionRow();
    row->addWidget(caption);
    row->addWidget(control);
    // The stretch keeps the caption and its field together at the left of their cell.
    row->addStretch(1);
    return row;
}

}  // namespace

// createControls must run before wireFields, which configures and connects the widgets that
// createControls creates.
FrmAdministrativo::FrmAdministrativo(QWidget* parent)
    : frame::Form(QStringLiteral("frmAdministrativo"), parent)
{
    setWindowTitle(kFormTitle);
    createControls();
    wireFields();
}

void FrmAdministrativo::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(createModuloLabel());

    tbstrpAdministrativo = new platform::TabControl(this);
    tbstrpAdministrativo->setObjectName(QStringLiteral("tbstrpAdministrativo"));
    tbstrpAdministrativo->setPageCount(2);
    layout->addWidget(tbstrpAdministrativo, 1);
    // Tab pages count from 0 and the frame array from 1, so page k - 1 holds frame k.
    for (int k = 1; k <= 2; ++k) {
        QWidget* page = tbstrpAdministrativo->page(k - 1);
        auto* pageLayout = new QVBoxLayout(page);
        // The frame must be in ssfraAdministrativo under k before createPage1 or createPage2 runs,
        // since each takes its parent from ssfraAdministrativo[k].
        auto* frame = ssfraAdministrativo.add(k, new platform::Frame(page));
        pageLayout->addWidget(frame);
        auto* grid = new QGridLayout(frame);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(6);
        if (k == 1)
            createPage1(grid);
        else
            createPage2(grid);
        // An empty stretching row below the last one keeps the rows packed at the top of the page.
        grid->setRowStretch(grid->rowCount(), 1);
    }

    // Lists each page's fields, so every box, option button and phone entry must already exist;
    // that is why this call follows both page builders.
    tbstrpAdministrativo->setPageFields(
        0, {txtQtdeOrgaosAdmDireta, txtQtdeServidorAtivoAdmDireta, txtQtdeServAtivoAdmDirEfetivo,
            txtQtdeServAtivoAdmDirComissao, optRegimeJuridicoServidores[RegimeEstatutario],
            optRegimeJuridicoServidores[RegimeCLT], optRegimeJuridicoServidores[RegimeAmbos],
            optRegimeJuridicoServidores[RegimeOutras], optSistemaPrevidenciarioProprio[PrevidenciaSim],
            optSistemaPrevidenciarioProprio[PrevidenciaNao], txtQtdeOrgaosAdmIndireta,
            txtQtdeServidorAtivoAdmIndireta});
    tbstrpAdministrativo->setPageFields(1, {txtRespPreenchimento, txtCargoRespPreenchimento, dtpckrDataPreenchimento,
                                            txtDDD, txtFone[0], txtFone[1], txtFax});
    // The tab handler orders the page shown (the activation runs it too).
    tbstrpAdministrativo->setPageOrderEnabled(false);
    resize(760, 440);
}

void FrmAdministrativo::createPage1(QGridLayout* grid)
{
    QWidget* parent = ssfraAdministrativo[1];
    txtQtdeOrgaosAdmDireta = countField(QStringLiteral("txtQtdeOrgaosAdmDireta"), parent);
    txtQtdeServidorAtivoAdmDireta = countField(QStringLiteral("txtQtdeServidorAtivoAdmDireta"), parent);
    txtQtdeServAtivoAdmDirEfetivo = countField(QStringLiteral("txtQtdeServAtivoAdmDirEfetivo"), parent);
    txtQtdeServAtivoAdmDirComissao = countField(QStringLiteral("txtQtdeServAtivoAdmDirComissao"), parent);
    txtQtdeOrgaosAdmIndireta = countField(QStringLiteral("txtQtdeOrgaosAdmIndireta"), parent);
    txtQtdeServidorAtivoAdmIndireta = countField(QStringLiteral("txtQtdeServidorAtivoAdmIndireta"), parent);

    // The grid has four columns (caption, field, caption, field). Headings span all four, and row
    // advances after the last cell of each line.
    int row = 0;
    grid->addWidget(heading(QStringLiteral("3.1 - Administração Direta"), parent), row++, 0, 1, 4);
    grid->addWidget(text(QStringLiteral("3.1.1 -  Nº de Secretarias"), parent), row, 0);
    grid->addWidget(txtQtdeOrgaosAdmDireta, row, 1);
    grid->addWidget(text(QStringLiteral("3.1.2 - Nº Total de Servidores Ativos"), parent), row, 2);
    grid->addWidget(txtQtdeServidorAtivoAdmDireta, row++, 3);
    grid->addWidget(text(QStringLiteral("3.1.2 - Total de Servidores Ativos"), parent), row++, 0, 1, 4);
    grid->addWidget(text(QStringLiteral("3.1.2.1 -  Efetivos"), parent), row, 0);
    grid->addWidget(txtQtdeServAtivoAdmDirEfetivo, row, 1);
    grid->addWidget(text(QStringLiteral("3.1.2.2 - Em Comissão"), parent), row, 2);
    grid->addWidget(txtQtdeServAtivoAdmDirComissao, row++, 3);

    // On screen "Estatutário", "CLT", "Ambos", "Outras formas"; the index
    // is the stored code's option.
    auto* regime = new QHBoxLayout;
    const QList<std::pair<int, QString>> regimes = {{RegimeEstatutario, QStringLiteral("Estatutário")},
                                                    {RegimeCLT, QStringLiteral("CLT")},
                                                    {RegimeAmbos, QStringLiteral("Ambos")},
                                                    {RegimeOutras, QStringLiteral("Outras formas")}};
    for (const auto& [index, caption] : regimes)
        regime->addWidget(optRegimeJuridicoServidores.add(index, new OptionButton(caption, parent)));
    regime->addStretch(1);
    grid->addWidget(text(QStringLiteral("3.1.3 - Regime Jurídico dos Servidores:"), parent), row, 0);
    grid->addLayout(regime, row++, 1, 1, 3);

    auto* previdencia = new QHBoxLayout;
    previdencia->addWidget(
        optSistemaPrevidenciarioProprio.add(PrevidenciaSim, new OptionButton(QStringLiteral("Sim"), parent)));
    previdencia->addWidget(
        optSistemaPrevidenciarioProprio.add(PrevidenciaNao, new OptionButton(QStringLiteral("Não"), parent)));
    previdencia->addStretch(1);
    grid->addWidget(text(QStringLiteral("3.1.4 - Sistema Previdenciário Próprio?:"), parent), row, 0);
    grid->addLayout(previdencia, row++, 1, 1, 3);
    platform::groupOptions(optRegimeJuridicoServidores);
    platform::groupOptions(optSistemaPrevidenciarioProprio);

    grid->addWidget(heading(QStringLiteral("3.2 - Administração Indireta"), parent), row++, 0, 1, 4);
    grid->addWidget(text(QStringLiteral("3.2.1 -  Nº de Órgãos"), parent), row, 0);
    grid->addWidget(txtQtdeOrgaosAdmIndireta, row, 1);
    grid->addWidget(text(QStringLiteral("3.2.2 - Nº Total de Servidores Ativos"), parent), row, 2);
    grid->addWidget(txtQtdeServidorAtivoAdmIndireta, row++, 3);
    // Column 4 is left empty and takes the spare width, so the four used columns keep their
    // natural size.
    grid->setColumnStretch(4, 1);
}

void FrmAdministrativo::createPage2(QGridLayout* grid)
{
    QWidget* parent = ssfraAdministrativo[2];
    txtRespPreenchimento = field(QStringLiteral("txtRespPreenchimento"), parent);
    txtCargoRespPreenchimento = field(QStringLiteral("txtCargoRespPreenchimento"), parent);
    dtpckrDataPreenchimento = new platform::DatePicker(parent);
    dtpckrDataPreenchimento->setObjectName(QStringLiteral("dtpckrDataPreenchimento"));
    txtDDD = field(QStringLiteral("txtDDD"), parent, Qt::AlignRight);
    // The two phone boxes get no object name; they are reached only as txtFone[0] and txtFone[1].
    txtFone.add(0, field(QString(), parent, Qt::AlignRight));
    txtFone.add(1, field(QString(), parent, Qt::AlignRight));
    txtFax = field(QStringLiteral("txtFax"), parent, Qt::AlignRight);
    // Short boxes: as wide as their longest value, which their kind sets.
    for (TextBox* box : {txtDDD, txtFone[0], txtFone[1], txtFax})
        box->setMaximumWidth(0);

    int row = 0;
    grid->addWidget(heading(QStringLiteral("Dados do Responsável pelo Preenchimento do Questionário"), parent),
                    row++, 0, 1, 4);
    grid->addWidget(text(QStringLiteral("Nome"), parent), row, 0);
    grid->addWidget(txtRespPreenchimento, row++, 1, 1, 3, Qt::AlignLeft);
    grid->addWidget(text(QStringLiteral("Cargo"), parent), row, 0);
    grid->addWidget(txtCargoRespPreenchimento, row, 1, Qt::AlignLeft);
    grid->addLayout(pair(text(QStringLiteral("Data"), parent), dtpckrDataPreenchimento), row++, 2, 1, 2);

    // The area code sits between literal parentheses, with 2 pixels of spacing so they stay close
    // to the box.
    auto* ddd = new QHBoxLayout;
    ddd->setSpacing(2);
    ddd->addWidget(text(QStringLiteral("("), parent));
    ddd->addWidget(txtDDD);
    ddd->addWidget(text(QStringLiteral(")"), parent));
    ddd->addStretch(1);
    grid->addWidget(text(QStringLiteral("DDD"), parent), row, 0);
    grid->addLayout(ddd, row++, 1);

    auto* phones = new QHBoxLayout;
    phones->addLayout(pair(text(QStringLiteral("Telefone 1"), parent), txtFone[0]));
    phones->addLayout(pair(text(QStringLiteral("Telefone 2"), parent), txtFone[1]));
    phones->addLayout(pair(text(QStringLiteral("Fax"), parent), txtFax));
    grid->addLayout(phones, row++, 0, 1, 4);
    // As on page 1, the last column absorbs the spare width so the used columns stay at their
    // natural size.
    grid->setColumnStretch(3, 1);
}

void FrmAdministrativo::wireFields()
{
    using frame::FieldKind;
    // The six counts share one kind and a length of 7. The free texts take 50 and 30, the area
    // code 2 digits and each phone 8 digits; the hyphen comes only from the lost-focus formatting.
    frame::FieldTable table = frame::fieldRows(
        {txtQtdeOrgaosAdmDireta, txtQtdeServidorAtivoAdmDireta, txtQtdeServAtivoAdmDirEfetivo,
         txtQtdeServAtivoAdmDirComissao, txtQtdeOrgaosAdmIndireta, txtQtdeServidorAtivoAdmIndireta},
        FieldKind::Count, 7);
    table << frame::FieldRow(txtRespPreenchimento, FieldKind::FreeText, 50)
          << frame::FieldRow(txtCargoRespPreenchimento, FieldKind::FreeText, 30)
          << frame::FieldRow(txtDDD, FieldKind::Digits, 2)
          << frame::FieldRow(txtFone[0], FieldKind::Digits, 8, {.lostFocus = [this] { txtFone_LostFocus(0); }})
          << frame::FieldRow(txtFone[1], FieldKind::Digits, 8, {.lostFocus = [this] { txtFone_LostFocus(1); }})
          << frame::FieldRow(txtFax, FieldKind::Digits, 8, {.lostFocus = [this] { txtFax_LostFocus(); }});
    frame::wireFieldTable(this, table);
    // The area code takes one pasted in its parentheses, "(11)".
    frame::pastesAreaCode(txtDDD);
    // A telephone shows "####-####" once left, and takes one pasted whole.
    for (TextBox* phone : {txtFone[0], txtFone[1], txtFax}) {
        // The width is fitted to the formatted 9999-9999, the longest text the box shows, rather
        // than to its 8 typed digits.
        frame::fitWidestValue(phone, QStringLiteral("9999-9999"));
        frame::pastesTelephone(phone);
    }

    // Only the two organ counts react to edits; the staff counts carry no change handler.
    connect(txtQtdeOrgaosAdmDireta, &TextBox::change, this, [this] { txtQtdeOrgaosAdmDireta_Change(); });
    connect(txtQtdeOrgaosAdmIndireta, &TextBox::change, this, [this] { txtQtdeOrgaosAdmIndireta_Change(); });
    connect(tbstrpAdministrativo, &platform::TabControl::click, this,
            [this](int previousTab) { tbstrpAdministrativo_Click(previousTab); });
}

void FrmAdministrativo::formLoad()
{
    for (int i = 0; i < tbstrpAdministrativo->pageCount(); ++i)
        tbstrpAdministrativo->setPageCaption(i, QStringLiteral("Página &") + QString::number(i + 1));
    tbstrpAdministrativo->setCurrentPage(0);

    frame::Procedure proc(formName());
    // showRow runs whether or not the marking and the load succeed, so a failed load shows the row
    // as it stood, defaults included.
    AdministrativoRow row;
    // On a failure the form stays open with what was read.
    if (frame::marcaFormulario(proc, kNumeroOrdem))
        carregaAdministrativo(proc, row);
    showRow(row);
}

void FrmAdministrativo::showRow(const AdministrativoRow& row)
{
    // Each organ count resets its staff boxes: they are filled after both.
    txtQtdeOrgaosAdmDireta->setText(row.qtdeOrgaosAdmDireta.isEmpty() ? QStringLiteral("0") : row.qtdeOrgaosAdmDireta);
    // A count that does not read as a number counts as 0 and leaves the staff boxes disabled. For
    // example, a stored 3 enables them, while an empty stored value shows 0 and disables them.
    LiberaServidoresAdmDireta(frame::screenNumber(txtQtdeOrgaosAdmDireta->text()).value_or(0.0) != 0);
    txtQtdeOrgaosAdmIndireta->setText(row.qtdeOrgaosAdmIndireta.isEmpty() ? QStringLiteral("0")
                                                                          : row.qtdeOrgaosAdmIndireta);
    LiberaServidoresAdmIndireta(frame::screenNumber(txtQtdeOrgaosAdmIndireta->text()).value_or(0.0) != 0);
    const auto count = [](const QString& stored) { return stored.isEmpty() ? QStringLiteral("0") : stored; };
    txtQtdeServidorAtivoAdmDireta->setText(count(row.qtdeServidorAtivoAdmDireta));
    txtQtdeServAtivoAdmDirEfetivo->setText(count(row.qtdeServAtivoAdmDirEfetivo));
    txtQtdeServAtivoAdmDirComissao->setText(count(row.qtdeServAtivoAdmDirComissao));
    txtQtdeServidorAtivoAdmIndireta->setText(count(row.qtdeServidorAtivoAdmIndireta));
    // row.regime and row.previdencia index the option arrays directly, so they must be codes that
    // createPage1 added.
    optRegimeJuridicoServidores[row.regime]->setValue(true);
    optSistemaPrevidenciarioProprio[row.previdencia]->setValue(true);

    txtRespPreenchimento->setText(row.respPreenchimento);
    txtCargoRespPreenchimento->setText(row.cargoRespPreenchimento);
    txtDDD->setText(row.ddd);
    txtFone[0]->setText(row.fone1);
    txtFone[1]->setText(row.fone2);
    txtFax->setText(row.fax);

    // 1 January of the exercise unless a date was stored; never after today.
    dtpckrDataPreenchimento->setValue(QDate(frame::g().gAnoExercicio.toInt(), 1, 1));
    dtpckrDataPreenchimento->setMaxDate(frame::today());
    if (row.dataPreenchimento.isValid())
        dtpckrDataPreenchimento->setValue(row.dataPreenchimento);
}

void FrmAdministrativo::formActivate()
{
    // Shows page 1 and runs the tab handler by hand, because the control's own page ordering is
    // switched off; the 1 passed as the previous tab is ignored.
    tbstrpAdministrativo->setCurrentPage(0);
    tbstrpAdministrativo_Click(1);
}

void FrmAdministrativo::tbstrpAdministrativo_Click(int /*previousTab*/)
{
    // Tab place 0 for the tab strip, 1, 2, ... for the page's fields; the
    // focus in the first.
    tbstrpAdministrativo->orderPage(tbstrpAdministrativo->currentPage());
}

// Zeroes the three direct-administration staff boxes whether enabling or disabling them, so any
// real change to the organ count discards the staff entered before.
void FrmAdministrativo::LiberaServidoresAdmDireta(bool b)
{
    for (TextBox* box : {txtQtdeServidorAtivoAdmDireta, txtQtdeServAtivoAdmDirEfetivo, txtQtdeServAtivoAdmDirComissao}) {
        platform::setEnabledLook(box, b);
        box->setText(QStringLiteral("0"));
    }
}

// The same rule applies to the indirect administration, which has a single staff box.
void FrmAdministrativo::LiberaServidoresAdmIndireta(bool b)
{
    platform::setEnabledLook(txtQtdeServidorAtivoAdmIndireta, b);
    txtQtdeServidorAtivoAdmIndireta->setText(QStringLiteral("0"));
}

void FrmAdministrativo::txtQtdeOrgaosAdmDireta_Change()
{
    // Compares the number, not the text, so 1000 and 1.000 are the same value and the staff boxes
    // keep their entries. m_orgaosDireta starts at -1, so the first reading of any count, 0
    // included, always applies.
    const double value = frame::screenNumber(txtQtdeOrgaosAdmDireta->text()).value_or(0.0);
    if (value == m_orgaosDireta)
        return;  // only the thousands point moved
    m_orgaosDireta = value;
    // A value above zero enables the boxes; zero or an unreadable text disables them. Both cases
    // zero the boxes.
    LiberaServidoresAdmDireta(value > 0);
}

void FrmAdministrativo::txtQtdeOrgaosAdmIndireta_Change()
{
    // Same rule as the direct count, for the single indirect staff box.
    const double value = frame::screenNumber(txtQtdeOrgaosAdmIndireta->text()).value_or(0.0);
    if (value == m_orgaosIndireta)
        return;  // only the thousands point moved
    m_orgaosIndireta = value;
    LiberaServidoresAdmIndireta(value > 0);
}

void FrmAdministrativo::txtFone_LostFocus(int index)
{
    TextBox* box = txtFone[index];
    // The box takes 8 digits while typed; the length is raised to 9 so the formatted text with its
    // hyphen fits.
    box->setMaxLength(9);
    box->setText(formataFone(box->text()));
    // Puts the caret back at the start of the formatted text.
    box->setSelStart(0);
}

// Same formatting as the two phone boxes, applied to the fax box.
void FrmAdministrativo::txtFax_LostFocus()
{
    txtFax->setMaxLength(9);
    txtFax->setText(formataFone(txtFax->text()));
    txtFax->setSelStart(0);
}

AdministrativoRow FrmAdministrativo::collectRow() const
{
    AdministrativoRow row;
    row.qtdeOrgaosAdmDireta = txtQtdeOrgaosAdmDireta->text();
    row.qtdeServidorAtivoAdmDireta = txtQtdeServidorAtivoAdmDireta->text();
    row.qtdeServAtivoAdmDirEfetivo = txtQtdeServAtivoAdmDirEfetivo->text();
    row.qtdeServAtivoAdmDirComissao = txtQtdeServAtivoAdmDirComissao->text();
    // When no regime is chosen, a negative result from chosenOption is stored as 0.
    row.regime = std::max(0, platform::chosenOption(optRegimeJuridicoServidores));
    // Any answer other than PrevidenciaSim, including no choice at all, is stored as
    // PrevidenciaNao.
    row.previdencia = platform::chosenOption(optSistemaPrevidenciarioProprio) == PrevidenciaSim ? PrevidenciaSim
                                                                                                : PrevidenciaNao;
    row.qtdeOrgaosAdmIndireta = txtQtdeOrgaosAdmIndireta->text();
    row.qtdeServidorAtivoAdmIndireta = txtQtdeServidorAtivoAdmIndireta->text();
    row.respPreenchimento = txtRespPreenchimento->text();
    row.cargoRespPreenchimento = txtCargoRespPreenchimento->text();
    row.dataPreenchimento = dtpckrDataPreenchimento->value();
    row.ddd = txtDDD->text();
    row.fone1 = txtFone[0]->text();
    row.fone2 = txtFone[1]->text();
    row.fax = txtFax->text();
    return row;
}

bool FrmAdministrativo::formSave(frame::Procedure& proc)
{
    // Stores what the screen shows when the form saves, not the row that was loaded.
    return gravaAdministrativo(proc, collectRow());
}

bool FrmAdministrativo::VerificaPendencias(frame::Procedure& proc)
{
    // Judges the same collected row that formSave stores, and writes the failures under this
    // form's name, letter and title.
    return frame::gravaPendencias(proc, formName(), kLetter, kFormTitle, verificaAdministrativo(collectRow()));
}

}  // namespace administrative
