/*
 * Builds the public-services questionnaire as five tab pages of check boxes and number boxes,
 * registers each box in a field table by kind (percent, count, money), and sets the field order of
 * each page. The check boxes form a grid of services by way of provision; a click on any box of
 * the first four services enables or greys the fields of that service's group (water, sewage,
 * garbage collection, street sweeping). formLoad marks the form, reads a ServicosPublicosRow,
 * shows it and then applies the groups. formSave collects the widgets into a row, zeroes the
 * services not provided, shows the cleaned row and writes it. VerificaPendencias runs the rules on
 * the current widgets and records what they report.
 */
#include "questionnaire/services/FrmServicosPublicos.h"

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/FieldTable.h"
#include "frame/FormRegistry.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Frame.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/services/ServicosPublicosRow.h"
#include "questionnaire/services/ServicosPublicosRules.h"
#include "questionnaire/services/ServicosPublicosStore.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace services {

namespace {

using platform::ControlArray;
using platform::TextBox;

// Sizes both the builder table and the page loop. The page frames are reached as
// ssfraServPublicos[1] to [kPages], while the tab strip numbers its pages from 0.
constexpr int kPages = 5;
constexpr int kFieldWidth = 112;

const QString kFormTitle = QStringLiteral("Serviços Públicos");
const QString kLetter = QStringLiteral("B");

// Every row caption is left-aligned; column captions use captionPanel's own alignment.
platform::Label* rowCaption(const QString& text, QWidget* parent)
{
    return platform::captionPanel(text, parent, Qt::AlignLeft);
}

TextBox* numberField(QWidget* parent)
{
    // Numbers are right-aligned in every box this makes.
    auto* box = new TextBox(parent);
    box->setAlignment(Qt::AlignRight);
    // At least this wide; a kind whose longest value needs more widens it, and
    // a column of boxes takes the width of its widest.
    box->setMinimumWidth(kFieldWidth);
    return box;
}

using CaptionedArray = std::pair<QString, ControlArray<TextBox>*>;

// Rows of a grid from firstRow on: the caption, then elements 0 and 1 of
// the array in columns 1 and 2.
void addTwoColumnRows(QGridLayout* grid, QWidget* parent, const QList<CaptionedArray>& rows,
                      int firstRow)
{
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(rowCaption(rows[r].first, parent), firstRow + r, 0);
        for (int e = 0; e < 2; ++e) {
            // Element 0 goes to column 1 and element 1 to column 2, so each array holds the left
            // and right value of one caption.
            grid->addWidget(rows[r].second->add(e, numberField(parent)), firstRow + r, e + 1,
                            Qt::AlignCenter);
        }
    }
}

template <class T>
QList<QWidget*> both(const ControlArray<T>& array)
{
    // The two elements of a paired array, in column order, for building focus and page lists.
    return {array[0], array[1]};
}

}  // namespace

FrmServicosPublicos::FrmServicosPublicos(QWidget* parent)
    : frame::Form(QStringLiteral("frmServicosPublicos"), parent)
{
    setWindowTitle(kFormTitle);
    // Order matters: wireFields, setPageOrder and connectHandlers all read the control arrays and
    // fields that createControls fills.
    createControls();
    wireFields();
    setPageOrder();
    connectHandlers();
}

void FrmServicosPublicos::createControls()
{
    tbstrpServPublicos = createPagedLayout(QStringLiteral("tbstrpServPublicos"), kPages, ssfraServPublicos);
    using Builder = void (FrmServicosPublicos::*)(QGridLayout*);
    // builders[k - 1] fills frame k, so the table order is the page order.
    const Builder builders[kPages] = {
        &FrmServicosPublicos::createPageServices,    &FrmServicosPublicos::createPageSanitation,
        &FrmServicosPublicos::createPageGarbage,     &FrmServicosPublicos::createPageDestination,
        &FrmServicosPublicos::createPageTariffs,
    };
    for (int k = 1; k <= kPages; ++k) {
        auto* grid = new QGridLayout(ssfraServPublicos[k]);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);
        (this->*builders[k - 1])(grid);
        // An empty row and column past the last used one take the spare space, keeping the content
        // at the top left.
        grid->setRowStretch(grid->rowCount(), 1);
        grid->setColumnStretch(grid->columnCount(), 1);
    }
    // Designed with the second page in front; the load brings the first.
    tbstrpServPublicos->setCurrentPage(1);
    // Initial size only; the grids' minimum widths still apply.
    resize(720, 500);
}

