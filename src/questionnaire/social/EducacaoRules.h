#pragma once

#include "frame/FormRegistry.h"

#include <QList>

namespace social {

struct EducacaoRow;

/// The open-issue rule of the education form: for each network with rates
/// (codes 1 to 4, in code order), the pass, drop-out and failure rates as
/// shown, added exactly in whole hundredths, must come to 0 or to exactly
/// 100,00; each network that does not leaves an issue of rule 1 naming its
/// column. A rate that reads as no number counts as failing.
QList<frame::OpenIssue> verificaEducacao(const EducacaoRow& row);

}  // namespace social
