/*
 * Builds and runs the four-page health, public-security and social-assistance form. createControls
 * gets the tab control and page frames from createPagedLayout and fills each page with blocks,
 * each a grid of its own. wireFields gives every box its kind, and setPageFields records each
 * page's tab order. formLoad marks the form, seeds a SaudeRow from the boxes, loads into it and
 * shows it; formSave and VerificaPendencias read the boxes again through collectRow. m_ativado,
 * set at activation, keeps the page click handler idle during the load.
 */
#include "questionnaire/social/FrmSaude.h"

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/FieldTable.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/Frame.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/social/SaudeRow.h"
#include "questionnaire/social/SaudeRules.h"
#include "questionnaire/social/SaudeStore.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace social {

namespace {

using platform::ControlArray;
using platform::TextBox;

// Four pages, filled by the builders table in createControls in this order; their frames are
// ssfraSaude[1] to ssfraSaude[4].
constexpr int kPages = 4;
// The length wireFields passes with every free-text source box.
constexpr int kSourceLength = 30;

const QString kFormTitle = QStringLiteral("Saúde");
// Letter under which gravaPendencias files this form's open issues.
const QString kLetter = QStringLiteral("D");
// Text put into both boxes of the hidden assistance area. It survives the load because formLoad
// starts its row from collectRow.
const QString kSemUso = QStringLiteral("SEM USO");

// Row captions of the networks, elements 0 to 3.
const QStringList kRedesLinhas = {QStringLiteral("Município"), QStringLiteral("Estado"),
                                  QStringLiteral("Particular"), QStringLiteral("Filantrópicas")};
// Column captions of the networks in item 1.15.3.
const QStringList kRedesColunas = {QStringLiteral("Município"), QStringLiteral("Estado"),
                                   QStringLiteral("Particular"), QStringLiteral("Filantrópica")};

// captionPanel, centred unless told otherwise, as the column headers use it.
platform::Label* panel(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignCenter)
{
    return platform::captionPanel(text, parent, align);
}

// A text box with no minimum width, left-aligned for sources and data-base dates.
TextBox* field(QWidget* parent, Qt::Alignment align = Qt::AlignLeft)
{
    auto* box = new TextBox(parent);
    box->setAlignment(align);
    return box;
}

// The right-aligned variant, used for counts, the coefficient and the law number.
TextBox* numberField(QWidget* parent)
{
    return field(parent, Qt::AlignRight);
}

// Sets the object name and returns the same box, so a box can be made, named and stored in one
// statement.
TextBox* named(TextBox* box, const QString& name)
{
    box->setObjectName(name);
    return box;
}

// A grid of its own under a heading: each block sizes its own columns.
QGridLayout* block(QVBoxLayout* blocks)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // The grid sits at the left of a row whose stretch takes the spare width, so its columns keep
    // their natural size.
    auto* row = new QHBoxLayout;
    row->addLayout(grid);
    row->addStretch(1);
    blocks->addLayout(row);
    return grid;
}

// Captions run left to right in one grid row from firstColumn. Callers start at 1 when column 0
// holds row captions, and at 0 when the boxes sit straight under the headers.
void addHeaders(QGridLayout* grid, QWidget* parent, int row, int firstColumn, const QStringList& captions)
{
    for (int c = 0; c < captions.size(); ++c)
        grid->addWidget(panel(captions[c], parent), row, firstColumn + c);
}

// The array's elements in the given order, as widgets for a page's field list.
template <class T>
QList<QWidget*> elements(const ControlArray<T>& array, std::initializer_list<int> order)
{
    QList<QWidget*> result;
    for (int e : order)
        result << array[e];
    return result;
}

}  // namespace

// Wiring and page fields look up the boxes that createControls makes, so it runs first; the click
// handler is connected last.
FrmSaude::FrmSaude(QWidget* parent) : frame::Form(QStringLiteral("frmSaude"), parent)
{
    setWindowTitle(kFormTitle);
    createControls();
    wireFields();
    setPageFields();
    connectHandlers();
}

