/*
 * Builds and runs the two-page education form. The page builders lay out the law row and the
 * per-network box arrays, wireFields gives each box its number kind, and setPageOrder records each
 * page's tab order for the tab strip. formLoad marks the form, reads the stored answers into an
 * EducacaoRow through carregaEducacao and shows them. formSave and VerificaPendencias rebuild a
 * row from the shown texts for gravaEducacao and verificaEducacao. mCarregando is set by formLoad
 * and cleared by formActivate; while it is set, the click handler neither orders a page nor moves
 * focus.
 */
#include "questionnaire/social/FrmEducacao.h"

#include "frame/ErrorClassifier.h"
#include "frame/FieldKinds.h"
#include "frame/FieldTable.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/Frame.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/social/EducacaoRow.h"
#include "questionnaire/social/EducacaoRules.h"
#include "questionnaire/social/EducacaoStore.h"
#include "questionnaire/social/Redes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace social {

namespace {

using platform::ControlArray;
using platform::TextBox;

// Two tab pages, filled by the builders table in createControls in the same order; their frames
// live at keys 1 and 2 of ssfraEducacao.
constexpr int kPages = 2;
// Minimum width in pixels that numberField gives every numeric box.
constexpr int kFieldWidth = 90;

const QString kFormTitle = QStringLiteral("Educação");
// Letter passed with the title to gravaPendencias when the form's open issues are rewritten.
const QString kLetter = QStringLiteral("C");

// A right-aligned box at least kFieldWidth wide, used for every number on both pages, the law
// number included.
TextBox* numberField(QWidget* parent)
{
    auto* box = new TextBox(parent);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(kFieldWidth);
    return box;
}

/// The network columns of a grid from `firstColumn` on: their captions in
/// `row`, in screen order.
template <std::size_t N>
void networkCaptions(QGridLayout* grid, QWidget* parent, int row, int firstColumn,
                     const std::array<int, N>& columns)
{
    // columns[c] is the array element shown in screen column c; nomeRede is given the network
    // code, one above the element.
    for (std::size_t c = 0; c < N; ++c)
        grid->addWidget(platform::captionPanel(nomeRede(columns[c] + 1), parent), row, firstColumn + int(c));
}

/// One grid row of a network array: its boxes in screen order.
template <std::size_t N>
void networkRow(QGridLayout* grid, QWidget* parent, ControlArray<TextBox>& array, int row, int firstColumn,
                const std::array<int, N>& columns)
{
    for (std::size_t c = 0; c < N; ++c) {
        // The box is stored at element columns[c] but placed at screen column firstColumn + c, so
        // a box's element and its position can differ. showRow and collectRow go by the element
        // only.
        const int e = columns[c];
        grid->addWidget(array.add(e, numberField(parent)), row, firstColumn + int(c), Qt::AlignCenter);
    }
}

/// The elements of an array in screen order.
template <std::size_t N>
QList<QWidget*> inScreenOrder(const ControlArray<TextBox>& array, const std::array<int, N>& columns)
{
    QList<QWidget*> fields;
    for (const int e : columns)
        fields << array[e];
    return fields;
}

// The same selection as inScreenOrder, typed as text boxes for the field table.
template <std::size_t N>
QList<TextBox*> boxes(const ControlArray<TextBox>& array, const std::array<int, N>& columns)
{
    QList<TextBox*> result;
    for (const int e : columns)
        result << array[e];
    return result;
}

}  // namespace

// Wiring and page ordering look up the boxes that createControls makes, so createControls must run
// first. The click handler is connected once the pages hold their fields.
FrmEducacao::FrmEducacao(QWidget* parent) : frame::Form(QStringLiteral("frmEducacao"), parent)
{
    setWindowTitle(kFormTitle);
    createControls();
    wireFields();
    setPageOrder();
    connectHandlers();
}

