#include "bodies/BodyForms.h"

#include "bodies/AuthorityForm.h"
#include "bodies/FrmEndereco.h"
#include "bodies/FrmProcedimentosLicitatorios.h"
#include "bodies/FrmServidores.h"
#include "frame/FormManager.h"

namespace bodies {

void registerForms()
{
    frame::FormManager::instance().registerForm(QStringLiteral("frmEndereco"), [] { return new FrmEndereco; });
    frame::FormManager::instance().registerForm(QStringLiteral("frmPrefeituraPrefeito"),
                                                 [] { return new AuthorityForm(prefeitoConfig()); });
    frame::FormManager::instance().registerForm(QStringLiteral("frmPrefeituraVice"),
                                                 [] { return new AuthorityForm(viceConfig()); });
    frame::FormManager::instance().registerForm(QStringLiteral("frmResponsavelControleInterno"),
                                                 [] { return new AuthorityForm(controleInternoConfig()); });
    frame::FormManager::instance().registerForm(QStringLiteral("frmComissaoPermanenteLicitacao"),
                                                 [] { return new AuthorityForm(comissaoLicitacaoConfig()); });
    frame::FormManager::instance().registerForm(QStringLiteral("frmCamaraMesaAtual"),
                                                 [] { return new AuthorityForm(camaraMesaAtualConfig()); });
    frame::FormManager::instance().registerForm(QStringLiteral("frmCamaraMesaExercicio"),
                                                 [] { return new AuthorityForm(camaraMesaExercicioConfig()); });
    frame::FormManager::instance().registerForm(QStringLiteral("frmServidores"),
                                                 [] { return new FrmServidores; });
    frame::FormManager::instance().registerForm(QStringLiteral("frmProcedimentosLicitatorios"),
                                                 [] { return new FrmProcedimentosLicitatorios; });
}

}  // namespace bodies