void FrmSaude::createControls()
{
    // createPagedLayout fills ssfraSaude with one frame per page at keys 1 to kPages, which the
    // loop reads.
    tbstrpSaude = createPagedLayout(QStringLiteral("tbstrpSaude"), kPages, ssfraSaude);
    using Builder = void (FrmSaude::*)(QWidget*, QVBoxLayout*);
    // Builder p - 1 fills page p and gets that page's frame as the parent of its widgets.
    const Builder builders[kPages] = {&FrmSaude::createPageHospitals, &FrmSaude::createPageStaff,
                                      &FrmSaude::createPageSecurity, &FrmSaude::createPageAssistance};
    for (int p = 1; p <= kPages; ++p) {
        auto* blocks = new QVBoxLayout(ssfraSaude[p]);
        blocks->setSpacing(4);
        (this->*builders[p - 1])(ssfraSaude[p], blocks);
        // The stretch after the last block keeps the blocks at the top of the page.
        blocks->addStretch(1);
    }
}

void FrmSaude::createPageHospitals(QWidget* parent, QVBoxLayout* blocks)
{
    auto* law = platform::captionRow();
    law->addWidget(platform::pageHeading(QStringLiteral("1.15.1 - Fundo Municipal - Lei nº"), parent));
    txtLeiFundoMunicipal = named(numberField(parent), QStringLiteral("txtLeiFundoMunicipal"));
    law->addWidget(txtLeiFundoMunicipal);
    law->addWidget(new platform::Label(QStringLiteral("de"), parent));
    dtpckrDataLeiFundoMunicipal = new platform::DatePicker(parent);
    dtpckrDataLeiFundoMunicipal->setObjectName(QStringLiteral("dtpckrDataLeiFundoMunicipal"));
    law->addWidget(dtpckrDataLeiFundoMunicipal);
    law->addStretch(1);
    blocks->addLayout(law);

    blocks->addWidget(platform::pageHeading(QStringLiteral("1.15.2 - Unidades Hospitalares e Leitos à Disposição e Ocupados"),
                              parent));
    QGridLayout* hospitals = block(blocks);
    addHeaders(hospitals, parent, 0, 1,
               {QStringLiteral("Nº Unidades"), QStringLiteral("Nº Leitos Disponíveis"),
                QStringLiteral("Nº Leitos Ocupados"), QStringLiteral("Fonte"), QStringLiteral("Data Base")});
    // Grid row e + 1 holds element e of all five hospital arrays, below header row 0.
    for (int e = 0; e < SaudeRow::kRedes; ++e) {
        hospitals->addWidget(panel(kRedesLinhas[e], parent, Qt::AlignLeft), e + 1, 0);
        hospitals->addWidget(txtQtdeUnidHospital.add(e, numberField(parent)), e + 1, 1);
        hospitals->addWidget(txtQtdeLeitoDisponivel.add(e, numberField(parent)), e + 1, 2);
        hospitals->addWidget(txtQtdeLeitoOcupado.add(e, numberField(parent)), e + 1, 3);
        hospitals->addWidget(txtFonteHospital.add(e, field(parent)), e + 1, 4);
        hospitals->addWidget(txtDataBaseHospital.add(e, field(parent)), e + 1, 5);
    }

    blocks->addWidget(platform::pageHeading(QStringLiteral("1.15.3 - Quantidade de Atendimentos"), parent));
    // The attendances are transposed: network e runs down column e + 1, under kRedesColunas, and
    // the two kinds of attendance are the rows.
    QGridLayout* attendances = block(blocks);
    addHeaders(attendances, parent, 0, 1, kRedesColunas);
    attendances->addWidget(panel(QStringLiteral("Consultas Ambulatoriais"), parent, Qt::AlignLeft), 1, 0);
    attendances->addWidget(panel(QStringLiteral("Internações"), parent, Qt::AlignLeft), 2, 0);
    for (int e = 0; e < SaudeRow::kRedes; ++e) {
        attendances->addWidget(txtQtdeConsultaAmbulatorial.add(e, numberField(parent)), 1, e + 1);
        attendances->addWidget(txtQtdeInternacao.add(e, numberField(parent)), 2, e + 1);
    }
}

