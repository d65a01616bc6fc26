/*
 * Runs the start-up up to the splash form and keeps the parameter file's two values. Main first
 * asks a running copy to come forward and starts answering later copies. It then fills the globals
 * the rest depends on. LeParametros and GravaParametros use gArquivoParametros, which Main sets,
 * so they need Main to have run first. When Main returns false, the splash is never shown.
 */
#include "frame/Startup.h"

#include "frame/Connection.h"
#include "frame/FrmApresentacao.h"
#include "frame/Globals.h"
#include "frame/RunningCopy.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace frame {

QString programFolder()
{
    const QString setting = qEnvironmentVariable("ZUVO_PROGRAM_FOLDER");
    // An empty setting counts as unset. The result is made absolute and cleaned, e.g.
    // "/opt/zuvo/./bin/" gives "/opt/zuvo/bin".
    const QString folder = setting.isEmpty() ? QCoreApplication::applicationDirPath() : setting;
    return QDir::cleanPath(QDir(folder).absolutePath());
}

bool isValidParameter(const QString& value)
{
    // "1234" passes, "123" fails on its length, and "12a4" fails in the loop below.
    if (value.size() != 4)
        return false;
    for (const QChar c : value) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

void LeParametros()
{
    Globals& globals = g();
    // Both are cleared first, so a short or empty file leaves them empty instead of keeping
    // earlier values.
    globals.gAnoExercicio.clear();
    globals.gCodigoMunicipio.clear();
    const QStringList lines = platform::TextFile::readLines(globals.gArquivoParametros, true);
    // A value that is not four digits counts as missing: the picker asks for it.
    if (!lines.isEmpty() && isValidParameter(lines.at(0)))
        globals.gAnoExercicio = lines.at(0);
    if (lines.size() > 1 && isValidParameter(lines.at(1)))
        globals.gCodigoMunicipio = lines.at(1);
}

bool GravaParametros()
{
    try {
        platform::TextFile::write(g().gArquivoParametros, {g().gAnoExercicio, g().gCodigoMunicipio});
        return true;
    } catch (const platform::FileError& e) {
        MostraErro(e);
        return false;
    }
}

bool Main()
{
    Globals& globals = g();
    // Its answer is ignored: this copy goes on with its own start-up either way. listen then makes
    // it the answerer only when no live copy holds the name.
    RunningCopy::activateRunningCopy();
    RunningCopy::listen();

    globals.gVersao = versionText();
    globals.gModo = QStringLiteral("PREFEITURA");
    globals.gProgramFolder = programFolder();
    forgetDatabaseFile();
    const QDir folder(globals.gProgramFolder);
    globals.gArquivoAjuda = folder.filePath(QStringLiteral("ZUVO.CHM"));
    globals.gArquivoParametros = folder.filePath(QStringLiteral("ZUVO.INI"));

    // The file must exist before reading. Otherwise a message box names the program and version,
    // and Main returns false.
    if (!QFileInfo::exists(globals.gArquivoParametros)) {
        dialogs().message(QStringLiteral("Arquivo de parâmetros não encontrado."),
                          platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                          QStringLiteral("ZUVO ") + globals.gVersao);
        return false;
    }
    try {
        LeParametros();
    } catch (const platform::FileError& e) {
        MostraErro(e);
        return false;
    }

    // Set only once the parameters were read without error.
    globals.gInicio = true;
    auto* splash = new FrmApresentacao;
    splash->ensureLoaded();
    splash->show();
    return true;
}

}  // namespace frame
