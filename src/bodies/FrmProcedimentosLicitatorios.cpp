/*
 * Builds the three-page "Procedimentos Licitatórios e Informática" screen. The first page is a
 * grid with a quantity, a value and a count of forwarded processes for each bidding item. The
 * second holds ticks for the operating environment and IT staff, and the third holds system ticks
 * in administrative, financial and court groups. formLoad captions the questions by body type and
 * hides the systems reserved to type "01". It then makes four reads and shows the stored answers
 * only when all of them succeed. The click handlers keep each "Nenhum" exclusive within its group.
 * collectRow feeds both gravaProcedimentos and verificaProcedimentos.
 */
#include "bodies/FrmProcedimentosLicitatorios.h"

#include "bodies/ProcedimentosStore.h"
#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/FieldTable.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Frame.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace bodies {

namespace {

// Passed together to marcaFormularioPorOrgao; a failure there skips every later read of the load.
constexpr int kCityHallRow = 12;
constexpr int kCouncilRow = 17;
constexpr int kAnnexedBodyRow = 5;
/// The last three systems of the court are the city hall's only.
constexpr int kFirstCityHallSystem = 10;

// Item r sits in grid row r+1 and matches stored code r+1: showStored puts code 1 into row 0,
// "Concorrência".
const char* const kItens[kItensLicitatorios] = {
    "Concorrência", "Tomada de Preços", "Convites", "Leilão", "Concursos",
    "Dispensa ou inexigibilidade de Licitação", "Pregão",
};
// Box i matches stored environment code i+1; "Nenhum" is the last caption, the one the click rules
// treat as exclusive.
const char* const kAmbienteCaptions[kAmbientes] = {
    "Grande Porte", "Rede Local Workgroup", "Cliente/Servidor", "Microcomputadores não Interligados",
    "Acesso à Internet", "Nenhum",
};
/// The systems of the body's own areas; those of the court follow.
const char* const kSistemaCaptions[kPrimeiroSistemaTribunal] = {
    "Almoxarifado", "Recursos Humanos / Pessoal", "Bens Patrimoniais", "Tesouraria",
    "Orçamentária", "Lançadoria", "Dívida Ativa",
};

// Only the alignment is set here; the limits and formatting come from wireFieldTable in
// createGridPage.
platform::TextBox* numberField(QWidget* parent)
{
    auto* box = new platform::TextBox(parent);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Created blank; captionByBodyType writes the numbered question once the body type is known.
platform::Label* question(const QString& name, QWidget* parent)
{
    platform::Label* label = platform::headingLabel(QString(), parent);
    label->setObjectName(name);
    return label;
}

/// A group of system boxes under its caption.
platform::Frame* systemGroup(const QString& name, const QString& caption, QWidget* parent)
{
    // The layout is created here so that createSystemsPage can reach it through group->layout().
    auto* group = new platform::Frame(caption, parent);
    group->setObjectName(name);
    new QVBoxLayout(group);
    return group;
}

}  // namespace

FrmProcedimentosLicitatorios::FrmProcedimentosLicitatorios(QWidget* parent)
    : frame::Form(QStringLiteral("frmProcedimentosLicitatorios"), parent)
{
    setWindowTitle(QStringLiteral("Procedimentos Licitatórios e Informática"));
    createControls();
    connectHandlers();
}

void FrmProcedimentosLicitatorios::createControls()
{
    // The frames are indexed from 1 while the pages count from 0: frame 1 holds page 0's grid,
    // frame 2 the environment and frame 3 the systems.
    tbstrpProcLicitatorios = createPagedLayout(QStringLiteral("tbstrpProcLicitatorios"), 3, ssfraProcLicitatorios);
    createGridPage(ssfraProcLicitatorios[1]);
    createEnvironmentPage(ssfraProcLicitatorios[2]);
    createSystemsPage(ssfraProcLicitatorios[3]);

    QList<QWidget*> grid;
    // Tab order runs across each row (quantity, value, forwarded) before going to the next item.
    for (int r = 0; r < kItensLicitatorios; ++r)
        grid << txtProcLicitatoriosQtde[r] << txtProcLicitatoriosValorGlobal[r] << txtProcLicitatoriosProcRemetidos[r];
    tbstrpProcLicitatorios->setPageFields(0, grid);
    QList<QWidget*> environment;
    for (int i = 0; i < kAmbientes; ++i)
        environment << chkAmbiente[i];
    environment << chkRHEfetivos << chkRHTerceirizados << chkRHNenhum;
    tbstrpProcLicitatorios->setPageFields(1, environment);
    QList<QWidget*> systems;
    for (int i = 0; i < kSistemas; ++i)
        systems << chkSistemas[i];
    tbstrpProcLicitatorios->setPageFields(2, systems);

    // The page handler orders the page itself; only the grid page takes the
    // focus into its first box.
    tbstrpProcLicitatorios->setPageOrderEnabled(false);
    // Only page 0 takes the focus into its first quantity box; the other pages leave the focus
    // where the ordering puts it.
    tbstrpProcLicitatorios->setFocusHook([this](int page, const QList<QWidget*>&) {
        if (page == 0)
            txtProcLicitatoriosQtde[0]->setFocus(Qt::OtherFocusReason);
    });
    resize(680, 480);
}

void FrmProcedimentosLicitatorios::createGridPage(QWidget* f)
{
    auto* layout = new QVBoxLayout(f);
    lblProcLicitatorios = question(QStringLiteral("lblProcLicitatorios"), f);
    layout->addWidget(lblProcLicitatorios);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    const QStringList headers = {QStringLiteral("Item"), QStringLiteral("Quantidade"), QStringLiteral("Valor"),
                                 QStringLiteral("Qtde de Processos Remetidos ao KOLMA")};
    for (int c = 0; c < headers.size(); ++c) {
        platform::Label* header = platform::captionPanel(headers[c], f);
        header->setObjectName(platform::ControlArray<QWidget>::elementName(QStringLiteral("pnlCabecalho"), c));
        header->setWordWrap(true);
        // An ignored width with height-for-width lets a long header, such as the
        // forwarded-processes one, wrap onto more lines instead of widening its column.
        QSizePolicy wraps(QSizePolicy::Ignored, QSizePolicy::Preferred);
        wraps.setHeightForWidth(true);
        header->setSizePolicy(wraps);
        grid->addWidget(header, 0, c);
    }
    for (int r = 0; r < kItensLicitatorios; ++r) {
        platform::Label* item = platform::captionPanel(QString::fromUtf8(kItens[r]), f, Qt::AlignLeft | Qt::AlignVCenter);
        item->setObjectName(platform::ControlArray<QWidget>::elementName(QStringLiteral("pnlItem"), r));
        grid->addWidget(item, r + 1, 0);
        grid->addWidget(txtProcLicitatoriosQtde.add(r, numberField(f)), r + 1, 1);
        grid->addWidget(txtProcLicitatoriosValorGlobal.add(r, numberField(f)), r + 1, 2);
        grid->addWidget(txtProcLicitatoriosProcRemetidos.add(r, numberField(f)), r + 1, 3);
    }
    // The boxes and their headers share what the item captions leave of
    // the page: each box at least as wide as its longest value, each
    // header wrapping within its column.
    for (int r = 0; r < kItensLicitatorios; ++r) {
        for (platform::TextBox* box : {txtProcLicitatoriosQtde[r], txtProcLicitatoriosValorGlobal[r],
                                       txtProcLicitatoriosProcRemetidos[r]})
            box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    // What the item column leaves is split 2:3:3, so the quantity column gets 2/8 of it and the
    // value and forwarded columns 3/8 each.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 3);
    grid->setColumnStretch(3, 3);
    layout->addLayout(grid);
    layout->addStretch(1);

    QList<platform::TextBox*> qtde, valor, remetidos;
    for (int r = 0; r < kItensLicitatorios; ++r) {
        qtde << txtProcLicitatoriosQtde[r];
        valor << txtProcLicitatoriosValorGlobal[r];
        remetidos << txtProcLicitatoriosProcRemetidos[r];
    }
    // A click in a value box allows its comma again; its points go before
    // it is formatted.
    frame::FieldHandlers money;
    money.clickClearsComma = true;
    money.pointsRemovedOnExit = true;
    // Both count columns get the same kind and size; only the value column is money, with a larger
    // size and the handlers set above.
    frame::wireFieldTable(this, frame::fieldRows(qtde, frame::FieldKind::Count, 7)
                                    + frame::fieldRows(valor, frame::FieldKind::Money, 14, money)
                                    + frame::fieldRows(remetidos, frame::FieldKind::Count, 7));
}

void FrmProcedimentosLicitatorios::createEnvironmentPage(QWidget* f)
{
    auto* layout = new QVBoxLayout(f);
    lblAmbienteOperacional = question(QStringLiteral("lblAmbienteOperacional"), f);
    layout->addWidget(lblAmbienteOperacional);
    for (int i = 0; i < kAmbientes; ++i)
        layout->addWidget(chkAmbiente.add(i, new platform::CheckBox(QString::fromUtf8(kAmbienteCaptions[i]), f)));
    layout->addSpacing(12);
    lblRecursosHumanos = question(QStringLiteral("lblRecursosHumanos"), f);
    layout->addWidget(lblRecursosHumanos);
    chkRHEfetivos = new platform::CheckBox(QStringLiteral("Efetivos"), f);
    chkRHEfetivos->setObjectName(QStringLiteral("chkRHEfetivos"));
    chkRHTerceirizados = new platform::CheckBox(QStringLiteral("Terceirizados"), f);
    chkRHTerceirizados->setObjectName(QStringLiteral("chkRHTerceirizados"));
    chkRHNenhum = new platform::CheckBox(QStringLiteral("Nenhum"), f);
    chkRHNenhum->setObjectName(QStringLiteral("chkRHNenhum"));
    // The three staff boxes share no group widget; their exclusion comes only from the click
    // handlers.
    for (platform::CheckBox* box : {chkRHEfetivos, chkRHTerceirizados, chkRHNenhum})
        layout->addWidget(box);
    layout->addStretch(1);
}

void FrmProcedimentosLicitatorios::createSystemsPage(QWidget* f)
{
    auto* layout = new QVBoxLayout(f);
    lblSistemas = question(QStringLiteral("lblSistemas"), f);
    layout->addWidget(lblSistemas);
    auto* groups = new QGridLayout;
    platform::Frame* administrativa = systemGroup(QStringLiteral("fraAdministrativa"), QStringLiteral("Administrativa"), f);
    platform::Frame* financeira = systemGroup(QStringLiteral("fraFinanceira"), QStringLiteral("Financeira"), f);
    platform::Frame* tribunal =
        systemGroup(QStringLiteral("fraTribunal"), QStringLiteral("Sistemas do Tribunal de Contas"), f);
    for (int i = 0; i < kSistemas; ++i) {
        // Indices 0–2 go to Administrativa (Almoxarifado, Recursos Humanos / Pessoal, Bens
        // Patrimoniais). The rest before kPrimeiroSistemaTribunal go to Financeira, and everything
        // from there goes to the court group.
        platform::Frame* group = i < 3 ? administrativa : i < kPrimeiroSistemaTribunal ? financeira : tribunal;
        // The court systems start with no caption; formLoad writes the names read by
        // sistemasTribunal.
        const QString caption = i < kPrimeiroSistemaTribunal ? QString::fromUtf8(kSistemaCaptions[i]) : QString();
        group->layout()->addWidget(chkSistemas.add(i, new platform::CheckBox(caption, group)));
    }
    for (platform::Frame* group : {administrativa, financeira, tribunal})
        static_cast<QVBoxLayout*>(group->layout())->addStretch(1);
    groups->addWidget(administrativa, 0, 0);
    groups->addWidget(financeira, 0, 1);
    // The court group spans both columns of the second row.
    groups->addWidget(tribunal, 1, 0, 1, 2);
    layout->addLayout(groups);
    layout->addStretch(1);
}

void FrmProcedimentosLicitatorios::connectHandlers()
{
    connect(tbstrpProcLicitatorios, &platform::TabControl::click, this,
            [this](int previousTab) { tbstrpProcLicitatorios_Click(previousTab); });
    chkAmbiente.connectAll(&platform::CheckBox::click, this,
                           [this](int index, int value) { chkAmbiente_Click(index, value); });
    connect(chkRHEfetivos, &platform::CheckBox::click, this, [this](int value) { chkRHEfetivos_Click(value); });
    connect(chkRHTerceirizados, &platform::CheckBox::click, this,
            [this](int value) { chkRHTerceirizados_Click(value); });
    connect(chkRHNenhum, &platform::CheckBox::click, this, [this](int value) { chkRHNenhum_Click(value); });
}

void FrmProcedimentosLicitatorios::captionByBodyType(const QString& tipo)
{
    // Types "01" and "03" number the bidding question 11, type "02" numbers it 10, and any other
    // type 13. A type "04" shows "13 - Procedimentos Licitatórios…".
    QString procedimentos = QStringLiteral("13");
    if (tipo == u"01" || tipo == u"03")
        procedimentos = QStringLiteral("11");
    else if (tipo == u"02")
        procedimentos = QStringLiteral("10");
    // The computing question's number from itemInformatica prefixes the three sub-questions as .1,
    // .2 and .3.
    const QString informatica = itemInformatica(tipo);
    lblProcLicitatorios->setCaption(procedimentos + QStringLiteral(" - Procedimentos Licitatórios - Dados do Exercício "));
    lblAmbienteOperacional->setCaption(informatica + QStringLiteral(".1 - Indique seu Ambiente Operacional "));
    lblRecursosHumanos->setCaption(informatica
                                   + QStringLiteral(".2 - Possui Recursos Humanos na Área de Informática? "));
    lblSistemas->setCaption(informatica
                            + QStringLiteral(".3 - Indique a Existência de Sistemas Informatizados Para as Áreas: "));
}

void FrmProcedimentosLicitatorios::formLoad()
{
    m_carregando = true;
    for (int i = 0; i < tbstrpProcLicitatorios->pageCount(); ++i)
        tbstrpProcLicitatorios->setPageCaption(i, QStringLiteral("Página &") + QString::number(i + 1));
    const QString tipo = frame::g().gCodigoTipoOrgao;
    captionByBodyType(tipo);
    tbstrpProcLicitatorios->setCurrentPage(0);
    // Hidden boxes keep their tab places and are still read by collectRow.
    for (int i = kFirstCityHallSystem; i < kSistemas; ++i)
        chkSistemas[i]->setVisible(tipo == u"01");

    frame::Procedure proc(formName());
    QStringList tribunal;
    StoredProcedimentos stored;
    // The reads run in order and stop at the first failure; the stored answers are shown only when
    // all four succeed.
    if (frame::marcaFormularioPorOrgao(proc, kCityHallRow, kCouncilRow, kAnnexedBodyRow)
        && sistemasTribunal(proc, tribunal) && readBodyRow(proc, m_body) && carregaProcedimentos(proc, stored)) {
        for (int i = kPrimeiroSistemaTribunal; i < kSistemas; ++i)
            chkSistemas[i]->setText(tribunal.value(i - kPrimeiroSistemaTribunal));
        showStored(stored);
    }
}

void FrmProcedimentosLicitatorios::showStored(const StoredProcedimentos& stored)
{
    // With no stored items every row shows zeros ("0", "0,00", "0"); the loop below then has
    // nothing to do.
    if (stored.itens.isEmpty()) {
        for (int r = 0; r < kItensLicitatorios; ++r) {
            txtProcLicitatoriosQtde[r]->setText(QStringLiteral("0"));
            txtProcLicitatoriosValorGlobal[r]->setText(QStringLiteral("0,00"));
            txtProcLicitatoriosProcRemetidos[r]->setText(QStringLiteral("0"));
        }
    }
    // A row of an item the grid does not have is not shown.
    for (const StoredProcedimentos::Item& item : stored.itens) {
        // A code outside 1..kItensLicitatorios is skipped.
        const int r = item.codigo - 1;
        if (r < 0 || r >= kItensLicitatorios)
            continue;
        txtProcLicitatoriosQtde[r]->setText(frame::storedWhole(item.qtde));
        txtProcLicitatoriosValorGlobal[r]->setText(frame::storedDecimal(item.valorGlobal));
        txtProcLicitatoriosProcRemetidos[r]->setText(frame::storedWhole(item.procRemetidos));
    }

    // Each tick runs the boxes' click rules, as the user's would: ticked in
    // this order, the boxes end up as stored.
    if (stored.ambientes.isEmpty())
        chkAmbiente[kAmbienteNenhum]->setValue(1);
    // Each code c ticks box c−1. Because every tick runs the click rules, a stored "Nenhum" listed
    // after another code leaves only "Nenhum" ticked.
    for (const int codigo : stored.ambientes) {
        if (platform::CheckBox* box = chkAmbiente[codigo - 1])
            box->setValue(1);
    }
    if (stored.areas.isEmpty())
        chkRHNenhum->setValue(1);
    for (const StoredProcedimentos::Area& area : stored.areas) {
        // Each area overwrites the three staff boxes, so the last area decides. For example,
        // recursoEfetivo "S" with recursoTercerizado "N" leaves only Efetivos ticked.
        if (area.recursoEfetivo == u"N" && area.recursoTercerizado == u"N") {
            chkRHNenhum->setValue(1);
            chkRHEfetivos->setValue(0);
            chkRHTerceirizados->setValue(0);
        } else {
            chkRHNenhum->setValue(0);
            chkRHEfetivos->setValue(area.recursoEfetivo == u"S" ? 1 : 0);
            chkRHTerceirizados->setValue(area.recursoTercerizado == u"S" ? 1 : 0);
        }
    }
    // Systems are only ticked here, never unticked; a box left unticked means the system is not
    // stored.
    for (const int codigo : stored.sistemas) {
        if (platform::CheckBox* box = chkSistemas[codigo - 1])
            box->setValue(1);
    }
}

void FrmProcedimentosLicitatorios::formActivate()
{
    // The load is over: page ordering is allowed again, and the call with previous tab 1 orders
    // page 0 at once.
    m_carregando = false;
    tbstrpProcLicitatorios->setCurrentPage(0);
    tbstrpProcLicitatorios_Click(1);
}

void FrmProcedimentosLicitatorios::tbstrpProcLicitatorios_Click(int /*previousTab*/)
{
    if (m_carregando)
        return;
    // Tab place 0 for the tab control, then the page's fields row by row
    // (the hidden systems keep their places).
    tbstrpProcLicitatorios->orderPage(tbstrpProcLicitatorios->currentPage());
}

// "Nenhum" excludes the other answers of its group; unticking a box never
// changes another.
void FrmProcedimentosLicitatorios::chkAmbiente_Click(int index, int value)
{
    // Ticking "Nenhum" unticks every box before it; ticking any other box unticks "Nenhum". For
    // example, ticking "Cliente/Servidor" clears a ticked "Nenhum" and leaves the other boxes as
    // they are.
    if (value == 0)
        return;
    if (index == kAmbienteNenhum) {
        for (int i = 0; i < kAmbienteNenhum; ++i)
            chkAmbiente[i]->setValue(0);
    } else {
        chkAmbiente[kAmbienteNenhum]->setValue(0);
    }
}

void FrmProcedimentosLicitatorios::chkRHEfetivos_Click(int value)
{
    // Either staff tick clears "Nenhum"; ticking "Nenhum" clears both of them.
    if (value != 0)
        chkRHNenhum->setValue(0);
}

void FrmProcedimentosLicitatorios::chkRHTerceirizados_Click(int value)
{
    if (value != 0)
        chkRHNenhum->setValue(0);
}

void FrmProcedimentosLicitatorios::chkRHNenhum_Click(int value)
{
    if (value == 0)
        return;
    chkRHEfetivos->setValue(0);
    chkRHTerceirizados->setValue(0);
}

ProcedimentosRow FrmProcedimentosLicitatorios::collectRow() const
{
    // Texts are taken as shown, formatted; ticks become booleans, including those of hidden system
    // boxes.
    ProcedimentosRow row;
    for (int r = 0; r < kItensLicitatorios; ++r) {
        row.qtde[r] = txtProcLicitatoriosQtde[r]->text();
        row.valorGlobal[r] = txtProcLicitatoriosValorGlobal[r]->text();
        row.procRemetidos[r] = txtProcLicitatoriosProcRemetidos[r]->text();
    }
    for (int i = 0; i < kAmbientes; ++i)
        row.ambiente[i] = chkAmbiente[i]->value() != 0;
    row.rhEfetivos = chkRHEfetivos->value() != 0;
    row.rhTerceirizados = chkRHTerceirizados->value() != 0;
    row.rhNenhum = chkRHNenhum->value() != 0;
    for (int i = 0; i < kSistemas; ++i)
        row.sistemas[i] = chkSistemas[i]->value() != 0;
    return row;
}

bool FrmProcedimentosLicitatorios::formSave(frame::Procedure& proc)
{
    // m_body is the row read at load; the save uses it with the answers as shown.
    return gravaProcedimentos(proc, m_body, collectRow());
}

bool FrmProcedimentosLicitatorios::VerificaPendencias(frame::Procedure& proc)
{
    const QString tipo = frame::g().gCodigoTipoOrgao;
    // Besides the rules' result, gravaPendencias receives procedimentosOkRow for this body type.
    return frame::gravaPendencias(proc, formName(), frame::bodyLetter(tipo), frame::bodyTitle(tipo),
                                  verificaProcedimentos(collectRow(), tipo, m_body.razaoOrgao),
                                  procedimentosOkRow(tipo));
}

}  // namespace bodies
