#pragma once

namespace testing::forms {

/// A form as the clerk opens it from the main window's tree: its node and
/// its name.
struct FormAt {
    const char* node;
    const char* name;
};

inline constexpr FormAt kGeneral{"F011", "frmInformacoesGerais"};
inline constexpr FormAt kServices{"F012", "frmServicosPublicos"};
inline constexpr FormAt kEducation{"F013", "frmEducacao"};
inline constexpr FormAt kHealth{"F014", "frmSaude"};
inline constexpr FormAt kAddress{"F0411", "frmEndereco"};
inline constexpr FormAt kMayor{"F0412", "frmPrefeituraPrefeito"};
inline constexpr FormAt kEconomic{"P02", "frmEconomicoFinanceiro"};
inline constexpr FormAt kAdministrative{"P03", "frmAdministrativo"};

}  // namespace testing::forms