// This order must match the arrays table in createPageMatriculas and the first index of
// EducacaoRow::matriculas, because showRow and collectRow pair arrays[r] with row.matriculas[r].
QList<const ControlArray<TextBox>*> FrmEducacao::matriculas() const
{
    return {&txtQtdeMatrEdInfantilCreche, &txtQtdeMatrEdInfantilPreEscola, &txtQtdeMatrEnsinoFundamental,
            &txtQtdeMatrEnsinoMedio,      &txtQtdeMatrSuperior,            &txtQtdeMatrEspecial,
            &txtQtdeMatrSupletivo1Grau,   &txtQtdeMatrSupletivo2Grau};
}

void FrmEducacao::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(createModuloLabel());

    tbstrpEducacao = new platform::TabControl(this);
    tbstrpEducacao->setObjectName(QStringLiteral("tbstrpEducacao"));
    // The page count is set before the loop asks for page(k - 1).
    tbstrpEducacao->setPageCount(kPages);
    layout->addWidget(tbstrpEducacao, 1);

    using Builder = void (FrmEducacao::*)(QGridLayout*);
    // Builder k - 1 fills page k. The table must hold kPages entries, in the order of the frame
    // keys each builder reads.
    const Builder builders[kPages] = {&FrmEducacao::createPageMatriculas, &FrmEducacao::createPageAproveitamento};
    for (int k = 1; k <= kPages; ++k) {
        QWidget* page = tbstrpEducacao->page(k - 1);
        auto* pageLayout = new QVBoxLayout(page);
        // Frames are keyed from 1, so page 1's frame is ssfraEducacao[1]. It must be added before
        // the builder runs, because the builder reads it back as its widgets' parent.
        auto* frame = ssfraEducacao.add(k, new platform::Frame(page));
        pageLayout->addWidget(frame);
        auto* grid = new QGridLayout(frame);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);
        (this->*builders[k - 1])(grid);
        // An empty stretching row and column after the last used ones keep the grid packed at the
        // top left. For example, the enrolment page uses rows 0 to 10, so row 11 takes the spare
        // height.
        grid->setRowStretch(grid->rowCount(), 1);
        grid->setColumnStretch(grid->columnCount(), 1);
    }
    resize(760, 480);
}

