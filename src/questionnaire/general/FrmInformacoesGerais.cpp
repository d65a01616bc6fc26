/*
 * Builds and drives the five-page general-information form: areas and distances, economic activity
 * and establishments, newspapers and banks, local holidays, and demographics. The constructor lays
 * out the pages, wires each box's kind through a field table, and creates three list editors that
 * own the newspaper, bank and holiday lists. formLoad reads the stored row and the lookups through
 * one Procedure and stops at the first failed read. formSave and VerificaPendencias both rebuild a
 * DadosGeraisRow from the screen with collectRow. The total-area label follows the two area boxes
 * through CalculaAreaTotal.
 */
#include "questionnaire/general/FrmInformacoesGerais.h"

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/FieldTable.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/format/Format.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/Frame.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/general/BankListEditor.h"
#include "questionnaire/general/GeneralRules.h"
#include "questionnaire/general/GeneralStore.h"
#include "questionnaire/general/HolidayListEditor.h"
#include "questionnaire/general/NewspaperListEditor.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace general {

using frame::g;

namespace {

// Serves as both the window title and the title handed to gravaPendencias, so the two always
// match.
const QString kFormTitle = QStringLiteral("Informações Gerais");

/// The size the form opens at.
constexpr QSize kDesignedSize(720, 500);

platform::Label* heading(const QString& text, QWidget* parent)
{
    return platform::headingLabel(text, parent);
}

platform::Label* panel(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignCenter)
{
    // Captions are centred unless the caller asks otherwise. Row captions pass AlignLeft, column
    // headers keep the centre.
    return platform::captionPanel(text, parent, align);
}

// A label that shows a value (sunken, like a read-only field).
platform::Label* valueLabel(const char* name, QWidget* parent)
{
    // Named like the other controls so it can be found by its design name.
    auto* label = new platform::Label(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMargin(3);
    label->setMinimumHeight(24);
    return label;
}

// The vertical centring is always added to the caller's horizontal alignment. A width of 0 or less
// leaves the width to the layout.
platform::TextBox* textBox(const char* name, QWidget* parent, int width = 0,
                           Qt::Alignment align = Qt::AlignLeft)
{
    auto* box = new platform::TextBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(align | Qt::AlignVCenter);
    if (width > 0)
        box->setFixedWidth(width);
    return box;
}

// The kinds of the boxes are wired from the form's field table.
platform::TextBox* numberField(const char* name, QWidget* parent)
{
    // Number boxes are 90 pixels wide and right-aligned. Date boxes share the width but stay
    // left-aligned.
    return textBox(name, parent, 90, Qt::AlignRight);
}

platform::TextBox* dateField(const char* name, QWidget* parent)
{
    return textBox(name, parent, 90);
}

platform::TextBox* sourceField(const char* name, QWidget* parent)
{
    platform::TextBox* box = textBox(name, parent);
    // Source boxes may grow with the column but never get narrower than 230 pixels.
    box->setMinimumWidth(230);
    return box;
}

platform::CommandButton* button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new platform::CommandButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // The buttons do not act as the default button.
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
    return b;
}

platform::ComboBox* comboBox(const char* name, QWidget* parent)
{
    auto* combo = new platform::ComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    // The combos take only their list entries, never typed text.
    combo->setEditable(false);
    return combo;
}

platform::ListBox* listBox(const char* name, QWidget* parent)
{
    auto* list = new platform::ListBox(parent);
    list->setObjectName(QLatin1String(name));
    // The lines are blank-filled to a fixed length; their text ends well before.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideNone);
    return list;
}

QString number0(const std::optional<double>& value)
{
    // A Null column shows as "0". A value is formatted with thousands grouping and no decimal
    // places by the "#,##0" pattern.
    return value ? platform::fmt::formatNumber(*value, QStringLiteral("#,##0")) : QStringLiteral("0");
}

std::optional<double> numberOf(const platform::TextBox* box)
{
    // An empty or unreadable box gives 0 rather than no value, so every number collectRow builds
    // holds a value.
    return frame::screenNumber(box->text()).value_or(0.0);
}

// Refills a combo from its lookup, each entry with its code; on a failure
// it holds the entries read so far and the answer is false.
bool fillCombo(frame::Procedure& proc, platform::ComboBox* combo,
               bool (*read)(frame::Procedure&, QList<store::CodedText>&))
{
    QList<store::CodedText> entries;
    const bool ok = read(proc, entries);
    // The combo is cleared only after the read and rebuilt from whatever entries came back. Each
    // item's data holds its code, which formLoad matches and collectRow pads.
    combo->clear();
    for (const store::CodedText& entry : entries)
        combo->addItem(entry.text, entry.code);
    return ok;
}

}  // namespace

