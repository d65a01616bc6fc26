/*
 * Builds a page of clickable link labels, each followed by a wrapped description, from a list of
 * Link rows. The static linksOf and formNames supply the rows for four named sub-menu forms. A
 * left-button release on a link label is found by its position in m_linkLabels, which runs
 * parallel to m_links, and yields that link's node key. link_Click then acts like a click on that
 * node of the main window's tree. F011 is always allowed; every other key shows a lock warning
 * while gExisteDadosGerais is false.
 */
#include "frame/FrmSubMenu.h"

#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/widgets/TreeView.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace frame {

// The links are kept in the given order, because eventFilter maps a label back to its link by
// index.
FrmSubMenu::FrmSubMenu(const QString& formName, const QList<Link>& links, QWidget* parent)
    : Form(formName, parent), m_links(links)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createModuloLabel());
    layout->addSpacing(12);
    for (const Link& link : m_links) {
        auto* label = new QLabel(link.caption, this);
        label->setObjectName(link.labelName);
        label->setCursor(Qt::PointingHandCursor);
        QFont font = label->font();
        font.setBold(true);
        font.setUnderline(true);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: #1a3d8f;"));
        // QLabel has no click signal, so each link label sends its events through this form's
        // eventFilter.
        label->installEventFilter(this);
        auto* description = new QLabel(link.description, this);
        // For example, lblSaude gets a description label named lblSaudeDescricao.
        description->setObjectName(link.labelName + QStringLiteral("Descricao"));
        description->setWordWrap(true);
        layout->addWidget(label);
        layout->addWidget(description);
        layout->addSpacing(8);
        // Appended in the same order as m_links, so index i of both lists describes the same link.
        m_linkLabels.append(label);
    }
    // The stretch keeps the links packed at the top when the form is taller than its content.
    layout->addStretch();
    // Wide enough for every description on one or two lines.
    setMinimumWidth(480);
    resize(520, 420);
}

