#include "frame/HelpContents.h"

#include "frame/Globals.h"
#include "platform/dialogs/DialogService.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace frame {

namespace {

/// What the desktop's answer means, as the help's box tells it.
QString helpRefusalText(platform::HelpRefusal refusal)
{
    using platform::HelpRefusal;
    switch (refusal) {
    case HelpRefusal::NoOpener:
        return QStringLiteral("falta neste computador o programa que abre os arquivos pelo seu tipo (xdg-open)");
    case HelpRefusal::FileNotFound:
        return QStringLiteral("o programa que abre os arquivos pelo seu tipo (xdg-open) não encontrou o arquivo");
    case HelpRefusal::NoViewer:
        return QStringLiteral("não há neste computador um programa que mostre arquivos de ajuda desse tipo");
    case HelpRefusal::NotShown:
        return QStringLiteral("nenhum programa deste computador conseguiu mostrá-lo");
    case HelpRefusal::OpenerFailed:
        return QStringLiteral("o programa que abre os arquivos pelo seu tipo (xdg-open) falhou");
    case HelpRefusal::Unreadable:
        return QStringLiteral("o arquivo não pode ser lido");
    }
    return {};
}

}  // namespace

void HelpContents::show()
{
    if (m_awaited)
        return;
    // Without a help file that can be shown the clerk is told where it was
    // looked for, instead of nothing happening.
    const QFileInfo help(g().gArquivoAjuda);
    const QString folder = QDir::toNativeSeparators(help.absolutePath());
    auto tell = [](const QString& text) {
        dialogs().message(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                          platform::applicationTitle());
    };
    if (help.isDir()) {
        tell(QStringLiteral("O arquivo de ajuda %1 não pôde ser aberto: na pasta %2, %1 é uma pasta, não o "
                            "arquivo de ajuda.")
                 .arg(help.fileName(), folder));
        return;
    }
    if (!help.isFile()) {
        tell(QStringLiteral("O arquivo de ajuda %1 não foi encontrado na pasta %2.").arg(help.fileName(), folder));
        return;
    }
    // The desktop answers whether a program of this computer showed it;
    // when none did, the clerk is told what its answer means.
    m_awaited = true;
    dialogs().showHelp(help.absoluteFilePath(), 0,
                       [self = QPointer<HelpContents>(this), name = help.fileName(), folder,
                        tell](std::optional<platform::HelpRefusal> refusal) {
                           if (self)
                               self->m_awaited = false;
                           if (refusal)
                               tell(QStringLiteral("O arquivo de ajuda %1, da pasta %2, não pôde ser aberto: %3.")
                                        .arg(name, folder, helpRefusalText(*refusal)));
                       });
}

}  // namespace frame
