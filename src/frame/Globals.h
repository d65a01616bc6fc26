#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

namespace platform {
class DialogService;
}

namespace frame {

/// The program's shared state: the municipality and exercise being worked
/// on, the body whose forms are open, the connection and the services that
/// every form uses. One instance for the whole run.
struct Globals {
    // Chosen at start-up (municipality) and from the main window (exercise).
    QString gCodigoMunicipio;
    QString gNomeMunicipio;
    QString gAnoExercicio;

    // Body whose forms are open: "00"/"000" for the municipality-wide forms.
    QString gCodigoTipoOrgao = QStringLiteral("00");
    QString gSequenciaOrgao = QStringLiteral("000");

    // Annex navigation.
    QString gChavePai;
    QString gChaveOrgao;
    QString gTextoNoOrgao;
    bool gNovoOrgao = false;

    QString gModo = QStringLiteral("PREFEITURA");
    QString gVersao;
    QString gProgramFolder;
    QString gArquivoParametros;
    QString gArquivoAjuda;
    bool gInicio = false;
    bool gExisteDadosGerais = false;
    // Back-up ("G") or restore ("R"), set before the copy form is shown.
    QString gOperacaoCopia;

    // Field helpers: a comma was typed since the number box got the focus.
    bool gVirgulaDigitada = false;
    // Last answer of the error classifier.
    quint8 gAcaoErro = 0;

    std::unique_ptr<platform::Database> gConexao;
    platform::DialogService* dialogs = nullptr;

    /// Ends the program at once: no form's closing step runs. The running
    /// program exits the process; tests record the call instead.
    std::function<void(int exitCode)> endProgramHook;
    /// Today's date (tests fix it).
    std::function<QDate()> today;
};

Globals& g();

/// Connection in use; throws 3420 when none is open.
platform::Database& db();
/// The dialog service in use.
platform::DialogService& dialogs();

/// Today's date: the clock of the globals when one is set, else the system's.
QDate today();

/// Rolls back an open transaction of the connection and ends the program.
/// Returns only under a test hook.
void endProgram(int exitCode = 0);

/// Major and minor version joined by a point ("7.0").
QString versionText();
/// Major and minor version written one after the other ("70").
QString versionDigits();

}  // namespace frame
