/*
 * Builds the configuration of each of the seven authority-form members, with every public function
 * returning a fresh AuthorityFormConfig by value. Shared helpers fill the common parts:
 * executiveConfig serves the mayor and vice-mayor, otherAuthoritiesConfig sets the address flags,
 * itemPage and boardPages build pages, and currentAndExercisePages pairs a current person with the
 * one in the exercise. Headings and rules are closures over the body-type code, so one
 * configuration serves every kind of body, and the rules report blank names as frame::OpenIssue
 * entries.
 */
#include "bodies/AuthorityFormConfig.h"

#include "bodies/AuthorityForm.h"
#include "frame/Globals.h"

namespace bodies {

namespace {

// The message of every issue these rules raise; only the rule number, item and description differ.
const QString kObrigatorio = QStringLiteral("Dado obrigatório não informado.");

// A heading that ignores the body-type code, for pages whose title is the same for every kind of
// body.
std::function<QString(const QString&)> fixed(const QString& heading)
{
    return [heading](const QString&) { return heading; };
}

/// The one rule of the executive authorities: the current person's name.
std::function<QList<frame::OpenIssue>(const AuthorityForm&)> currentNameRule(int rule, const QString& item,
                                                                              const QString& descricao)
{
    // The closure keeps copies of rule, item and description. A name of only spaces is trimmed to
    // blank and gives exactly one issue.
    return [=](const AuthorityForm& form) {
        QList<frame::OpenIssue> failed;
        if (form.nome(0).trimmed().isEmpty())
            failed << frame::OpenIssue{rule, item, descricao, kObrigatorio};
        return failed;
    };
}

/// The executive authorities of the city hall: the current person on page
/// 0 and `exercisePages` pages of the person(s) in the exercise, named by
/// their role ("Prefeito", "Vice-Prefeito").
AuthorityFormConfig executiveConfig(const QString& formName, const QString& tabName, const QString& frameName,
                                    const QString& role, const QString& currentCode, int currentItem,
                                    const QString& exerciseCode, const QString& exerciseHeading, int exercisePages,
                                    int registry, int rule)
{
    // Page 0 holds the current person, which the rule reads through nome(0). It is followed by
    // exercisePages identical copies of the exercise page, sharing one code and heading. For the
    // mayor, currentItem 2 and two exercise pages give "2 - Prefeito Atual" and twice "3 -
    // Prefeito(s) no Exercício ".
    AuthorityFormConfig config;
    config.formName = formName;
    config.tabName = tabName;
    config.pageFrameName = frameName;
    config.windowTitle = role + QStringLiteral(" Atual e no Exercício");
    AuthorityPageConfig current;
    current.codigoAutoridade = currentCode;
    current.heading = fixed(QStringLiteral("%1 - %2 Atual").arg(currentItem).arg(role));
    AuthorityPageConfig exercise;
    exercise.codigoAutoridade = exerciseCode;
    exercise.heading = fixed(QStringLiteral("%1 - %2").arg(currentItem + 1).arg(exerciseHeading));
    exercise.entryWarning =
        QStringLiteral("Atenção! Só preencher se o %1 no Exercício for diferente do %1 Atual").arg(role);
    exercise.advice = QStringLiteral("Preencher se o %1 no Exercício for diferente do Atual").arg(role);
    config.pages = {current};
    for (int p = 0; p < exercisePages; ++p)
        config.pages << exercise;
    config.registryCityHall = registry;
    config.rules = currentNameRule(rule, QString::number(currentItem), QStringLiteral("Nome do %1 Atual").arg(role));
    return config;
}

/// A person of the internal-control and committee forms: the authority
/// code and the page title, numbered by the item of the body's kind of
/// questionnaire (city hall and autarchy, council, the other annexed
/// bodies).
struct ItemPage {
    const char* codigo;
    const char* cityHallAndAutarchy;
    const char* council;
    const char* otherBodies;
    QString title;
};

AuthorityPageConfig itemPage(const ItemPage& person)
{
    AuthorityPageConfig page;
    page.codigoAutoridade = QString::fromLatin1(person.codigo);
    // Tipo "01" or "03" picks the first item, "02" the council's, and any other code the third.
    // For the current internal-control officer with tipo "02", the heading is " 6 - Responsável
    // pelo Controle Interno Atual ".
    page.heading = [person](const QString& tipo) {
        const char* item = tipo == u"01" || tipo == u"03" ? person.cityHallAndAutarchy
                           : tipo == u"02"                ? person.council
                                                          : person.otherBodies;
        return QString::fromLatin1(item) + QStringLiteral(" - ") + person.title;
    };
    return page;
}

/// What the forms of the other authorities share: the street left blank
/// takes the telephones, e-mail and site with it, and the postcode takes
/// one comma while no number box has let one through.
AuthorityFormConfig otherAuthoritiesConfig(const QString& formName, const QString& tabName, const QString& frameName,
                                           const QString& windowTitle)
{
    // Sets only the names and three address flags. Pages, rules and registry rows are left to the
    // caller, and the rows stay 0 unless set.
    AuthorityFormConfig config;
    config.formName = formName;
    config.tabName = tabName;
    config.pageFrameName = frameName;
    config.windowTitle = windowTitle;
    config.blankStreetClearsAll = true;
    config.virgula = true;
    config.postcodeResetsVirgula = false;
    return config;
}

const QString kSoPreencher = QStringLiteral("Atenção! Só preencher se for diferente do ");
const QString kPreencher = QStringLiteral("Preencher se for diferente do Atual");

/// The four pages of a council board: President (with the mandate) and
/// the three others (their pickers hidden, neither read nor stored).
QList<AuthorityPageConfig> boardPages(const QString& title, int firstCode, bool exercise)
{
    // The order of the offices fixes both the page order and the codes, since page p gets
    // firstCode + p.
    static const QStringList offices = {QStringLiteral("Presidente"), QStringLiteral("Vice-Presidente"),
                                        QStringLiteral("Primeiro Secretário"), QStringLiteral("Segundo Secretário")};
    QList<AuthorityPageConfig> pages;
    for (int p = 0; p < offices.size(); ++p) {
        AuthorityPageConfig page;
        // Zero-padded to two digits: firstCode 11 gives "11" to "14", and firstCode 15 gives "15"
        // to "18".
        page.codigoAutoridade = QStringLiteral("%1").arg(firstCode + p, 2, 10, QLatin1Char('0'));
        page.heading = fixed(title + QStringLiteral("  - ") + offices.at(p) + QLatin1Char(' '));
        // Only the President's page keeps the default shown, loaded and saved mandate.
        if (p > 0) {
            page.mandate = AuthorityPageConfig::Mandate::Hidden;
            page.mandateLoaded = false;
            page.mandateSaved = false;
        }
        // On the exercise board each office names itself, e.g. "Atenção! Só preencher se for
        // diferente do Vice-Presidente Atual".
        if (exercise) {
            page.entryWarning = kSoPreencher + offices.at(p) + QStringLiteral(" Atual");
            page.advice = kPreencher;
        }
        pages << page;
    }
    return pages;
}

}  // namespace

// Builds three pages (code "01", then "02" twice), registry row 8 for the city hall, and rule 2 on
// the current mayor's name with item "2".
AuthorityFormConfig prefeitoConfig()
{
    return executiveConfig(QStringLiteral("frmPrefeituraPrefeito"), QStringLiteral("tbstrpPrefeito"),
                           QStringLiteral("ssfraPrefeito"), QStringLiteral("Prefeito"), QStringLiteral("01"), 2,
                           QStringLiteral("02"), QStringLiteral("Prefeito(s) no Exercício "), 2, 8, 2);
}

AuthorityFormConfig viceConfig()
{
    // Builds two pages, "4 - Vice-Prefeito Atual" and "5 - Vice-Prefeito no Exercício ", with rule
    // 3 on item "4". It is the only configuration here whose street changes open or close the
    // address details.
    AuthorityFormConfig config = executiveConfig(
        QStringLiteral("frmPrefeituraVice"), QStringLiteral("tbstrpVicePrefeito"), QStringLiteral("ssfraVicePrefeito"),
        QStringLiteral("Vice-Prefeito"), QStringLiteral("03"), 4, QStringLiteral("04"),
        QStringLiteral("Vice-Prefeito no Exercício "), 1, 9, 3);
    config.streetOpensDetails = true;
    return config;
}

namespace {

/// The current person and the one in the exercise, who is entered only
/// when different (the page warns and advises so).
void currentAndExercisePages(AuthorityFormConfig& config, const QString& headingName, AuthorityPageConfig current,
                             AuthorityPageConfig exercise, const QString& office)
{
    // The exercise page copies the current page's mandate settings, so when the current person has
    // no mandate the exercise person has none either. Both pages are taken by value; only config
    // changes.
    config.headingName = headingName;
    exercise.mandate = current.mandate;
    exercise.mandateLoaded = current.mandateLoaded;
    exercise.mandateSaved = current.mandateSaved;
    exercise.entryWarning = kSoPreencher + office;
    exercise.advice = kPreencher;
    config.pages = {current, exercise};
}

}  // namespace

AuthorityFormConfig controleInternoConfig()
{
    AuthorityFormConfig config = otherAuthoritiesConfig(
        QStringLiteral("frmResponsavelControleInterno"), QStringLiteral("tbstrpRespControleInterno"),
        QStringLiteral("ssfraRespControleInterno"), QStringLiteral("Responsável pelo Controle Interno"));
    AuthorityPageConfig current =
        itemPage({"05", "7", " 6", "9", QStringLiteral("Responsável pelo Controle Interno Atual ")});
    // No mandate on this form.
    current.mandate = AuthorityPageConfig::Mandate::None;
    current.mandateLoaded = false;
    current.mandateSaved = false;
    // Left with its default mandate settings, which currentAndExercisePages then overwrites with
    // the current page's.
    const AuthorityPageConfig exercise =
        itemPage({"06", "8", " 7", "10", QStringLiteral("Responsável pelo Controle Interno no Exercício ")});
    currentAndExercisePages(config, QStringLiteral("pnlResponsavel"), current, exercise,
                            QStringLiteral("Responsável Atual"));
    config.registryCityHall = 11;
    config.registryCouncil = 16;
    config.registryAnnexed = 4;

    // The current officer's item by body type; also the Item of the
    // "Dados OK" row.
    const auto currentItem = [](const QString& tipo) {
        // Maps tipo "01" or "03" to "7", "02" to "6" and any other code to "9". It serves both
        // okItem and the item of rule 4.
        return tipo == u"01" || tipo == u"03" ? QStringLiteral("7")
               : tipo == u"02"                ? QStringLiteral("6")
                                              : QStringLiteral("9");
    };
    config.okItem = currentItem;
    config.rules = [currentItem](const AuthorityForm& form) {
        // The body type is read from the globals each time the rules run, not when the
        // configuration is built.
        const QString tipo = frame::g().gCodigoTipoOrgao;
        QList<frame::OpenIssue> failed;
        if (form.nome(0).trimmed().isEmpty()) {
            QString descricao = QStringLiteral("Responsável pelo Controle Interno Atual - Nome");
            // An annexed body is named in the issue.
            if (tipo != u"01" && tipo != u"02")
                descricao += QStringLiteral(": ") + form.razaoOrgao();
            failed << frame::OpenIssue{4, currentItem(tipo), descricao, kObrigatorio};
        }
        // The exercise officer's name is required for the city hall only; for any other body a
        // blank page 1 raises nothing.
        if (tipo == u"01" && form.nome(1).trimmed().isEmpty()) {
            failed << frame::OpenIssue{5, QStringLiteral("8"),
                                       QStringLiteral("Responsável pelo Controle Interno no Exercício - Nome"),
                                       kObrigatorio};
        }
        return failed;
    };
    return config;
}

AuthorityFormConfig comissaoLicitacaoConfig()
{
    AuthorityFormConfig config = otherAuthoritiesConfig(
        QStringLiteral("frmComissaoPermanenteLicitacao"), QStringLiteral("tbstrpComissaoPermLicitacao"),
        QStringLiteral("ssfraComissaoPermLicitacao"), QStringLiteral("Comissão Permanente de Licitação"));
    const QString title = QStringLiteral("Comissão Permanente de Licitação ");
    // Uses codes "07" for the current president and "09" for the one in the exercise. No rules or
    // registry rows are set, so the rules function stays empty and no row is marked.
    currentAndExercisePages(config, QStringLiteral("pnlCPLPresidente"),
                            itemPage({"07", "9", " 8", "11", title + QStringLiteral("Atual - Presidente ")}),
                            itemPage({"09", "10", " 9", "12", title + QStringLiteral("no Exercício - Presidente ")}),
                            QStringLiteral("Presidente Atual"));
    return config;
}

AuthorityFormConfig camaraMesaAtualConfig()
{
    AuthorityFormConfig config =
        otherAuthoritiesConfig(QStringLiteral("frmCamaraMesaAtual"), QStringLiteral("tbstrpCamaraMesaAtual"),
                               QStringLiteral("ssfraCamaraMesaAtual"), QStringLiteral("Mesa da Câmara Atual"));
    config.pages = boardPages(QStringLiteral("2.1 - Mesa da Câmara Atual"), 11, false);
    // The form opens for the council only.
    config.registryCityHall = 14;
    config.registryCouncil = 14;
    config.rules = currentNameRule(2, QStringLiteral("2.1"), QStringLiteral("Nome do Presidente Atual"));
    return config;
}

AuthorityFormConfig camaraMesaExercicioConfig()
{
    AuthorityFormConfig config = otherAuthoritiesConfig(
        QStringLiteral("frmCamaraMesaExercicio"), QStringLiteral("tbstrpCamaraMesaExercicio"),
        QStringLiteral("ssfraCamaraMesaExercicio"), QStringLiteral("Mesa da Câmara no Exercício"));
    // Codes "15" to "18", each page with its warning and advice; no rules or registry rows are
    // set.
    config.pages = boardPages(QStringLiteral("3.1 - Mesa da Câmara no Exercício"), 15, true);
    return config;
}

AuthorityFormConfig anexosDirigenteConfig()
{
    // Built without otherAuthoritiesConfig, so it sets the two comma flags itself but keeps
    // blankStreetClearsAll false.
    AuthorityFormConfig config;
    config.formName = QStringLiteral("frmAnexosDirigente");
    config.tabName = QStringLiteral("tbstrpAnexosDirigente");
    config.pageFrameName = QStringLiteral("ssfraAnexosDirigente");
    config.headingName = QStringLiteral("lblDirigente");
    config.windowTitle = QStringLiteral("Dirigentes");
    // The head's item in the annex: 4 in an autarchy's, 6 in the others'.
    const auto item = [](const QString& tipo) { return tipo == u"03" ? 4 : 6; };

    // The current head has no mandate on screen, read or stored.
    AuthorityPageConfig current;
    current.codigoAutoridade = QStringLiteral("19");
    // Tipo "03" gives "4 - Dirigente Atual ", with exercise pages "5.1" and "5.2". Any other code
    // gives "6", "7.1" and "7.2".
    current.heading = [item](const QString& tipo) { return QStringLiteral("%1 - Dirigente Atual ").arg(item(tipo)); };
    current.mandate = AuthorityPageConfig::Mandate::Hidden;
    current.mandateLoaded = false;
    current.mandateSaved = false;
    config.pages = {current};
    // Pages 1 and 2 share code "20". With firstUnnamedPage, a stored head of that code fills the
    // first of them still unnamed, else the last.
    for (int k = 1; k <= 2; ++k) {
        AuthorityPageConfig exercise;
        exercise.codigoAutoridade = QStringLiteral("20");
        exercise.heading = [item, k](const QString& tipo) {
            return QStringLiteral("%1.%2 - Dirigente no Exercício ").arg(item(tipo) + 1).arg(k);
        };
        exercise.lastPassSetsMandate = false;
        config.pages << exercise;
    }
    config.firstUnnamedPage = true;
    // A Null end and the reset's end become "01/01" instead of the "31/12" every page starts with.
    config.fimVazio = QStringLiteral("01/01");
    config.registryAnnexed = 2;
    config.virgula = true;
    config.postcodeResetsVirgula = false;

    config.rules = [item](const AuthorityForm& form) {
        QList<frame::OpenIssue> failed;
        // A named current head means no issue, and the body type is then not read at all.
        if (!form.nome(0).trimmed().isEmpty())
            return failed;
        const QString tipo = frame::g().gCodigoTipoOrgao;
        // Codes "01" and "02" have no case here and fall to "da Empresa", as does every code other
        // than "03", "04" and "05".
        const QString kind = tipo == u"03"   ? QStringLiteral("da Autarquia")
                             : tipo == u"04" ? QStringLiteral("da Economia Mista")
                             : tipo == u"05" ? QStringLiteral("da Fundação")
                                             : QStringLiteral("da Empresa");
        // For tipo "04" the description reads "Nome do Dirigente da Economia Mista: " followed by
        // the body's name, under item "6".
        failed << frame::OpenIssue{3, QString::number(item(tipo)),
                                   QStringLiteral("Nome do Dirigente ") + kind + QStringLiteral(": ") + form.razaoOrgao(),
                                   kObrigatorio};
        return failed;
    };
    return config;
}

}  // namespace bodies
