#pragma once

#include "frame/FormRegistry.h"

#include <QList>
#include <QString>

#include <functional>

namespace bodies {

class AuthorityForm;

/// What one page of an authority form holds: one person of a role.
struct AuthorityPageConfig {
    /// The authority code of the page's person.
    QString codigoAutoridade;
    /// The page's title by body type.
    std::function<QString(const QString& codigoTipoOrgao)> heading;
    /// The mandate pickers: none, present but hidden, or shown; whether the
    /// load fills them from the stored dates and the save stores them.
    enum class Mandate { None, Hidden, Shown };
    Mandate mandate = Mandate::Shown;
    bool mandateLoaded = true;
    bool mandateSaved = true;
    /// Whether the load's last pass enables or disables the mandate pickers
    /// by the page's name; when not, they stay as the name's changes left
    /// them (enabled as made on a page the load did not name).
    bool lastPassSetsMandate = true;
    /// Shown (exclamation, OK) on entering the page while its name is
    /// exactly empty; none when empty.
    QString entryWarning;
    /// The red advice between two line pieces (fraMensagem), with the bar
    /// (fraBarrinha) it replaces once the form is activated; none when
    /// empty.
    QString advice;
};

/// What the members of the authority-form family differ in. The family
/// does the rest: layout, name gate, street, postcode, telephones, load,
/// save and open issues.
struct AuthorityFormConfig {
    /// Design names: the form, its tab control and its page frames (page p
    /// in frame p + 1 of the array).
    QString formName;
    QString tabName;
    QString pageFrameName;
    /// The page titles' array (a heading panel where the title depends on
    /// the body type).
    QString headingName = QStringLiteral("lblTitulo");
    QString windowTitle;
    QList<AuthorityPageConfig> pages;

    /// The page of a stored person, -1 to leave it out. By default the
    /// page of its code; a code of several pages puts "001" on the first of
    /// them and any other number on the last.
    std::function<int(const QString& codigoAutoridade, const QString& sequenciaAutoridade)> pageOf;

    /// The registry row marked on opening: its number for the city hall and
    /// for the council, and the annexed body's k-th row; 0 for none.
    int registryCityHall = 0;
    int registryCouncil = 0;
    int registryAnnexed = 0;

    /// The failed rules of the form as it stands; none rewrites no open
    /// issues at all.
    std::function<QList<frame::OpenIssue>(const AuthorityForm& form)> rules;
    /// The Item of the "Dados OK" row by body type; a blank when none.
    std::function<QString(const QString& codigoTipoOrgao)> okItem;

    /// Day and month ("dd/mm") of the exercise for a Null start and end and
    /// for the reset of a page whose name is left blank.
    QString inicioPadrao = QStringLiteral("01/01");
    QString fimPadrao = QStringLiteral("31/12");
    /// Day and month of a Null end and of the reset's end, when they are not
    /// fimPadrao, the end every page starts with.
    QString fimVazio;
    /// A person whose code has several pages goes on the first of them that
    /// is still unnamed, else on the last (instead of by its number).
    bool firstUnnamedPage = false;

    /// A street left blank empties the address details only, or also the
    /// telephones, e-mail and site.
    bool blankStreetClearsAll = false;
    /// Every change of the street opens or closes the address details.
    bool streetOpensDetails = false;
    /// The postcode and number boxes take one comma per visit.
    bool virgula = false;
    /// The postcode box clears the comma flag on entry; when not, a comma
    /// passes there only while no number box has let one through since the
    /// telephone number box last had the focus.
    bool postcodeResetsVirgula = true;
};

/// The mayor form "frmPrefeituraPrefeito": the current mayor and up to two
/// mayors in the exercise.
AuthorityFormConfig prefeitoConfig();
/// The vice-mayor form "frmPrefeituraVice": the current vice-mayor and the
/// one in the exercise.
AuthorityFormConfig viceConfig();

/// The internal-control officer form "frmResponsavelControleInterno" of
/// any body: the current officer and the one in the exercise.
AuthorityFormConfig controleInternoConfig();
/// The permanent bidding committee form "frmComissaoPermanenteLicitacao"
/// of any body: its current president and the one in the exercise.
AuthorityFormConfig comissaoLicitacaoConfig();
/// The council's current board "frmCamaraMesaAtual": President,
/// Vice-President, First and Second Secretary.
AuthorityFormConfig camaraMesaAtualConfig();
/// The council's board in the exercise "frmCamaraMesaExercicio", each page
/// filled only when its member differed from the current one.
AuthorityFormConfig camaraMesaExercicioConfig();
/// The head of an annexed body "frmAnexosDirigente": the current head and
/// up to two heads during the exercise.
AuthorityFormConfig anexosDirigenteConfig();

}  // namespace bodies
