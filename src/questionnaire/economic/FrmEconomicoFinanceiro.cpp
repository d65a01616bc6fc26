/*
 * Builds the economic and financial questionnaire form: a tab control of kPages pages, each
 * holding one frame from ssfraEconomico that a scoped PageBuilder fills row by row with headings,
 * caption panels, notes and fields. makeBox creates every entry box and records it in the field
 * table, in the name maps and in the entry order. makeLabel creates the sunken panels that show
 * computed figures and keeps them by name. The constructor must call createControls first, because
 * it builds the pages and then wires and empties the field table. setPageFields then finds the
 * same widgets by name to set each tab's field list, and connectHandlers and the screen source
 * come last. Widgets belong to their Qt parents; the maps, arrays and members only point at them.
 */
#include "questionnaire/economic/FrmEconomicoFinanceiro.h"

#include "frame/FieldHelpers.h"
#include "frame/FieldTable.h"
#include "frame/Globals.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/Frame.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/economic/Indicators.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace economic {

namespace {

using platform::Label;
using platform::TextBox;
using Kind = FrmEconomicoFinanceiro::Kind;

/// The room of a figure shown in a panel: the widest sum a value box takes.
const QString kWidestSum = QStringLiteral("99.999.999.999,99");

/// The room beside the navigation tree at the main window's first size,
/// and under the bars of the main window maximized on a 1366x768 screen:
/// the pages below three rows of tabs.
constexpr QSize kDesignedSize(660, 558);

// The constructor sets this as the window title.
const QString kFormTitle = QStringLiteral("Aspectos Econômico-Financeiros");

/// Captions of the 23 government functions of item 2.5.5, by element.
const QStringList& funcoes()
{
    // The list is built once, on the first call, and shared after that. Position is the element
    // index: caption k labels the fixed and realised boxes of element k on pages 7 to 9.
    static const QStringList names = {
        QStringLiteral("Legislativa"), QStringLiteral("Judiciária"), QStringLiteral("Essencial à Justiça"),
        QStringLiteral("Administração / Planejamento"), QStringLiteral("Segurança Pública"),
        QStringLiteral("Relações Exteriores"), QStringLiteral("Assistência e Previdência"), QStringLiteral("Saúde"),
        QStringLiteral("Trabalho"), QStringLiteral("Educação / Cultura"), QStringLiteral("Direitos da Cidadania"),
        QStringLiteral("Habitação e Urbanismo"), QStringLiteral("Saneamento"), QStringLiteral("Gestão Ambiental"),
        QStringLiteral("Ciência e Tecnologia"), QStringLiteral("Agricultura"), QStringLiteral("Organização Agrária"),
        QStringLiteral("Indústria e Comércio"), QStringLiteral("Comunicação"),
        QStringLiteral("Energia e Recursos Minerais"), QStringLiteral("Transporte"), QStringLiteral("Desporto e Lazer"),
        QStringLiteral("Encargos Especiais"),
    };
    return names;
}

/// A panel at least as wide as `widest` in its font, within its frame.
void fitPanel(Label* label, const QString& widest)
{
    // The minimum is the text's advance plus, on each side, the frame width and two more pixels.
    // With a frame width of 1, a text 100 pixels wide needs a panel of 106 pixels. Only the
    // minimum is set, so the grid can still widen the panel.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 2 * (label->frameWidth() + 2));
}

/// The widest a row's caption is laid out: longer captions wrap onto
/// more lines, so that the widest pages fit beside the navigation tree.
constexpr int kCaptionWidth = 330;

/// A row's caption, wrapping within its column.
template <typename L>
L* wrapping(L* label)
{
    // Word wrap only takes effect under a width cap. Capped at kCaptionWidth, half of the designed
    // width of 660, a longer caption breaks onto more lines and grows taller instead of widening
    // column 0.
    label->setWordWrap(true);
    label->setMaximumWidth(kCaptionWidth);
    return label;
}

/// A caption across the page or over a column of fields: it takes the
/// width the fields leave it and wraps within it (its height follows),
/// never narrower than its widest word.
template <typename L>
L* spread(L* label)
{
    label->setWordWrap(true);
    // With Ignored, the grid may hand the label any width. With height-for-width, its height
    // follows the number of lines that width wraps into, so a long heading never forces the page
    // wider.
    QSizePolicy wraps(QSizePolicy::Ignored, QSizePolicy::Preferred);
    wraps.setHeightForWidth(true);
    label->setSizePolicy(wraps);
    const QMargins around = label->contentsMargins();
    // Ignored drops the size hint as a lower bound, so this minimum is the only floor. It is the
    // widest wrapped line, plus the frame and margin on both sides, plus the left and right
    // contents margins.
    label->setMinimumWidth(platform::widestWrappedLine(label->font(), label->text(), 0)
                           + 2 * (label->frameWidth() + label->margin()) + around.left() + around.right());
    return label;
}

/// Lays a page out in rows: headings and notes across the page, caption
/// panels, and lines of a caption followed by fields.
class PageBuilder {
public:
    // Installs a new grid on the frame, so the frame must not already have a layout and takes only
    // one builder. The grid has no outer margins and tight spacing. columns is the index of the
    // stretch column: the caption sits in column 0 and the fields in the columns between.
    PageBuilder(QWidget* frame, int columns) : m_parent(frame), m_columns(columns)
    {
        m_grid = new QGridLayout(frame);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setHorizontalSpacing(4);
        m_grid->setVerticalSpacing(2);
    }
    // Runs when the page's block closes. The stretch on the first unused row packs the rows at the
    // top, and the stretch on column m_columns packs the fields at the left by taking the spare
    // width. Every row must be added before the builder goes out of scope.
    ~PageBuilder()
    {
        m_grid->setRowStretch(m_row, 1);
        m_grid->setColumnStretch(m_columns, 1);
    }

    // This frame parents every widget that the builder, or the caller working through the builder,
    // creates for the page.
    QWidget* parent() const { return m_parent; }

