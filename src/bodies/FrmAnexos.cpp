#include "bodies/FrmAnexos.h"

#include "bodies/BodyFields.h"
#include "bodies/BodyRow.h"
#include "frame/ErrorClassifier.h"
#include "frame/FieldKinds.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/Frame.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/WindowButtons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace bodies {

namespace {

// Both pickers hold this day until a stored row or the user changes it.
const QDate kDataInicial(1997, 1, 1);

constexpr int kNameLength = 50;

// The body node's key: the first characters of a body's or child's key.
constexpr int kBodyKeyLength = 11;

platform::Label* namedLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new platform::Label(text, parent);
    label->setObjectName(name);
    return label;
}

platform::DatePicker* namedPicker(const QString& name, QWidget* parent)
{
    auto* picker = new platform::DatePicker(parent);
    picker->setObjectName(name);
    picker->setValue(kDataInicial);
    return picker;
}

}  // namespace

FrmAnexos::FrmAnexos(QWidget* parent) : frame::Form(QStringLiteral("frmAnexos"), parent)
{
    setWindowTitle(QStringLiteral("Razão Social"));
    createControls();
    wireFields();
    connectHandlers();
}

void FrmAnexos::createControls()
{
    tbstrpAnexos = createPagedLayout(QStringLiteral("tbstrpAnexos"), 1, ssfraAnexos);
    QWidget* f = ssfraAnexos[1];
    auto* frameLayout = new QVBoxLayout(f);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    lblRazao = namedLabel(QStringLiteral("lblRazao"), QString(), f);
    txtRazaoOrgao = textField(QStringLiteral("txtRazaoOrgao"), f);
    lblObjetivo = namedLabel(QStringLiteral("lblObjetivo"), QString(), f);
    txtObjetivoOrgao = textField(QStringLiteral("txtObjetivoOrgao"), f);
    grid->addWidget(lblRazao, 0, 0);
    grid->addWidget(txtRazaoOrgao, 0, 1);
    grid->addWidget(lblObjetivo, 1, 0);
    grid->addWidget(txtObjetivoOrgao, 1, 1);
    frameLayout->addLayout(grid);

    fraExercicioFinanceiro = new platform::Frame(f);
    fraExercicioFinanceiro->setObjectName(QStringLiteral("fraExercicioFinanceiro"));
    auto* yearRow = new QHBoxLayout(fraExercicioFinanceiro);
    lblExercicioFinanceiro = namedLabel(QStringLiteral("lblExercicioFinanceiro"),
                                        QStringLiteral("4 - Exercício Financeiro: "), fraExercicioFinanceiro);
    dtpckrDataInicioExercicioFinan = namedPicker(QStringLiteral("dtpckrDataInicioExercicioFinan"), fraExercicioFinanceiro);
    lblAteExercicioFinanceiro =
        namedLabel(QStringLiteral("lblAteExercicioFinanceiro"), QStringLiteral("até"), fraExercicioFinanceiro);
    dtpckrDataFinalExercicioFinan = namedPicker(QStringLiteral("dtpckrDataFinalExercicioFinan"), fraExercicioFinanceiro);
    yearRow->addWidget(lblExercicioFinanceiro);
    yearRow->addWidget(dtpckrDataInicioExercicioFinan);
    yearRow->addWidget(lblAteExercicioFinanceiro);
    yearRow->addWidget(dtpckrDataFinalExercicioFinan);
    yearRow->addStretch(1);
    frameLayout->addWidget(fraExercicioFinanceiro);
    frameLayout->addStretch(1);

    cmdFechar = new platform::CommandButton(QStringLiteral("Fechar"), this);
    cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdFechar);
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);

    tbstrpAnexos->setPageFields(0, {txtRazaoOrgao, txtObjetivoOrgao, dtpckrDataInicioExercicioFinan,
                                    dtpckrDataFinalExercicioFinan});
    // The activation orders the page; the load's page choice moves no focus.
    tbstrpAnexos->setPageOrderEnabled(false);
    tbstrpAnexos->setFocusHook([this](int, const QList<QWidget*>&) { txtRazaoOrgao->setFocus(Qt::OtherFocusReason); });
    resize(560, 260);
}

void FrmAnexos::wireFields()
{
    // No limit until a box first has the focus: a longer stored name shows
    // whole.
    frame::freeTextBox(txtRazaoOrgao, kNameLength);
    frame::freeTextBox(txtObjetivoOrgao, kNameLength);
    for (platform::TextBox* box : {txtRazaoOrgao, txtObjetivoOrgao})
        frame::fitWidestValue(box, frame::widestFreeText(kNameLength));
}

void FrmAnexos::connectHandlers()
{
    connect(tbstrpAnexos, &platform::TabControl::click, this, &FrmAnexos::tbstrpAnexos_Click);
    connect(cmdFechar, &platform::CommandButton::clicked, this, &FrmAnexos::cmdFechar_Click);
    platform::cancelOnEscape(*this, cmdFechar);
}

