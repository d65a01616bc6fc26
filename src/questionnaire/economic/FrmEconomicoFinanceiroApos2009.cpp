/*
 * Shows the post-2009 economic-financial figures of a municipality and exercise on two tab pages
 * of seven boxes each, loads them from the stored row, and writes them back on save. Construction
 * builds both pages, then gives every box its entry rules through one field table. The load marks
 * the form, opens the row and formats each column into its box. While the clerk types, the
 * contract count decides whether the global-value and percentage boxes look enabled, and the
 * closing check reports empty sums as open issues. The order in boxes() is shared by the page
 * split, the load and the save's column list.
 */
#include "questionnaire/economic/FrmEconomicoFinanceiroApos2009.h"

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/FieldTable.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/format/Format.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Frame.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/economic/EconomicRow.h"
#include "questionnaire/economic/EconomicRuleTexts.h"
#include "questionnaire/economic/Indicators.h"
#include "questionnaire/economic/ValueSource.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <optional>

namespace economic {

namespace {

using platform::TextBox;

// The page frames' indexes, as designed.
constexpr int kFramePage1 = 1;
// Page 2's frame sits at this index of the frame array; createPage2 looks up its parent by the
// same constant, so the two must agree.
constexpr int kFramePage2 = 10;

/// The column of each box is its design name without "txt".
QString columnOf(const TextBox* box)
{
    // Load and save both derive the column from the design name here, so renaming a box also
    // renames the column it reads and writes.
    return RowSource::column(box->objectName());
}

// Only the name and right alignment are set here; what the box accepts is attached later by
// wireFields.
TextBox* numberField(const QString& name, QWidget* parent)
{
    auto* box = new TextBox(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    return box;
}

platform::Label* caption(const QString& text, QWidget* parent)
{
    auto* label = platform::headingLabel(text, parent);
    label->setContentsMargins(0, 6, 0, 2);
    return label;
}

// A stored value as its box shows it; Null as zero in the same pattern.
QString shown(const platform::RecordSet& rs, const QString& column, bool decimal)
{
    // A text value goes through the screen's number rule, and a string it cannot read counts as 0,
    // the same as Null.
    const QVariant v = rs.value(column);
    const double value = v.isNull() ? 0.0
        : v.typeId() == QMetaType::QString ? frame::screenNumber(v.toString()).value_or(0.0)
                                           : v.toDouble();
    // For example, a Null percent shows as zero with two decimals, and a Null count or law article
    // shows as zero with none.
    return platform::fmt::formatNumber(value, decimal ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0"));
}

}  // namespace

FrmEconomicoFinanceiroApos2009::FrmEconomicoFinanceiroApos2009(QWidget* parent)
    : frame::Form(QStringLiteral("frmEconomicoFinanceiroApos2009"), parent)
{
    createControls();
    wireFields();
}

void FrmEconomicoFinanceiroApos2009::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(createModuloLabel());

    tbstrpEconomico = new platform::TabControl(this);
    tbstrpEconomico->setObjectName(QStringLiteral("tbstrpEconomico"));
    tbstrpEconomico->setPageCount(2);
    layout->addWidget(tbstrpEconomico, 1);
    const int frames[] = {kFramePage1, kFramePage2};
    for (int page = 0; page < 2; ++page) {
        QWidget* pageWidget = tbstrpEconomico->page(page);
        auto* pageLayout = new QVBoxLayout(pageWidget);
        // The frame is registered in ssfraEconomico under its designed index before createPage1 or
        // createPage2 runs, because each of those fetches its parent from that array.
        auto* frame = ssfraEconomico.add(frames[page], new platform::Frame(pageWidget));
        pageLayout->addWidget(frame);
        auto* grid = new QGridLayout(frame);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(4);
        if (page == 0)
            createPage1(grid);
        else
            createPage2(grid);
        // A stretch row below the last one keeps the captions and boxes packed at the top of the
        // page.
        grid->setRowStretch(grid->rowCount(), 1);
    }

    // Seven boxes a page, in the order of their columns.
    QList<QWidget*> fields;
    // Taking the fields from boxes() puts its first seven entries on page 1 and the next seven on
    // page 2, so reordering boxes() changes each page's field list.
    for (TextBox* box : boxes())
        fields << box;
    tbstrpEconomico->setPageFields(0, fields.mid(0, 7));
    tbstrpEconomico->setPageFields(1, fields.mid(7, 7));
    // Designed with page 2 in front: the first activation is a change of
    // page, which puts the focus in the first box of page 1.
    tbstrpEconomico->setCurrentPage(1);
    resize(720, 440);
}

void FrmEconomicoFinanceiroApos2009::createPage1(QGridLayout* grid)
{
    QWidget* parent = ssfraEconomico[kFramePage1];
    txtArtLeiAbertCredSuplementar = numberField(QStringLiteral("txtArtLeiAbertCredSuplementar"), parent);
    txtPercentAbertCredSuplementar = numberField(QStringLiteral("txtPercentAbertCredSuplementar"), parent);
    txtArtLeiReservaContingencia = numberField(QStringLiteral("txtArtLeiReservaContingencia"), parent);
    txtPercentReservaContingencia = numberField(QStringLiteral("txtPercentReservaContingencia"), parent);
    txtValorCredAdicSuplementar = numberField(QStringLiteral("txtValorCredAdicSuplementar"), parent);
    txtValorCredAdicEspecial = numberField(QStringLiteral("txtValorCredAdicEspecial"), parent);
    txtValorCredAdicExtra = numberField(QStringLiteral("txtValorCredAdicExtra"), parent);

    int row = 0;
    // Each call takes two grid rows: the heading across five columns, then "Artigo", the article
    // box, "%" and the percent box on the next row.
    const auto articleRow = [&](const QString& heading, TextBox* article, TextBox* percent) {
        grid->addWidget(caption(heading, parent), row++, 0, 1, 5);
        grid->addWidget(platform::captionPanel(QStringLiteral("Artigo"), parent), row, 0);
        grid->addWidget(article, row, 1);
        grid->addWidget(platform::captionPanel(QStringLiteral("%"), parent), row, 2);
        grid->addWidget(percent, row++, 3);
    };
    articleRow(QStringLiteral("2.3 - Autorização para Abertura de Créditos Suplementares por Decreto"),
               txtArtLeiAbertCredSuplementar, txtPercentAbertCredSuplementar);
    articleRow(QStringLiteral("2.4 - Reserva de Contingência"), txtArtLeiReservaContingencia,
               txtPercentReservaContingencia);
    grid->addWidget(caption(QStringLiteral("2.5 - Execução Orçamentária"), parent), row++, 0, 1, 5);
    grid->addWidget(caption(QStringLiteral("2.5.1 - Valor dos Créditos Adicionais"), parent), row++, 0, 1, 5);
    grid->addWidget(platform::captionPanel(QStringLiteral("Classificação"), parent), row, 0, 1, 2);
    grid->addWidget(platform::captionPanel(QStringLiteral("Valor (R$)"), parent), row++, 2, 1, 2);
    // Each pair becomes one row, with the classification caption in columns 0 to 1 and its value
    // box in columns 2 to 3.
    const QList<std::pair<QString, TextBox*>> credits = {
        {QStringLiteral("Suplementares"), txtValorCredAdicSuplementar},
        {QStringLiteral("Especiais"), txtValorCredAdicEspecial},
        {QStringLiteral("Extraordinários"), txtValorCredAdicExtra}};
    for (const auto& [name, box] : credits) {
        grid->addWidget(platform::captionPanel(name, parent, Qt::AlignLeft), row, 0, 1, 2);
        grid->addWidget(box, row++, 2, 1, 2);
    }
    // Column 4 takes any extra width, so the captions and boxes keep their natural size on the
    // left.
    grid->setColumnStretch(4, 1);
}

void FrmEconomicoFinanceiroApos2009::createPage2(QGridLayout* grid)
{
    QWidget* parent = ssfraEconomico[kFramePage2];
    txtQtdeContratoRealizado = numberField(QStringLiteral("txtQtdeContratoRealizado"), parent);
    txtValorGlobalOperPrincipal = numberField(QStringLiteral("txtValorGlobalOperPrincipal"), parent);
    txtValorGlobalOperEncargo = numberField(QStringLiteral("txtValorGlobalOperEncargo"), parent);
    txtValorGlobalOperJuro = numberField(QStringLiteral("txtValorGlobalOperJuro"), parent);
    txtPercentRecArrecadadaPrincipal = numberField(QStringLiteral("txtPercentRecArrecadadaPrincipal"), parent);
    txtPercentRecArrecadadaEncargo = numberField(QStringLiteral("txtPercentRecArrecadadaEncargo"), parent);
    txtPercentReceitaArrecadadaJuro = numberField(QStringLiteral("txtPercentReceitaArrecadadaJuro"), parent);

    int row = 0;
    grid->addWidget(caption(QStringLiteral("2.6 - Operação de Crédto por Antecipação da Receita"), parent), row++, 0,
                    1, 6);
    grid->addWidget(caption(QStringLiteral("2.6.1 - Quantidade de Contratos Realizados"), parent), row, 0, 1, 3);
    grid->addWidget(txtQtdeContratoRealizado, row++, 3, 1, 2, Qt::AlignLeft);
    grid->addWidget(caption(QStringLiteral("2.6.2 - Valores Globais das Operações"), parent), row, 0, 1, 2);
    grid->addWidget(caption(QStringLiteral("2.6.3 - Percentuais em Relação à Receita Arrecadada"), parent), row++, 3,
                    1, 3);
    grid->addWidget(platform::captionPanel(QStringLiteral("Valor (R$)"), parent), row, 1);
    grid->addWidget(platform::captionPanel(QStringLiteral("(%)"), parent), row++, 4);
    const QStringList parts = {QStringLiteral("Principal"), QStringLiteral("Encargos"), QStringLiteral("Juros")};
    TextBox* const values[] = {txtValorGlobalOperPrincipal, txtValorGlobalOperEncargo, txtValorGlobalOperJuro};
    TextBox* const percents[] = {txtPercentRecArrecadadaPrincipal, txtPercentRecArrecadadaEncargo,
                                 txtPercentReceitaArrecadadaJuro};
    // Row i pairs a part's value box in column 1 with the same part's percent box in column 4, and
    // column 2 is a minimum 24-pixel gap between the two groups.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(platform::captionPanel(parts[i], parent, Qt::AlignLeft), row, 0);
        grid->addWidget(values[i], row, 1);
        grid->addWidget(platform::captionPanel(parts[i], parent, Qt::AlignLeft), row, 3);
        grid->addWidget(percents[i], row++, 4);
    }
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(5, 1);
}

// Fourteen boxes in column order: seven for page 1, then the contract count, the three global
// values and the three percentages of page 2.
QList<TextBox*> FrmEconomicoFinanceiroApos2009::boxes() const
{
    return {txtArtLeiAbertCredSuplementar,    txtPercentAbertCredSuplementar, txtArtLeiReservaContingencia,
            txtPercentReservaContingencia,    txtValorCredAdicSuplementar,    txtValorCredAdicEspecial,
            txtValorCredAdicExtra,            txtQtdeContratoRealizado,       txtValorGlobalOperPrincipal,
            txtValorGlobalOperEncargo,        txtValorGlobalOperJuro,         txtPercentRecArrecadadaPrincipal,
            txtPercentRecArrecadadaEncargo,   txtPercentReceitaArrecadadaJuro};
}

void FrmEconomicoFinanceiroApos2009::wireFields()
{
    using frame::FieldKind;
    // Count and money boxes: a click lets a comma be typed again over the
    // selected text.
    const frame::FieldHandlers clearsComma{.clickClearsComma = true};
    frame::FieldTable table;
    // Law-article boxes, percentages held as money values, the contract count and the money boxes
    // each get their own field kind, and only the count and the money boxes get the click handler
    // above.
    table << frame::fieldRows({txtArtLeiAbertCredSuplementar, txtArtLeiReservaContingencia}, FieldKind::LawNumber, 5)
          << frame::fieldRows({txtPercentAbertCredSuplementar, txtPercentReservaContingencia,
                               txtPercentRecArrecadadaPrincipal, txtPercentRecArrecadadaEncargo,
                               txtPercentReceitaArrecadadaJuro},
                              FieldKind::PercentAsMoney, 6)
          << frame::FieldRow(txtQtdeContratoRealizado, FieldKind::Count, 7, clearsComma)
          << frame::fieldRows({txtValorCredAdicSuplementar, txtValorCredAdicEspecial, txtValorCredAdicExtra,
                               txtValorGlobalOperPrincipal, txtValorGlobalOperEncargo, txtValorGlobalOperJuro},
                              FieldKind::Money, 14, clearsComma);
    frame::wireFieldTable(this, table);
    // The count's change handler is connected apart from the table, because it re-enables or
    // disables other boxes rather than checking its own entry.
    connect(txtQtdeContratoRealizado, &TextBox::change, this, [this] { txtQtdeContratoRealizado_Change(); });
}

void FrmEconomicoFinanceiroApos2009::formLoad()
{
    // The "&" before the digit makes it the page's keyboard accelerator.
    for (int i = 0; i < tbstrpEconomico->pageCount(); ++i)
        tbstrpEconomico->setPageCaption(i, QStringLiteral("Página &") + QString::number(i + 1));

    frame::Procedure proc(formName());
    // If the form cannot be marked, nothing is read and every box stays blank.
    if (!frame::marcaFormulario(proc, kNumeroOrdem))
        return;
    std::optional<platform::RecordSet> rs;
    // With no row, or a row set already at its end, the boxes stay blank, and the save then
    // updates nothing.
    if (!abreAspectoEconFinanceiro(proc, rs) || !rs || rs->eof())
        return;
    // In column order: the count, eighth, opens or closes 2.6.2 and 2.6.3
    // before they get their values.
    for (TextBox* box : boxes()) {
        // For example, txtPercentReservaContingencia and txtValorCredAdicExtra get two decimals,
        // while txtArtLeiReservaContingencia and txtQtdeContratoRealizado are whole numbers.
        const bool decimal = box->objectName().contains(QStringLiteral("Percent"))
            || box->objectName().startsWith(QStringLiteral("txtValor"));
        // Each box is filled under its own run, and the first failure ends the load, leaving the
        // boxes after it blank.
        if (!proc.run([&] { box->setText(shown(*rs, columnOf(box), decimal)); }))
            return;
    }
}

void FrmEconomicoFinanceiroApos2009::formActivate()
{
    // A change of page when page 2 is in front orders page 1 and puts the
    // focus in its first box; on page 1 already, nothing moves.
    tbstrpEconomico->setCurrentPage(0);
}

void FrmEconomicoFinanceiroApos2009::txtQtdeContratoRealizado_Change()
{
    // For example, "3" enables both groups, while "0", an empty box or text the screen rule cannot
    // read all count as 0 and disable them.
    const bool contratos = frame::screenNumber(txtQtdeContratoRealizado->text()).value_or(0.0) > 0;
    LiberaValoresGlobais(contratos);
    LiberaPercentuais(contratos);
}

void FrmEconomicoFinanceiroApos2009::LiberaValoresGlobais(bool b)
{
    for (TextBox* box : {txtValorGlobalOperPrincipal, txtValorGlobalOperEncargo, txtValorGlobalOperJuro})
        platform::setEnabledLook(box, b);
}

void FrmEconomicoFinanceiroApos2009::LiberaPercentuais(bool b)
{
    for (TextBox* box : {txtPercentRecArrecadadaPrincipal, txtPercentRecArrecadadaEncargo,
                         txtPercentReceitaArrecadadaJuro}) {
        platform::setEnabledLook(box, b);
    }
}

bool FrmEconomicoFinanceiroApos2009::formSave(frame::Procedure& proc)
{
    // Every box as the number it shows; an empty box, or one holding only
    // the comma it was begun with, is 0.
    QStringList assignments;
    QVariantList params;
    for (TextBox* box : boxes()) {
        assignments << columnOf(box) + QStringLiteral(" = ?");
        params << frame::screenNumberParam(box->text());
    }
    params << frame::g().gCodigoMunicipio << frame::g().gAnoExercicio;
    // This is an UPDATE only, so the row must already exist; with no matching row, the statement
    // changes nothing.
    const QString sql = QStringLiteral("UPDATE AspectoEconFinanceiro SET ") + assignments.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE CodigoMunicipio = ? AND AnoExercicio = ?");
    // The statement runs inside the procedure's transaction, and the form's save reports failure
    // when either the run or the transaction fails.
    return proc.transaction([&] { return proc.run([&] { frame::db().exec(sql, params); }); });
}

bool FrmEconomicoFinanceiroApos2009::VerificaPendencias(frame::Procedure& proc)
{
    // The rules read a snapshot of the screen, while the count is passed as its raw text and
    // parsed again in verificaApos2009.
    return frame::gravaPendencias(proc, formName(), economicLetter(), economicTitle(),
                                  verificaApos2009(ScreenSource(*this), txtQtdeContratoRealizado->text()));
}

QList<frame::OpenIssue> verificaApos2009(const ScreenSource& screen, const QString& qtdeContratos)
{
    const platform::Money zero;
    QList<frame::OpenIssue> failed;
    // Rule 08 fails when the three additional credits add up to zero, for example when all three
    // boxes are empty.
    if (SomaCredAdicionaisApos2009(screen) == zero)
        failed << regra08CreditosAdicionais();
    // Rules 25 and 26 only apply when at least one contract is entered. With a count of 0, empty
    // global values and percentages raise no issue, which matches the boxes being disabled.
    if (frame::screenNumber(qtdeContratos).value_or(0.0) > 0) {
        if (SomaValorGlobalOperApos2009(screen) == zero)
            failed << regra25ValoresGlobais();
        if (SomaPercentRecArrecadadaApos2009(screen) == zero)
            failed << regra26Percentuais();
    }
    return failed;
}

}  // namespace economic
