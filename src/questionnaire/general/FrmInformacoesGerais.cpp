#include "questionnaire/general/FrmInformacoesGerais.h"

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/FieldKinds.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogService.h"
#include "platform/format/Format.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/Frame.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/general/FrmBancos.h"
#include "questionnaire/general/GeneralLists.h"
#include "questionnaire/general/GeneralRules.h"
#include "questionnaire/general/GeneralStore.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace general {

using frame::db;
using frame::g;
namespace lists = general::lists;

namespace {

const QString kFormTitle = QStringLiteral("Informações Gerais");

platform::Label* heading(const QString& text, QWidget* parent)
{
    return platform::headingLabel(text, parent);
}

platform::Label* panel(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignCenter)
{
    return platform::captionPanel(text, parent, align);
}

// A label that shows a value (sunken, like a read-only field).
platform::Label* valueLabel(const char* name, QWidget* parent)
{
    auto* label = new platform::Label(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMargin(3);
    label->setMinimumHeight(24);
    return label;
}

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

platform::TextBox* numberField(const char* name, QWidget* parent)
{
    platform::TextBox* box = textBox(name, parent, 90, Qt::AlignRight);
    frame::numberBox(box, 7, false);
    return box;
}

platform::TextBox* dateField(const char* name, QWidget* parent)
{
    platform::TextBox* box = textBox(name, parent, 90);
    frame::dateBox(box);
    return box;
}

platform::TextBox* sourceField(const char* name, QWidget* parent)
{
    platform::TextBox* box = textBox(name, parent);
    box->setMinimumWidth(230);
    frame::freeTextBox(box, 30);
    return box;
}

platform::CommandButton* button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new platform::CommandButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
    return b;
}

platform::ComboBox* comboBox(const char* name, QWidget* parent)
{
    auto* combo = new platform::ComboBox(parent);
    combo->setObjectName(QLatin1String(name));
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
    return value ? platform::fmt::formatNumber(*value, QStringLiteral("#,##0")) : QStringLiteral("0");
}

std::optional<double> numberOf(const platform::TextBox* box)
{
    return frame::screenNumber(box->text()).value_or(0.0);
}

// Chooses the first entry whose trimmed text is `text`; false when none.
bool selectByText(platform::ComboBox* combo, const QString& text)
{
    for (int i = 0; i < combo->listCount(); ++i) {
        if (combo->list(i).trimmed() == text) {
            combo->setListIndex(i);
            return true;
        }
    }
    return false;
}

// Code of the chosen line; no value when none is chosen.
std::optional<int> selectedCode(const platform::ListBox* list)
{
    const int index = list->listIndex();
    return index < 0 ? std::nullopt : std::optional<int>(list->itemData(index));
}

}  // namespace

FrmInformacoesGerais::FrmInformacoesGerais(QWidget* parent)
    : frame::Form(QStringLiteral("frmInformacoesGerais"), parent)
{
    setWindowTitle(kFormTitle);
    buildControls();
    connectHandlers();
}

// ---------------------------------------------------------------- layout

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

    QWidget* pages[] = {buildPage1(), buildPage2(), buildPage3(), buildPage4(), buildPage5()};
    for (QWidget* page : pages)
        tbstrpInfoGerais->addTab(page, QString());
    setPageFields();
    resize(720, 500);
}