void FrmServicosPublicos::createPageServices(QGridLayout* grid)
{
    QWidget* parent = ssfraServPublicos[1];
    grid->addWidget(platform::pageHeading(QStringLiteral("1.11 - Serviços Públicos de Interesse Local - "
                                           "Dados do Exercício"),
                            parent),
                    0, 0, 1, 4);
    // One column per way of provision, in columns 1 to 3 of row 1.
    const QStringList ways = {QStringLiteral("Prestação Direta"), QStringLiteral("Concessão"),
                              QStringLiteral("Permissão")};
    for (int way = 0; way < ways.size(); ++way)
        grid->addWidget(platform::captionPanel(ways[way], parent), 1, way + 1);
    const QStringList servicos = {
        QStringLiteral("Água"),           QStringLiteral("Esgoto"),
        QStringLiteral("Coleta de Lixo"), QStringLiteral("Varrição de Ruas"),
        QStringLiteral("Transporte Coletivo"), QStringLiteral("Transporte Escolar"),
        QStringLiteral("Recreativos e Culturais"),
    };
    // Service c goes to grid row c + 1, under the heading and the column captions. Its boxes take
    // indices kWays * (c - 1) + way; for three ways, "Coleta de Lixo" (c = 3) under "Permissão"
    // (way 2) gets index 8.
    for (int c = 1; c <= servicos.size(); ++c) {
        grid->addWidget(rowCaption(servicos[c - 1], parent), c + 1, 0);
        for (int way = 0; way < ServicosPublicosRow::kWays; ++way) {
            const int index = ServicosPublicosRow::kWays * (c - 1) + way;
            auto* box = chkServicoPublico.add(index, new platform::CheckBox(parent));
            // The accessible name joins service and way, since the box itself has no text.
            box->setAccessibleName(servicos[c - 1] + QStringLiteral(" - ") + ways[way]);
            grid->addWidget(box, c + 1, way + 1, Qt::AlignCenter);
        }
    }
    grid->setColumnMinimumWidth(0, 200);
    for (int col = 1; col <= 3; ++col)
        grid->setColumnMinimumWidth(col, 130);
}

void FrmServicosPublicos::createPageSanitation(QGridLayout* grid)
{
    QWidget* parent = ssfraServPublicos[2];
    grid->addWidget(platform::pageHeading(QStringLiteral("1.12 - Saneamento Básico - Dados do Exercício"), parent),
                    0, 0, 1, 3);
    grid->addWidget(platform::captionPanel(QStringLiteral("1.12.1\nÁgua"), parent), 1, 1);
    grid->addWidget(platform::captionPanel(QStringLiteral("1.12.2\nEsgoto"), parent), 1, 2);
    // Each caption's element 0 is the water value and element 1 the sewage value, under the two
    // column captions.
    const QList<CaptionedArray> rows = {
        {QStringLiteral("Percentual tratado"), &txtPercentTratado},
        {QStringLiteral("Percentual não tratado"), &txtPercentNaoTratado},
        {QStringLiteral("Extensão da rede (km)"), &txtExtensaoRedeKm},
        {QStringLiteral("Quantidade de ligações residenciais"), &txtQtdeLigResidencial},
        {QStringLiteral("Quantidade de ligações comerciais"), &txtQtdeLigComercial},
        {QStringLiteral("Quantidade de ligações industriais"), &txtQtdeLigIndustrial},
        {QStringLiteral("Quantidade de ligações em imóveis públicos"), &txtQtdeLigImovelPublic},
    };
    // Rows start at 2, below the heading in row 0 and the column captions in row 1.
    addTwoColumnRows(grid, parent, rows, 2);
    grid->setColumnMinimumWidth(1, 130);
    grid->setColumnMinimumWidth(2, 130);
}

