#pragma once

#include <QString>

namespace testing {

/// An annexed body as the annexed-body form stores it for the current
/// municipality and exercise: its body row with its name and its five
/// registry rows, numbered on after the highest in use.
void addAnnexedBody(const QString& tipo, const QString& sequencia, const QString& razao);

}  // namespace testing
