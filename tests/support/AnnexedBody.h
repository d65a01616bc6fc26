#pragma once

#include <QString>
#include <QVariant>

namespace testing {

/// An annexed body as the annexed-body form stores it for the current
/// municipality and exercise: its body row with its name and its five
/// registry rows, numbered on after the highest in use. A Null name is
/// stored as Null.
void addAnnexedBody(const QString& tipo, const QString& sequencia, const QVariant& razao);

}  // namespace testing