void FrmSaude::createPageStaff(QWidget* parent, QVBoxLayout* blocks)
{
    blocks->addWidget(platform::pageHeading(QStringLiteral("1.15.4 - Quantidade de Pessoal Ocupado"), parent));
    QGridLayout* staff = block(blocks);
    addHeaders(staff, parent, 0, 1, {QStringLiteral("Técnico"), QStringLiteral("De Apoio"), QStringLiteral("Fonte")});
    // Grid row e + 1 holds network e: technical staff, support staff and source.
    for (int e = 0; e < SaudeRow::kRedes; ++e) {
        staff->addWidget(panel(kRedesLinhas[e], parent, Qt::AlignLeft), e + 1, 0);
        staff->addWidget(txtQtdePessoalTecnico.add(e, numberField(parent)), e + 1, 1);
        staff->addWidget(txtQtdePessoalApoio.add(e, numberField(parent)), e + 1, 2);
        staff->addWidget(txtFontePessoal.add(e, field(parent)), e + 1, 3);
    }

    blocks->addWidget(platform::pageHeading(QStringLiteral("1.15.5 - Doenças de Notificação Compulsória"), parent));
    QGridLayout* diseases = block(blocks);
    // The four disease boxes form two caption-and-box pairs: cases over coefficient in columns 0
    // and 1, and inhabitants over deaths in columns 2 and 3.
    txtQtdeCasoDoenca = named(numberField(parent), QStringLiteral("txtQtdeCasoDoenca"));
    txtCoeficienteDoenca = named(numberField(parent), QStringLiteral("txtCoeficienteDoenca"));
    txtQtdeHabitanteDoenca = named(numberField(parent), QStringLiteral("txtQtdeHabitanteDoenca"));
    txtQtdeObito = named(numberField(parent), QStringLiteral("txtQtdeObito"));
    diseases->addWidget(panel(QStringLiteral("Nº de Casos"), parent, Qt::AlignLeft), 0, 0);
    diseases->addWidget(txtQtdeCasoDoenca, 0, 1);
    diseases->addWidget(panel(QStringLiteral("Coeficiente de Incidência"), parent, Qt::AlignLeft), 1, 0);
    diseases->addWidget(txtCoeficienteDoenca, 1, 1);
    diseases->addWidget(panel(QStringLiteral("Indique a Base - Quantidade de Habitantes"), parent, Qt::AlignLeft),
                        0, 2);
    diseases->addWidget(txtQtdeHabitanteDoenca, 0, 3);
    diseases->addWidget(panel(QStringLiteral("Nº de Óbitos"), parent, Qt::AlignLeft), 1, 2);
    diseases->addWidget(txtQtdeObito, 1, 3);
    diseases->setColumnMinimumWidth(2, 40);
}