void FrmEducacao::createPageMatriculas(QGridLayout* grid)
{
    QWidget* parent = ssfraEducacao[1];
    // Columns 0 and 1 hold the group and row captions, so the law and heading rows span first +
    // kRedes columns.
    constexpr int first = 2;  // the first network column

    auto* lei = platform::captionRow();
    lei->addWidget(platform::pageHeading(QStringLiteral("1.14.1 - Fundo Municipal - Lei nº"), parent));
    txtLeiFundoMunicipal = numberField(parent);
    txtLeiFundoMunicipal->setObjectName(QStringLiteral("txtLeiFundoMunicipal"));
    lei->addWidget(txtLeiFundoMunicipal);
    lei->addWidget(new platform::Label(QStringLiteral("de"), parent));
    dtpckrDataLeiFundoMunicipal = new platform::DatePicker(parent);
    dtpckrDataLeiFundoMunicipal->setObjectName(QStringLiteral("dtpckrDataLeiFundoMunicipal"));
    lei->addWidget(dtpckrDataLeiFundoMunicipal);
    lei->addStretch(1);
    grid->addLayout(lei, 0, 0, 1, first + EducacaoRow::kRedes);

    grid->addWidget(platform::pageHeading(QStringLiteral("1.14.2 - Quantidade de Matrículas Escolares sob Responsabilidade"),
                            parent),
                    1, 0, 1, first + EducacaoRow::kRedes);
    // Row 2 holds the network captions; the enrolment rows start at grid row 3.
    networkCaptions(grid, parent, 2, first, kColunasRedes);
    // Two captions share a group caption: "Educação Infantil" and "Supletivo".
    const struct {
        const char16_t* group;
        const char16_t* caption;
    } rows[EducacaoRow::kMatriculas] = {
        {u"Educação Infantil", u"Creche"}, {nullptr, u"Pré-Escola"},
        {u"Ensino Fundamental", nullptr},  {u"Ensino Médio", nullptr},
        {u"Ensino Superior", nullptr},     {u"Educação Especial", nullptr},
        {u"Supletivo", u"1º Grau"},        {nullptr, u"2º Grau"},
    };
    // Same order as matriculas(), so grid row 3 + r fills enrolment row r.
    ControlArray<TextBox>* const arrays[EducacaoRow::kMatriculas] = {
        &txtQtdeMatrEdInfantilCreche, &txtQtdeMatrEdInfantilPreEscola, &txtQtdeMatrEnsinoFundamental,
        &txtQtdeMatrEnsinoMedio,      &txtQtdeMatrSuperior,            &txtQtdeMatrEspecial,
        &txtQtdeMatrSupletivo1Grau,   &txtQtdeMatrSupletivo2Grau};
    for (int r = 0; r < EducacaoRow::kMatriculas; ++r) {
        const int gridRow = 3 + r;
        // With both a group and a caption set, the group spans column 0 over this row and the
        // next. For example, Educação Infantil covers rows 3 and 4, so the following row
        // (Pré-Escola) must carry only a caption, in column 1.
        if (rows[r].group && rows[r].caption) {
            grid->addWidget(platform::captionPanel(QString::fromUtf16(rows[r].group), parent, Qt::AlignLeft), gridRow, 0, 2, 1);
            grid->addWidget(platform::captionPanel(QString::fromUtf16(rows[r].caption), parent, Qt::AlignLeft), gridRow, 1);
        } else if (rows[r].group) {
            // A group alone, such as Ensino Médio, spans both caption columns of its single row.
            grid->addWidget(platform::captionPanel(QString::fromUtf16(rows[r].group), parent, Qt::AlignLeft), gridRow, 0, 1, 2);
        } else {
            grid->addWidget(platform::captionPanel(QString::fromUtf16(rows[r].caption), parent, Qt::AlignLeft), gridRow, 1);
        }
        networkRow(grid, parent, *arrays[r], gridRow, first, kColunasRedes);
    }
    grid->setColumnMinimumWidth(0, 140);
    grid->setColumnMinimumWidth(1, 90);
}