    void heading(const QString& text)
    {
        // A heading wraps across the full width, with four pixels above it to set it off from the
        // rows before.
        auto* label = spread(platform::headingLabel(text, m_parent));
        label->setContentsMargins(0, 4, 0, 0);
        across(label);
    }
    void note(const QString& text)
    {
        // A plain label across the full width that rewraps as the page narrows.
        across(spread(new Label(text, m_parent)));
    }
    // Takes one row. An empty caption leaves its column bare: {QString(), valorRS} places only the
    // value caption, over column 1. Column 0 gets a capped wrapping panel like a row caption; the
    // other columns get spreading panels.
    void header(const QStringList& captions, int firstColumn = 0)
    {
        for (int c = 0; c < captions.size(); ++c) {
            const int column = firstColumn + c;
            if (captions[c].isEmpty())
                continue;
            if (column == 0) {
                m_grid->addWidget(wrapping(platform::captionPanel(captions[c], m_parent)), m_row, column);
                continue;
            }
            Label* caption = spread(platform::captionPanel(captions[c], m_parent));
            m_grid->addWidget(caption, m_row, column);
            // The column keeps the caption's widest word whole: the grid
            // would give it no more than the fields below it ask for.
            m_grid->setColumnMinimumWidth(column, std::max(m_grid->columnMinimumWidth(column), caption->minimumWidth()));
        }
        ++m_row;
    }
    /// A row caption panel and the widgets after it, one per column.
    void line(const QString& caption, const QList<QWidget*>& widgets)
    {
        // An empty caption leaves column 0 bare. Widget c goes to column c + 1.
        if (!caption.isEmpty())
            m_grid->addWidget(wrapping(platform::captionPanel(caption, m_parent, Qt::AlignLeft)), m_row, 0);
        for (int c = 0; c < widgets.size(); ++c) {
            // A null entry keeps its column empty so that later widgets stay under their headers.
            // Page 6 passes nullptr under its blank fifth header caption, in column 4.
            if (widgets[c])
                m_grid->addWidget(widgets[c], m_row, c + 1, Qt::AlignLeft);
        }
        ++m_row;
    }
    /// A plain caption (no panel) and the widgets after it.
    void plain(const QString& caption, const QList<QWidget*>& widgets)
    {
        // Unlike line, the caption is always placed, even when it is empty, and it is a bare
        // wrapping label rather than a panel. The numbered items whose caption reads straight into
        // the field use this.
        m_grid->addWidget(wrapping(new Label(caption, m_parent)), m_row, 0);
        for (int c = 0; c < widgets.size(); ++c) {
            if (widgets[c])
                m_grid->addWidget(widgets[c], m_row, c + 1, Qt::AlignLeft);
        }
        ++m_row;
    }
    // The label is only parented to the frame. It shows once it is passed to line or plain, which
    // place it in its own widget column.
    Label* text(const QString& caption) { return new Label(caption, m_parent); }

private:
    /// A row of its own across the page, the room right of the fields
    /// included, where a long text wraps least.
    void across(QWidget* w) { m_grid->addWidget(w, m_row++, 0, 1, m_columns + 1); }

    // The frame given to the constructor, and the parent of every label the builder makes.
    QWidget* m_parent;
    // The frame it is installed on owns the grid; the builder never deletes it.
    QGridLayout* m_grid = nullptr;
    // Index of the stretch column, which is also the last column a full-width row spans.
    int m_columns;
    // The next free row. Each adding method advances it by one, and the destructor puts the row
    // stretch there.
    int m_row = 0;
};

}  // namespace

FrmEconomicoFinanceiro::FrmEconomicoFinanceiro(QWidget* parent)
    : frame::Form(QStringLiteral("frmEconomicoFinanceiro"), parent)
{
    setWindowTitle(kFormTitle);
    // Must come first: it makes every box that setPageFields looks up by name and that the field
    // table wires.
    createControls();
    setPageFields();
    connectHandlers();
    // Made last, once every control exists, and handed the whole form.
    m_screen = std::make_unique<ScreenSource>(*this);
}

FrmEconomicoFinanceiro::~FrmEconomicoFinanceiro() = default;

QSize FrmEconomicoFinanceiro::sizeHint() const
{
    // Always the designed size, whatever the pages hold, so the content never raises the form's
    // preferred size.
    return kDesignedSize;
}

// Every entry box goes through here. The box is right-aligned, named for lookup, queued in
// m_fieldTable for wiring, and recorded in the name maps and in m_entryOrder. It must be made
// before createControls wires and clears the table, or its row is never wired.
TextBox* FrmEconomicoFinanceiro::makeBox(const QString& name, Kind kind, QWidget* parent)
{
    auto* b = new TextBox(parent);
    b->setObjectName(name);
    b->setAlignment(Qt::AlignRight);
    // Value and count boxes also reset the comma flag on a click.
    frame::FieldHandlers handlers;
    handlers.clickClearsComma = kind == Kind::Value || kind == Kind::Count;
    // A law or article number here takes no comma at all: a whole number
    // of five digits.
    const frame::FieldKind fieldKind = kind == Kind::Value     ? frame::FieldKind::Money
                                       : kind == Kind::Percent ? frame::FieldKind::PercentAsMoney
                                                               : frame::FieldKind::Count;
    m_fieldTable.append(frame::FieldRow(b, fieldKind, kind == Kind::LawNumber ? 5 : 0, handlers));
    m_boxes.insert(name, b);
    m_kinds.insert(name, kind);
    // entryBoxes returns this list, so its order is the order in which buildPages calls makeBox,
    // page by page and row by row.
    m_entryOrder << name;
    return b;
}

Label* FrmEconomicoFinanceiro::makeLabel(const QString& name, QWidget* parent, const QString& caption)
{
    // A computed figure shows in a sunken, right-aligned panel, named and kept in m_labels. Its
    // minimum fits kWidestSum, and callers may lower or raise that later with fitPanel or
    // setMinimumWidth.
    auto* l = new Label(parent);
    l->setObjectName(name);
    l->setCaption(caption);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    fitPanel(l, kWidestSum);
    m_labels.insert(name, l);
    return l;
}

QStringList FrmEconomicoFinanceiro::entryBoxes() const
{
    // Holds only names that went through makeBox. The date picker and the three hidden flags are
    // not in it.
    return m_entryOrder;
}

TextBox* FrmEconomicoFinanceiro::box(const QString& name) const
{
    // Gives nullptr for any name makeBox never registered, such as a panel, a flag or the date
    // picker.
    return m_boxes.value(name);
}

Label* FrmEconomicoFinanceiro::label(const QString& name) const
{
    // Gives nullptr for any name makeLabel never registered.
    return m_labels.value(name);
}

void FrmEconomicoFinanceiro::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    // The module label sits above the tabs. The tab control below takes all the extra height
    // through its stretch of 1.
    layout->addWidget(createModuloLabel());

    tbstrpEconomico = new platform::TabControl(this);
    tbstrpEconomico->setObjectName(QStringLiteral("tbstrpEconomico"));
    tbstrpEconomico->setPageCount(kPages);
    layout->addWidget(tbstrpEconomico, 1);
    // ssfraEconomico is indexed from 1 and the tab pages from 0. Frame k fills tab k - 1, which is
    // why setPageFields numbers page 1 as 0.
    for (int k = 1; k <= kPages; ++k) {
        QWidget* page = tbstrpEconomico->page(k - 1);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(4, 2, 4, 2);
        pageLayout->addWidget(ssfraEconomico.add(k, new platform::Frame(page)));
    }
    // Stored with the last page in front: the first activation brings page 1.
    tbstrpEconomico->setCurrentPage(kPages - 1);
    // Must follow the frame loop, because every PageBuilder lays out inside ssfraEconomico[k].
    buildPages();
    // Handlers go into the filled table, then the table is wired and emptied. A box made after
    // this point would never be wired.
    addEntryHandlers(m_fieldTable);
    frame::wireFieldTable(this, m_fieldTable);
    // Only the table is emptied; the boxes stay in m_boxes, in m_entryOrder and on their pages.
    m_fieldTable.clear();
    // Starts the form at the designed size, which matches sizeHint.
    resize(kDesignedSize);
}