void FrmServicosPublicos::createPageGarbage(QGridLayout* grid)
{
    QWidget* parent = ssfraServPublicos[3];
    grid->addWidget(platform::pageHeading(QStringLiteral("1.12.3 - Coleta de Lixo / 1.12.4 - Varrição de Ruas"), parent),
                    0, 0, 1, 3);
    // Column 0 of the caption row carries the unit for the percentages below it.
    grid->addWidget(platform::captionPanel(QStringLiteral("(%)"), parent), 1, 0);
    grid->addWidget(platform::captionPanel(QStringLiteral("1.12.3\nColeta de Lixo"), parent), 1, 1);
    grid->addWidget(platform::captionPanel(QStringLiteral("1.12.4\nVarrição de Ruas"), parent), 1, 2);
    const QList<CaptionedArray> rows = {
        {QStringLiteral("Administração Direta"), &txtPercentAdmDireta},
        {QStringLiteral("Empresa ou Autarquia Municipal"), &txtPercentEmpresaAutarquia},
        {QStringLiteral("Empresa Privada"), &txtPercentEmpresaPrivada},
        {QStringLiteral("População não Atendida"), &txtPercentPopNaoAtendida},
    };
    addTwoColumnRows(grid, parent, rows, 2);
    grid->setColumnMinimumWidth(0, 240);
    grid->setColumnMinimumWidth(1, 140);
    grid->setColumnMinimumWidth(2, 140);
}

void FrmServicosPublicos::createPageDestination(QGridLayout* grid)
{
    QWidget* parent = ssfraServPublicos[4];
    // Two blocks of their own columns, one under the other.
    const auto block = [grid] {
        auto* sub = new QGridLayout;
        sub->setHorizontalSpacing(grid->horizontalSpacing());
        sub->setVerticalSpacing(grid->verticalSpacing());
        return sub;
    };
    grid->addWidget(platform::pageHeading(QStringLiteral("1.12.5 - Destinação Final do Lixo, inclusive hospitalar"),
                            parent),
                    0, 0);
    QGridLayout* destinations = block();
    destinations->addWidget(platform::captionPanel(QStringLiteral("(%)"), parent), 0, 1);
    destinations->addWidget(platform::captionPanel(QStringLiteral("(%)"), parent), 0, 3);
    const QStringList destinos = {
        QStringLiteral("A céu aberto"), QStringLiteral("Aterro sanitário"),
        QStringLiteral("Aterro controlado"), QStringLiteral("Incineração"),
        QStringLiteral("Usina de compostagem"), QStringLiteral("Reciclagem"),
    };
    for (int d = 0; d < destinos.size(); ++d) {
        // Six destinations in two columns of three. Entries 0 to 2 take columns 0 and 1, entries 3
        // to 5 take columns 2 and 3. For example d = 4 lands in row 2, with its caption in column
        // 2 and its box in column 3.
        const int row = 1 + d % 3;
        const int col = d < 3 ? 0 : 2;
        destinations->addWidget(rowCaption(destinos[d], parent), row, col);
        destinations->addWidget(txtServPubDestLixoPercentual.add(d, numberField(parent)), row,
                                col + 1, Qt::AlignCenter);
    }
    destinations->setColumnMinimumWidth(0, 200);
    destinations->setColumnMinimumWidth(1, 130);
    destinations->setColumnMinimumWidth(2, 180);
    destinations->setColumnMinimumWidth(3, 130);
    // Column 4 is left empty and takes the spare width.
    destinations->setColumnStretch(4, 1);
    grid->addLayout(destinations, 1, 0);

    grid->addWidget(platform::pageHeading(QStringLiteral("1.12.6 - Investimentos Realizados"), parent), 2, 0);
    QGridLayout* investments = block();
    investments->addWidget(platform::captionPanel(QStringLiteral("Sistema de Abastecimento de Água"), parent), 0, 1);
    investments->addWidget(platform::captionPanel(QStringLiteral("Sistema de Esgoto"), parent), 0, 2);
    const QList<CaptionedArray> rows = {
        {QStringLiteral("Em Obras e Ampliações (R$)"), &txtInvestObrasAmpliacoes},
        {QStringLiteral("Em Reformas (R$)"), &txtInvestReformas},
        {QStringLiteral("Em Máquinas e Equipamentos (R$)"), &txtInvestMaqEquipto},
    };
    // Rows start at 1, below the column captions in row 0 of this sub-grid.
    addTwoColumnRows(investments, parent, rows, 1);
    investments->setColumnMinimumWidth(0, 240);
    investments->setColumnMinimumWidth(1, 220);
    investments->setColumnMinimumWidth(2, 220);
    investments->setColumnStretch(3, 1);
    grid->addLayout(investments, 3, 0);
}

