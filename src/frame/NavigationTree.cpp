/*
 * Fills the navigation tree: a constant list of 34 fixed nodes, then, for each annexed body, a
 * node with eight numbered children. The annex kinds tie a body type code to the fixed node its
 * bodies hang under and to that kind's "Nova..." node. Lookups scan the kind list and return
 * pointers into a function-local static that lives for the whole run. The kinds' parent keys all
 * name nodes that addFixedNodes creates.
 */
#include "frame/NavigationTree.h"

#include "platform/widgets/TreeView.h"

namespace frame {

namespace {

// Parent holds a key of an earlier entry, or an empty string for the four top-level nodes P01 to
// P04.
struct FixedNode {
    const char16_t* key;
    const char16_t* text;
    const char16_t* parent;
};

// Each parent is listed before its children, so adding the entries in order finds the parent
// already in the tree. The keys P01 through F0427 match the route table in NavigationRoutes.cpp.
constexpr FixedNode kFixedNodes[] = {
    {u"P01", u"1 - Dados Gerais", u""},
    {u"F011", u"Informações Gerais", u"P01"},
    {u"F012", u"Serviços Públicos", u"P01"},
    {u"F013", u"Educação", u"P01"},
    {u"F014", u"Saúde", u"P01"},
    {u"P02", u"2 - Aspectos Econômico-Financeiros", u""},
    {u"P03", u"3 - Aspectos Administrativos", u""},
    {u"P04", u"Anexo - Órgãos Municipais", u""},
    {u"F041", u"Prefeitura", u"P04"},
    {u"F0411", u"Endereço", u"F041"},
    {u"F0412", u"Prefeito Atual e no Exercício", u"F041"},
    {u"F0413", u"Vice-Prefeito Atual e no Exercício", u"F041"},
    {u"F0414", u"Total de Servidores", u"F041"},
    {u"F0415", u"Responsáveis pelo Controle Interno", u"F041"},
    {u"F0416", u"Comissão Permanente de Licitação", u"F041"},
    {u"F0417", u"Procedimentos Licitatórios e Informática", u"F041"},
    {u"F042", u"Câmara", u"P04"},
    {u"F0421", u"Endereço", u"F042"},
    {u"F0422", u"Mesa da Câmara Atual", u"F042"},
    {u"F0423", u"Mesa da Câmara no Exercício", u"F042"},
    {u"F0424", u"Total de Servidores", u"F042"},
    {u"F0425", u"Responsáveis pelo Controle Interno", u"F042"},
    {u"F0426", u"Comissão Permanente de Licitação", u"F042"},
    {u"F0427", u"Procedimentos Licitatórios e Informática", u"F042"},
    {u"F043", u"Anexo A", u"P04"},
    {u"F0431", u"Autarquias", u"F043"},
    {u"F04311", u"Nova...", u"F0431"},
    {u"F044", u"Anexo B", u"P04"},
    {u"F0441", u"Empresas de Economia Mista", u"F044"},
    {u"F04411", u"Nova...", u"F0441"},
    {u"F0442", u"Empresas Públicas", u"F044"},
    {u"F04421", u"Nova...", u"F0442"},
    {u"F0443", u"Fundações", u"F044"},
    {u"F04431", u"Nova...", u"F0443"},
};

// These are the child captions in key order: bodyKey + "1" through bodyKey + "8". The first seven
// line up by position with kBodyChildForms; the eighth opens no form, and its caption reads
// "Autarquia" whatever the kind.
constexpr const char16_t* kBodyChildren[] = {
    u"Razão Social",
    u"Endereço",
    u"Dirigentes",
    u"Total de Servidores",
    u"Responsáveis pelo Controle Interno",
    u"Comissão Permanente de Licitação",
    u"Procedimentos Licitatórios e Informática",
    u"Excluir esta Autarquia",
};

}  // namespace

const QList<AnnexKind>& annexKinds()
{
    // The list is built once, on the first call. Type codes do not follow node order: "05"
    // (Fundação) hangs under F0443, and "06" (Empresa Pública) hangs under F0442. For example,
    // "04" gives parent F0441 and new-body node F04411.
    static const QList<AnnexKind> kinds = {
        {QStringLiteral("03"), QStringLiteral("F0431"), QStringLiteral("F04311"), QStringLiteral("Autarquia")},
        {QStringLiteral("04"), QStringLiteral("F0441"), QStringLiteral("F04411"),
         QStringLiteral("Empresa de Economia Mista")},
        {QStringLiteral("05"), QStringLiteral("F0443"), QStringLiteral("F04431"), QStringLiteral("Fundação")},
        {QStringLiteral("06"), QStringLiteral("F0442"), QStringLiteral("F04421"),
         QStringLiteral("Empresa Pública")},
    };
    return kinds;
}

// Body types outside 03 to 06, such as "01" for the Prefeitura, give nullptr.
const AnnexKind* annexKindOfType(const QString& codigoTipoOrgao)
{
    for (const AnnexKind& kind : annexKinds()) {
        if (kind.codigoTipoOrgao == codigoTipoOrgao)
            return &kind;
    }
    return nullptr;
}

// Only the four "Nova..." keys match; any other key, fixed or of a body, gives nullptr.
const AnnexKind* annexKindOfNewBodyKey(const QString& key)
{
    for (const AnnexKind& kind : annexKinds()) {
        if (kind.newBodyKey == key)
            return &kind;
    }
    return nullptr;
}

void addFixedNodes(platform::TreeView& tree)
{
    for (const FixedNode& node : kFixedNodes) {
        tree.add(QString::fromUtf16(node.parent), QString::fromUtf16(node.key),
                     QString::fromUtf16(node.text));
    }
}

void addBodyNodes(platform::TreeView& tree, const QString& parentKey, const QString& bodyKey,
                  const QString& text)
{
    // When the body key is already in the tree, returning here keeps the body from getting a
    // second set of children.
    if (!tree.add(parentKey, bodyKey, text))
        return;
    int child = 1;
    for (const char16_t* childText : kBodyChildren) {
        // With bodyKey "B7", the children are "B71" through "B78".
        tree.add(bodyKey, bodyKey + QString::number(child), QString::fromUtf16(childText));
        ++child;
    }
}

}  // namespace frame
