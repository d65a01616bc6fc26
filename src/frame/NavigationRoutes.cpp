/*
 * Maps each fixed key of the navigation tree to what opening its node does, and maps each child
 * position of an annexed body's node to the form it opens. Both are constant tables local to this
 * file. routeOf scans its table and returns a pointer into it, so the pointer stays valid for the
 * whole run. A key absent from the table gives nullptr. bodyChildForm turns a 1-based child number
 * into a form name.
 */
#include "frame/NavigationRoutes.h"

namespace frame {

namespace {

// Body codes of nullptr leave the current body as it is. The Prefeitura children set body
// "01"/"001" and the Câmara children set "02"/"001", so a shared form such as frmEndereco opens on
// the right body. F011 is the only entry that leaves open forms open.
constexpr Route kRoutes[] = {
    {u"P01", true, nullptr, nullptr, u"frmMenuDadosGerais", Caption::Node, -1},
    {u"F011", false, u"00", u"000", u"frmInformacoesGerais", Caption::P01AndNode, -1},
    {u"F012", true, u"00", u"000", u"frmServicosPublicos", Caption::P01AndNode, -1},
    {u"F013", true, u"00", u"000", u"frmEducacao", Caption::P01AndNode, -1},
    {u"F014", true, u"00", u"000", u"frmSaude", Caption::P01AndNode, -1},
    {u"P02", true, u"00", u"000", u"frmEconomicoFinanceiro", Caption::Node, -1},
    {u"P03", true, u"00", u"000", u"frmAdministrativo", Caption::Node, -1},
    {u"P04", true, nullptr, nullptr, u"frmMenuAnexo", Caption::Node, -1},
    {u"F041", true, nullptr, nullptr, u"frmMenuPrefeitura", Caption::Node, 500},
    {u"F0411", true, u"01", u"001", u"frmEndereco", Caption::ParentAndNode, 500},
    {u"F0412", true, u"01", u"001", u"frmPrefeituraPrefeito", Caption::ParentAndNode, 500},
    {u"F0413", true, u"01", u"001", u"frmPrefeituraVice", Caption::ParentAndNode, 500},
    {u"F0414", true, u"01", u"001", u"frmServidores", Caption::ParentAndNode, 500},
    {u"F0415", true, u"01", u"001", u"frmResponsavelControleInterno", Caption::ParentAndNode, 500},
    {u"F0416", true, u"01", u"001", u"frmComissaoPermanenteLicitacao", Caption::ParentAndNode, 500},
    {u"F0417", true, u"01", u"001", u"frmProcedimentosLicitatorios", Caption::ParentAndNode, 500},
    {u"F042", true, nullptr, nullptr, u"frmMenuCamara", Caption::Node, 600},
    {u"F0421", true, u"02", u"001", u"frmEndereco", Caption::ParentAndNode, 600},
    {u"F0422", true, u"02", u"001", u"frmCamaraMesaAtual", Caption::ParentAndNode, 600},
    {u"F0423", true, u"02", u"001", u"frmCamaraMesaExercicio", Caption::ParentAndNode, 600},
    {u"F0424", true, u"02", u"001", u"frmServidores", Caption::ParentAndNode, 600},
    {u"F0425", true, u"02", u"001", u"frmResponsavelControleInterno", Caption::ParentAndNode, 600},
    {u"F0426", true, u"02", u"001", u"frmComissaoPermanenteLicitacao", Caption::ParentAndNode, 600},
    {u"F0427", true, u"02", u"001", u"frmProcedimentosLicitatorios", Caption::ParentAndNode, 600},
};

// Forms of the children 1 to 7 of an annexed body's node.
constexpr const char16_t* kBodyChildForms[] = {
    u"frmAnexos",
    u"frmEndereco",
    u"frmAnexosDirigente",
    u"frmServidores",
    u"frmResponsavelControleInterno",
    u"frmComissaoPermanenteLicitacao",
    u"frmProcedimentosLicitatorios",
};

}  // namespace

const Route* routeOf(const QString& key)
{
    for (const Route& route : kRoutes) {
        // The key is a null-terminated UTF-16 literal, viewed without copying. The comparison is
        // exact and case-sensitive, and keys are unique, so the first match is the only one.
        if (key == QStringView(route.key))
            return &route;
    }
    // Keys not listed, such as the annex kind nodes and the body nodes added at run time, fall
    // through to here.
    return nullptr;
}

QString bodyChildForm(int child)
{
    // Child n reads index n - 1, so child 2 gives "frmEndereco". Only 1 to 7 fall inside the
    // seven-entry table; the eighth child of a body node has no form here.
    return QString::fromUtf16(kBodyChildForms[child - 1]);
}

}  // namespace frame