void FrmServicosPublicos::createPageTariffs(QGridLayout* grid)
{
    QWidget* parent = ssfraServPublicos[5];
    // The standalone boxes, unlike the array elements, get an object name here.
    const auto single = [&](const QString& name) {
        TextBox* box = numberField(parent);
        box->setObjectName(name);
        return box;
    };
    txtFaixaInicialConsumo = single(QStringLiteral("txtFaixaInicialConsumo"));
    txtValorFaixaInicial = single(QStringLiteral("txtValorFaixaInicial"));
    txtPercentConsumoAgua = single(QStringLiteral("txtPercentConsumoAgua"));
    txtQtdeUnidHabEstado = single(QStringLiteral("txtQtdeUnidHabEstado"));
    txtQtdeUnidHabMunicipal = single(QStringLiteral("txtQtdeUnidHabMunicipal"));

    // row is advanced with row++ after each line is placed, so each section follows the previous
    // one.
    int row = 0;
    grid->addWidget(platform::pageHeading(QStringLiteral("1.12.7 - Sistema de Cobrança de Tarifa de Água"), parent),
                    row++, 0, 1, 3);
    grid->addWidget(rowCaption(QStringLiteral("Única"), parent), row, 0);
    grid->addWidget(rowCaption(QStringLiteral("Valor por mês (R$)"), parent), row, 1);
    grid->addWidget(txtTarifaUnica.add(0, numberField(parent)), row++, 2);
    // This caption spans two rows, covering both the initial range and its value.
    grid->addWidget(rowCaption(QStringLiteral("Por Faixa de Consumo"), parent), row, 0, 2, 1);
    grid->addWidget(rowCaption(QStringLiteral("Faixa inicial (m³)"), parent), row, 1);
    grid->addWidget(txtFaixaInicialConsumo, row++, 2);
    grid->addWidget(rowCaption(QStringLiteral("Valor para faixa inicial (R$)"), parent), row, 1);
    grid->addWidget(txtValorFaixaInicial, row++, 2);

    grid->addWidget(platform::pageHeading(QStringLiteral("1.12.8 - Sistema de Cobrança de Tarifa de Esgoto"), parent),
                    row++, 0, 1, 3);
    grid->addWidget(rowCaption(QStringLiteral("Única"), parent), row, 0);
    grid->addWidget(rowCaption(QStringLiteral("Valor por mês (R$)"), parent), row, 1);
    grid->addWidget(txtTarifaUnica.add(1, numberField(parent)), row++, 2);
    // The caption spans columns 0 and 1, as there is no second caption on this line.
    grid->addWidget(rowCaption(QStringLiteral("Sobre o consumo de água (%)"), parent), row, 0, 1, 2);
    grid->addWidget(txtPercentConsumoAgua, row++, 2);

    grid->addWidget(platform::pageHeading(QStringLiteral("1.13 - Unidades Habitacionais Produzidas - Dados do "
                                           "Exercício"),
                            parent),
                    row++, 0, 1, 3);
    grid->addWidget(platform::captionPanel(QStringLiteral("Quantidade"), parent), row++, 2);
    grid->addWidget(rowCaption(QStringLiteral("Por Agente Estadual"), parent), row, 0, 1, 2);
    grid->addWidget(txtQtdeUnidHabEstado, row++, 2);
    grid->addWidget(rowCaption(QStringLiteral("Por Agente Municipal"), parent), row, 0, 1, 2);
    grid->addWidget(txtQtdeUnidHabMunicipal, row++, 2);
    grid->setColumnMinimumWidth(0, 170);
    grid->setColumnMinimumWidth(1, 210);
}