void FrmEconomicoFinanceiro::buildPages()
{
    // Each block below scopes one PageBuilder, whose destructor adds that page's stretch when the
    // block closes. value and percent are shorthands for makeBox with those kinds.
    const auto value = [this](const QString& name, QWidget* parent) { return makeBox(name, Kind::Value, parent); };
    const auto percent = [this](const QString& name, QWidget* parent) { return makeBox(name, Kind::Percent, parent); };
    const QString valorRS = QStringLiteral("Valor (R$)");

    {  // Page 1: budget law, fixed expenditure, authorisations, credits.
        // The law number, the "de" label and the date picker fill columns 1 to 3; column 5
        // stretches.
        PageBuilder p(ssfraEconomico[1], 5);
        QWidget* w = p.parent();
        txtLeiOrcamentaria = makeBox(QStringLiteral("txtLeiOrcamentaria"), Kind::LawNumber, w);
        // The date picker does not go through makeBox, so it is absent from m_boxes and from the
        // field table. setPageFields adds it through this member.
        dtpckrDataLeiOrcamentaria = new platform::DatePicker(w);
        dtpckrDataLeiOrcamentaria->setObjectName(QStringLiteral("dtpckrDataLeiOrcamentaria"));
        p.plain(QStringLiteral("2.1 - Lei Orçamentária nº"),
                {txtLeiOrcamentaria, p.text(QStringLiteral("de")), dtpckrDataLeiOrcamentaria});
        p.plain(QStringLiteral("2.2 - Valor das Despesas Fixadas e Receitas Estimadas para o Exercício: R$"),
                {value(QStringLiteral("txtValorDespesaFixada"), w)});
        p.plain(QStringLiteral("2.2.1 - Valor da Despesa Fixada Final: R$"),
                {value(QStringLiteral("txtValorDespesaFixadaFinal"), w)});
        p.heading(QStringLiteral("2.3 - Autorização para Abertura de Créditos Suplementares por Decreto"));
        p.plain(QStringLiteral("Artigo"),
                {makeBox(QStringLiteral("txtArtLeiAbertCredSuplementar"), Kind::LawNumber, w),
                 p.text(QStringLiteral("%")), percent(QStringLiteral("txtPercentAbertCredSuplementar"), w)});
        p.heading(QStringLiteral("2.4 - Reserva de Contingência"));
        p.plain(QStringLiteral("Artigo"),
                {makeBox(QStringLiteral("txtArtLeiReservaContingencia"), Kind::LawNumber, w),
                 p.text(QStringLiteral("%")), percent(QStringLiteral("txtPercentReservaContingencia"), w)});
        p.heading(QStringLiteral("2.5 - Execução Orçamentária"));
        p.heading(QStringLiteral("2.5.1 - Valor dos Créditos Adicionais"));
        // Header over the three credit rows: one caption in column 0 and one in column 1.
        p.header({QStringLiteral("Classificação"), valorRS});
        p.line(QStringLiteral("Suplementares"), {value(QStringLiteral("txtValorCredAdicSuplementar"), w)});
        p.line(QStringLiteral("Especiais"), {value(QStringLiteral("txtValorCredAdicEspecial"), w)});
        p.line(QStringLiteral("Extraordinários"), {value(QStringLiteral("txtValorCredAdicExtra"), w)});
    }
    {  // Page 2: current revenue.
        // Row captions go in column 0 and one value box in column 1; column 2 stretches.
        PageBuilder p(ssfraEconomico[2], 2);
        QWidget* w = p.parent();
        p.heading(QStringLiteral("2.5.2 - Total da Receita Arrecadada"));
        p.heading(QStringLiteral("RECEITAS CORRENTES"));
        p.header({QStringLiteral("Receitas Tributárias"), valorRS});
        p.line(QStringLiteral("IPTU"), {value(QStringLiteral("txtValorRecIPTU"), w)});
        p.line(QStringLiteral("ISS"), {value(QStringLiteral("txtValorRecISS"), w)});
        p.line(QStringLiteral("Dívida Ativa (1)"), {value(QStringLiteral("txtValorRecDividaAtiva"), w)});
        p.line(QStringLiteral("Outros Impostos"), {value(QStringLiteral("txtValorRecOutros"), w)});
        p.line(QStringLiteral("Taxas"), {value(QStringLiteral("txtValorRecTaxas"), w)});
        p.line(QStringLiteral("Contribuições de Melhoria"), {value(QStringLiteral("txtValorRecContribuicao"), w)});
        p.header({QStringLiteral("Transferências Correntes"), valorRS});
        p.line(QStringLiteral("do Estado"), {value(QStringLiteral("txtValorRecTransfEstado"), w)});
        p.line(QStringLiteral("da União"), {value(QStringLiteral("txtValorRecTransfUniao"), w)});
        // With an empty first caption, only the value caption stands over the row that follows.
        p.header({QString(), valorRS});
        p.line(QStringLiteral("Demais Receitas Correntes (2)"), {value(QStringLiteral("txtValorRecCorrenteOutro"), w)});
        p.note(QStringLiteral("(1) somente valores pertinentes a impostos"));
        p.note(QStringLiteral("(2) de Contribuições, Patrimonial, Agropecuária, Industrial, de Serviços e Outras "
                              "Receitas Correntes"));
    }
    {  // Page 3: capital revenue and revenue from taxes.
        PageBuilder p(ssfraEconomico[3], 2);
        QWidget* w = p.parent();
        p.heading(QStringLiteral("2.5.2 - Total da Receita Arrecadada"));
        p.heading(QStringLiteral("RECEITAS DE CAPITAL"));
        p.header({QStringLiteral("Operações de Crédito"), valorRS});
        p.line(QStringLiteral("Empréstimos"), {value(QStringLiteral("txtValorRecEmprestimo"), w)});
        p.line(QStringLiteral("Financiamentos"), {value(QStringLiteral("txtValorRecFinanciamento"), w)});
        p.header({QString(), valorRS});
        p.line(QStringLiteral("Demais Receitas de Capital (3)"), {value(QStringLiteral("txtValorRecCapitalOutro"), w)});
        p.heading(QStringLiteral("2.5.2.1 - Informações sobre Receitas Resultantes de Impostos"));
        p.header({QStringLiteral("Receitas Resultantes de Impostos"), valorRS});
        // A panel rather than a box: nothing is typed here, and setPageFields leaves it out of
        // page 3's fields.
        txtValorRecImpPropria = makeLabel(QStringLiteral("txtValorRecImpPropria"), w, QStringLiteral("99.999.999.999,99"));
        p.line(QStringLiteral("Próprias (IPTU + ISS + Dívida Ativa + Outros Impostos)"), {txtValorRecImpPropria});
        p.line(QStringLiteral("Transferências do Estado (4)"), {value(QStringLiteral("txtValorRecImpTranfEstado"), w)});
        p.line(QStringLiteral("Transferências da União (4)"), {value(QStringLiteral("txtValorRecImpTranfUniao"), w)});
        p.note(QStringLiteral("(3) Alienação de Bens, Amortização de Empréstimos, Transferências de Capital e Outras "
                              "Receitas de Capital"));
        p.note(QStringLiteral("(4) somente o valor das transferências pertinentes a impostos, inclusive retenção para "
                              "FUNDEB"));
    }
    {  // Page 4: net current revenue and committed expenditure.
        PageBuilder p(ssfraEconomico[4], 2);
        QWidget* w = p.parent();
        // A plain row. The long caption wraps at kCaptionWidth, and the box stays in column 1.
        p.plain(QStringLiteral("2.5.2.2 - Valor da Receita Corrente Líquida - RCL (Art. 2º, IV - LC nº 101/2000): R$"),
                {value(QStringLiteral("txtValorRecCorrenteLiquida"), w)});
        p.heading(QStringLiteral("2.5.3 - Total da Despesa Empenhada"));
        p.header({QStringLiteral("Correntes"), valorRS});
        p.line(QStringLiteral("Custeio"), {value(QStringLiteral("txtValorDespCusteio"), w)});
        p.line(QStringLiteral("Transferências"), {value(QStringLiteral("txtValorDespTransfCorrente"), w)});
        p.line(QStringLiteral("Outras"), {value(QStringLiteral("txtValorDespOutra"), w)});
        p.header({QStringLiteral("Capital"), valorRS});
        p.line(QStringLiteral("Investimentos"), {value(QStringLiteral("txtValorDespCapitalInvest"), w)});
        p.line(QStringLiteral("Inversões Financeiras"), {value(QStringLiteral("txtValorDespCapitalInvFinanceira"), w)});
        p.line(QStringLiteral("Transferências de Capital"), {value(QStringLiteral("txtValorDespCapitalTransfCapital"), w)});
        p.line(QStringLiteral("Outras"), {value(QStringLiteral("txtValorDespCapitalOutro"), w)});
    }
    {  // Page 5: committed expenditure paid and restos a pagar.
        PageBuilder p(ssfraEconomico[5], 2);
        QWidget* w = p.parent();
        p.heading(QStringLiteral("2.5.3.1 - Informações sobre a Despesa Empenhada"));
        p.header({QStringLiteral("Despesa Empenhada"), valorRS});
        p.line(QStringLiteral("Paga no Exercício"), {value(QStringLiteral("txtValorDespEmpDespesaPaga"), w)});
        p.line(QStringLiteral("Restos a Pagar do Exercício"), {value(QStringLiteral("txtValorDespEmpRestosAPagar"), w)});
        p.heading(QStringLiteral("2.5.3.2 - Informações sobre Restos a Pagar"));
        p.header({QString(), valorRS});
        p.line(QStringLiteral("(a) Inscritos Referentes Exercício"), {value(QStringLiteral("txtValorDespRPInscExercicio"), w)});
        p.line(QStringLiteral("(b) Saldo de Exercícios Anteriores"), {value(QStringLiteral("txtValorDespRPSldExercAnt"), w)});
        p.line(QStringLiteral("(c) Cancelados Referentes Exercício"), {value(QStringLiteral("txtValorDespRPCancRefExerc"), w)});
        p.line(QStringLiteral("(d) Cancelados Ref. Exercício Anteriores"),
               {value(QStringLiteral("txtValorDespRPCancRefExercAnt"), w)});
        p.line(QStringLiteral("(e) Pagos no Exercício (Atual + Anteriores)"),
               {value(QStringLiteral("txtValorDespRPPagosExercicio"), w)});
        // The final balance is a panel outside page 5's field list. Its row caption states the
        // formula over the boxes above it.
        lblRPSaldoFinal = makeLabel(QStringLiteral("lblRPSaldoFinal"), w);
        p.line(QStringLiteral("(f) Saldo Final (a + b - c - d - e)"), {lblRPSaldoFinal});
    }
    {  // Page 6: budget, financial and economic results.
        // Six columns: five result columns after the caption, with column 6 stretching.
        PageBuilder p(ssfraEconomico[6], 6);
        QWidget* w = p.parent();
        p.heading(QStringLiteral("2.5.4 - Déficit / Superávit do Exercício"));
        p.heading(QStringLiteral("2.5.4.1 - Resultado Orçamentário"));
        // The first caption is empty. The line breaks keep each Resultado caption narrow, above
        // its unit.
        p.header({QString(), QStringLiteral("Receita Arrecadada"), QStringLiteral("Despesa Realizada (Empenhada)"),
                  QStringLiteral("Resultado\n(R$)"), QStringLiteral("Resultado\n(%)"), QStringLiteral("Déficit/Superávit")});
        txtReceitaArrecadada = makeLabel(QStringLiteral("txtReceitaArrecadada"), w);
        txtDespesaRealizada = makeLabel(QStringLiteral("txtDespesaRealizada"), w);
        txtValorResultOrcamentario = makeLabel(QStringLiteral("txtValorResultOrcamentario"), w);
        txtPercentResultOrcamentario = makeLabel(QStringLiteral("txtPercentResultOrcamentario"), w);
        lblResultadoOrcamentario = makeLabel(QStringLiteral("lblResultadoOrcamentario"), w);
        // Centred, unlike the right-aligned figures, because it shows a word rather than a number.
        lblResultadoOrcamentario->setAlignment(Qt::AlignCenter);
        // The rate and the verdict take less room than the sums beside them.
        fitPanel(txtPercentResultOrcamentario, QStringLiteral("-9.999,99"));
        // The five panels fall in columns 1 to 5, under the five non-empty captions of the header
        // above.
        p.line(valorRS, {txtReceitaArrecadada, txtDespesaRealizada, txtValorResultOrcamentario,
                         txtPercentResultOrcamentario, lblResultadoOrcamentario});
        lblPercentResultOrcRCL = makeLabel(QStringLiteral("lblPercentResultOrcRCL"), w);
        p.plain(QStringLiteral("2.5.4.1.1 - Percentual  em Relação à RCL"), {lblPercentResultOrcRCL});

        p.heading(QStringLiteral("2.5.4.2 - Resultado Financeiro"));
        // The fifth caption is empty because this result has no rate. The nullptr in the row below
        // leaves that column empty.
        p.header({QString(), QStringLiteral("Ativo Financeiro"), QStringLiteral("Passivo Financeiro"),
                  QStringLiteral("Resultado\n(R$)"), QString(), QStringLiteral("Déficit/Superávit")});
        txtValorResultFinanceiro = makeLabel(QStringLiteral("txtValorResultFinanceiro"), w);
        lblResultadoFinanceiro = makeLabel(QStringLiteral("lblResultadoFinanceiro"), w, QStringLiteral("SUPERÁVIT"));
        lblResultadoFinanceiro->setAlignment(Qt::AlignCenter);
        p.line(valorRS, {value(QStringLiteral("txtValorAtivoFinanceiro"), w),
                         value(QStringLiteral("txtValorPassivoFinanceiro"), w), txtValorResultFinanceiro, nullptr,
                         lblResultadoFinanceiro});
        lblPercentResultFinRCL = makeLabel(QStringLiteral("lblPercentResultFinRCL"), w);
        p.plain(QStringLiteral("2.5.4.2.a - Percentual  em Relação à RCL"), {lblPercentResultFinRCL});
        p.plain(QStringLiteral("2.5.4.2.1 - Saldo de Caixa e Bancos: R$"), {value(QStringLiteral("txtValorSaldoCaixaBancos"), w)});

        p.heading(QStringLiteral("2.5.4.3 - Resultado Econômico"));
        p.header({QString(), QStringLiteral("Variações Ativas"), QStringLiteral("Variações Passivas"),
                  QStringLiteral("Resultado\n(R$)"), QString(), QStringLiteral("Déficit/Superávit")});
        txtValorResultEconomico = makeLabel(QStringLiteral("txtValorResultEconomico"), w);
        lblResultadoEconomico = makeLabel(QStringLiteral("lblResultadoEconomico"), w, QStringLiteral("SUPERÁVIT"));
        lblResultadoEconomico->setAlignment(Qt::AlignCenter);
        // A verdict panel is as wide as its widest verdict; the caption
        // above it wraps.
        for (Label* verdict : {lblResultadoOrcamentario, lblResultadoFinanceiro, lblResultadoEconomico})
            fitPanel(verdict, QStringLiteral("SUPERÁVIT"));
        p.line(valorRS, {value(QStringLiteral("txtValorVariacoesAtivas"), w),
                         value(QStringLiteral("txtValorVariacoesPassivas"), w), txtValorResultEconomico, nullptr,
                         lblResultadoEconomico});

        // Hidden one-letter flags of the three results, outside every page's order.
        const auto flag = [w](const QString& name) {
            auto* b = new TextBox(w);
            b->setObjectName(name);
            b->setMaxLength(1);
            b->setVisible(false);
            b->setFocusPolicy(Qt::NoFocus);
            return b;
        };
        txtResultadoOrcamentario = flag(QStringLiteral("txtResultadoOrcamentario"));
        txtResultadoFinanceiro = flag(QStringLiteral("txtResultadoFinanceiro"));
        txtResultadoEconomico = flag(QStringLiteral("txtResultadoEconomico"));
    }
    // Pages 7 to 9: expenditure by function.
    const int firstOfPage[] = {0, 9, 18, kFuncoes};
    for (int pg = 0; pg < 3; ++pg) {
        PageBuilder p(ssfraEconomico[7 + pg], 3);
        QWidget* w = p.parent();
        // Pages after the first carry the continued heading.
        p.heading(pg == 0 ? QStringLiteral("2.5.5 - Comparativo da Despesa Fixada com a Realizada (Empenhada), por Função")
                          : QStringLiteral("2.5.5 - Comparativo da Despesa Fixada com a Realizada (Empenhada), por "
                                           "Função (Continuação)"));
        p.header({QStringLiteral("Função"), QStringLiteral("Fixada Final (R$) - (1)"), QStringLiteral("Realizada (R$)")});
        for (int k = firstOfPage[pg]; k < firstOfPage[pg + 1]; ++k) {
            using Array = platform::ControlArray<TextBox>;
            // Each box is registered by makeBox under the array's element name and also stored as
            // element k, so it can be reached both by name and by index.
            TextBox* fixa = txtValorDespFixa.add(
                k, makeBox(Array::elementName(txtValorDespFixa.name(), k), Kind::Value, w));
            TextBox* real = txtValorDespReal.add(
                k, makeBox(Array::elementName(txtValorDespReal.name(), k), Kind::Value, w));
            // Caption k of funcoes() labels element k, so k must stay below the list's 23
            // captions.
            p.line(funcoes().at(k), {fixa, real});
        }
        p.note(QStringLiteral("(1) Inicial + Créditos Suplementares + Créditos Especiais e Extraordinários"));
        // The count of credit contracts sits on the last function page, after the note.
        // setPageFields puts it last in that page's fields.
        if (pg == 2) {
            p.heading(QStringLiteral("2.6 - Operação de Crédto por Antecipação da Receita"));
            txtQtdeContratoRealizado = makeBox(QStringLiteral("txtQtdeContratoRealizado"), Kind::Count, w);
            p.plain(QStringLiteral("2.6.1 - Quantidade de Contratos Realizados"), {txtQtdeContratoRealizado});
        }
    }
    {  // Page 10: credit operations and floating debt.
        // Fields use column 1 only, and column 4 stretches.
        PageBuilder p(ssfraEconomico[10], 4);
        QWidget* w = p.parent();
        p.heading(QStringLiteral("2.6.2 - Valores Globais das Operações"));
        p.header({QString(), valorRS});
        txtValorGlobalOperPrincipal = value(QStringLiteral("txtValorGlobalOperPrincipal"), w);
        p.line(QStringLiteral("Principal"), {txtValorGlobalOperPrincipal});
        p.line(QStringLiteral("Encargos"), {value(QStringLiteral("txtValorGlobalOperEncargo"), w)});
        p.line(QStringLiteral("Juros"), {value(QStringLiteral("txtValorGlobalOperJuro"), w)});
        p.heading(QStringLiteral("2.6.3 - Percentuais em Relação à Receita Arrecadada"));
        p.header({QString(), QStringLiteral("(%)")});
        p.line(QStringLiteral("Principal"), {percent(QStringLiteral("txtPercentRecArrecadadaPrincipal"), w)});
        p.line(QStringLiteral("Encargos"), {percent(QStringLiteral("txtPercentRecArrecadadaEncargo"), w)});
        p.line(QStringLiteral("Juros"), {percent(QStringLiteral("txtPercentReceitaArrecadadaJuro"), w)});
        txtSaldoDevedorOperOrcamCredito = value(QStringLiteral("txtSaldoDevedorOperOrcamCredito"), w);
        p.plain(QStringLiteral("2.6.4 - Saldo devedor de operação orçamentária de crédito: R$"),
                {txtSaldoDevedorOperOrcamCredito});
        p.plain(QStringLiteral("2.6.5 - Saldo devedor de ARO's : R$"), {value(QStringLiteral("txtSaldoDevedorAROs"), w)});
        p.heading(QStringLiteral("2.7 - Endividamento - Final do Exercício"));
        p.plain(QStringLiteral("2.7.1 - Dívida Flutuante: R$"), {value(QStringLiteral("txtValorDividaFlutuante"), w)});
        lblPercentDividaFlutRCL = makeLabel(QStringLiteral("lblPercentDividaFlutRCL"), w);
        p.plain(QStringLiteral("2.7.1.1 - Percentual em Relação à RCL"), {lblPercentDividaFlutRCL});
    }
    {  // Page 11: funded debt, court orders, intragovernmental transfers.
        PageBuilder p(ssfraEconomico[11], 2);
        QWidget* w = p.parent();
        p.heading(QStringLiteral("2.7.2 - Dívida Fundada"));
        p.header({QString(), valorRS});
        p.line(QStringLiteral("Interna"), {value(QStringLiteral("txtValorDividaFundadaInterna"), w)});
        p.line(QStringLiteral("Externa"), {value(QStringLiteral("txtValorDividaFundadaExterna"), w)});
        lblPercentDividaFundRCL = makeLabel(QStringLiteral("lblPercentDividaFundRCL"), w);
        p.plain(QStringLiteral("2.7.2.1 - Percentual em Relação à RCL"), {lblPercentDividaFundRCL});
        p.heading(QStringLiteral("2.7.3 - Dívidas Referentes a Precatórios Judiciais"));
        p.header({QString(), valorRS});
        // A panel within a run of boxes. setPageFields still names it for page 11, and the lookup
        // finds it in m_labels.
        txtValorPrecatJudiciais = makeLabel(QStringLiteral("txtValorPrecatJudiciais"), w);
        p.line(QStringLiteral("Dívida Ref. a Precatórios Judiciais"), {txtValorPrecatJudiciais});
        p.line(QStringLiteral("Vencidos no Exercício"), {value(QStringLiteral("txtValorPrecatJudicExercicio"), w)});
        p.line(QStringLiteral("Vencidos em Exercícios Anteriores"), {value(QStringLiteral("txtValorPrecatJudicExAnterior"), w)});
        p.heading(QStringLiteral("2.8 - Valor das Transferências Intragovernamentais"));
        p.header({QString(), valorRS});
        p.line(QStringLiteral("Transferências Operacionais"), {value(QStringLiteral("txtValorTransfIntragovOperacional"), w)});
        p.line(QStringLiteral("Subvenções Econômicas"), {value(QStringLiteral("txtValorTransfIntragovSubvencao"), w)});
    }
    {  // Page 12: active debt.
        PageBuilder p(ssfraEconomico[12], 3);
        QWidget* w = p.parent();
        p.heading(QStringLiteral("2.9 - Dívida Ativa"));
        p.header({QString(), QStringLiteral("Tributária (R$)"), QStringLiteral("Não Tributária (R$)")});
        txtValorSldExercAntTributaria = value(QStringLiteral("txtValorSldExercAntTributaria"), w);
        txtValorSldExercAntNaoTributaria = value(QStringLiteral("txtValorSldExercAntNaoTributaria"), w);
        p.line(QStringLiteral("Saldo do Exercício Anterior"), {txtValorSldExercAntTributaria, txtValorSldExercAntNaoTributaria});
        p.line(QStringLiteral("(+) Inscrição no Exercício"), {value(QStringLiteral("txtValorInscrExercTributaria"), w),
                                                              value(QStringLiteral("txtValorInscrExercNaoTributaria"), w)});
        p.line(QStringLiteral("(-) Recebido no Exercício"), {value(QStringLiteral("txtValorCobExercTributaria"), w),
                                                             value(QStringLiteral("txtValorCobExercNaoTributaria"), w)});
        p.line(QStringLiteral("(-) Cancelado no Exercício"), {value(QStringLiteral("txtValorCancExercTributaria"), w),
                                                              value(QStringLiteral("txtValorCancExercNaoTributaria"), w)});
        txtValorSldExercTributaria = makeLabel(QStringLiteral("txtValorSldExercTributaria"), w);
        txtValorSldExercNaoTributaria = makeLabel(QStringLiteral("txtValorSldExercNaoTributaria"), w);
        p.line(QStringLiteral("(=) Saldo Final do Exercício"), {txtValorSldExercTributaria, txtValorSldExercNaoTributaria});
        lblVariacaoDividaAtiva = makeLabel(QStringLiteral("lblVariacaoDividaAtiva"), w);
        // Room for "Crescimento de " and the rate.
        lblVariacaoDividaAtiva->setMinimumWidth(2 * lblVariacaoDividaAtiva->minimumWidth());
        p.line(QStringLiteral("Variação da Dívida em Relação ao Exercício Anterior (%)"), {lblVariacaoDividaAtiva});
    }
    {  // Page 13: application in education.
        PageBuilder p(ssfraEconomico[13], 3);
        QWidget* w = p.parent();
        p.heading(QStringLiteral("2.10 - Aplicação na Manutenção e Desenvolvimento do Ensino"));
        p.note(QStringLiteral("Fundamentação:"));
        p.note(QStringLiteral("Artigo 212 da Constituição Federal, Artigo 60 do A.D.C.T."));
        p.note(QStringLiteral("Emenda Constitucional nº 53/06."));
        p.note(QStringLiteral("Lei Federal nº 11.494, de 20/07/2007 (Lei do FUNDEB)"));
        // A panel, not a box. Page 13's fields leave it out, along with the applied-percent panel.
        txtValorReceitasImpTransf = makeLabel(QStringLiteral("txtValorReceitasImpTransf"), w);
        p.plain(QStringLiteral("2.10.1 - Receitas de Impostos, Próprios e Transferidos: R$"), {txtValorReceitasImpTransf});
        p.heading(QStringLiteral("2.10.1.1 - Valores e Percentuais Aplicados"));
        p.header({QString(), valorRS, QStringLiteral("(%)")});
        txtPercentAplicadoEnsino = makeLabel(QStringLiteral("txtPercentAplicadoEnsino"), w);
        p.line(QStringLiteral("Aplicação de Recursos no Ensino - Total"),
               {value(QStringLiteral("txtValorAplicadoEnsino"), w), txtPercentAplicadoEnsino});
        p.line(QStringLiteral("Valor Mínimo a ser Aplicado"), {value(QStringLiteral("txtValorMinimoAplicadoEnsino"), w),
                                                               percent(QStringLiteral("txtPercentMinimoAplicadoEnsino"), w)});
    }
    {  // Page 14: levels of education.
        PageBuilder p(ssfraEconomico[14], 3);
        QWidget* w = p.parent();
        p.heading(QStringLiteral("2.10.2 - Aplicação nos Níveis de Ensino"));
        p.header({QString(), valorRS, QStringLiteral("(%)")});
        p.line(QStringLiteral("Fundamental"), {value(QStringLiteral("txtValorAplicadoEnsFundamental"), w),
                                               percent(QStringLiteral("txtPercentAplicadoEnsFundamental"), w)});
        p.line(QStringLiteral("Educação Infantil"), {value(QStringLiteral("txtValorAplicadoEducacaoInfantil"), w),
                                                     percent(QStringLiteral("txtPercentAplicadoEducacaoInfantil"), w)});
        p.line(QStringLiteral("Educação Especial"), {value(QStringLiteral("txtValorAplicadoEducacaoEspecial"), w),
                                                     percent(QStringLiteral("txtPercentAplicadoEducacaoEspecial"), w)});
        p.line(QStringLiteral("Educação de Jovens e  Adultos (fundamental)"),
               {value(QStringLiteral("txtValorAplicadoEducacaoAdulto"), w),
                percent(QStringLiteral("txtPercentAplicadoEducacaoAdulto"), w)});
    }
    {  // Page 15: the education fund.
        PageBuilder p(ssfraEconomico[15], 4);
        QWidget* w = p.parent();
        // Made before the heading that stands above it. Placement follows the calls on p, not the
        // order of creation.
        lblValorFUNDEF = makeLabel(QStringLiteral("lblValorFUNDEF"), w);
        p.heading(QStringLiteral("2.10.3 - Fundo de Manutenção e Desenvolvimento da Educação"));
        p.plain(QStringLiteral("Básica e de Valorização dos Profissionais da Educação"),
                {p.text(QStringLiteral("R$")), lblValorFUNDEF});
        p.heading(QStringLiteral("2.10.3.1 - Formação do Fundo"));
        p.header({QString(), valorRS});
        p.line(QStringLiteral("2.10.3.1.1 - Retenção / Contribuição"), {value(QStringLiteral("txtFormacaoFundoRetencao"), w)});
        p.line(QStringLiteral("2.10.3.1.2 - Transferência / Retorno"),
               {value(QStringLiteral("txtFormacaoFundoTransferencia"), w)});
        // A rate panel placed between the value box and the "%" label, in columns 2 and 3.
        lblPercentRecebimentoFUNDEF = makeLabel(QStringLiteral("lblPercentRecebimentoFUNDEF"), w);
        p.line(QStringLiteral("2.10.3.1.3 - Rendimento de aplicações financeiras"),
               {value(QStringLiteral("txtValorRecebimentoFUNDEF"), w), lblPercentRecebimentoFUNDEF,
                p.text(QStringLiteral("%"))});
        p.heading(QStringLiteral("2.10.3.2 - Aplicação dos Recursos do Fundo"));
        p.header({QString(), valorRS, QStringLiteral("(%)")});
        p.line(QStringLiteral("Pagamento de Professores em Efetivo Exercício do Magistério"),
               {value(QStringLiteral("txtValorPagoProfessores"), w), percent(QStringLiteral("txtPercentPagoProfessores"), w)});
        p.line(QStringLiteral("Demais Despesas da Educação Básica"),
               {value(QStringLiteral("txtValorDespEnsinoFundamental"), w),
                percent(QStringLiteral("txtPercentDespEnsinoFundamental"), w)});
    }
    {  // Page 16: FUNDEB account, sufficiency, personnel.
        PageBuilder p(ssfraEconomico[16], 4);
        QWidget* w = p.parent();
        p.heading(QStringLiteral("2.10.3.3 - Conta vinculada ao FUNDEB"));
        p.plain(QStringLiteral("Saldo disponível final apurado em 31/12"),
                {p.text(QStringLiteral("R$")), value(QStringLiteral("txtSaldoDisponivelApuradoFUNDEB"), w)});
        p.heading(QStringLiteral("2.10.3.4 - Saldo bancário conciliado da"));
        p.plain(QStringLiteral("conta vinculada ao FUNDEB em 31/12"),
                {p.text(QStringLiteral("R$")), value(QStringLiteral("txtSaldoConciliadoFUNDEB"), w)});
        p.heading(QStringLiteral("2.10.4 - Valor da (In) Suficiência Financeira de "));
        p.plain(QStringLiteral("Restos a Pagar no Ensino - Conta LDB"),
                {p.text(QStringLiteral("R$")), value(QStringLiteral("txtValorSufFinancRPEnsino"), w)});
        p.heading(QStringLiteral("2.11 - Pessoal"));
        p.note(QStringLiteral("(Lei Complementar nº 82/95 - Lei Camata, até maio/1999)"));
        p.note(QStringLiteral("(Lei Complementar nº 96/99, a partir de junho/1999)"));
        p.note(QStringLiteral("(Lei Complementar nº 101/00, a partir de maio/2000)"));
        txtPercentAplicPesExecutivo = makeLabel(QStringLiteral("txtPercentAplicPesExecutivo"), w);
        // The "%" label and the rate panel follow the value box, in columns 2 and 3.
        p.plain(QStringLiteral("Valor Despendido com Pessoal:     R$"),
                {value(QStringLiteral("txtValorAplicPesExecutivo"), w), p.text(QStringLiteral("%")),
                 txtPercentAplicPesExecutivo});
    }
    {  // Page 17: health.
        // Six columns hold three year/rate pairs, and column 6 stretches.
        PageBuilder p(ssfraEconomico[17], 6);
        QWidget* w = p.parent();
        p.heading(QStringLiteral("2.12 - Aplicação nas Ações e Serviços Públicos de Saúde"));
        p.note(QStringLiteral("(Fundamentação: Emenda Constitucional nº 29, de 13 de setembro de 2000)"));
        p.heading(QStringLiteral("2.12.1 - Base de Cálculo"));
        p.plain(QStringLiteral("2.12.1.1 - Base de cálculo para ações e serviços de saúde:"),
                {p.text(QStringLiteral("R$")), value(QStringLiteral("txtBaseCalculoAcoesServicosSaude"), w)});
        p.note(QStringLiteral("Não incluir Tranferência da Lei Complementar nº 87/96"));
        p.heading(QStringLiteral("2.12.2 - Aplicação"));
        p.plain(QStringLiteral("2.12.2.1 - Valor: R$"), {value(QStringLiteral("txtValorAplicacao"), w)});
        lblPercentAplicacao = makeLabel(QStringLiteral("lblPercentAplicacao"), w);
        p.plain(QStringLiteral("2.12.2.2 - Percentual: %"), {lblPercentAplicacao});
        p.heading(QStringLiteral("2.12.3 - Histórico das Aplicações"));
        p.header({QStringLiteral("Exercício"), QStringLiteral("(%)"), QStringLiteral("Exercício"), QStringLiteral("(%)"),
                  QStringLiteral("Exercício"), QStringLiteral("(%)")});
        // Three "Exercício" / "(%)" column pairs, filled column by column.
        QList<QList<QWidget*>> rows(3);
        // years[r] holds each row's first year, which becomes the row caption. Later years go in
        // as plain labels before their box.
        QStringList years(3);
        // y - 2000 picks the row by modulo 3 and the column pair by division. Row 0 gets 2000,
        // 2003 and 2006; row 1 gets 2001, 2004 and 2007; row 2 gets 2002 and 2005 and ends after
        // its second pair. For 2004, r = 1 and the pair is 1, so "2004" lands in column 2 and its
        // box in column 3.
        for (int y = 2000; y <= 2007; ++y) {
            const int r = (y - 2000) % 3;
            // Each year box is a Percent field named after its year, and it enters m_entryOrder in
            // year order.
            TextBox* b = percent(QStringLiteral("txtPercentAplicacao%1").arg(y), w);
            if ((y - 2000) / 3 == 0)
                years[r] = QString::number(y);
            else
                rows[r] << p.text(QString::number(y));
            rows[r] << b;
        }
        for (int r = 0; r < 3; ++r)
            p.line(years[r], rows[r]);
        // Never placed in a row and hidden at once, so it does not show on the page.
        lblValorReceitasImpTransf = makeLabel(QStringLiteral("lblValorReceitasImpTransf"), w,
                                              QStringLiteral("Não utilizado a partir  2007"));
        lblValorReceitasImpTransf->setVisible(false);
    }
}

