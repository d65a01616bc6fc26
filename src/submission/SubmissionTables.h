#pragma once

#include <QList>
#include <QString>

namespace submission {

/// One data table of the submission file with the five-letter code that
/// opens each of its lines.
struct TabelaEnvio {
    QString nome;
    QString codigo;
};

/// The 33 data tables of the submission file, in file order.
const QList<TabelaEnvio>& tabelasEnvio();

/// The table list the submission form fills on every activation and the
/// writer reads.
extern QList<TabelaEnvio> gTabelas;
/// Fills gTabelas, always with the same 33 tables.
void PreencheTabelas();

}  // namespace submission