void FrmSaude::createPageSecurity(QWidget* parent, QVBoxLayout* blocks)
{
    blocks->addWidget(platform::pageHeading(QStringLiteral("1.16 - Área da Segurança Pública - Dados do Exercício"), parent));

    blocks->addWidget(platform::pageHeading(QStringLiteral("Guarda Civil Municipal"), parent));
    QGridLayout* guard = block(blocks);
    // The headers start at column 0, so each box sits straight under its caption in row 1.
    addHeaders(guard, parent, 0, 0, {QStringLiteral("Quadro Aprovado"), QStringLiteral("Quadro Ocupado")});
    txtQuadroAprovadoGuarda = named(numberField(parent), QStringLiteral("txtQuadroAprovadoGuarda"));
    txtQuadroOcupadoGuarda = named(numberField(parent), QStringLiteral("txtQuadroOcupadoGuarda"));
    guard->addWidget(txtQuadroAprovadoGuarda, 1, 0);
    guard->addWidget(txtQuadroOcupadoGuarda, 1, 1);

    blocks->addWidget(platform::pageHeading(QStringLiteral("Unidades Prisionais"), parent));
    QGridLayout* prisons = block(blocks);
    addHeaders(prisons, parent, 0, 0,
               {QStringLiteral("Quantidade"), QStringLiteral("Capacidade"), QStringLiteral("Ocupação Média"),
                QStringLiteral("Fonte"), QStringLiteral("Data-Base")});
    txtQtdeUnidPrisional = named(numberField(parent), QStringLiteral("txtQtdeUnidPrisional"));
    txtCapacidadeUnidPrisional = named(numberField(parent), QStringLiteral("txtCapacidadeUnidPrisional"));
    txtOcupacaoMedia = named(numberField(parent), QStringLiteral("txtOcupacaoMedia"));
    txtFonteUnidPrisional = named(field(parent), QStringLiteral("txtFonteUnidPrisional"));
    txtDataBaseUnidPrisional = named(field(parent), QStringLiteral("txtDataBaseUnidPrisional"));
    // The column advances with each box, so the five boxes line up under the five headers in list
    // order.
    int column = 0;
    for (TextBox* box : {txtQtdeUnidPrisional, txtCapacidadeUnidPrisional, txtOcupacaoMedia, txtFonteUnidPrisional,
                         txtDataBaseUnidPrisional}) {
        prisons->addWidget(box, 1, column++);
    }

    blocks->addWidget(platform::pageHeading(QStringLiteral("Pessoal Ocupado"), parent));
    QGridLayout* police = block(blocks);
    // Column 0 holds the Civil and Militar row captions, so the headers start at column 1.
    addHeaders(police, parent, 0, 1, {QStringLiteral("Quantidade"), QStringLiteral("Fonte"), QStringLiteral("Data-Base")});
    txtQtdeOcupadoCivil = named(numberField(parent), QStringLiteral("txtQtdeOcupadoCivil"));
    txtFonteOcupadoCivil = named(field(parent), QStringLiteral("txtFonteOcupadoCivil"));
    txtDataBaseOcupadoCivil = named(field(parent), QStringLiteral("txtDataBaseOcupadoCivil"));
    txtQtdeOcupadoMilitar = named(numberField(parent), QStringLiteral("txtQtdeOcupadoMilitar"));
    txtFonteOcupadoMilitar = named(field(parent), QStringLiteral("txtFonteOcupadoMilitar"));
    txtDataBaseOcupadoMilitar = named(field(parent), QStringLiteral("txtDataBaseOcupadoMilitar"));
    police->addWidget(panel(QStringLiteral("Civil"), parent, Qt::AlignLeft), 1, 0);
    police->addWidget(txtQtdeOcupadoCivil, 1, 1);
    police->addWidget(txtFonteOcupadoCivil, 1, 2);
    police->addWidget(txtDataBaseOcupadoCivil, 1, 3);
    police->addWidget(panel(QStringLiteral("Militar"), parent, Qt::AlignLeft), 2, 0);
    police->addWidget(txtQtdeOcupadoMilitar, 2, 1);
    police->addWidget(txtFonteOcupadoMilitar, 2, 2);
    police->addWidget(txtDataBaseOcupadoMilitar, 2, 3);
}

