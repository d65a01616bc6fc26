#pragma once

#include "printing/BandedReport.h"

#include <QDate>
#include <QList>
#include <QString>

namespace platform {
class Database;
}

namespace submission {

/// The printed report of open issues (dtrptPendencias): one group per
/// group title and body, its issues below it.
class PendencyReport {
public:
    struct Issue {
        QString item;
        QString descricao;
        QString mensagem;
    };
    struct Group {
        QString formulario;  // the group title
        QString tipoOrgao;
        QString seqOrgao;
        QString ordem;       // the form letter
        QList<Issue> issues;
    };

    /// The groups of the municipality and exercise, ordered by form letter,
    /// each with its issues in Ordem order. The rows are copied out: the
    /// report keeps no record set of the shared connection.
    static QList<Group> read(platform::Database& db, const QString& municipio,
                             const QString& exercicio);

    /// The banded report of the groups, with the municipality's name, the
    /// exercise and the issue date in the page header.
    static printing::BandedReport build(const QList<Group>& groups, const QString& nomeMunicipio,
                                        const QString& exercicio, const QDate& emissao);

    /// Window caption of the report.
    static QString caption() { return QStringLiteral("ZUVO - Pendências Verificadas"); }
};

}  // namespace submission