bool FrmSubMenu::eventFilter(QObject* watched, QEvent* event)
{
    // The click is taken on release of the left button. The cast is made only after the event type
    // has been checked.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Any watched object that is not one of the link labels gives -1 and falls through to
        // Form.
        const qsizetype index = m_linkLabels.indexOf(static_cast<QLabel*>(watched));
        if (index >= 0) {
            // Returning true consumes the release, so nothing else handles that click.
            link_Click(m_links.at(index).nodeKey);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void FrmSubMenu::link_Click(const QString& nodeKey)
{
    // With no main window (the form driven on its own) the click does nothing.
    MdiZUVO* window = MdiZUVO::instance();
    if (!window)
        return;
    // "Informações Gerais" is never locked.
    if (nodeKey == u"F011") {
        SelecionaNoF011();
        return;
    }
    // The flag is kept in the globals; VerificaDadosGerais sets it from the DadosGerais table.
    if (!g().gExisteDadosGerais) {
        avisaBloqueio();
        return;
    }
    // The node is selected in the tree first, then the same handler a tree click runs is called
    // with its key.
    window->tree()->select(nodeKey);
    window->trvwPrincipal_NodeClick(nodeKey);
}

// These are exactly the four names linksOf has rows for, so each can be paired with linksOf to
// build its form.
QStringList FrmSubMenu::formNames()
{
    return {QStringLiteral("frmMenuDadosGerais"), QStringLiteral("frmMenuAnexo"),
            QStringLiteral("frmMenuPrefeitura"), QStringLiteral("frmMenuCamara")};
}

QList<FrmSubMenu::Link> FrmSubMenu::linksOf(const QString& formName)
{
    // These three descriptions are shared by the Prefeitura and Câmara pages, which list the same
    // kinds of entry.
    const QString internalControl =
        QStringLiteral("Dados cadastrais dos Reponsáveis pelo Controle  Interno");
    const QString committee =
        QStringLiteral("Dados cadastrais dos integrantes da Comissão Permanente de Licitação");
    const QString bidding =
        QStringLiteral("Informações sobre licitações e ambiente computacional utilizado");
    // A form name matches only exactly. Node keys of a page extend its parent's key, for example
    // Prefeitura F041 leads to F0411 through F0417.
    if (formName == u"frmMenuDadosGerais") {
        return {
            {QStringLiteral("lblInformacoesGerais"), QStringLiteral("Informações Gerais"), QStringLiteral("F011"),
             QStringLiteral("Informações gerais do Município tais como dados geográficos, atividade "
                            "econômica e demografia")},
            {QStringLiteral("lblServicosPublicos"), QStringLiteral("Serviços Públicos"), QStringLiteral("F012"),
             QStringLiteral("Dados sobre saneamento básico, habitação e investimentos realizados nessas áreas")},
            {QStringLiteral("lblEducacao"), QStringLiteral("Educação"), QStringLiteral("F013"),
             QStringLiteral("Matrículas sob responsabilidade municipal, dados de aproveitamento e pessoal "
                            "ocupado nesta área")},
            {QStringLiteral("lblSaude"), QStringLiteral("Saúde"), QStringLiteral("F014"),
             QStringLiteral("Dados sobre saúde, segurança pública e assistência social")},
        };
    }
    if (formName == u"frmMenuAnexo") {
        return {
            {QStringLiteral("lblPrefeitura"), QStringLiteral("Prefeitura"), QStringLiteral("F041"),
             QStringLiteral("Dados gerais sobre a Prefeitura e Autoridades do Poder Executivo")},
            {QStringLiteral("lblCamara"), QStringLiteral("Câmara"), QStringLiteral("F042"),
             QStringLiteral("Dados gerais sobre a Câmara Municipal e Autoridades do Poder Legislativo")},
            {QStringLiteral("lblAnexoA"), QStringLiteral("Anexo A"), QStringLiteral("F043"),
             QStringLiteral("Dados gerais sobre Autarquias existentes e respectivos Dirigentes e Autoridades")},
            {QStringLiteral("lblAnexoB"), QStringLiteral("Anexo B"), QStringLiteral("F044"),
             QStringLiteral("Dados gerais sobre Fundações, Economias Mistas e Empresas Públicas existentes e "
                            "respectivos Dirigentes e Autoridades")},
        };
    }
    // Label names such as lblEndereco repeat between the Prefeitura and Câmara pages. They are
    // unique only within one form.
    if (formName == u"frmMenuPrefeitura") {
        return {
            {QStringLiteral("lblEndereco"), QStringLiteral("Endereço"), QStringLiteral("F0411"),
             QStringLiteral("Dados cadastrais da Prefeitura")},
            {QStringLiteral("lblPrefeito"), QStringLiteral("Prefeito Atual e no Exercício"), QStringLiteral("F0412"),
             QStringLiteral("Dados cadastrais do Prefeito atual e no exercício")},
            {QStringLiteral("lblVicePrefeito"), QStringLiteral("Vice-Prefeito Atual e no Exercício"),
             QStringLiteral("F0413"), QStringLiteral("Dados cadastrais do Vice-Prefeito atual e no exercício")},
            {QStringLiteral("lblServidores"), QStringLiteral("Total de Servidores"), QStringLiteral("F0414"),
             QStringLiteral("Número de servidores da Prefeitura, ativos e inativos")},
            {QStringLiteral("lblRespControleInterno"), QStringLiteral("Responsáveis pelo Controle Interno"),
             QStringLiteral("F0415"), internalControl},
            {QStringLiteral("lblCPL"), QStringLiteral("Comissão Permanente de Licitação"), QStringLiteral("F0416"),
             committee},
            {QStringLiteral("lblProcLicitatorios"), QStringLiteral("Procedimentos Licitatórios e Informática"),
             QStringLiteral("F0417"), bidding},
        };
    }
    if (formName == u"frmMenuCamara") {
        return {
            {QStringLiteral("lblEndereco"), QStringLiteral("Endereço"), QStringLiteral("F0421"),
             QStringLiteral("Dados cadastrais da Câmara Municipal")},
            {QStringLiteral("lblCamaraMesaAtual"), QStringLiteral("Mesa da Câmara Atual"), QStringLiteral("F0422"),
             QStringLiteral("Dados cadastrais dos integrantes da Mesa da Câmara Atual")},
            {QStringLiteral("lblCamaraMesaExercicio"), QStringLiteral("Mesa da Câmara no Exercício"),
             QStringLiteral("F0423"), QStringLiteral("Dados cadastrais dos integrantes da Mesa da Câmara no Exercício")},
            {QStringLiteral("lblServidores"), QStringLiteral("Total de Servidores"), QStringLiteral("F0424"),
             QStringLiteral("Número de vereadores e servidores da Câmara Municipal, ativos e inativos")},
            {QStringLiteral("lblRespControleInterno"), QStringLiteral("Responsáveis pelo Controle Interno"),
             QStringLiteral("F0425"), internalControl},
            {QStringLiteral("lblCPL"), QStringLiteral("Comissão Permanente de Licitação"), QStringLiteral("F0426"),
             committee},
            {QStringLiteral("lblProcLicitatorios"), QStringLiteral("Procedimentos Licitatórios e Informática"),
             QStringLiteral("F0427"), bidding},
        };
    }
    // An unknown form name gives an empty list, which builds a page with only the module label.
    return {};
}

}  // namespace frame
