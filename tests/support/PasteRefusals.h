#pragma once

#include <QString>

namespace testing {

/// How a refused paste is named in its message: as pasted ("12 13"), or,
/// when the box kept some of its text beside it, as the text the box would
/// hold followed by what was pasted.
QString pasteNamed(const QString& pasted, const QString& result = {});

/// The refusals of a sign a report writes around a number, pasted into a
/// box of another kind.
QString currencyOutsideMoney(const QString& pasted);
QString percentOutsidePercentage(const QString& pasted);

}  // namespace testing