FrmInformacoesGerais::FrmInformacoesGerais(QWidget* parent)
    : frame::Form(QStringLiteral("frmInformacoesGerais"), parent)
{
    setWindowTitle(kFormTitle);
    // The order matters: wireFields and connectHandlers use the controls that buildControls
    // creates.
    buildControls();
    wireFields();
    connectHandlers();
}

// ---------------------------------------------------------------- layout

QSize FrmInformacoesGerais::sizeHint() const
{
    return kDesignedSize;
}

void FrmInformacoesGerais::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    QLabel* modulo = createModuloLabel();
    modulo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    modulo->setMargin(4);
    layout->addWidget(modulo);

    tbstrpInfoGerais = new platform::TabControl(this);
    tbstrpInfoGerais->setObjectName(QStringLiteral("tbstrpInfoGerais"));
    layout->addWidget(tbstrpInfoGerais, 1);

    // The pages are built in order, each registered at its index in ssfraInfoGerais. Their tab
    // texts stay empty until formLoad numbers them.
    QWidget* pages[] = {buildPage1(), buildPage2(), buildPage3(), buildPage4(), buildPage5()};
    for (QWidget* page : pages)
        tbstrpInfoGerais->addTab(page, QString());
    // Runs only after all five pages exist, since it lists their controls.
    setPageFields();
    resize(kDesignedSize);
}

