#include "bodies/AuthorityFormConfig.h"

#include "bodies/AuthorityForm.h"

namespace bodies {

namespace {

const QString kObrigatorio = QStringLiteral("Dado obrigatório não informado.");

std::function<QString(const QString&)> fixed(const QString& heading)
{
    return [heading](const QString&) { return heading; };
}

/// The one rule of the executive authorities: the current person's name.
std::function<QList<frame::OpenIssue>(const AuthorityForm&)> currentNameRule(int rule, const QString& item,
                                                                              const QString& descricao)
{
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

}  // namespace

AuthorityFormConfig prefeitoConfig()
{
    return executiveConfig(QStringLiteral("frmPrefeituraPrefeito"), QStringLiteral("tbstrpPrefeito"),
                           QStringLiteral("ssfraPrefeito"), QStringLiteral("Prefeito"), QStringLiteral("01"), 2,
                           QStringLiteral("02"), QStringLiteral("Prefeito(s) no Exercício "), 2, 8, 2);
}

AuthorityFormConfig viceConfig()
{
    AuthorityFormConfig config = executiveConfig(
        QStringLiteral("frmPrefeituraVice"), QStringLiteral("tbstrpVicePrefeito"), QStringLiteral("ssfraVicePrefeito"),
        QStringLiteral("Vice-Prefeito"), QStringLiteral("03"), 4, QStringLiteral("04"),
        QStringLiteral("Vice-Prefeito no Exercício "), 1, 9, 3);
    config.streetOpensDetails = true;
    return config;
}

}  // namespace bodies
