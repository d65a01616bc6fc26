#pragma once

#include "frame/FormRegistry.h"

#include <QList>
#include <QString>


namespace services {

struct ServicosPublicosRow;

/// Whether the percentages add up to exactly 100,00. A text that is not a
/// number never adds up.
bool somaCem(std::initializer_list<QString> percentuais);

/// The open-issue rules of the public services, in their order: rule 01
/// when nothing of item 1.11 is ticked (and then no other rule), otherwise
/// the sums of the ticked sanitation services (02 to 06).
QList<frame::OpenIssue> verificaServicosPublicos(const ServicosPublicosRow& row);

}  // namespace services