void FrmSaude::createPageAssistance(QWidget* parent, QVBoxLayout* blocks)
{
    blocks->addWidget(platform::pageHeading(QStringLiteral("1.17 - Área de Assistência Social - Dados do Exercício"), parent));
    QGridLayout* areas = block(blocks);
    addHeaders(areas, parent, 0, 1, {QStringLiteral("Quantidade"), QStringLiteral("Capacidade")});
    // captions[k] is the caption of area element k, for elements 0 to 5.
    const QStringList captions = {QStringLiteral("Asilo"),  QStringLiteral("Albergue"), QStringLiteral("Educandário"),
                                  QStringLiteral("S.O.S."), QStringLiteral("APAE"),     QStringLiteral("Outros")};
    // The shown areas top to bottom; "Educandário" (element 2) below them,
    // out of sight.
    int row = 1;
    // The loop adds elements in display order, rows 1 to 6 from the top. kAreaSemUso comes last,
    // so its row is the bottom one.
    for (int k : {0, 1, 3, 4, 5, SaudeRow::kAreaSemUso}) {
        auto* caption = panel(captions[k], parent, Qt::AlignLeft);
        areas->addWidget(caption, row, 0);
        areas->addWidget(txtQtdeAssistSocial.add(k, numberField(parent)), row, 1);
        areas->addWidget(txtCapacidadeAssistSocial.add(k, numberField(parent)), row, 2);
        // For that last area, the caption is kept as lblEducandario, the caption and both boxes
        // are hidden, and both boxes get kSemUso.
        if (k == SaudeRow::kAreaSemUso) {
            lblEducandario = caption;
            lblEducandario->setObjectName(QStringLiteral("lblEducandario"));
            for (QWidget* w : {static_cast<QWidget*>(caption), static_cast<QWidget*>(txtQtdeAssistSocial[k]),
                               static_cast<QWidget*>(txtCapacidadeAssistSocial[k])}) {
                w->setVisible(false);
            }
            // The text stays unless carregaSaude writes these elements, because the row formLoad
            // loads into starts from collectRow and showRow writes it back.
            txtQtdeAssistSocial[k]->setText(kSemUso);
            txtCapacidadeAssistSocial[k]->setText(kSemUso);
        }
        ++row;
    }
}

void FrmSaude::wireFields()
{
    using frame::FieldKind;
    // Takes every element the array holds, hidden ones included, so the hidden assistance boxes
    // are wired as counts like the rest.
    const auto all = [](const ControlArray<TextBox>& array) {
        QList<TextBox*> boxes;
        for (int i : array.indexes())
            boxes << array[i];
        return boxes;
    };
    // Default handlers, each with one switch changed, passed only to the rows that need them
    // below.
    frame::FieldHandlers noClickSelection;
    noClickSelection.clickSelects = false;
    frame::FieldHandlers clickTakesComma;
    clickTakesComma.clickClearsComma = true;

    // The law number and the decimal coefficient go in first; the other boxes are added by kind
    // below.
    frame::FieldTable table = {
        {txtLeiFundoMunicipal, FieldKind::LawNumberComma},
        // A click in the coefficient lets a new comma replace the selected text.
        {txtCoeficienteDoenca, FieldKind::Decimal, 0, clickTakesComma},
    };
    // Every per-network and per-area array in this list holds whole counts.
    for (auto* array : {&txtQtdeUnidHospital, &txtQtdeLeitoDisponivel, &txtQtdeLeitoOcupado,
                        &txtQtdeConsultaAmbulatorial, &txtQtdeInternacao, &txtQtdePessoalTecnico,
                        &txtQtdePessoalApoio, &txtQtdeAssistSocial, &txtCapacidadeAssistSocial}) {
        table << frame::fieldRows(all(*array), FieldKind::Count);
    }
    // The single count boxes of the disease, guard, prison and police blocks.
    table << frame::fieldRows({txtQtdeCasoDoenca, txtQtdeHabitanteDoenca, txtQtdeObito, txtQuadroAprovadoGuarda,
                               txtQuadroOcupadoGuarda, txtQtdeUnidPrisional, txtCapacidadeUnidPrisional,
                               txtOcupacaoMedia, txtQtdeOcupadoCivil, txtQtdeOcupadoMilitar},
                              FieldKind::Count);
    // In the hospital source a click leaves the caret where it falls.
    table << frame::fieldRows(all(txtFonteHospital), FieldKind::FreeText, kSourceLength, noClickSelection);
    // The other source boxes keep the default click handling.
    table << frame::fieldRows(all(txtFontePessoal) + QList<TextBox*>{txtFonteUnidPrisional, txtFonteOcupadoCivil,
                                                                     txtFonteOcupadoMilitar},
                              FieldKind::FreeText, kSourceLength);
    // The data-base boxes are plain text boxes given the date kind, unlike the law's date picker.
    table << frame::fieldRows(all(txtDataBaseHospital) + QList<TextBox*>{txtDataBaseUnidPrisional,
                                                                         txtDataBaseOcupadoCivil,
                                                                         txtDataBaseOcupadoMilitar},
                              FieldKind::Date);
    frame::wireFieldTable(this, table);
}

