/*
 * Registers a factory for each body form with the form manager's single instance. Four are fixed
 * form classes and seven are AuthorityForm members, each built from its configuration function.
 */
#include "bodies/BodyForms.h"

#include "bodies/AuthorityForm.h"
#include "bodies/FrmAnexos.h"
#include "bodies/FrmEndereco.h"
#include "bodies/FrmProcedimentosLicitatorios.h"
#include "bodies/FrmServidores.h"
#include "frame/FormManager.h"

#include <utility>

namespace bodies {

void registerForms()
{
    frame::FormManager& forms = frame::FormManager::instance();
    forms.registerForm(QStringLiteral("frmEndereco"), [] { return new FrmEndereco; });
    forms.registerForm(QStringLiteral("frmServidores"), [] { return new FrmServidores; });
    forms.registerForm(QStringLiteral("frmProcedimentosLicitatorios"), [] { return new FrmProcedimentosLicitatorios; });
    forms.registerForm(QStringLiteral("frmAnexos"), [] { return new FrmAnexos; });
    // The members of the authority family, each made of its configuration.
    for (const auto& [name, config] : {
             // Each name equals the formName its configuration sets. The pair holds a function
             // pointer, not a configuration.
             std::pair{"frmPrefeituraPrefeito", &prefeitoConfig},
             std::pair{"frmPrefeituraVice", &viceConfig},
             std::pair{"frmResponsavelControleInterno", &controleInternoConfig},
             std::pair{"frmComissaoPermanenteLicitacao", &comissaoLicitacaoConfig},
             std::pair{"frmCamaraMesaAtual", &camaraMesaAtualConfig},
             std::pair{"frmCamaraMesaExercicio", &camaraMesaExercicioConfig},
             std::pair{"frmAnexosDirigente", &anexosDirigenteConfig},
         }) {
        // The init-capture copies the pointer out of the structured binding, which a C++17 lambda
        // cannot capture directly. The configuration is built anew each time the form is made.
        forms.registerForm(QString::fromLatin1(name), [config = config] { return new AuthorityForm(config()); });
    }
}

}  // namespace bodies