void FrmServicosPublicos::wireFields()
{
    using frame::FieldKind;
    // The treated and untreated shares clear the comma flag on a click too.
    const frame::FieldHandlers clearsComma{.clickClearsComma = true};
    frame::FieldTable table;
    // For each element (water or sewage, collection or sweeping), its fields are added in turn, so
    // the table lists all element 0 fields before the element 1 fields.
    for (int e = 0; e < 2; ++e) {
        table << frame::FieldRow(txtPercentTratado[e], FieldKind::Percent, 0, clearsComma)
              << frame::FieldRow(txtPercentNaoTratado[e], FieldKind::Percent, 0, clearsComma)
              << frame::fieldRows({txtPercentAdmDireta[e], txtPercentEmpresaAutarquia[e],
                                   txtPercentEmpresaPrivada[e], txtPercentPopNaoAtendida[e]},
                                  FieldKind::Percent)
              << frame::fieldRows({txtExtensaoRedeKm[e], txtQtdeLigResidencial[e], txtQtdeLigComercial[e],
                                   txtQtdeLigIndustrial[e], txtQtdeLigImovelPublic[e]},
                                  FieldKind::Count)
              << frame::fieldRows({txtInvestObrasAmpliacoes[e], txtInvestReformas[e], txtInvestMaqEquipto[e],
                                   txtTarifaUnica[e]},
                                  FieldKind::Money);
    }
    for (int d = 0; d < ServicosPublicosRow::kDestinations; ++d)
        table << frame::FieldRow(txtServPubDestLixoPercentual[d], FieldKind::Percent);
    table << frame::FieldRow(txtFaixaInicialConsumo, FieldKind::Count, 4)
          << frame::FieldRow(txtValorFaixaInicial, FieldKind::Money)
          // The share of the water consumption is capped like a percentage
          // but shown like money.
          << frame::FieldRow(txtPercentConsumoAgua, FieldKind::PercentAsMoney)
          << frame::FieldRow(txtQtdeUnidHabEstado, FieldKind::Count)
          << frame::FieldRow(txtQtdeUnidHabMunicipal, FieldKind::Count);
    // The finished table is attached to the form in one call.
    frame::wireFieldTable(this, table);
}

void FrmServicosPublicos::setPageOrder()
{
    QList<QWidget*> services;
    // Page 0 takes the check boxes in index order, row by row across the ways.
    for (int i = 0; i < ServicosPublicosRow::kBoxes; ++i)
        services << chkServicoPublico[i];
    tbstrpServPublicos->setPageFields(0, services);

    // The paired fields are ordered in pairs across each row: tratado[0], tratado[1], then
    // naoTratado[0], and so on down the page.
    tbstrpServPublicos->setPageFields(
        1, both(txtPercentTratado) + both(txtPercentNaoTratado) + both(txtExtensaoRedeKm)
               + both(txtQtdeLigResidencial) + both(txtQtdeLigComercial)
               + both(txtQtdeLigIndustrial) + both(txtQtdeLigImovelPublic));
    tbstrpServPublicos->setPageFields(2, both(txtPercentAdmDireta) + both(txtPercentEmpresaAutarquia)
                                             + both(txtPercentEmpresaPrivada)
                                             + both(txtPercentPopNaoAtendida));
    QList<QWidget*> destination;
    for (int d = 0; d < ServicosPublicosRow::kDestinations; ++d)
        destination << txtServPubDestLixoPercentual[d];
    tbstrpServPublicos->setPageFields(3, destination + both(txtInvestObrasAmpliacoes)
                                             + both(txtInvestReformas) + both(txtInvestMaqEquipto));
    // Follows the layout from top to bottom: water tariffs, sewage tariffs, then housing units.
    tbstrpServPublicos->setPageFields(
        4, {txtTarifaUnica[0], txtFaixaInicialConsumo, txtValorFaixaInicial, txtTarifaUnica[1],
            txtPercentConsumoAgua, txtQtdeUnidHabEstado, txtQtdeUnidHabMunicipal});
    // The hook gets the page index; the field list it also receives is not used.
    tbstrpServPublicos->setFocusHook([this](int page, const QList<QWidget*>&) {
        tbstrpServPublicos_FocusPage(page);
    });
}