void FrmSaude::setPageFields()
{
    // The page change orders the fields itself (the activation runs it too).
    tbstrpSaude->setPageOrderEnabled(false);

    // Page 1 in screen order: the law and its date, then the hospital grid row by row (network by
    // network, five boxes each), then consultations and admissions, each across the four networks.
    QList<QWidget*> first = {txtLeiFundoMunicipal, dtpckrDataLeiFundoMunicipal};
    for (int e = 0; e < SaudeRow::kRedes; ++e) {
        first << txtQtdeUnidHospital[e] << txtQtdeLeitoDisponivel[e] << txtQtdeLeitoOcupado[e]
              << txtFonteHospital[e] << txtDataBaseHospital[e];
    }
    first << elements(txtQtdeConsultaAmbulatorial, {0, 1, 2, 3}) << elements(txtQtdeInternacao, {0, 1, 2, 3});
    tbstrpSaude->setPageFields(0, first);

    QList<QWidget*> second;
    for (int e = 0; e < SaudeRow::kRedes; ++e)
        second << txtQtdePessoalTecnico[e] << txtQtdePessoalApoio[e] << txtFontePessoal[e];
    // The disease boxes go down each pair of columns: cases, coefficient, then inhabitants,
    // deaths.
    second << txtQtdeCasoDoenca << txtCoeficienteDoenca << txtQtdeHabitanteDoenca << txtQtdeObito;
    tbstrpSaude->setPageFields(1, second);

    // Page 3 reads left to right, then top to bottom, as createPageSecurity lays it out.
    tbstrpSaude->setPageFields(
        2, {txtQuadroAprovadoGuarda, txtQuadroOcupadoGuarda, txtQtdeUnidPrisional, txtCapacidadeUnidPrisional,
            txtOcupacaoMedia, txtFonteUnidPrisional, txtDataBaseUnidPrisional, txtQtdeOcupadoCivil,
            txtFonteOcupadoCivil, txtDataBaseOcupadoCivil, txtQtdeOcupadoMilitar, txtFonteOcupadoMilitar,
            txtDataBaseOcupadoMilitar});

    // Quantity before capacity, area by area as shown; the area out of
    // sight last.
    QList<QWidget*> fourth;
    // Same element order as createPageAssistance, so the tab order follows the rows.
    for (int k : {0, 1, 3, 4, 5, SaudeRow::kAreaSemUso})
        fourth << txtQtdeAssistSocial[k] << txtCapacidadeAssistSocial[k];
    tbstrpSaude->setPageFields(3, fourth);
}

void FrmSaude::connectHandlers()
{
    // The signal's previous-tab argument reaches the handler, which ignores it.
    connect(tbstrpSaude, &platform::TabControl::click, this, &FrmSaude::tbstrpSaude_Click);
}

void FrmSaude::tbstrpSaude_Click(int /*previousTab*/)
{
    // While the form loads, a page shown orders nothing and moves no focus.
    if (!m_ativado)
        return;
    // Tab place 0 for the tab control, 1, 2, ... for the page's fields; the
    // focus in the first.
    tbstrpSaude->orderPage(tbstrpSaude->currentPage());
}

void FrmSaude::formLoad()
{
    // One caption per page, Página &1 to Página &4.
    for (int i = 0; i < tbstrpSaude->pageCount(); ++i)
        tbstrpSaude->setPageCaption(i, QStringLiteral("Página &") + QString::number(i + 1));
    // The click handler returns early until formActivate sets m_ativado, so this switch orders
    // nothing.
    tbstrpSaude->setCurrentPage(0);

    frame::Procedure proc(formName());
    // When marking fails, nothing is read and the seeded row is shown as it is.
    const bool marked = frame::marcaFormulario(proc, kNumeroOrdem);
    // The row starts as what the boxes hold, so elements the load leaves alone, such as the hidden
    // area's kSemUso, come back unchanged through showRow.
    SaudeRow row = collectRow();
    // Clearing the date makes showRow fall back to 1 January of the exercise unless carregaSaude
    // reads a stored date.
    row.dataLeiFundoMunicipal = QDate();
    if (marked)
        carregaSaude(proc, row);
    // On a failure the form shows what was read.
    showRow(row);
}

