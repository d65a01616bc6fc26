#pragma once

#include "frame/FormRegistry.h"

#include <QList>

namespace social {

struct SaudeRow;

/// The open-issue rule of the health form: rule 01 when the number of cases
/// of compulsory-notification diseases reads 0 (an empty box included).
QList<frame::OpenIssue> verificaSaude(const SaudeRow& row);

}  // namespace social