void FrmEconomicoFinanceiro::setPageFields()
{
    // The page switch orders the fields itself, as the activation runs it.
    tbstrpEconomico->setPageOrderEnabled(false);
    // Resolves names to widgets, trying the boxes before the panels. An unknown name puts nullptr
    // in the list rather than being dropped, so every name must match one given to makeBox or
    // makeLabel.
    const auto boxes = [this](std::initializer_list<const char*> names) {
        QList<QWidget*> list;
        for (const char* n : names) {
            const QString name = QString::fromLatin1(n);
            QWidget* w = m_boxes.value(name);
            if (!w)
                w = m_labels.value(name);
            list << w;
        }
        return list;
    };
    QList<QWidget*> page1 = boxes({"txtLeiOrcamentaria"});
    // The date picker is in neither map, so it is spliced in through its member, between the law
    // number and the other page 1 fields.
    page1 << dtpckrDataLeiOrcamentaria
          << boxes({"txtValorDespesaFixada", "txtValorDespesaFixadaFinal", "txtArtLeiAbertCredSuplementar",
                    "txtPercentAbertCredSuplementar", "txtArtLeiReservaContingencia", "txtPercentReservaContingencia",
                    "txtValorCredAdicSuplementar", "txtValorCredAdicEspecial", "txtValorCredAdicExtra"});
    // Tab indices are the page numbers minus one.
    tbstrpEconomico->setPageFields(0, page1);
    tbstrpEconomico->setPageFields(
        1, boxes({"txtValorRecIPTU", "txtValorRecISS", "txtValorRecDividaAtiva", "txtValorRecOutros", "txtValorRecTaxas",
                  "txtValorRecContribuicao", "txtValorRecTransfEstado", "txtValorRecTransfUniao",
                  "txtValorRecCorrenteOutro"}));
    tbstrpEconomico->setPageFields(2, boxes({"txtValorRecEmprestimo", "txtValorRecFinanciamento", "txtValorRecCapitalOutro",
                                             "txtValorRecImpTranfEstado", "txtValorRecImpTranfUniao"}));
    tbstrpEconomico->setPageFields(
        3, boxes({"txtValorRecCorrenteLiquida", "txtValorDespCusteio", "txtValorDespTransfCorrente", "txtValorDespOutra",
                  "txtValorDespCapitalInvest", "txtValorDespCapitalInvFinanceira", "txtValorDespCapitalTransfCapital",
                  "txtValorDespCapitalOutro"}));
    tbstrpEconomico->setPageFields(
        4, boxes({"txtValorDespEmpDespesaPaga", "txtValorDespEmpRestosAPagar", "txtValorDespRPInscExercicio",
                  "txtValorDespRPSldExercAnt", "txtValorDespRPCancRefExerc", "txtValorDespRPCancRefExercAnt",
                  "txtValorDespRPPagosExercicio"}));
    // Only the entry boxes: page 6's result panels and its hidden flags are left out.
    tbstrpEconomico->setPageFields(5, boxes({"txtValorAtivoFinanceiro", "txtValorPassivoFinanceiro", "txtValorSaldoCaixaBancos",
                                             "txtValorVariacoesAtivas", "txtValorVariacoesPassivas"}));
    // Must match the bounds in buildPages, so that each tab lists exactly the function boxes it
    // shows.
    const int firstOfPage[] = {0, 9, 18, kFuncoes};
    for (int pg = 0; pg < 3; ++pg) {
        QList<QWidget*> fields;
        for (int k = firstOfPage[pg]; k < firstOfPage[pg + 1]; ++k)
            fields << txtValorDespFixa[k] << txtValorDespReal[k];
        if (pg == 2)
            fields << txtQtdeContratoRealizado;
        tbstrpEconomico->setPageFields(6 + pg, fields);
    }
    tbstrpEconomico->setPageFields(
        9, boxes({"txtValorGlobalOperPrincipal", "txtValorGlobalOperEncargo", "txtValorGlobalOperJuro",
                  "txtPercentRecArrecadadaPrincipal", "txtPercentRecArrecadadaEncargo", "txtPercentReceitaArrecadadaJuro",
                  "txtSaldoDevedorOperOrcamCredito", "txtSaldoDevedorAROs", "txtValorDividaFlutuante"}));
    tbstrpEconomico->setPageFields(
        10, boxes({"txtValorDividaFundadaInterna", "txtValorDividaFundadaExterna", "txtValorPrecatJudiciais",
                   "txtValorPrecatJudicExercicio", "txtValorPrecatJudicExAnterior", "txtValorTransfIntragovOperacional",
                   "txtValorTransfIntragovSubvencao"}));
    tbstrpEconomico->setPageFields(
        11, boxes({"txtValorSldExercAntTributaria", "txtValorSldExercAntNaoTributaria", "txtValorInscrExercTributaria",
                   "txtValorInscrExercNaoTributaria", "txtValorCobExercTributaria", "txtValorCobExercNaoTributaria",
                   "txtValorCancExercTributaria", "txtValorCancExercNaoTributaria"}));
    tbstrpEconomico->setPageFields(12, boxes({"txtValorAplicadoEnsino", "txtValorMinimoAplicadoEnsino",
                                              "txtPercentMinimoAplicadoEnsino"}));
    tbstrpEconomico->setPageFields(
        13, boxes({"txtValorAplicadoEnsFundamental", "txtPercentAplicadoEnsFundamental", "txtValorAplicadoEducacaoInfantil",
                   "txtPercentAplicadoEducacaoInfantil", "txtValorAplicadoEducacaoEspecial",
                   "txtPercentAplicadoEducacaoEspecial", "txtValorAplicadoEducacaoAdulto",
                   "txtPercentAplicadoEducacaoAdulto"}));
    tbstrpEconomico->setPageFields(
        14, boxes({"txtFormacaoFundoRetencao", "txtFormacaoFundoTransferencia", "txtValorRecebimentoFUNDEF",
                   "txtValorPagoProfessores", "txtPercentPagoProfessores", "txtValorDespEnsinoFundamental",
                   "txtPercentDespEnsinoFundamental"}));
    tbstrpEconomico->setPageFields(15, boxes({"txtSaldoDisponivelApuradoFUNDEB", "txtSaldoConciliadoFUNDEB",
                                              "txtValorSufFinancRPEnsino", "txtValorAplicPesExecutivo"}));
    // The years run in order, while the grid lays them out in columns, with 2000, 2003 and 2006
    // across the first row.
    tbstrpEconomico->setPageFields(
        16, boxes({"txtBaseCalculoAcoesServicosSaude", "txtValorAplicacao", "txtPercentAplicacao2000",
                   "txtPercentAplicacao2001", "txtPercentAplicacao2002", "txtPercentAplicacao2003",
                   "txtPercentAplicacao2004", "txtPercentAplicacao2005", "txtPercentAplicacao2006",
                   "txtPercentAplicacao2007"}));
    // Captures this. The hook passes a tab's index and its field list on to focusPage.
    tbstrpEconomico->setFocusHook([this](int page, const QList<QWidget*>& fields) { focusPage(page, fields); });
}

}  // namespace economic