void FrmSaude::formActivate()
{
    // Set before the click run below, which would otherwise return at once.
    m_ativado = true;
    // Page 1 again, ordered here: showing the page shown already is no
    // switch.
    tbstrpSaude->setCurrentPage(0);
    // The argument is the previous tab, which the handler ignores.
    tbstrpSaude_Click(1);
}

// Puts each row field into its box: per network for elements 0 to kRedes - 1, and per area for
// elements 0 to kAreas - 1. Each of those area elements must have been added in
// createPageAssistance.
void FrmSaude::showRow(const SaudeRow& row)
{
    txtLeiFundoMunicipal->setText(row.leiFundoMunicipal);
    // Without a stored date the law's date is 1 January of the exercise; the
    // clerk may choose no date after today.
    if (row.dataLeiFundoMunicipal.isValid()) {
        dtpckrDataLeiFundoMunicipal->setValue(row.dataLeiFundoMunicipal);
    } else {
        dtpckrDataLeiFundoMunicipal->setValue(QDate(frame::g().gAnoExercicio.toInt(), 1, 1));
    }
    // The maximum is applied after the value, on both paths.
    dtpckrDataLeiFundoMunicipal->setMaxDate(frame::today());
    txtQtdeCasoDoenca->setText(row.qtdeCasoDoenca);
    txtCoeficienteDoenca->setText(row.coeficienteDoenca);
    txtQtdeHabitanteDoenca->setText(row.qtdeHabitanteDoenca);
    txtQtdeObito->setText(row.qtdeObito);

    for (int e = 0; e < SaudeRow::kRedes; ++e) {
        txtQtdeUnidHospital[e]->setText(row.qtdeUnidHospital[e]);
        txtQtdeLeitoDisponivel[e]->setText(row.qtdeLeitoDisponivel[e]);
        txtQtdeLeitoOcupado[e]->setText(row.qtdeLeitoOcupado[e]);
        txtFonteHospital[e]->setText(row.fonteHospital[e]);
        txtDataBaseHospital[e]->setText(row.dataBaseHospital[e]);
        txtQtdeConsultaAmbulatorial[e]->setText(row.qtdeConsultaAmbulatorial[e]);
        txtQtdeInternacao[e]->setText(row.qtdeInternacao[e]);
        txtQtdePessoalTecnico[e]->setText(row.qtdePessoalTecnico[e]);
        txtQtdePessoalApoio[e]->setText(row.qtdePessoalApoio[e]);
        txtFontePessoal[e]->setText(row.fontePessoal[e]);
    }

    txtQuadroAprovadoGuarda->setText(row.quadroAprovadoGuarda);
    txtQuadroOcupadoGuarda->setText(row.quadroOcupadoGuarda);
    txtQtdeUnidPrisional->setText(row.qtdeUnidPrisional);
    txtCapacidadeUnidPrisional->setText(row.capacidadeUnidPrisional);
    txtOcupacaoMedia->setText(row.ocupacaoMedia);
    txtFonteUnidPrisional->setText(row.fonteUnidPrisional);
    txtDataBaseUnidPrisional->setText(row.dataBaseUnidPrisional);
    txtQtdeOcupadoCivil->setText(row.qtdeOcupadoCivil);
    txtFonteOcupadoCivil->setText(row.fonteOcupadoCivil);
    txtDataBaseOcupadoCivil->setText(row.dataBaseOcupadoCivil);
    txtQtdeOcupadoMilitar->setText(row.qtdeOcupadoMilitar);
    txtFonteOcupadoMilitar->setText(row.fonteOcupadoMilitar);
    txtDataBaseOcupadoMilitar->setText(row.dataBaseOcupadoMilitar);

    // Includes the hidden area, so its boxes show the row's value here, which is kSemUso when the
    // row was seeded by collectRow.
    for (int k = 0; k < SaudeRow::kAreas; ++k) {
        txtQtdeAssistSocial[k]->setText(row.qtdeAssistSocial[k]);
        txtCapacidadeAssistSocial[k]->setText(row.capacidadeAssistSocial[k]);
    }
}