void FrmAnexos::formLoad()
{
    for (int i = 0; i < tbstrpAnexos->pageCount(); ++i)
        tbstrpAnexos->setPageCaption(i, QStringLiteral("Página &") + QString::number(i + 1));
    tbstrpAnexos->setCurrentPage(0);

    const frame::Globals& g = frame::g();
    const bool autarquia = g.gCodigoTipoOrgao == u"03";
    lblRazao->setCaption(autarquia ? QStringLiteral("1 - Razão Social ") : QStringLiteral("2 - Razão Social "));
    lblObjetivo->setCaption(autarquia ? QStringLiteral("2 - Objetivo ") : QStringLiteral("3 - Objetivo "));
    // An autarchy has no fiscal year of its own on screen (its hidden
    // pickers are still read and stored).
    for (QWidget* w : {static_cast<QWidget*>(fraExercicioFinanceiro), static_cast<QWidget*>(lblExercicioFinanceiro),
                       static_cast<QWidget*>(lblAteExercicioFinanceiro),
                       static_cast<QWidget*>(dtpckrDataInicioExercicioFinan),
                       static_cast<QWidget*>(dtpckrDataFinalExercicioFinan)}) {
        w->setVisible(!autarquia);
    }

    if (g.gNovoOrgao)
        return;  // a body that does not exist yet: nothing to read
    frame::Procedure proc(formName());
    loadBody(proc);
}

void FrmAnexos::loadBody(frame::Procedure& proc)
{
    BodyRow body;
    if (!readBodyRow(proc, body) || !body.found)
        return;
    txtRazaoOrgao->setText(body.razaoOrgao);
    txtObjetivoOrgao->setText(body.objetivoOrgao);

    QVariant inicio;
    QVariant fim;
    bool found = false;
    if (!proc.run([&] {
            platform::RecordSet rs =
                frame::db().query(QStringLiteral("SELECT * FROM OrgaoExercicioFinanceiro") + bodyFilter(), bodyKey());
            found = !rs.eof();
            if (found) {
                inicio = rs.value(QStringLiteral("DataInicioExercicioFinan"));
                fim = rs.value(QStringLiteral("DataFinalExercicioFinan"));
            }
        })) {
        return;
    }
    if (!found)
        return;
    // A picker is never empty: a Null day keeps the one it shows.
    if (!inicio.isNull())
        dtpckrDataInicioExercicioFinan->setValueText(inicio.toString());
    if (!fim.isNull())
        dtpckrDataFinalExercicioFinan->setValueText(fim.toString());
}

void FrmAnexos::formActivate()
{
    tbstrpAnexos->setCurrentPage(0);
    tbstrpAnexos_Click(1);
}

void FrmAnexos::tbstrpAnexos_Click(int /*previousTab*/)
{
    if (!frame::modoPrefeitura())
        return;
    tbstrpAnexos->orderPage(tbstrpAnexos->currentPage());
}

void FrmAnexos::cmdFechar_Click()
{
    unloadForm();
}

AnexoRow FrmAnexos::collectRow() const
{
    return {txtRazaoOrgao->text(), txtObjetivoOrgao->text(), dtpckrDataInicioExercicioFinan->value(),
            dtpckrDataFinalExercicioFinan->value()};
}

void FrmAnexos::formUnload()
{
    m_orgaoIncluido = false;
    // Outside the city hall's mode nothing is stored, and nothing said; a
    // load that did not read the body stores nothing either, as the clerk
    // was told.
    m_grava = frame::modoPrefeitura() && anexoInformado(collectRow());
    if (m_grava || !frame::modoPrefeitura() || !loadFinished())
        return;
    // Nothing is stored; a new body is not created and its sequence stays
    // free for the next "Nova...".
    frame::dialogs().message(QStringLiteral("Atenção! A razão social e o objetivo do Órgão devem ser informados."),
                             platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                             platform::applicationTitle());
}

bool FrmAnexos::formSave(frame::Procedure& proc)
{
    // Read on every run: a save that is run again after a failed writing still
    // creates the body that the first run did not keep.
    const bool novo = frame::g().gNovoOrgao;
    m_orgaoIncluido = false;
    if (!gravaOrgaoAnexo(proc, collectRow(), novo))
        return false;
    m_orgaoIncluido = novo;
    return true;
}

void FrmAnexos::formStored()
{
    // Only what was committed reaches the tree, and only by keys: the store
    // usually runs from within a click on the tree itself.
    frame::Globals& g = frame::g();
    g.gTextoNoOrgao = txtRazaoOrgao->text();
    if (m_orgaoIncluido) {
        g.gNovoOrgao = false;
        frame::AdicionaNosOrgao(g.gChavePai, g.gChaveOrgao, g.gTextoNoOrgao);
    } else {
        frame::AlteraTextoNo(g.gChaveOrgao.left(kBodyKeyLength), g.gTextoNoOrgao);
    }
}

}  // namespace bodies