void FrmEducacao::createPageAproveitamento(QGridLayout* grid)
{
    QWidget* parent = ssfraEducacao[2];
    constexpr int first = 1;
    // This page has a single caption column, so the networks start at column 1 and the headings
    // span 1 + kRedes columns.
    const int columns = first + EducacaoRow::kRedes;

    grid->addWidget(platform::pageHeading(QStringLiteral("1.14.3 - Dados de Aproveitamento"), parent), 0, 0, 1, columns);
    // The rates go in a nested grid with the same spacing. Its columns, set by kColunasRedesTaxas,
    // are sized apart from the school and staff columns below.
    auto* rates = new QGridLayout;
    rates->setHorizontalSpacing(grid->horizontalSpacing());
    rates->setVerticalSpacing(grid->verticalSpacing());
    rates->addWidget(platform::captionPanel(QStringLiteral("Taxa (%)"), parent), 0, 0);
    networkCaptions(rates, parent, 0, first, kColunasRedesTaxas);
    const QList<std::pair<QString, ControlArray<TextBox>*>> rateRows = {
        {QStringLiteral("Aprovação"), &txtPercentAprovacao},
        {QStringLiteral("Evasão"), &txtPercentEvasao},
        {QStringLiteral("Reprovação"), &txtPercentReprovacao},
    };
    for (int r = 0; r < rateRows.size(); ++r) {
        rates->addWidget(platform::captionPanel(rateRows[r].first, parent, Qt::AlignLeft), r + 1, 0);
        networkRow(rates, parent, *rateRows[r].second, r + 1, first, kColunasRedesTaxas);
    }
    // Beside the rates, the transfers of the municipal network.
    const int side = first + EducacaoRow::kRedesTaxas + 1;
    // With the rate networks in columns 1 to kRedesTaxas, column kRedesTaxas + 1 is a spacer at
    // least 16 wide. The transfer captions sit in side, their boxes in side + 1, and column side +
    // 2 takes the stretch.
    rates->setColumnMinimumWidth(side - 1, 16);
    rates->addWidget(platform::captionPanel(QStringLiteral("Transferências Rede Municipal"), parent), 0, side, 1, 2);
    txtTransfParaOutrasRedes = numberField(parent);
    txtTransfParaOutrasRedes->setObjectName(QStringLiteral("txtTransfParaOutrasRedes"));
    txtTransfDeOutrasRedes = numberField(parent);
    txtTransfDeOutrasRedes->setObjectName(QStringLiteral("txtTransfDeOutrasRedes"));
    rates->addWidget(platform::captionPanel(QStringLiteral("Para outras redes"), parent, Qt::AlignLeft), 1, side);
    rates->addWidget(txtTransfParaOutrasRedes, 1, side + 1);
    rates->addWidget(platform::captionPanel(QStringLiteral("De outras redes"), parent, Qt::AlignLeft), 2, side);
    rates->addWidget(txtTransfDeOutrasRedes, 2, side + 1);
    rates->setColumnMinimumWidth(0, 140);
    rates->setColumnStretch(side + 2, 1);
    grid->addLayout(rates, 1, 0, 1, columns);

    // Schools use every network in kColunasRedes; the staff rows below use only the rate networks
    // in kColunasRedesTaxas.
    grid->addWidget(platform::pageHeading(QStringLiteral("1.14.4 - Quantidade de Unidades Escolares"), parent), 2, 0, 1, columns);
    networkCaptions(grid, parent, 3, first, kColunasRedes);
    grid->addWidget(platform::captionPanel(QStringLiteral("Quantidade"), parent, Qt::AlignLeft), 4, 0);
    networkRow(grid, parent, txtQtdeUnidEscolar, 4, first, kColunasRedes);

    grid->addWidget(platform::pageHeading(QStringLiteral("1.14.5 - Dados de Pessoal Ocupado na Educação"), parent), 5, 0, 1,
                    columns);
    networkCaptions(grid, parent, 6, first, kColunasRedesTaxas);
    grid->addWidget(platform::captionPanel(QStringLiteral("Docente"), parent, Qt::AlignLeft), 7, 0);
    networkRow(grid, parent, txtQtdePesOcupDocente, 7, first, kColunasRedesTaxas);
    grid->addWidget(platform::captionPanel(QStringLiteral("Administrativo / Apoio"), parent, Qt::AlignLeft), 8, 0);
    networkRow(grid, parent, txtQtdePesOcupAdmApoio, 8, first, kColunasRedesTaxas);
    grid->setColumnMinimumWidth(0, 140);
}

// The law number is set up on its own through numberBox. Every other box goes into one table, in
// screen order within each array, and wireFieldTable attaches the whole table to the form in one
// call.
void FrmEducacao::wireFields()
{
    using frame::FieldKind;
    frame::FieldTable table;
    // The law number takes one comma and rounds it away on exit.
    frame::numberBox(txtLeiFundoMunicipal, 5, false, false, frame::CommaRoundedAway);
    // Enrolments, transfers, schools and staff are whole counts; the three rate rows are percents.
    for (const ControlArray<TextBox>* array : matriculas())
        table << frame::fieldRows(boxes(*array, kColunasRedes), FieldKind::Count);
    for (ControlArray<TextBox>* array : {&txtPercentAprovacao, &txtPercentEvasao, &txtPercentReprovacao})
        table << frame::fieldRows(boxes(*array, kColunasRedesTaxas), FieldKind::Percent);
    table << frame::FieldRow(txtTransfParaOutrasRedes, FieldKind::Count)
          << frame::FieldRow(txtTransfDeOutrasRedes, FieldKind::Count)
          << frame::fieldRows(boxes(txtQtdeUnidEscolar, kColunasRedes), FieldKind::Count)
          << frame::fieldRows(boxes(txtQtdePesOcupDocente, kColunasRedesTaxas), FieldKind::Count)
          << frame::fieldRows(boxes(txtQtdePesOcupAdmApoio, kColunasRedesTaxas), FieldKind::Count);
    frame::wireFieldTable(this, table);
}