QWidget* FrmInformacoesGerais::buildPage1()
{
    auto* page = ssfraInfoGerais.add(0, new platform::Frame);
    page->setFlat(true);
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(2, 1);
    grid->setVerticalSpacing(4);

    int row = 0;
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
    grid->setRowMinimumHeight(row++, 12);

    grid->addWidget(heading(QStringLiteral("1.6 - Estabelecimentos por Setor Econômico - Dados do Exercício"), page),
                    row++, 0, 1, 4);
    const QString headers[] = {QStringLiteral("Item"), QStringLiteral("Quantidade"),
                               QStringLiteral("Quantidade Empregados"), QStringLiteral("Fonte")};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(panel(headers[c], page), row, c);
    ++row;

    auto addRow = [&](const QString& caption, platform::TextBox*& qtde, const char* qtdeName,
                      platform::TextBox*& empregados, const char* empregadosName,
                      platform::TextBox*& fonte, const char* fonteName) {
        grid->addWidget(panel(caption, page, Qt::AlignLeft), row, 0);
        qtde = numberField(qtdeName, page);
        empregados = numberField(empregadosName, page);
        fonte = sourceField(fonteName, page);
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
    frame::freeTextBox(txtNomeJornal, 30);
    cmbPeriodicidade = comboBox("cmbPeriodicidade", page);
    cmbPeriodicidade->setMinimumWidth(140);
    grid->addWidget(txtNomeJornal, row, 0);
    grid->addWidget(cmbPeriodicidade, row++, 1);
    lstJornais = listBox("lstJornais", page);
    grid->addWidget(lstJornais, row, 0, 3, 2);
    cmdAdicionarJornal = button("cmdAdicionarJornal", QStringLiteral("Adicionar"), page);
    cmdAlterarJornal = button("cmdAlterarJornal", QStringLiteral("Alterar"), page);
    cmdRemoverJornal = button("cmdRemoverJornal", QStringLiteral("Remover"), page);
    grid->addWidget(cmdAdicionarJornal, row, 2, 1, 2);
    grid->addWidget(cmdAlterarJornal, row + 1, 2, 1, 2);
    grid->addWidget(cmdRemoverJornal, row + 2, 2, 1, 2, Qt::AlignTop);
    row += 3;
    grid->setRowMinimumHeight(row++, 10);

    grid->addWidget(heading(QStringLiteral("1.7 - Bancos"), page), row++, 0, 1, 4);
    grid->addWidget(new platform::Label(QStringLiteral("Nome do Banco"), page), row, 0);
    grid->addWidget(new platform::Label(QStringLiteral("Nº de Agências"), page), row++, 2, 1, 2);
    txtNomeBanco = textBox("txtNomeBanco", page);
    txtNomeBanco->setEnabled(false);
    txtNomeBanco->setFocusPolicy(Qt::NoFocus);
    cmdListaBancos = button("cmdListaBancos", QStringLiteral("Lista de bancos..."), page);
    cmdListaBancos->setMinimumWidth(130);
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
    cmdAdicionarBancos->setEnabled(false);
    grid->addWidget(cmdAdicionarBancos, row, 2, 1, 2);
    grid->addWidget(cmdAlterarBancos, row + 1, 2, 1, 2);
    grid->addWidget(cmdRemoverBancos, row + 2, 2, 1, 2, Qt::AlignTop);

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
    for (int d = 1; d <= 31; ++d)
        cmbDiaFeriado->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    for (int m = 1; m <= 12; ++m)
        cmbMesFeriado->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    txtDescrFeriado = textBox("txtDescrFeriado", page);
    frame::freeTextBox(txtDescrFeriado, 50);
    grid->addWidget(cmbDiaFeriado, row, 0);
    grid->addWidget(cmbMesFeriado, row, 1);
    grid->addWidget(txtDescrFeriado, row++, 2);
    lstFeriados = listBox("lstFeriados", page);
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
    grid->setRowMinimumHeight(row++, 12);

    grid->addWidget(heading(QStringLiteral("1.10 - Quantidade de Eleitores"), page), row++, 0, 1, 4);
    grid->addWidget(panel(QStringLiteral("Quantidade"), page), row, 1);
    grid->addWidget(panel(QStringLiteral("Fonte"), page), row, 2);
    grid->addWidget(panel(QStringLiteral("Data-Base"), page), row++, 3);
    addRow(QStringLiteral("Eleitores"), txtTotalEleitores, "txtTotalEleitores", txtFontePopulacaoEleitoral,
           "txtFontePopulacaoEleitoral", txtDataBasePopulacaoEleitoral, "txtDataBasePopulacaoEleitoral");
    grid->setRowStretch(row, 1);
    return page;
}

void FrmInformacoesGerais::connectHandlers()
{
    connect(tbstrpInfoGerais, &platform::TabControl::click, this, &FrmInformacoesGerais::tbstrpInfoGerais_Click);

    connect(txtAreaUrbana, &platform::TextBox::keyUp, this, [this](int&, int) { txtAreaUrbana_KeyUp(); });
    connect(txtAreaRural, &platform::TextBox::keyUp, this, [this](int&, int) { txtAreaRural_KeyUp(); });
    connect(cmbAtividadesEconomicas, &platform::ComboBox::lostFocus, this,
            &FrmInformacoesGerais::cmbAtividadesEconomicas_LostFocus);

    // The branch count takes digits only.
    connect(txtQtdeAgencias, &platform::TextBox::keyPress, this,
            [this](int& key) { key = frame::SoNumeros(key, txtQtdeAgencias); });
    connect(cmdListaBancos, &platform::CommandButton::clicked, this, &FrmInformacoesGerais::cmdListaBancos_Click);
    connect(txtNomeBanco, &platform::TextBox::change, this, &FrmInformacoesGerais::txtNomeBanco_Change);
    connect(txtQtdeAgencias, &platform::TextBox::change, this, &FrmInformacoesGerais::txtQtdeAgencias_Change);
    connect(lstBancos, &platform::ListBox::click, this, &FrmInformacoesGerais::lstBancos_Click);
    connect(cmdAdicionarBancos, &platform::CommandButton::clicked, this, &FrmInformacoesGerais::cmdAdicionarBancos_Click);
    connect(cmdAlterarBancos, &platform::CommandButton::clicked, this, &FrmInformacoesGerais::cmdAlterarBancos_Click);
    connect(cmdRemoverBancos, &platform::CommandButton::clicked, this, &FrmInformacoesGerais::cmdRemoverBancos_Click);

    connect(cmbDiaFeriado, &platform::ComboBox::lostFocus, this, &FrmInformacoesGerais::cmbDiaFeriado_LostFocus);
    connect(cmbMesFeriado, &platform::ComboBox::lostFocus, this, &FrmInformacoesGerais::cmbMesFeriado_LostFocus);
    connect(txtDescrFeriado, &platform::TextBox::change, this, &FrmInformacoesGerais::txtDescrFeriado_Change);
    connect(lstFeriados, &platform::ListBox::click, this, &FrmInformacoesGerais::lstFeriados_Click);
    connect(cmdAdicionarFeriado, &platform::CommandButton::clicked, this, &FrmInformacoesGerais::cmdAdicionarFeriado_Click);
    connect(cmdAlterarFeriado, &platform::CommandButton::clicked, this, &FrmInformacoesGerais::cmdAlterarFeriado_Click);
    connect(cmdRemoverFeriado, &platform::CommandButton::clicked, this, &FrmInformacoesGerais::cmdRemoverFeriado_Click);

    connect(txtNomeJornal, &platform::TextBox::change, this, &FrmInformacoesGerais::txtNomeJornal_Change);
    connect(lstJornais, &platform::ListBox::click, this, &FrmInformacoesGerais::lstJornais_Click);
    connect(cmdAdicionarJornal, &platform::CommandButton::clicked, this, &FrmInformacoesGerais::cmdAdicionarJornal_Click);
    connect(cmdAlterarJornal, &platform::CommandButton::clicked, this, &FrmInformacoesGerais::cmdAlterarJornal_Click);
    connect(cmdRemoverJornal, &platform::CommandButton::clicked, this, &FrmInformacoesGerais::cmdRemoverJornal_Click);
}

// ---------------------------------------------------------------- load

void FrmInformacoesGerais::formLoad()
{
    for (int i = 0; i < tbstrpInfoGerais->count(); ++i)
        tbstrpInfoGerais->setTabText(i, QStringLiteral("Página &%1").arg(i + 1));

    frame::CriaFormularios();

    frame::Procedure proc(objectName());
    if (!frame::marcaFormulario(proc, 1))
        return;

    const QString m = g().gCodigoMunicipio;
    const QString y = g().gAnoExercicio;
    bool found = false;
    DadosGeraisRow row;
    auto readRow = [&] {
        platform::RecordSet rs = db().query(store::selectRowSql(), {m, y});
        found = !rs.isEmpty();
        if (found)
            row = store::readRow(rs);
    };
    if (!proc.run(readRow))
        return;
    if (!found) {
        if (!proc.begin())
            return;
        if (!proc.run([&] { db().exec(store::insertRowSql(), {m, y}); }))
            return;
        if (!proc.commit())
            return;
        if (!proc.run(readRow))
            return;
    }
    g().gExisteDadosGerais = true;
    showRow(row);

    struct Region {
        platform::Label* label;
        const char* sql;
    };
    const Region regions[] = {
        {lblRegiaoAdministrativa,
         "SELECT ra.DescRegiaoAdm FROM Municipios m INNER JOIN RegioesAdm ra "
         "ON m.CodigoRegiaoAdm = ra.CodigoRegiaoAdm WHERE m.CodigoMunicipio = ?"},
        {lblRegiaoGoverno,
         "SELECT rg.DescRegiaoGov FROM Municipios m INNER JOIN RegioesGoverno rg "
         "ON m.CodigoRegiaoGov = rg.CodigoRegiaoGov WHERE m.CodigoMunicipio = ?"},
        {lblSedeComarca,
         "SELECT sc.DescSedeComarca FROM Municipios m INNER JOIN SedeComarca sc "
         "ON m.CodigoSedeComarca = sc.CodigoSedeComarca WHERE m.CodigoMunicipio = ?"},
    };
    for (const Region& region : regions) {
        if (!proc.run([&] {
                platform::RecordSet rs = db().query(QString::fromLatin1(region.sql), {m});
                region.label->setCaption(rs.value(0).toString());
            })) {
            return;
        }
    }

    if (!proc.run([&] {
            cmbAtividadesEconomicas->clear();
            platform::RecordSet rs = db().query(
                QStringLiteral("SELECT * FROM AtividadesEconomicas ORDER BY CodigoAtivEconomica"));
            for (; !rs.eof(); rs.moveNext())
                cmbAtividadesEconomicas->addItem(rs.text(QStringLiteral("DescAtivEconomica")),
                                                 rs.text(QStringLiteral("CodigoAtivEconomica")).toInt());
        })) {
        return;
    }
    cmbAtividadesEconomicas->setListIndex(0);
    if (!row.codigoAtivEconomica.trimmed().isEmpty()) {
        const int stored = row.codigoAtivEconomica.trimmed().toInt();
        for (int i = 0; i < cmbAtividadesEconomicas->listCount(); ++i) {
            if (cmbAtividadesEconomicas->itemData(i) == stored) {
                cmbAtividadesEconomicas->setListIndex(i);
                break;
            }
        }
    }

    if (!proc.run([&] {
            cmbPeriodicidade->clear();
            platform::RecordSet rs =
                db().query(QStringLiteral("SELECT * FROM Periodicidade ORDER BY CodigoPeriodicidade"));
            for (; !rs.eof(); rs.moveNext())
                cmbPeriodicidade->addItem(rs.text(QStringLiteral("Periodicidade")),
                                          rs.value(QStringLiteral("CodigoPeriodicidade")).toInt());
        })) {
        return;
    }
    cmbPeriodicidade->setListIndex(0);

    PreencheJornais();
    PreencheBancos();
    PreencheFeriados();
}

void FrmInformacoesGerais::showRow(const DadosGeraisRow& r)
{
    txtAreaRural->setText(number0(r.areaRural));
    txtAreaUrbana->setText(number0(r.areaUrbana));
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
    tbstrpInfoGerais->setCurrentPage(0);
    tbstrpInfoGerais_Click(1);
}

void FrmInformacoesGerais::setPageFields()
{
    // The page change orders the fields itself (the activation runs it too).
    tbstrpInfoGerais->setPageOrderEnabled(false);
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
    const double total = frame::FormataNumeroPonto(first->text(), 0) + frame::FormataNumeroPonto(second->text(), 0);
    QString caption = frame::FormataNumeroTela(QString::number(total, 'f', 0), 0);
    if (caption.trimmed() == u"," || caption.trimmed() == u"0,00")
        caption = QStringLiteral("0");
    lblAreaTotal->setCaption(caption);
}

void FrmInformacoesGerais::txtAreaUrbana_KeyUp()
{
    CalculaAreaTotal(txtAreaUrbana, txtAreaRural);
}

void FrmInformacoesGerais::txtAreaRural_KeyUp()
{
    CalculaAreaTotal(txtAreaUrbana, txtAreaRural);
}

void FrmInformacoesGerais::cmbAtividadesEconomicas_LostFocus()
{
    platform::ComboBox* combo = cmbAtividadesEconomicas;
    if (combo->text().trimmed().isEmpty() || combo->listIndex() < 0)
        return;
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
    r.codigoAtivEconomica = cmbAtividadesEconomicas->listIndex() >= 0
        ? QStringLiteral("%1").arg(cmbAtividadesEconomicas->itemData(cmbAtividadesEconomicas->listIndex()), 4, 10,
                                   QLatin1Char('0'))
        : QStringLiteral("0000");
    r.qtdeEstabelecIndustrial = numberOf(txtQtdeEstabelecIndustrial);
    r.qtdeEmpregadoIndustrial = numberOf(txtQtdeEmpregadoIndustrial);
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
    cmbAtividadesEconomicas_LostFocus();
}

bool FrmInformacoesGerais::formSave(frame::Procedure& proc)
{
    const DadosGeraisRow row = collectRow();
    if (!proc.begin())
        return false;
    if (!proc.run([&] {
            db().exec(store::updateRowSql(), store::updateParams(row, g().gCodigoMunicipio, g().gAnoExercicio));
        })) {
        return false;
    }
    return proc.commit();
}

bool FrmInformacoesGerais::VerificaPendencias(frame::Procedure& proc)
{
    GeneralChecks checks;
    checks.row = collectRow();
    checks.areaTotal = lblAreaTotal->text();
    checks.bankCount = lstBancos->count();
    return frame::gravaPendencias(proc, objectName(), QStringLiteral("A"), kFormTitle,
                                  checkInformacoesGerais(checks), true);
}

// ---------------------------------------------------------------- lists

void FrmInformacoesGerais::aviso(const QString& text)
{
    frame::dialogs().message(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
}

bool FrmInformacoesGerais::confirma(const QString& text)
{
    return frame::dialogs().message(text, platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                    platform::applicationTitle(), 2)
        == platform::MsgResult::Yes;
}

bool FrmInformacoesGerais::gravaLista(const QString& sql, const QVariantList& params, const QString& refusal)
{
    frame::Procedure proc(objectName());
    if (!proc.begin())
        return false;
    bool refused = false;
    if (!proc.run([&] {
            try {
                db().exec(sql, params);
            } catch (const platform::DbError& e) {
                if (e.number() != platform::ErrorNumbers::DuplicateKey)
                    throw;
                refused = true;
            }
        })) {
        return false;
    }
    if (refused) {
        proc.rollbackOwn();
        aviso(refusal);
        return false;
    }
    return proc.commit();
}

bool FrmInformacoesGerais::existe(const QString& sql, const QVariantList& params, bool& found)
{
    frame::Procedure proc(objectName());
    found = false;
    return proc.run([&] { found = !db().query(sql, params).isEmpty(); });
}

void FrmInformacoesGerais::fillList(platform::ListBox* list, const QString& sql,
                                    const std::function<QString(const platform::RecordSet&)>& line,
                                    const QString& codeColumn, platform::CommandButton* add,
                                    platform::CommandButton* alter, platform::CommandButton* remove)
{
    frame::Procedure proc(objectName());
    list->clear();
    proc.run([&] {
        platform::RecordSet rs = db().query(sql, {g().gCodigoMunicipio, g().gAnoExercicio});
        for (; !rs.eof(); rs.moveNext())
            list->addItem(line(rs), codeColumn.isEmpty() ? 0 : rs.value(codeColumn).toInt());
    });
    list->setListIndex(-1);
    const bool rows = list->count() > 0;
    alter->setEnabled(rows);
    remove->setEnabled(rows);
    add->setEnabled(false);
}

void FrmInformacoesGerais::PreencheBancos()
{
    m_filling = true;
    txtNomeBanco->setText(QString());
    txtQtdeAgencias->setText(QString());
    fillList(lstBancos,
             QStringLiteral("SELECT dgb.QtdeAgencias, dgb.CodigoBanco, b.NomeBanco "
                            "FROM DadosGeraisBanco dgb INNER JOIN Bancos b ON dgb.CodigoBanco = b.CodigoBanco "
                            "WHERE dgb.CodigoMunicipio = ? AND dgb.AnoExercicio = ? ORDER BY b.NomeBanco"),
             [](const platform::RecordSet& rs) {
                 return lists::bankLine(rs.text(QStringLiteral("NomeBanco")), rs.text(QStringLiteral("QtdeAgencias")));
             },
             QStringLiteral("CodigoBanco"), cmdAdicionarBancos, cmdAlterarBancos, cmdRemoverBancos);
    txtQtdeAgencias->setEnabled(false);
    m_filling = false;
}

void FrmInformacoesGerais::PreencheJornais()
{
    m_filling = true;
    txtNomeJornal->setText(QString());
    if (cmbPeriodicidade->count() > 0)
        cmbPeriodicidade->setListIndex(0);
    fillList(lstJornais,
             QStringLiteral("SELECT j.CodigoJornal, j.NomeJornal, p.Periodicidade FROM Jornais j "
                            "INNER JOIN Periodicidade p ON j.CodigoPeriodicidade = p.CodigoPeriodicidade "
                            "WHERE j.CodigoMunicipio = ? AND j.AnoExercicio = ? ORDER BY j.NomeJornal"),
             [](const platform::RecordSet& rs) {
                 return lists::newspaperLine(rs.text(QStringLiteral("NomeJornal")),
                                             rs.text(QStringLiteral("Periodicidade")));
             },
             QStringLiteral("CodigoJornal"), cmdAdicionarJornal, cmdAlterarJornal, cmdRemoverJornal);
    m_filling = false;
}

void FrmInformacoesGerais::PreencheFeriados()
{
    m_filling = true;
    cmbDiaFeriado->setListIndex(0);
    cmbMesFeriado->setListIndex(0);
    txtDescrFeriado->setText(QString());
    fillList(lstFeriados,
             QStringLiteral("SELECT * FROM Feriados WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                            "ORDER BY DataFeriado"),
             [](const platform::RecordSet& rs) {
                 return lists::holidayLine(rs.text(QStringLiteral("DataFeriado")),
                                           rs.text(QStringLiteral("DescFeriado")));
             },
             QString(), cmdAdicionarFeriado, cmdAlterarFeriado, cmdRemoverFeriado);
    m_filling = false;
}

// Banks.

void FrmInformacoesGerais::cmdListaBancos_Click()
{
    auto* picker = frame::FormManager::instance().form<FrmBancos>(QStringLiteral("frmBancos"));
    if (!picker)
        return;
    connect(picker, &FrmBancos::bancoEscolhido, this, &FrmInformacoesGerais::setBancoEscolhido);
    picker->activateForm();
    frame::execModal(*picker);
    // A picker closed by its window frame is unloaded too.
    if (frame::FormManager::instance().find(QStringLiteral("frmBancos")) == picker)
        picker->unloadForm();
}

void FrmInformacoesGerais::setBancoEscolhido(const QString& codigo, const QString& nome)
{
    m_tagNomeBanco = codigo;
    txtNomeBanco->setText(nome);
}

void FrmInformacoesGerais::txtNomeBanco_Change()
{
    const bool filled = !txtNomeBanco->text().trimmed().isEmpty();
    cmdAdicionarBancos->setEnabled(filled);
    txtQtdeAgencias->setEnabled(filled);
}

std::optional<int> FrmInformacoesGerais::qtdeAgencias() const
{
    bool ok = false;
    const int value = txtQtdeAgencias->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void FrmInformacoesGerais::txtQtdeAgencias_Change()
{
    const bool counted = qtdeAgencias().value_or(0) != 0;
    cmdAdicionarBancos->setEnabled(counted);
    cmdAlterarBancos->setEnabled(counted);
}

void FrmInformacoesGerais::lstBancos_Click()
{
    if (m_filling || lstBancos->listIndex() < 0)
        return;
    const QString line = lstBancos->text();
    txtNomeBanco->setText(lists::bankLineName(line));
    txtQtdeAgencias->setText(lists::bankLineCount(line));
}

void FrmInformacoesGerais::cmdAdicionarBancos_Click()
{
    const std::optional<int> code =
        !m_tagNomeBanco.isEmpty() ? std::optional<int>(m_tagNomeBanco.toInt()) : selectedCode(lstBancos);
    if (!code)
        return;
    bool found = false;
    if (!existe(QStringLiteral("SELECT QtdeAgencias FROM DadosGeraisBanco WHERE CodigoMunicipio = ? "
                               "AND AnoExercicio = ? AND CodigoBanco = ?"),
                {g().gCodigoMunicipio, g().gAnoExercicio, *code}, found)) {
        return;
    }
    if (found) {
        aviso(QStringLiteral("Este banco já foi cadastrado anteriormente!"));
        PreencheBancos();
        cmdListaBancos->setFocus();
        return;
    }
    const std::optional<int> count = qtdeAgencias();
    if (count.value_or(0) <= 0 || m_tagNomeBanco.isEmpty()) {
        aviso(QStringLiteral("Informe o nº de agências para o banco escolhido!"));
        txtQtdeAgencias->setFocus();
        return;
    }
    gravaLista(QStringLiteral("INSERT INTO DadosGeraisBanco (CodigoMunicipio, AnoExercicio, CodigoBanco, "
                              "QtdeAgencias) VALUES (?, ?, ?, ?)"),
               {g().gCodigoMunicipio, g().gAnoExercicio, m_tagNomeBanco.toInt(), *count},
               QStringLiteral("Este banco já foi cadastrado anteriormente!"));
    PreencheBancos();
}

void FrmInformacoesGerais::cmdAlterarBancos_Click()
{
    const std::optional<int> code = selectedCode(lstBancos);
    if (!code) {
        aviso(QStringLiteral("Escolha o banco cujo nº de agências deseja alterar!"));
        return;
    }
    const std::optional<int> count = qtdeAgencias();
    if (count.value_or(0) <= 0) {
        aviso(QStringLiteral("Informe o nº de agências para o banco escolhido!"));
        txtQtdeAgencias->setFocus();
        return;
    }
    gravaLista(QStringLiteral("UPDATE DadosGeraisBanco SET QtdeAgencias = ? WHERE CodigoMunicipio = ? "
                              "AND AnoExercicio = ? AND CodigoBanco = ?"),
               {*count, g().gCodigoMunicipio, g().gAnoExercicio, *code},
               QStringLiteral("Este banco já foi cadastrado anteriormente!"));
    PreencheBancos();
}

void FrmInformacoesGerais::cmdRemoverBancos_Click()
{
    const std::optional<int> code = selectedCode(lstBancos);
    if (!code) {
        aviso(QStringLiteral("Escolha o banco que deseja excluir!"));
        return;
    }
    if (!confirma(QStringLiteral("Confirma exclusão do banco?")))
        return;
    gravaLista(QStringLiteral("DELETE FROM DadosGeraisBanco WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                              "AND CodigoBanco = ?"),
               {g().gCodigoMunicipio, g().gAnoExercicio, *code}, QString());
    PreencheBancos();
}

// Holidays.

bool FrmInformacoesGerais::ValidaDiaFeriado() const
{
    return lists::validaDiaFeriado(cmbDiaFeriado->currentText(), cmbMesFeriado->currentText());
}

// Leaving either combo checks the day against the month.
void FrmInformacoesGerais::cmbDiaFeriado_LostFocus()
{
    if (ValidaDiaFeriado())
        return;
    aviso(QStringLiteral("Data inválida !"));
    cmbDiaFeriado->setListIndex(0);
    cmbMesFeriado->setListIndex(0);
    cmbDiaFeriado->setFocus();
}

void FrmInformacoesGerais::cmbMesFeriado_LostFocus()
{
    cmbDiaFeriado_LostFocus();
}

void FrmInformacoesGerais::txtDescrFeriado_Change()
{
    cmdAdicionarFeriado->setEnabled(!txtDescrFeriado->text().trimmed().isEmpty());
}

void FrmInformacoesGerais::lstFeriados_Click()
{
    if (m_filling || lstFeriados->listIndex() < 0)
        return;
    const QString text = lstFeriados->text();
    txtDescrFeriado->setText(lists::holidayLineDescriptionRaw(text));
    selectByText(cmbDiaFeriado, text.left(2).trimmed());
    selectByText(cmbMesFeriado, text.mid(3, 2).trimmed());
}

void FrmInformacoesGerais::cmdAdicionarFeriado_Click()
{
    // The check of the combos runs here too: a button reached without
    // leaving a combo must not store an impossible date.
    if (!ValidaDiaFeriado()) {
        cmbDiaFeriado_LostFocus();
        return;
    }
    const QString date = cmbDiaFeriado->currentText() + cmbMesFeriado->currentText();
    bool found = false;
    if (!existe(QStringLiteral("SELECT DescFeriado FROM Feriados WHERE CodigoMunicipio = ? "
                               "AND AnoExercicio = ? AND DataFeriado = ?"),
                {g().gCodigoMunicipio, g().gAnoExercicio, date}, found)) {
        return;
    }
    if (found) {
        aviso(QStringLiteral("Este feriado já foi cadastrado anteriormente!"));
    } else {
        gravaLista(QStringLiteral("INSERT INTO Feriados (CodigoMunicipio, AnoExercicio, DataFeriado, DescFeriado) "
                                  "VALUES (?, ?, ?, ?)"),
                   {g().gCodigoMunicipio, g().gAnoExercicio, date, txtDescrFeriado->text().trimmed()},
                   QStringLiteral("Este feriado já foi cadastrado anteriormente!"));
    }
    PreencheFeriados();
}

void FrmInformacoesGerais::cmdAlterarFeriado_Click()
{
    const QString line = lstFeriados->text();
    if (lstFeriados->listIndex() < 0) {
        aviso(QStringLiteral("Escolha o feriado que deseja alterar!"));
        return;
    }
    if (!ValidaDiaFeriado()) {
        cmbDiaFeriado_LostFocus();
        return;
    }
    const QString oldDate = lists::holidayLineDate(line);
    const QString oldDescription = lists::holidayLineDescription(line);
    const QString date = cmbDiaFeriado->currentText() + cmbMesFeriado->currentText();
    gravaLista(QStringLiteral("UPDATE Feriados SET DataFeriado = ?, DescFeriado = ? WHERE CodigoMunicipio = ? "
                              "AND AnoExercicio = ? AND DataFeriado = ? AND DescFeriado = ?"),
               {date, txtDescrFeriado->text().trimmed(), g().gCodigoMunicipio, g().gAnoExercicio, oldDate,
                oldDescription},
               QStringLiteral("Este feriado já foi cadastrado anteriormente!"));
    PreencheFeriados();
}

void FrmInformacoesGerais::cmdRemoverFeriado_Click()
{
    const QString line = lstFeriados->text();
    if (lstFeriados->listIndex() < 0) {
        aviso(QStringLiteral("Escolha o feriado que deseja excluir!"));
        return;
    }
    const QString date = lists::holidayLineDate(line);
    const QString description = lists::holidayLineDescription(line);
    if (!confirma(QStringLiteral("Confirma exclusão do feriado?")))
        return;
    gravaLista(QStringLiteral("DELETE FROM Feriados WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                              "AND DataFeriado = ? AND DescFeriado = ?"),
               {g().gCodigoMunicipio, g().gAnoExercicio, date, description}, QString());
    PreencheFeriados();
}

// Newspapers.

void FrmInformacoesGerais::txtNomeJornal_Change()
{
    cmdAdicionarJornal->setEnabled(!txtNomeJornal->text().trimmed().isEmpty());
}

void FrmInformacoesGerais::lstJornais_Click()
{
    if (m_filling || lstJornais->listIndex() < 0)
        return;
    const QString line = lstJornais->text();
    txtNomeJornal->setText(lists::newspaperLineName(line));
    const QString periodicity = lists::newspaperLinePeriodicity(line).trimmed();
    for (int i = cmbPeriodicidade->listCount() - 1; i >= 0; --i) {
        if (cmbPeriodicidade->list(i).trimmed() == periodicity) {
            cmbPeriodicidade->setListIndex(i);
            break;
        }
    }
}

void FrmInformacoesGerais::cmdAdicionarJornal_Click()
{
    const QString name = txtNomeJornal->text().trimmed();
    bool found = false;
    if (!existe(QStringLiteral("SELECT NomeJornal FROM Jornais WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                               "AND NomeJornal = ?"),
                {g().gCodigoMunicipio, g().gAnoExercicio, name}, found)) {
        return;
    }
    if (found) {
        aviso(QStringLiteral("Este jornal já foi cadastrado anteriormente!"));
        txtNomeJornal->setText(QString());
        txtNomeJornal->setFocus();
        return;
    }
    qlonglong code = 1;
    {
        frame::Procedure proc(objectName());
        if (!proc.run([&] {
                const QVariant highest =
                    db().scalar(QStringLiteral("SELECT MAX(CodigoJornal) AS CodJornal FROM Jornais"));
                code = highest.isNull() ? 1 : highest.toLongLong() + 1;
            })) {
            return;
        }
    }
    gravaLista(QStringLiteral("INSERT INTO Jornais (CodigoMunicipio, AnoExercicio, CodigoJornal, "
                              "CodigoPeriodicidade, NomeJornal) VALUES (?, ?, ?, ?, ?)"),
               {g().gCodigoMunicipio, g().gAnoExercicio, code, cmbPeriodicidade->itemData(cmbPeriodicidade->listIndex()), name},
               QStringLiteral("Este jornal já foi cadastrado anteriormente!"));
    PreencheJornais();
}

void FrmInformacoesGerais::cmdAlterarJornal_Click()
{
    const std::optional<int> code = selectedCode(lstJornais);
    if (!code) {
        aviso(QStringLiteral("Escolha o jornal que deseja alterar!"));
        return;
    }
    // The name is stored trimmed, as the Add stores it: a click on a line
    // fills the box with the name padded to 30 characters, and a padded
    // name would escape the Add's check for a newspaper of the same name.
    gravaLista(QStringLiteral("UPDATE Jornais SET CodigoPeriodicidade = ?, NomeJornal = ? WHERE CodigoMunicipio = ? "
                              "AND AnoExercicio = ? AND CodigoJornal = ?"),
               {cmbPeriodicidade->itemData(cmbPeriodicidade->listIndex()), txtNomeJornal->text().trimmed(), g().gCodigoMunicipio,
                g().gAnoExercicio, *code},
               QStringLiteral("Este jornal já foi cadastrado anteriormente!"));
    PreencheJornais();
}

void FrmInformacoesGerais::cmdRemoverJornal_Click()
{
    const std::optional<int> code = selectedCode(lstJornais);
    if (!code) {
        aviso(QStringLiteral("Escolha o jornal que deseja excluir!"));
        return;
    }
    if (!confirma(QStringLiteral("Confirma exclusão do jornal?")))
        return;
    gravaLista(QStringLiteral("DELETE FROM Jornais WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                              "AND CodigoJornal = ?"),
               {g().gCodigoMunicipio, g().gAnoExercicio, *code}, QString());
    PreencheJornais();
}

}  // namespace general
