// The procedures the forms call on the main window: its title, the nodes
// of the navigation tree, and the boxes about a node that cannot open. Each
// does nothing when there is no main window (a form driven on its own).
#include "frame/MdiZUVO.h"

#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "frame/MainWindowStore.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/TreeView.h"

namespace frame {

QString tituloJanela()
{
    const Globals& globals = g();
    return QStringLiteral("ZUVO v") + globals.gVersao + QStringLiteral(" - [") + globals.gModo
        + QStringLiteral("] - ") + globals.gNomeMunicipio + QStringLiteral(" - Exercício: ")
        + (globals.gAnoExercicio.isEmpty() ? QStringLiteral("NÃO INFORMADO") : globals.gAnoExercicio);
}

void AtualizaTitulo()
{
    if (MdiZUVO* window = MdiZUVO::instance())
        window->setWindowTitle(tituloJanela());
}

bool VerificaDadosGerais()
{
    Procedure proc(QStringLiteral("VerificaDadosGerais"));
    const std::optional<bool> stored = readGeneralDataStored(proc);
    if (stored)
        g().gExisteDadosGerais = *stored;
    return stored.has_value();
}

void AdicionaNosOrgao(const QString& parentKey, const QString& bodyKey, const QString& text)
{
    if (MdiZUVO* window = MdiZUVO::instance())
        window->AdicionaNosOrgao(parentKey, bodyKey, text);
}

void AlteraTextoNo(const QString& key, const QString& text)
{
    if (MdiZUVO* window = MdiZUVO::instance())
        window->tree()->setText(key, text);
}

void SelecionaNoF011()
{
    if (MdiZUVO* window = MdiZUVO::instance()) {
        window->tree()->select(QStringLiteral("F011"));
        window->trvwPrincipal_NodeClick(QStringLiteral("F011"));
    }
}

void avisaFormularioIndisponivel()
{
    dialogs().message(QStringLiteral("Este quadro ainda não está disponível nesta versão do sistema."),
                      platform::MsgButtons::Ok, platform::MsgIcon::Information,
                      platform::applicationTitle());
}

void avisaBloqueio()
{
    dialogs().message(QStringLiteral("Este quadro permanecerá bloqueado enquanto o quadro "
                                     "'Informações Gerais' não tenha sido aberto."),
                      platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                      platform::applicationTitle());
}

}  // namespace frame
