/*
 * Builds the staff-count form for one body: a single tab page holding the council members' count,
 * shown only for the council, above the active and retired statutory staff counts. The constructor
 * creates the controls and then binds their field kinds. formLoad captions the page, numbers the
 * heading by the body type, hides the members row outside the council and, when
 * marcaFormularioPorOrgao succeeds, reads the stored counts into the boxes. formActivate puts page
 * 0 back in front and reorders its fields. On close, formSave writes collectRow's three texts with
 * the body row found at load, and VerificaPendencias records what verificaServidores finds in the
 * same texts.
 */
#include "bodies/FrmServidores.h"

#include "bodies/ServidoresStore.h"
#include "frame/ErrorClassifier.h"
#include "frame/FieldTable.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/widgets/Frame.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace bodies {

namespace {

constexpr int kCityHallRow = 10;
constexpr int kCouncilRow = 15;
constexpr int kAnnexedBodyRow = 3;

// The item number follows the body type: "01" and "03" give 6, "02" gives 5, any other type 8. For
// example "02" yields "5 - Quantidade de Servidores em 31/12 - Dados do Exercício ", trailing
// blank included.
QString headingFor(const QString& tipo)
{
    QString item = QStringLiteral("8");
    if (tipo == u"01" || tipo == u"03")
        item = QStringLiteral("6");
    else if (tipo == u"02")
        item = QStringLiteral("5");
    return item + QStringLiteral(" - Quantidade de Servidores em 31/12 - Dados do Exercício ");
}

// A right-aligned count box; its kind and length are set afterwards by wireFields, not here.
platform::TextBox* countField(const QString& name, QWidget* parent)
{
    auto* box = new platform::TextBox(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    return box;
}

platform::Label* caption(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new platform::Label(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

// createControls must run before wireFields, which binds the boxes through the pointers it sets.
FrmServidores::FrmServidores(QWidget* parent)
    : frame::Form(QStringLiteral("frmServidores"), parent)
{
    setWindowTitle(QStringLiteral("Total de Servidores"));
    createControls();
    wireFields();
}

void FrmServidores::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(createModuloLabel());

    tbstrpServidores = new platform::TabControl(this);
    tbstrpServidores->setObjectName(QStringLiteral("tbstrpServidores"));
    // One page only, so formLoad's caption loop and the activation's ordering always deal with
    // page 0.
    tbstrpServidores->setPageCount(1);
    layout->addWidget(tbstrpServidores, 1);

    QWidget* page = tbstrpServidores->page(0);
    auto* pageLayout = new QVBoxLayout(page);
    ssfraServidores = new platform::Frame(page);
    ssfraServidores->setObjectName(QStringLiteral("ssfraServidores"));
    pageLayout->addWidget(ssfraServidores);

    auto* frameLayout = new QVBoxLayout(ssfraServidores);
    frameLayout->setSpacing(8);

    // The council's members, above the staff.
    SSFrame1 = new platform::Frame(ssfraServidores);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto* councilLayout = new QHBoxLayout(SSFrame1);
    // formLoad hides both this panel and SSFrame1 outside the council, so no empty frame is left
    // above the staff counts.
    pnlVereadores = new QWidget(SSFrame1);
    pnlVereadores->setObjectName(QStringLiteral("pnlVereadores"));
    auto* membersLayout = new QHBoxLayout(pnlVereadores);
    membersLayout->setContentsMargins(0, 0, 0, 0);
    Label1 = caption(QStringLiteral("Label1"), QStringLiteral("4 - Vereadores no Exercício"), pnlVereadores);
    txtQtdeVereadores = countField(QStringLiteral("txtQtdeVereadores"), pnlVereadores);
    membersLayout->addWidget(Label1);
    membersLayout->addWidget(txtQtdeVereadores);
    membersLayout->addStretch(1);
    councilLayout->addWidget(pnlVereadores);
    frameLayout->addWidget(SSFrame1);

    // Left without a caption here; formLoad sets the numbered heading once the body type is known.
    pnlServidores = platform::captionPanel(QString(), ssfraServidores);
    pnlServidores->setObjectName(QStringLiteral("pnlServidores"));
    frameLayout->addWidget(pnlServidores);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    Label15 = caption(QStringLiteral("Label15"), QStringLiteral("Servidores Ativos"), ssfraServidores);
    txtQtdeServidorAtivo = countField(QStringLiteral("txtQtdeServidorAtivo"), ssfraServidores);
    Label3 = caption(QStringLiteral("Label3"), QStringLiteral("Servidores Inativos Estatutários"), ssfraServidores);
    txtQtdeServidorInativo = countField(QStringLiteral("txtQtdeServidorInativo"), ssfraServidores);
    grid->addWidget(Label15, 0, 0);
    grid->addWidget(txtQtdeServidorAtivo, 0, 1);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(txtQtdeServidorInativo, 1, 1);
    grid->setColumnStretch(2, 1);
    frameLayout->addLayout(grid);
    frameLayout->addStretch(1);

    tbstrpServidores->setPageFields(0, {txtQtdeVereadores, txtQtdeServidorAtivo, txtQtdeServidorInativo});
    // The activation orders the page; the load's page choice moves no focus.
    tbstrpServidores->setPageOrderEnabled(false);
    resize(560, 300);
}

void FrmServidores::wireFields()
{
    // The members' count keeps its points while edited; three digits until
    // it is first left.
    frame::wireFieldTable(this, {
                                    {txtQtdeVereadores, frame::FieldKind::ShownCount, 3},
                                    {txtQtdeServidorAtivo, frame::FieldKind::Count, 7},
                                    {txtQtdeServidorInativo, frame::FieldKind::Count, 7},
                                });
    // The tab control's click passes the previously selected tab, which the handler ignores.
    connect(tbstrpServidores, &platform::TabControl::click, this,
            [this](int previousTab) { tbstrpServidores_Click(previousTab); });
}

void FrmServidores::formLoad()
{
    // Captions each page "Página &" plus its one-based number, which on this single page gives
    // "Página &1".
    for (int i = 0; i < tbstrpServidores->pageCount(); ++i)
        tbstrpServidores->setPageCaption(i, QStringLiteral("Página &") + QString::number(i + 1));
    tbstrpServidores->setCurrentPage(0);

    const QString tipo = frame::g().gCodigoTipoOrgao;
    pnlServidores->setCaption(headingFor(tipo));
    const bool council = isCouncil();
    pnlVereadores->setVisible(council);
    SSFrame1->setVisible(council);

    frame::Procedure proc(formName());
    // When marking fails the load stops here, the stored counts are not read and the boxes stay
    // empty.
    if (!frame::marcaFormularioPorOrgao(proc, kCityHallRow, kCouncilRow, kAnnexedBodyRow))
        return;
    showBody();
}

void FrmServidores::showBody()
{
    // A procedure of its own, named for the form, separate from the one formLoad used for marking.
    frame::Procedure proc(formName());
    ServidoresRow row;
    // m_body goes in so the load can record the body row that formSave later passes on; on failure
    // the boxes keep what they showed.
    if (!carregaServidores(proc, m_body, row))
        return;
    txtQtdeServidorAtivo->setText(row.qtdeServidorAtivo);
    txtQtdeServidorInativo->setText(row.qtdeServidorInativo);
    // Filled even when the members panel is hidden; collectRow reads it either way, so the stored
    // value is saved back unchanged.
    txtQtdeVereadores->setText(row.qtdeVereadores);
}

void FrmServidores::formActivate()
{
    // The 1 passed as the previous tab carries no meaning, since the handler only reorders the
    // current page.
    tbstrpServidores->setCurrentPage(0);
    tbstrpServidores_Click(1);
}

void FrmServidores::tbstrpServidores_Click(int /*previousTab*/)
{
    // Tab place 0 for the tab control, then the members (council only) and
    // the two staff counts; the focus in the first one shown.
    tbstrpServidores->orderPage(tbstrpServidores->currentPage());
}

ServidoresRow FrmServidores::collectRow() const
{
    // Brace order must match ServidoresRow's members: active staff, retired staff, then the
    // members' count.
    return {txtQtdeServidorAtivo->text(), txtQtdeServidorInativo->text(), txtQtdeVereadores->text()};
}

bool FrmServidores::formSave(frame::Procedure& proc)
{
    // If the load returned early, m_body is still in its default state when it reaches
    // gravaServidores.
    return gravaServidores(proc, m_body, collectRow());
}

bool FrmServidores::VerificaPendencias(frame::Procedure& proc)
{
    // The body type picks the letter and title the issues are filed under; the rules check the
    // same row the save writes.
    const QString tipo = frame::g().gCodigoTipoOrgao;
    return frame::gravaPendencias(proc, formName(), frame::bodyLetter(tipo), frame::bodyTitle(tipo),
                                  verificaServidores(collectRow()));
}

}  // namespace bodies