QWidget* FrmInformacoesGerais::buildPage1()
{
    auto* page = ssfraInfoGerais.add(0, new platform::Frame);
    page->setFlat(true);
    auto* grid = new QGridLayout(page);
    // Column 2 stretches, so the value labels spanning columns 1–2 take the spare width.
    grid->setColumnStretch(2, 1);
    grid->setVerticalSpacing(4);

    int row = 0;
    // A heading spans all three columns. row++ after each placed line moves to the next grid row.
    grid->addWidget(heading(QStringLiteral("Regiões"), page), row++, 0, 1, 3);
    grid->addWidget(panel(QStringLiteral("1.1.1 - Administrativa"), page, Qt::AlignLeft), row, 0);
    lblRegiaoAdministrativa = valueLabel("lblRegiaoAdministrativa", page);
    grid->addWidget(lblRegiaoAdministrativa, row++, 1, 1, 2);
    grid->addWidget(panel(QStringLiteral("1.1.2 - Governo"), page, Qt::AlignLeft), row, 0);
    lblRegiaoGoverno = valueLabel("lblRegiaoGoverno", page);
    grid->addWidget(lblRegiaoGoverno, row++, 1, 1, 2);

    grid->addWidget(heading(QStringLiteral("Comarca"), page), row++, 0, 1, 3);
    grid->addWidget(panel(QStringLiteral("1.1.3 - Sede"), page, Qt::AlignLeft), row, 0);
    lblSedeComarca = valueLabel("lblSedeComarca", page);
    grid->addWidget(lblSedeComarca, row++, 1, 1, 2);

    grid->addWidget(heading(QStringLiteral("Área (km²)"), page), row++, 0, 1, 3);
    grid->addWidget(panel(QStringLiteral("1.2 - Urbana"), page, Qt::AlignLeft), row, 0);
    txtAreaUrbana = numberField("txtAreaUrbana", page);
    grid->addWidget(txtAreaUrbana, row++, 1);
    grid->addWidget(panel(QStringLiteral("Rural"), page, Qt::AlignLeft), row, 0);
    txtAreaRural = numberField("txtAreaRural", page);
    grid->addWidget(txtAreaRural, row++, 1);
    grid->addWidget(panel(QStringLiteral("Total"), page, Qt::AlignLeft), row, 0);
    lblAreaTotal = valueLabel("lblAreaTotal", page);
    // The total is right-aligned and 90 pixels wide like the number boxes, so the sum lines up
    // under the two areas.
    lblAreaTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAreaTotal->setFixedWidth(90);
    grid->addWidget(lblAreaTotal, row++, 1);

    grid->addWidget(heading(QStringLiteral("Distância (km)"), page), row++, 0, 1, 3);
    grid->addWidget(panel(QStringLiteral("1.3 - da Capital"), page, Qt::AlignLeft), row, 0);
    txtDistanciaCapital = numberField("txtDistanciaCapital", page);
    grid->addWidget(txtDistanciaCapital, row++, 1);
    grid->addWidget(panel(QStringLiteral("1.4 - do KOLMA (Sede/UR)"), page, Qt::AlignLeft), row, 0);
    txtDistanciaSedeTC_UR = numberField("txtDistanciaSedeTC_UR", page);
    grid->addWidget(txtDistanciaSedeTC_UR, row++, 1);
    // The stretch row below the last field keeps the fields at the top of the page.
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* FrmInformacoesGerais::buildPage2()
{
    auto* page = ssfraInfoGerais.add(1, new platform::Frame);
    page->setFlat(true);
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(3, 1);

    int row = 0;
    grid->addWidget(heading(QStringLiteral("1.5 - Principal Atividade Econômica"), page), row++, 0, 1, 4);
    cmbAtividadesEconomicas = comboBox("cmbAtividadesEconomicas", page);
    grid->addWidget(cmbAtividadesEconomicas, row++, 0, 1, 4);
    // An empty 12-pixel row separates the activity from the establishment table.
    grid->setRowMinimumHeight(row++, 12);

    grid->addWidget(heading(QStringLiteral("1.6 - Estabelecimentos por Setor Econômico - Dados do Exercício"), page),
                    row++, 0, 1, 4);
    const QString headers[] = {QStringLiteral("Item"), QStringLiteral("Quantidade"),
                               QStringLiteral("Quantidade Empregados"), QStringLiteral("Fonte")};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(panel(headers[c], page), row, c);
    ++row;

    // The box pointers are taken by reference, so each call sets the form's members. Each call
    // places one sector on the next grid row.
    auto addRow = [&](const QString& caption, platform::TextBox*& qtde, const char* qtdeName,
                      platform::TextBox*& empregados, const char* empregadosName,
                      platform::TextBox*& fonte, const char* fonteName) {
        grid->addWidget(panel(caption, page, Qt::AlignLeft), row, 0);
        qtde = numberField(qtdeName, page);
        empregados = numberField(empregadosName, page);
        fonte = sourceField(fonteName, page);
        // The fixed-width number boxes are centred under their column headers.
        grid->addWidget(qtde, row, 1, Qt::AlignHCenter);
        grid->addWidget(empregados, row, 2, Qt::AlignHCenter);
        grid->addWidget(fonte, row, 3);
        ++row;
    };
    addRow(QStringLiteral("Industrial"), txtQtdeEstabelecIndustrial, "txtQtdeEstabelecIndustrial",
           txtQtdeEmpregadoIndustrial, "txtQtdeEmpregadoIndustrial", txtFonteIndustrial, "txtFonteIndustrial");
    addRow(QStringLiteral("Comercial"), txtQtdeEstabelecComercial, "txtQtdeEstabelecComercial",
           txtQtdeEmpregadoComercial, "txtQtdeEmpregadoComercial", txtFonteComercial, "txtFonteComercial");
    addRow(QStringLiteral("Serviços"), txtQtdeEstabelecServico, "txtQtdeEstabelecServico",
           txtQtdeEmpregadoServico, "txtQtdeEmpregadoServico", txtFonteServico, "txtFonteServico");
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* FrmInformacoesGerais::buildPage3()
{
    auto* page = ssfraInfoGerais.add(2, new platform::Frame);
    page->setFlat(true);
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(0, 1);

    int row = 0;
    grid->addWidget(heading(QStringLiteral("1.6.1 - Principais Jornais de Circulação Local"), page), row++, 0, 1, 4);
    grid->addWidget(new platform::Label(QStringLiteral("Jornal"), page), row, 0);
    grid->addWidget(new platform::Label(QStringLiteral("Periodicidade"), page), row++, 1);
    txtNomeJornal = textBox("txtNomeJornal", page);
    cmbPeriodicidade = comboBox("cmbPeriodicidade", page);
    cmbPeriodicidade->setMinimumWidth(140);
    grid->addWidget(txtNomeJornal, row, 0);
    grid->addWidget(cmbPeriodicidade, row++, 1);
    lstJornais = listBox("lstJornais", page);
    // The newspaper list spans three grid rows and two columns, beside its three buttons.
    grid->addWidget(lstJornais, row, 0, 3, 2);
    cmdAdicionarJornal = button("cmdAdicionarJornal", QStringLiteral("Adicionar"), page);
    cmdAlterarJornal = button("cmdAlterarJornal", QStringLiteral("Alterar"), page);
    cmdRemoverJornal = button("cmdRemoverJornal", QStringLiteral("Remover"), page);
    grid->addWidget(cmdAdicionarJornal, row, 2, 1, 2);
    grid->addWidget(cmdAlterarJornal, row + 1, 2, 1, 2);
    // The last button sits at the top of its row, so the three stay together.
    grid->addWidget(cmdRemoverJornal, row + 2, 2, 1, 2, Qt::AlignTop);
    row += 3;
    grid->setRowMinimumHeight(row++, 10);

    grid->addWidget(heading(QStringLiteral("1.7 - Bancos"), page), row++, 0, 1, 4);
    grid->addWidget(new platform::Label(QStringLiteral("Nome do Banco"), page), row, 0);
    grid->addWidget(new platform::Label(QStringLiteral("Nº de Agências"), page), row++, 2, 1, 2);
    txtNomeBanco = textBox("txtNomeBanco", page);
    // The bank name is filled only from the picker or from a list line: the box is disabled and
    // takes no focus.
    txtNomeBanco->setEnabled(false);
    txtNomeBanco->setFocusPolicy(Qt::NoFocus);
    cmdListaBancos = button("cmdListaBancos", QStringLiteral("Lista de bancos..."), page);
    cmdListaBancos->setMinimumWidth(130);
    // The branch count holds at most two characters. It stays disabled until BankListEditor sees a
    // non-blank bank name.
    txtQtdeAgencias = textBox("txtQtdeAgencias", page, 50, Qt::AlignRight);
    txtQtdeAgencias->setMaxLength(2);
    txtQtdeAgencias->setEnabled(false);
    grid->addWidget(txtNomeBanco, row, 0);
    grid->addWidget(cmdListaBancos, row, 1);
    grid->addWidget(txtQtdeAgencias, row++, 2, 1, 2, Qt::AlignLeft);
    lstBancos = listBox("lstBancos", page);
    grid->addWidget(lstBancos, row, 0, 3, 2);
    cmdAdicionarBancos = button("cmdAdicionarBancos", QStringLiteral("Adicionar"), page);
    cmdAlterarBancos = button("cmdAlterarBancos", QStringLiteral("Alterar"), page);
    cmdRemoverBancos = button("cmdRemoverBancos", QStringLiteral("Remover"), page);
    // Add Bank starts disabled. The bank editor's change handlers enable it.
    cmdAdicionarBancos->setEnabled(false);
    grid->addWidget(cmdAdicionarBancos, row, 2, 1, 2);
    grid->addWidget(cmdAlterarBancos, row + 1, 2, 1, 2);
    grid->addWidget(cmdRemoverBancos, row + 2, 2, 1, 2, Qt::AlignTop);

    // All three newspaper buttons start disabled. The Alter and Remove buttons of banks and
    // holidays start enabled.
    cmdAdicionarJornal->setEnabled(false);
    cmdAlterarJornal->setEnabled(false);
    cmdRemoverJornal->setEnabled(false);
    return page;
}

QWidget* FrmInformacoesGerais::buildPage4()
{
    auto* page = ssfraInfoGerais.add(3, new platform::Frame);
    page->setFlat(true);
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(2, 1);

    int row = 0;
    grid->addWidget(heading(QStringLiteral("1.8 - Feriados Locais"), page), row++, 0, 1, 4);
    grid->addWidget(new platform::Label(QStringLiteral("(Não informar os feriados Estaduais e Nacionais)"), page),
                    row++, 0, 1, 4);
    grid->addWidget(new platform::Label(QStringLiteral("Dia"), page), row, 0);
    grid->addWidget(new platform::Label(QStringLiteral("Mês"), page), row, 1);
    grid->addWidget(new platform::Label(QStringLiteral("Comemoração"), page), row++, 2);
    cmbDiaFeriado = comboBox("cmbDiaFeriado", page);
    cmbMesFeriado = comboBox("cmbMesFeriado", page);
    // Days 01–31 and months 01–12 are zero-padded texts with no item data.
    for (int d = 1; d <= 31; ++d)
        cmbDiaFeriado->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    for (int m = 1; m <= 12; ++m)
        cmbMesFeriado->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    txtDescrFeriado = textBox("txtDescrFeriado", page);
    grid->addWidget(cmbDiaFeriado, row, 0);
    grid->addWidget(cmbMesFeriado, row, 1);
    grid->addWidget(txtDescrFeriado, row++, 2);
    lstFeriados = listBox("lstFeriados", page);
    // The holiday list spans four rows and three columns. The fourth row stretches below the three
    // buttons.
    grid->addWidget(lstFeriados, row, 0, 4, 3);
    cmdAdicionarFeriado = button("cmdAdicionarFeriado", QStringLiteral("Adicionar"), page);
    cmdAlterarFeriado = button("cmdAlterarFeriado", QStringLiteral("Alterar"), page);
    cmdRemoverFeriado = button("cmdRemoverFeriado", QStringLiteral("Remover"), page);
    cmdAdicionarFeriado->setEnabled(false);
    grid->addWidget(cmdAdicionarFeriado, row, 3);
    grid->addWidget(cmdAlterarFeriado, row + 1, 3);
    grid->addWidget(cmdRemoverFeriado, row + 2, 3);
    grid->setRowStretch(row + 3, 1);
    return page;
}

QWidget* FrmInformacoesGerais::buildPage5()
{
    auto* page = ssfraInfoGerais.add(4, new platform::Frame);
    page->setFlat(true);
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(2, 1);

    int row = 0;
    grid->addWidget(heading(QStringLiteral("1.9 - Dados Demográficos"), page), row++, 0, 1, 4);
    const QString headers[] = {QStringLiteral("População"), QStringLiteral("Quantidade"),
                               QStringLiteral("Fonte"), QStringLiteral("Data-Base")};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(panel(headers[c], page), row, c);
    ++row;
    // Same pattern as the sector rows, with columns for quantity, source and base date.
    auto addRow = [&](const QString& caption, platform::TextBox*& qtde, const char* qtdeName,
                      platform::TextBox*& fonte, const char* fonteName, platform::TextBox*& dataBase,
                      const char* dataName) {
        grid->addWidget(panel(caption, page, Qt::AlignLeft), row, 0);
        qtde = numberField(qtdeName, page);
        fonte = sourceField(fonteName, page);
        dataBase = dateField(dataName, page);
        grid->addWidget(qtde, row, 1, Qt::AlignHCenter);
        grid->addWidget(fonte, row, 2);
        grid->addWidget(dataBase, row, 3, Qt::AlignHCenter);
        ++row;
    };
    addRow(QStringLiteral("Urbana"), txtPopulacaoUrbana, "txtPopulacaoUrbana", txtFontePopulacaoUrbana,
           "txtFontePopulacaoUrbana", txtDataBasePopulacaoUrbana, "txtDataBasePopulacaoUrbana");
    addRow(QStringLiteral("Rural"), txtPopulacaoRural, "txtPopulacaoRural", txtFontePopulacaoRural,
           "txtFontePopulacaoRural", txtDataBasePopulacaoRural, "txtDataBasePopulacaoRural");
    addRow(QStringLiteral("entre 0 e 14 anos"), txtPopulacaoInfantil, "txtPopulacaoInfantil",
           txtFontePopulacaoInfantil, "txtFontePopulacaoInfantil", txtDataBasePopulacaoInfantil,
           "txtDataBasePopulacaoInfantil");
    // An empty 12-pixel row separates the population table from the electors.
    grid->setRowMinimumHeight(row++, 12);

    grid->addWidget(heading(QStringLiteral("1.10 - Quantidade de Eleitores"), page), row++, 0, 1, 4);
    // The electors header row leaves column 0 without a caption.
    grid->addWidget(panel(QStringLiteral("Quantidade"), page), row, 1);
    grid->addWidget(panel(QStringLiteral("Fonte"), page), row, 2);
    grid->addWidget(panel(QStringLiteral("Data-Base"), page), row++, 3);
    addRow(QStringLiteral("Eleitores"), txtTotalEleitores, "txtTotalEleitores", txtFontePopulacaoEleitoral,
           "txtFontePopulacaoEleitoral", txtDataBasePopulacaoEleitoral, "txtDataBasePopulacaoEleitoral");
    grid->setRowStretch(row, 1);
    return page;
}

void FrmInformacoesGerais::wireFields()
{
    using frame::FieldKind;
    using frame::FieldRow;
    // Both area boxes share one keyUp handler, so releasing a key in either recomputes the total
    // from both boxes.
    const auto areaTotal = frame::FieldHandlers{.keyUp = [this] { CalculaAreaTotal(txtAreaUrbana, txtAreaRural); }};
    frame::FieldTable table = {
        FieldRow(txtAreaUrbana, FieldKind::Count, 0, areaTotal),
        FieldRow(txtAreaRural, FieldKind::Count, 0, areaTotal),
    };
    // The other numbers are Count, the four base-date boxes Date, and the sources and the
    // newspaper name free text with 30 as their third value (50 for the holiday description). The
    // two bank boxes are not in the table; BankListEditor filters the branch-count keys itself.
    table << frame::fieldRows({txtDistanciaCapital, txtDistanciaSedeTC_UR, txtQtdeEstabelecIndustrial,
                               txtQtdeEmpregadoIndustrial, txtQtdeEstabelecComercial, txtQtdeEmpregadoComercial,
                               txtQtdeEstabelecServico, txtQtdeEmpregadoServico, txtPopulacaoUrbana,
                               txtPopulacaoRural, txtPopulacaoInfantil, txtTotalEleitores},
                              FieldKind::Count)
          << frame::fieldRows({txtDataBasePopulacaoUrbana, txtDataBasePopulacaoRural, txtDataBasePopulacaoInfantil,
                               txtDataBasePopulacaoEleitoral},
                              FieldKind::Date)
          << frame::fieldRows({txtFonteIndustrial, txtFonteComercial, txtFonteServico, txtFontePopulacaoUrbana,
                               txtFontePopulacaoRural, txtFontePopulacaoInfantil, txtFontePopulacaoEleitoral,
                               txtNomeJornal},
                              FieldKind::FreeText, 30)
          << FieldRow(txtDescrFeriado, FieldKind::FreeText, 50);
    frame::wireFieldTable(this, table);
}

void FrmInformacoesGerais::connectHandlers()
{
    // A tab click reorders the fields of the page now shown.
    connect(tbstrpInfoGerais, &platform::TabControl::click, this, &FrmInformacoesGerais::tbstrpInfoGerais_Click);
    connect(cmbAtividadesEconomicas, &platform::ComboBox::lostFocus, this,
            &FrmInformacoesGerais::cmbAtividadesEconomicas_LostFocus);

    // Each editor is parented to the form, which deletes it with the form. It is built only after
    // its controls exist; BankListEditor wires its own handlers in its constructor.
    m_jornais = new NewspaperListEditor(txtNomeJornal, cmbPeriodicidade, lstJornais, cmdAdicionarJornal,
                                        cmdAlterarJornal, cmdRemoverJornal, this);
    m_bancos = new BankListEditor(txtNomeBanco, cmdListaBancos, txtQtdeAgencias, lstBancos, cmdAdicionarBancos,
                                  cmdAlterarBancos, cmdRemoverBancos, this);
    m_feriados = new HolidayListEditor(cmbDiaFeriado, cmbMesFeriado, txtDescrFeriado, lstFeriados,
                                       cmdAdicionarFeriado, cmdAlterarFeriado, cmdRemoverFeriado, this);
}

QString FrmInformacoesGerais::nomeBancoTag() const
{
    // Forwards the code of the bank last picked in the picker; it is empty until one is.
    return m_bancos->nomeBancoTag();
}

// ---------------------------------------------------------------- load

void FrmInformacoesGerais::formLoad()
{
    // The tabs become "Página 1" to "Página 5". The & marks the digit as the tab's shortcut.
    for (int i = 0; i < tbstrpInfoGerais->count(); ++i)
        tbstrpInfoGerais->setTabText(i, QStringLiteral("Página &%1").arg(i + 1));

    // Without the registry (its seeding given up, or its reading passed
    // over) the load goes no further: the form shows nothing read.
    if (!frame::CriaFormularios())
        return;

    // One Procedure named after the form carries every read below.
    frame::Procedure proc(objectName());
    if (!frame::marcaFormulario(proc, 1))
        return;

    DadosGeraisRow row;
    // The flag is set and the boxes are filled only when the row was read. On a failure every box
    // keeps what it held.
    if (!store::carregaDadosGerais(proc, row))
        return;
    g().gExisteDadosGerais = true;
    showRow(row);

    // On a failure of a lookup the form shows what was read and goes no further.
    store::Regioes regioes;
    const bool regioesLidas = store::leRegioes(proc, regioes);
    // The captions are set before the success check, so regions read before a failure still show.
    lblRegiaoAdministrativa->setCaption(regioes.administrativa);
    lblRegiaoGoverno->setCaption(regioes.governo);
    lblSedeComarca->setCaption(regioes.sedeComarca);
    if (!regioesLidas)
        return;

    if (!fillCombo(proc, cmbAtividadesEconomicas, store::leAtividadesEconomicas))
        return;
    // The first entry is the default choice, and it stays chosen when the stored code is blank or
    // matches no entry.
    cmbAtividadesEconomicas->setListIndex(0);
    if (!row.codigoAtivEconomica.trimmed().isEmpty()) {
        // The stored code is compared by number with each item's data, so a stored "0012" finds
        // the entry whose code is 12.
        const int stored = row.codigoAtivEconomica.trimmed().toInt();
        for (int i = 0; i < cmbAtividadesEconomicas->listCount(); ++i) {
            if (cmbAtividadesEconomicas->itemData(i) == stored) {
                cmbAtividadesEconomicas->setListIndex(i);
                break;
            }
        }
    }

    if (!fillCombo(proc, cmbPeriodicidade, store::lePeriodicidades))
        return;
    cmbPeriodicidade->setListIndex(0);

    // The three lists are refilled last, and only when every read above succeeded.
    m_jornais->PreencheJornais();
    m_bancos->PreencheBancos();
    m_feriados->PreencheFeriados();
}

void FrmInformacoesGerais::showRow(const DadosGeraisRow& r)
{
    txtAreaRural->setText(number0(r.areaRural));
    txtAreaUrbana->setText(number0(r.areaUrbana));
    // The total shows only when both areas are stored. If urban is 10 and rural is Null, the urban
    // box shows 10, the rural box shows 0 and the total shows "0".
    lblAreaTotal->setCaption(r.areaRural && r.areaUrbana ? number0(*r.areaRural + *r.areaUrbana)
                                                      : QStringLiteral("0"));
    txtDistanciaCapital->setText(number0(r.distanciaCapital));
    txtDistanciaSedeTC_UR->setText(number0(r.distanciaSedeTC_UR));
    txtQtdeEstabelecIndustrial->setText(number0(r.qtdeEstabelecIndustrial));
    txtQtdeEmpregadoIndustrial->setText(number0(r.qtdeEmpregadoIndustrial));
    txtFonteIndustrial->setText(r.fonteIndustrial);
    txtQtdeEstabelecComercial->setText(number0(r.qtdeEstabelecComercial));
    txtQtdeEmpregadoComercial->setText(number0(r.qtdeEmpregadoComercial));
    txtFonteComercial->setText(r.fonteComercial);
    txtQtdeEstabelecServico->setText(number0(r.qtdeEstabelecServico));
    txtQtdeEmpregadoServico->setText(number0(r.qtdeEmpregadoServico));
    txtFonteServico->setText(r.fonteServico);
    txtPopulacaoUrbana->setText(number0(r.populacaoUrbana));
    txtFontePopulacaoUrbana->setText(r.fontePopulacaoUrbana);
    txtDataBasePopulacaoUrbana->setText(r.dataBasePopulacaoUrbana);
    txtPopulacaoRural->setText(number0(r.populacaoRural));
    txtFontePopulacaoRural->setText(r.fontePopulacaoRural);
    txtDataBasePopulacaoRural->setText(r.dataBasePopulacaoRural);
    txtPopulacaoInfantil->setText(number0(r.populacaoInfantil));
    txtFontePopulacaoInfantil->setText(r.fontePopulacaoInfantil);
    txtDataBasePopulacaoInfantil->setText(r.dataBasePopulacaoInfantil);
    txtTotalEleitores->setText(number0(r.totalEleitores));
    txtFontePopulacaoEleitoral->setText(r.fontePopulacaoEleitoral);
    txtDataBasePopulacaoEleitoral->setText(r.dataBasePopulacaoEleitoral);
}

// ---------------------------------------------------------------- pages

void FrmInformacoesGerais::formActivate()
{
    // Shows the first page and orders its fields at once. The handler ignores its argument.
    tbstrpInfoGerais->setCurrentPage(0);
    tbstrpInfoGerais_Click(1);
}

void FrmInformacoesGerais::setPageFields()
{
    // The page change orders the fields itself (the activation runs it too).
    tbstrpInfoGerais->setPageOrderEnabled(false);
    // The page-2 list leaves out txtNomeBanco, which takes no focus.
    tbstrpInfoGerais->setPageFields(0, {txtAreaUrbana, txtAreaRural, txtDistanciaCapital, txtDistanciaSedeTC_UR});
    tbstrpInfoGerais->setPageFields(
        1, {cmbAtividadesEconomicas, txtQtdeEstabelecIndustrial, txtQtdeEmpregadoIndustrial, txtFonteIndustrial,
            txtQtdeEstabelecComercial, txtQtdeEmpregadoComercial, txtFonteComercial, txtQtdeEstabelecServico,
            txtQtdeEmpregadoServico, txtFonteServico});
    tbstrpInfoGerais->setPageFields(
        2, {txtNomeJornal, cmbPeriodicidade, lstJornais, cmdAdicionarJornal, cmdAlterarJornal, cmdRemoverJornal,
            cmdListaBancos, txtQtdeAgencias, lstBancos, cmdAdicionarBancos, cmdAlterarBancos, cmdRemoverBancos});
    tbstrpInfoGerais->setPageFields(3, {cmbDiaFeriado, cmbMesFeriado, txtDescrFeriado, lstFeriados,
                                        cmdAdicionarFeriado, cmdAlterarFeriado, cmdRemoverFeriado});
    tbstrpInfoGerais->setPageFields(
        4, {txtPopulacaoUrbana, txtFontePopulacaoUrbana, txtDataBasePopulacaoUrbana, txtPopulacaoRural,
            txtFontePopulacaoRural, txtDataBasePopulacaoRural, txtPopulacaoInfantil, txtFontePopulacaoInfantil,
            txtDataBasePopulacaoInfantil, txtTotalEleitores, txtFontePopulacaoEleitoral,
            txtDataBasePopulacaoEleitoral});
}

void FrmInformacoesGerais::tbstrpInfoGerais_Click(int /*previousTab*/)
{
    // Tab place 0 for the tab control, 1, 2, ... for the page's fields; the
    // focus in the first.
    tbstrpInfoGerais->orderPage(tbstrpInfoGerais->currentPage());
}

// ---------------------------------------------------------------- fields

void FrmInformacoesGerais::CalculaAreaTotal(platform::TextBox* first, platform::TextBox* second)
{
    // Each box is converted with 0 decimals and the two are summed; boxes reading 120 and 35 give
    // 155. The sum is printed without decimals and turned back into screen form.
    const double total = frame::FormataNumeroPonto(first->text(), 0) + frame::FormataNumeroPonto(second->text(), 0);
    QString caption = frame::FormataNumeroTela(QString::number(total, 'f', 0), 0);
    // A lone comma or "0,00" coming back from the screen formatting is shown as "0".
    if (caption.trimmed() == u"," || caption.trimmed() == u"0,00")
        caption = QStringLiteral("0");
    lblAreaTotal->setCaption(caption);
}

void FrmInformacoesGerais::cmbAtividadesEconomicas_LostFocus()
{
    platform::ComboBox* combo = cmbAtividadesEconomicas;
    // Nothing happens when the combo shows no text or has no entry chosen.
    if (combo->text().trimmed().isEmpty() || combo->listIndex() < 0)
        return;
    // The item code is padded to four digits, so 300 gives "0300". That code ends in "00" and is
    // not "0000", so the entry after it is chosen. "0000" and the last entry stay as they are.
    const QString code = QStringLiteral("%1").arg(combo->itemData(combo->listIndex()), 4, 10, QLatin1Char('0'));
    // A group heading gives way to the first activity of its group.
    if (code.endsWith(u"00") && code != u"0000" && combo->listIndex() + 1 < combo->listCount())
        combo->setListIndex(combo->listIndex() + 1);
}

// ---------------------------------------------------------------- save

DadosGeraisRow FrmInformacoesGerais::collectRow() const
{
    DadosGeraisRow r;
    r.areaRural = numberOf(txtAreaRural);
    r.areaUrbana = numberOf(txtAreaUrbana);
    r.distanciaCapital = numberOf(txtDistanciaCapital);
    r.distanciaSedeTC_UR = numberOf(txtDistanciaSedeTC_UR);
    // With no entry chosen the code is "0000". Otherwise it is the item code padded to four
    // digits, the form formLoad matches back by number.
    r.codigoAtivEconomica = cmbAtividadesEconomicas->listIndex() >= 0
        ? QStringLiteral("%1").arg(cmbAtividadesEconomicas->itemData(cmbAtividadesEconomicas->listIndex()), 4, 10,
                                   QLatin1Char('0'))
        : QStringLiteral("0000");
    r.qtdeEstabelecIndustrial = numberOf(txtQtdeEstabelecIndustrial);
    r.qtdeEmpregadoIndustrial = numberOf(txtQtdeEmpregadoIndustrial);
    // Sources and base dates are taken exactly as typed, without trimming.
    r.fonteIndustrial = txtFonteIndustrial->text();
    r.qtdeEstabelecComercial = numberOf(txtQtdeEstabelecComercial);
    r.qtdeEmpregadoComercial = numberOf(txtQtdeEmpregadoComercial);
    r.fonteComercial = txtFonteComercial->text();
    r.qtdeEstabelecServico = numberOf(txtQtdeEstabelecServico);
    r.qtdeEmpregadoServico = numberOf(txtQtdeEmpregadoServico);
    r.fonteServico = txtFonteServico->text();
    r.populacaoUrbana = numberOf(txtPopulacaoUrbana);
    r.fontePopulacaoUrbana = txtFontePopulacaoUrbana->text();
    r.dataBasePopulacaoUrbana = txtDataBasePopulacaoUrbana->text();
    r.populacaoRural = numberOf(txtPopulacaoRural);
    r.fontePopulacaoRural = txtFontePopulacaoRural->text();
    r.dataBasePopulacaoRural = txtDataBasePopulacaoRural->text();
    r.populacaoInfantil = numberOf(txtPopulacaoInfantil);
    r.fontePopulacaoInfantil = txtFontePopulacaoInfantil->text();
    r.dataBasePopulacaoInfantil = txtDataBasePopulacaoInfantil->text();
    r.totalEleitores = numberOf(txtTotalEleitores);
    r.fontePopulacaoEleitoral = txtFontePopulacaoEleitoral->text();
    r.dataBasePopulacaoEleitoral = txtDataBasePopulacaoEleitoral->text();
    return r;
}

void FrmInformacoesGerais::formUnload()
{
    // Closing applies the group-heading step once more, so a heading still chosen is replaced by
    // the first activity of its group.
    cmbAtividadesEconomicas_LostFocus();
}

bool FrmInformacoesGerais::formSave(frame::Procedure& proc)
{
    // Writes the row as collected from the screen at the time of the save.
    return store::gravaDadosGerais(proc, collectRow());
}

bool FrmInformacoesGerais::VerificaPendencias(frame::Procedure& proc)
{
    GeneralChecks checks;
    checks.row = collectRow();
    // The checks get the screen row, the total-area label's text and the number of bank lines.
    // gravaPendencias records the result under the form's name, "A" and the form title.
    checks.areaTotal = lblAreaTotal->text();
    checks.bankCount = lstBancos->count();
    return frame::gravaPendencias(proc, objectName(), QStringLiteral("A"), kFormTitle,
                                  checkInformacoesGerais(checks), true);
}

}  // namespace general