void FrmEducacao::setPageOrder()
{
    // Page 1 in tab order: the law number and date, then the enrolment rows top to bottom, each
    // read left to right as shown.
    QList<QWidget*> page1 = {txtLeiFundoMunicipal, dtpckrDataLeiFundoMunicipal};
    for (const ControlArray<TextBox>* array : matriculas())
        page1 << inScreenOrder(*array, kColunasRedes);
    tbstrpEducacao->setPageFields(0, page1);

    // Page 2 follows the screen: the rates row by row, the two transfers, the schools, then the
    // docent and administrative staff.
    QList<QWidget*> page2;
    for (ControlArray<TextBox>* array : {&txtPercentAprovacao, &txtPercentEvasao, &txtPercentReprovacao})
        page2 << inScreenOrder(*array, kColunasRedesTaxas);
    page2 << txtTransfParaOutrasRedes << txtTransfDeOutrasRedes << inScreenOrder(txtQtdeUnidEscolar, kColunasRedes)
          << inScreenOrder(txtQtdePesOcupDocente, kColunasRedesTaxas)
          << inScreenOrder(txtQtdePesOcupAdmApoio, kColunasRedesTaxas);
    tbstrpEducacao->setPageFields(1, page2);
    // The page handler orders the fields itself, and not while loading.
    tbstrpEducacao->setPageOrderEnabled(false);
}

void FrmEducacao::connectHandlers()
{
    // The lambda passes the previous tab index through to the handler, which ignores it.
    connect(tbstrpEducacao, &platform::TabControl::click, this,
            [this](int previousTab) { tbstrpEducacao_Click(previousTab); });
}

void FrmEducacao::tbstrpEducacao_Click(int /*previousTab*/)
{
    // While loading the pages switch without ordering or focus moves: a
    // focus entering a box mid-load would strip its points.
    if (mCarregando)
        return;
    // Tab place 0 for the tab strip, 1, 2, ... for the page's fields; the
    // focus in the first.
    tbstrpEducacao->orderPage(tbstrpEducacao->currentPage());
}

void FrmEducacao::formLoad()
{
    // Set before the page switch below, so the click handler returns early for the whole load.
    mCarregando = true;
    for (int i = 0; i < tbstrpEducacao->pageCount(); ++i)
        tbstrpEducacao->setPageCaption(i, QStringLiteral("Página &") + QString::number(i + 1));
    tbstrpEducacao->setCurrentPage(0);

    // The law's date until the stored one is read; never a later one to choose.
    dtpckrDataLeiFundoMunicipal->setValue(QDate(frame::g().gAnoExercicio.toInt(), 1, 1));
    dtpckrDataLeiFundoMunicipal->setMaxDate(frame::today());

    // marcaFormulario gates the read. When it returns false, the row shown is the
    // default-constructed EducacaoRow.
    frame::Procedure proc(formName());
    EducacaoRow row;
    // On a load that stops, the form shows what was read.
    if (frame::marcaFormulario(proc, kNumeroOrdem))
        carregaEducacao(proc, row);
    showRow(row);
}

void FrmEducacao::formActivate()
{
    // Cleared first, so the click run below is not skipped as it is during the load.
    mCarregando = false;
    // Every activation brings page 1 back with the focus in the law number;
    // the tab strip fires its click only on a change, so it is run here.
    tbstrpEducacao->setCurrentPage(0);
    // The argument stands for the previous tab and is ignored.
    tbstrpEducacao_Click(1);
}