// Texts as typed and the date from the picker. This row feeds formSave and VerificaPendencias, and
// at load it is the seed that carregaSaude fills.
SaudeRow FrmSaude::collectRow() const
{
    SaudeRow row;
    row.leiFundoMunicipal = txtLeiFundoMunicipal->text();
    row.dataLeiFundoMunicipal = dtpckrDataLeiFundoMunicipal->value();
    row.qtdeCasoDoenca = txtQtdeCasoDoenca->text();
    row.coeficienteDoenca = txtCoeficienteDoenca->text();
    row.qtdeHabitanteDoenca = txtQtdeHabitanteDoenca->text();
    row.qtdeObito = txtQtdeObito->text();

    for (int e = 0; e < SaudeRow::kRedes; ++e) {
        row.qtdeUnidHospital[e] = txtQtdeUnidHospital[e]->text();
        row.qtdeLeitoDisponivel[e] = txtQtdeLeitoDisponivel[e]->text();
        row.qtdeLeitoOcupado[e] = txtQtdeLeitoOcupado[e]->text();
        row.fonteHospital[e] = txtFonteHospital[e]->text();
        row.dataBaseHospital[e] = txtDataBaseHospital[e]->text();
        row.qtdeConsultaAmbulatorial[e] = txtQtdeConsultaAmbulatorial[e]->text();
        row.qtdeInternacao[e] = txtQtdeInternacao[e]->text();
        row.qtdePessoalTecnico[e] = txtQtdePessoalTecnico[e]->text();
        row.qtdePessoalApoio[e] = txtQtdePessoalApoio[e]->text();
        row.fontePessoal[e] = txtFontePessoal[e]->text();
    }

    row.quadroAprovadoGuarda = txtQuadroAprovadoGuarda->text();
    row.quadroOcupadoGuarda = txtQuadroOcupadoGuarda->text();
    row.qtdeUnidPrisional = txtQtdeUnidPrisional->text();
    row.capacidadeUnidPrisional = txtCapacidadeUnidPrisional->text();
    row.ocupacaoMedia = txtOcupacaoMedia->text();
    row.fonteUnidPrisional = txtFonteUnidPrisional->text();
    row.dataBaseUnidPrisional = txtDataBaseUnidPrisional->text();
    row.qtdeOcupadoCivil = txtQtdeOcupadoCivil->text();
    row.fonteOcupadoCivil = txtFonteOcupadoCivil->text();
    row.dataBaseOcupadoCivil = txtDataBaseOcupadoCivil->text();
    row.qtdeOcupadoMilitar = txtQtdeOcupadoMilitar->text();
    row.fonteOcupadoMilitar = txtFonteOcupadoMilitar->text();
    row.dataBaseOcupadoMilitar = txtDataBaseOcupadoMilitar->text();

    for (int k = 0; k < SaudeRow::kAreas; ++k) {
        row.qtdeAssistSocial[k] = txtQtdeAssistSocial[k]->text();
        row.capacidadeAssistSocial[k] = txtCapacidadeAssistSocial[k]->text();
    }
    return row;
}

bool FrmSaude::formSave(frame::Procedure& proc)
{
    // Passes the row as shown to gravaSaude and returns its result unchanged.
    return gravaSaude(proc, collectRow());
}

// Rewrites the open issues under letter D and the form title, using what verificaSaude finds in
// the shown row.
bool FrmSaude::VerificaPendencias(frame::Procedure& proc)
{
    return frame::gravaPendencias(proc, formName(), kLetter, kFormTitle, verificaSaude(collectRow()));
}

}  // namespace social
