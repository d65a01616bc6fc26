#pragma once

#include "frame/FormRegistry.h"

#include <QList>
#include <QString>

#include <optional>

namespace services {

struct ServicosPublicosRow;

/// A percentage box's text as whole hundredths: an empty text or a lone
/// comma is 0; otherwise the Brazilian number text (points group the
/// thousands, the comma separates the decimals) rounded to two decimals on
/// its digits, a half away from zero (12,345 gives 1235). No value when the
/// text is not a number.
std::optional<qint64> percentualCentesimos(const QString& text);

/// Whether the percentages add up to exactly 100,00. A text that is not a
/// number never adds up.
bool somaCem(std::initializer_list<QString> percentuais);

/// The open-issue rules of the public services, in their order: rule 01
/// when nothing of item 1.11 is ticked (and then no other rule), otherwise
/// the sums of the ticked sanitation services (02 to 06).
QList<frame::OpenIssue> verificaServicosPublicos(const ServicosPublicosRow& row);

}  // namespace services