void FrmServicosPublicos::connectHandlers()
{
    // Each click reports the box's index; the second argument is ignored.
    chkServicoPublico.connectAll(&platform::CheckBox::click, this,
                                 [this](int index, int) { chkServicoPublico_Click(index); });
}

// The focus goes to the first enabled field of a short list per page; the
// first page moves no focus.
void FrmServicosPublicos::tbstrpServPublicos_FocusPage(int page)
{
    QList<QWidget*> candidates;
    // Only pages 1 to 4 have candidates; page 0 and any other index fall to the default and
    // return.
    switch (page) {
    case 1:
        candidates = both(txtPercentTratado);
        break;
    case 2:
        candidates = both(txtPercentAdmDireta);
        break;
    case 3:
        candidates = {txtServPubDestLixoPercentual[0], txtInvestObrasAmpliacoes[0],
                      txtInvestObrasAmpliacoes[1]};
        break;
    case 4:
        // The housing units belong to no service: always open.
        candidates = {txtTarifaUnica[0], txtTarifaUnica[1], txtQtdeUnidHabEstado};
        break;
    default:
        return;
    }
    // The first enabled candidate wins; on page 1 with water greyed and sewage open, the focus
    // goes to txtPercentTratado[1].
    for (QWidget* field : candidates) {
        if (field->isEnabled()) {
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // No field open: a focus left on the hidden page goes to the tab strip.
    QWidget* focused = QApplication::focusWidget();
    // Moves the focus only when it sits on the page widget itself or on a widget that is not
    // visible.
    if (focused && (focused == tbstrpServPublicos->page(page) || !focused->isVisible()))
        tbstrpServPublicos->setFocus(Qt::OtherFocusReason);
}

// Group 0 is water and group 1 is sewage, using element e of the paired fields. Group 2 is garbage
// collection, element 0 plus all destination shares. Group 3 is street sweeping, element 1. Any
// other group has no fields.
QList<QWidget*> FrmServicosPublicos::groupFields(int grupo) const
{
    switch (grupo) {
    case 0:
    case 1: {
        const int e = grupo;
        QList<QWidget*> fields = {txtPercentTratado[e],     txtPercentNaoTratado[e],
                                  txtExtensaoRedeKm[e],     txtQtdeLigResidencial[e],
                                  txtQtdeLigComercial[e],   txtQtdeLigIndustrial[e],
                                  txtQtdeLigImovelPublic[e], txtInvestObrasAmpliacoes[e],
                                  txtInvestReformas[e],     txtInvestMaqEquipto[e],
                                  txtTarifaUnica[e]};
        // The initial consumption range belongs to water alone, and the share of water consumption
        // to sewage alone.
        if (e == 0)
            fields << txtFaixaInicialConsumo << txtValorFaixaInicial;
        else
            fields << txtPercentConsumoAgua;
        return fields;
    }
    case 2: {
        QList<QWidget*> fields = {txtPercentAdmDireta[0], txtPercentEmpresaAutarquia[0],
                                  txtPercentEmpresaPrivada[0], txtPercentPopNaoAtendida[0]};
        for (int d = 0; d < ServicosPublicosRow::kDestinations; ++d)
            fields << txtServPubDestLixoPercentual[d];
        return fields;
    }
    case 3:
        return {txtPercentAdmDireta[1], txtPercentEmpresaAutarquia[1], txtPercentEmpresaPrivada[1],
                txtPercentPopNaoAtendida[1]};
    default:
        return {};
    }
}

void FrmServicosPublicos::liberaGrupo(int grupo, bool b)
{
    // setEnabledLook is applied to each field of the group, in list order.
    for (QWidget* field : groupFields(grupo))
        platform::setEnabledLook(field, b);
}

void FrmServicosPublicos::LiberaAgua(bool b)
{
    liberaGrupo(0, b);
}

void FrmServicosPublicos::LiberaEsgoto(bool b)
{
    liberaGrupo(1, b);
}

void FrmServicosPublicos::LiberaColetaLixo(bool b)
{
    liberaGrupo(2, b);
}

void FrmServicosPublicos::LiberaVarricao(bool b)
{
    liberaGrupo(3, b);
}

void FrmServicosPublicos::chkServicoPublico_Click(int index)
{
    // Only boxes 0 to 11 drive a group; a click on any later box changes no field.
    if (index < 0 || index > 11)
        return;
    const int grupo = index / ServicosPublicosRow::kWays;
    const int first = ServicosPublicosRow::kWays * grupo;
    // b is true when any box of the clicked service is checked; for three ways, index 4 gives
    // group 1 and tests boxes 3, 4 and 5.
    bool b = false;
    for (int way = 0; way < ServicosPublicosRow::kWays; ++way)
        b = b || chkServicoPublico[first + way]->value() != 0;
    switch (grupo) {
    case 0: LiberaAgua(b); break;
    case 1: LiberaEsgoto(b); break;
    case 2: LiberaColetaLixo(b); break;
    // Group 3 is the last case, so any higher group would also go to LiberaVarricao.
    default: LiberaVarricao(b); break;
    }
}

void FrmServicosPublicos::formLoad()
{
    for (int i = 0; i < tbstrpServPublicos->pageCount(); ++i)
        tbstrpServPublicos->setPageCaption(i, QStringLiteral("Página &") + QString::number(i + 1));
    // The first page is brought to the front, in place of the one shown at construction.
    tbstrpServPublicos->setCurrentPage(0);

    frame::Procedure proc(formName());
    // If the form cannot be marked, nothing is read and the widgets keep their built state.
    if (!frame::marcaFormulario(proc, kNumeroOrdem))
        return;
    ServicosPublicosRow row;
    // On a failure the form stays open with what was read.
    carregaServicosPublicos(proc, row);
    showRow(row);
    applyGroups(row);
}

void FrmServicosPublicos::applyGroups(const ServicosPublicosRow& row)
{
    using Group = void (FrmServicosPublicos::*)(bool);
    const Group groups[] = {&FrmServicosPublicos::LiberaAgua, &FrmServicosPublicos::LiberaEsgoto,
                            &FrmServicosPublicos::LiberaColetaLixo,
                            &FrmServicosPublicos::LiberaVarricao};
    // anyRow is false when no service flag was read at all.
    const bool anyRow = std::any_of(row.servicoLido.begin(), row.servicoLido.end(),
                                    [](bool seen) { return seen; });
    // c runs 1 to 4 for servicoPrestado. With nothing read, all four groups are greyed; otherwise
    // only the groups whose flags were read are set, and the rest keep their state.
    for (int c = 1; c <= 4; ++c) {
        if (!anyRow)
            (this->*groups[c - 1])(false);
        else if (row.servicoLido[c - 1])
            (this->*groups[c - 1])(servicoPrestado(row, c));
    }
}

void FrmServicosPublicos::showRow(const ServicosPublicosRow& row)
{
    // A stored true checks the box (value 1); false clears it (value 0).
    for (int i = 0; i < ServicosPublicosRow::kBoxes; ++i)
        chkServicoPublico[i]->setValue(row.servico[i] ? 1 : 0);
    for (int e = 0; e < 2; ++e) {
        txtPercentTratado[e]->setText(row.percentTratado[e]);
        txtPercentNaoTratado[e]->setText(row.percentNaoTratado[e]);
        txtExtensaoRedeKm[e]->setText(row.extensaoRedeKm[e]);
        txtQtdeLigResidencial[e]->setText(row.qtdeLigResidencial[e]);
        txtQtdeLigComercial[e]->setText(row.qtdeLigComercial[e]);
        txtQtdeLigIndustrial[e]->setText(row.qtdeLigIndustrial[e]);
        txtQtdeLigImovelPublic[e]->setText(row.qtdeLigImovelPublic[e]);
        txtInvestObrasAmpliacoes[e]->setText(row.investObrasAmpliacoes[e]);
        txtInvestReformas[e]->setText(row.investReformas[e]);
        txtInvestMaqEquipto[e]->setText(row.investMaqEquipto[e]);
        txtTarifaUnica[e]->setText(row.tarifaUnica[e]);
        txtPercentAdmDireta[e]->setText(row.percentAdmDireta[e]);
        txtPercentEmpresaAutarquia[e]->setText(row.percentEmpresaAutarquia[e]);
        txtPercentEmpresaPrivada[e]->setText(row.percentEmpresaPrivada[e]);
        txtPercentPopNaoAtendida[e]->setText(row.percentPopNaoAtendida[e]);
    }
    txtFaixaInicialConsumo->setText(row.faixaInicialConsumo);
    txtValorFaixaInicial->setText(row.valorFaixaInicial);
    txtPercentConsumoAgua->setText(row.percentConsumoAgua);
    for (int d = 0; d < ServicosPublicosRow::kDestinations; ++d)
        txtServPubDestLixoPercentual[d]->setText(row.destinoLixo[d]);
    txtQtdeUnidHabEstado->setText(row.qtdeUnidHabEstado);
    txtQtdeUnidHabMunicipal->setText(row.qtdeUnidHabMunicipal);
}

ServicosPublicosRow FrmServicosPublicos::collectRow() const
{
    ServicosPublicosRow row;
    // Any nonzero box value counts as checked.
    for (int i = 0; i < ServicosPublicosRow::kBoxes; ++i)
        row.servico[i] = chkServicoPublico[i]->value() != 0;
    for (int e = 0; e < 2; ++e) {
        row.percentTratado[e] = txtPercentTratado[e]->text();
        row.percentNaoTratado[e] = txtPercentNaoTratado[e]->text();
        row.extensaoRedeKm[e] = txtExtensaoRedeKm[e]->text();
        row.qtdeLigResidencial[e] = txtQtdeLigResidencial[e]->text();
        row.qtdeLigComercial[e] = txtQtdeLigComercial[e]->text();
        row.qtdeLigIndustrial[e] = txtQtdeLigIndustrial[e]->text();
        row.qtdeLigImovelPublic[e] = txtQtdeLigImovelPublic[e]->text();
        row.investObrasAmpliacoes[e] = txtInvestObrasAmpliacoes[e]->text();
        row.investReformas[e] = txtInvestReformas[e]->text();
        row.investMaqEquipto[e] = txtInvestMaqEquipto[e]->text();
        row.tarifaUnica[e] = txtTarifaUnica[e]->text();
        row.percentAdmDireta[e] = txtPercentAdmDireta[e]->text();
        row.percentEmpresaAutarquia[e] = txtPercentEmpresaAutarquia[e]->text();
        row.percentEmpresaPrivada[e] = txtPercentEmpresaPrivada[e]->text();
        row.percentPopNaoAtendida[e] = txtPercentPopNaoAtendida[e]->text();
    }
    row.faixaInicialConsumo = txtFaixaInicialConsumo->text();
    row.valorFaixaInicial = txtValorFaixaInicial->text();
    row.percentConsumoAgua = txtPercentConsumoAgua->text();
    for (int d = 0; d < ServicosPublicosRow::kDestinations; ++d)
        row.destinoLixo[d] = txtServPubDestLixoPercentual[d]->text();
    row.qtdeUnidHabEstado = txtQtdeUnidHabEstado->text();
    row.qtdeUnidHabMunicipal = txtQtdeUnidHabMunicipal->text();
    return row;
}

bool FrmServicosPublicos::formSave(frame::Procedure& proc)
{
    ServicosPublicosRow row = collectRow();
    // Services not provided at all are stored with zeros.
    limpaServicosNaoPrestados(row);
    // The cleaned row is shown again, so the form displays the zeroes that are written.
    showRow(row);
    // The save's result is the store's result.
    return gravaServicosPublicos(proc, row);
}

bool FrmServicosPublicos::VerificaPendencias(frame::Procedure& proc)
{
    // The rules read the boxes as the save left them.
    return frame::gravaPendencias(proc, formName(), kLetter, kFormTitle, verificaServicosPublicos(collectRow()));
}

}  // namespace services
