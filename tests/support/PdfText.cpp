/*
 * Runs pdftotext with -layout, its output sent to standard output, and returns the text or splits
 * it into pages at form feeds; a missing tool or a failed read fails the running test and gives
 * empty text.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace testing {

QString pdfText(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        QTest::qFail("pdftotext is missing: run tools/install-deps.sh (poppler-utils)", __FILE__, __LINE__);
        return {};
    }
    QProcess run;
    run.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A run longer than sixty seconds or a non-zero exit is a failed read.
    if (!run.waitForFinished(60000) || run.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("pdftotext could not read %1").arg(path)), __FILE__, __LINE__);
        return {};
    }
    QString text = QString::fromUtf8(run.readAllStandardOutput());
    // U+FB01 and U+FB02 are the fi and fl ligature characters.
    text.replace(QChar(0xFB01), QStringLiteral("fi"));
    text.replace(QChar(0xFB02), QStringLiteral("fl"));
    return text;
}

QStringList pdfPages(const QString& path)
{
    QStringList pages = pdfText(path).split(QLatin1Char('\f'));
    // An empty text splits into one empty item, which is dropped here, so a failed read gives no
    // pages.
    if (pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

}  // namespace testing
