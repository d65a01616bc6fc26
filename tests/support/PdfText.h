#pragma once

#include <QString>
#include <QStringList>

namespace testing {

/// The text of a PDF file as pdftotext lays it out, pages separated by
/// form feeds and the fonts' joined letter pairs (fi, fl) split again.
/// Fails the running test, and gives an empty text, when pdftotext is
/// missing (tools/install-deps.sh installs poppler-utils) or cannot read
/// the file.
QString pdfText(const QString& path);
/// The pages of a PDF file's text, without the empty rest after the last
/// page's form feed.
QStringList pdfPages(const QString& path);

}  // namespace testing
