#pragma once

#include "questionnaire/general/DadosGeraisRow.h"

#include <QString>
#include <QVariantList>

namespace platform {
class RecordSet;
}

namespace general {

/// The statements of the general-data row. Every value is bound; the key is
/// the municipality and the exercise, in that order, as the last two
/// parameters of the update and the only two of the others.
namespace store {

QString selectRowSql();
QString insertRowSql();
QString updateRowSql();

/// The row at the current position of a record set of selectRowSql().
DadosGeraisRow readRow(const platform::RecordSet& rs);
/// Parameters of updateRowSql() for a row: Null numbers are written as 0,
/// the base dates as dates (Null when empty or not a whole date), the
/// eight age bands as 0.
QVariantList updateParams(const DadosGeraisRow& row, const QString& municipio,
                          const QString& exercicio);

}  // namespace store
}  // namespace general