// Writes the row into the boxes by array element, pairing arrays[r] with row.matriculas[r][e]. The
// date's maximum is set again after the value.
void FrmEducacao::showRow(const EducacaoRow& row)
{
    txtLeiFundoMunicipal->setText(row.leiFundoMunicipal);
    dtpckrDataLeiFundoMunicipal->setValue(row.dataLeiFundoMunicipal);
    dtpckrDataLeiFundoMunicipal->setMaxDate(frame::today());
    txtTransfParaOutrasRedes->setText(row.transfParaOutrasRedes);
    txtTransfDeOutrasRedes->setText(row.transfDeOutrasRedes);
    const QList<const ControlArray<TextBox>*> arrays = matriculas();
    // Enrolments and schools cover every network element, 0 to kRedes - 1.
    for (int e = 0; e < EducacaoRow::kRedes; ++e) {
        for (int r = 0; r < EducacaoRow::kMatriculas; ++r)
            (*arrays[r])[e]->setText(row.matriculas[r][e]);
        txtQtdeUnidEscolar[e]->setText(row.unidEscolar[e]);
    }
    // Rates and staff cover elements 0 to kRedesTaxas - 1 only; these must be exactly the elements
    // that kColunasRedesTaxas creates.
    for (int e = 0; e < EducacaoRow::kRedesTaxas; ++e) {
        txtPercentAprovacao[e]->setText(row.percentAprovacao[e]);
        txtPercentEvasao[e]->setText(row.percentEvasao[e]);
        txtPercentReprovacao[e]->setText(row.percentReprovacao[e]);
        txtQtdePesOcupDocente[e]->setText(row.pesOcupDocente[e]);
        txtQtdePesOcupAdmApoio[e]->setText(row.pesOcupAdmApoio[e]);
    }
}

// Mirrors showRow: it takes the texts as typed, with no parsing, and the date from the picker.
// gravaEducacao turns them into bound numbers.
EducacaoRow FrmEducacao::collectRow() const
{
    EducacaoRow row;
    row.leiFundoMunicipal = txtLeiFundoMunicipal->text();
    row.dataLeiFundoMunicipal = dtpckrDataLeiFundoMunicipal->value();
    row.transfParaOutrasRedes = txtTransfParaOutrasRedes->text();
    row.transfDeOutrasRedes = txtTransfDeOutrasRedes->text();
    const QList<const ControlArray<TextBox>*> arrays = matriculas();
    for (int e = 0; e < EducacaoRow::kRedes; ++e) {
        for (int r = 0; r < EducacaoRow::kMatriculas; ++r)
            row.matriculas[r][e] = (*arrays[r])[e]->text();
        row.unidEscolar[e] = txtQtdeUnidEscolar[e]->text();
    }
    for (int e = 0; e < EducacaoRow::kRedesTaxas; ++e) {
        row.percentAprovacao[e] = txtPercentAprovacao[e]->text();
        row.percentEvasao[e] = txtPercentEvasao[e]->text();
        row.percentReprovacao[e] = txtPercentReprovacao[e]->text();
        row.pesOcupDocente[e] = txtQtdePesOcupDocente[e]->text();
        row.pesOcupAdmApoio[e] = txtQtdePesOcupAdmApoio[e]->text();
    }
    return row;
}

bool FrmEducacao::formSave(frame::Procedure& proc)
{
    // gravaEducacao writes both tables in one transaction of proc and returns false when the
    // procedure was told to leave.
    return gravaEducacao(proc, collectRow());
}

// Rewrites the form's open issues under letter C and the form title, using what verificaEducacao
// finds in the shown row.
bool FrmEducacao::VerificaPendencias(frame::Procedure& proc)
{
    // The rule reads the rates as shown, with their two decimals.
    return frame::gravaPendencias(proc, formName(), kLetter, kFormTitle, verificaEducacao(collectRow()));
}

}  // namespace social
