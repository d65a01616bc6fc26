#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class QPrinter;

namespace printing {
class ReportWriter;
}

namespace testing {

class ScriptedDialogs;

/// Answers of an exercise as the questionnaire forms store them, for the
/// printed reports (municipality "1001", exercise "2009").
namespace printfixture {

/// Inserts one row: columns and values (bound).
void insert(const QString& table, const QStringList& columns, const QVariantList& values);

/// Every table the general-data report reads, filled for the exercise.
void fillGeneralData();
/// The economic-financial row with the administrative answers: regime "A",
/// no pension answer, 1234 active staff, no count of entities.
void fillAdministrative();

/// Runs a writer into a report file of the folder as the print menu's
/// drivers do, and returns the file's bytes.
QByteArray writeReport(const QString& folder, const std::function<void(printing::ReportWriter&)>& writer);

/// The lines of a report file as text (without the end of the last).
QStringList linesOf(const QByteArray& bytes);
/// The line `offset` lines after the first one that begins with a text;
/// an account of what is missing when there is none.
QString lineAfter(const QStringList& lines, const QString& start, int offset = 0);

/// The bytes of a golden report file of tests/printing/golden.
QByteArray golden(const QString& name);
/// Where a written report first differs from a golden report file ("" when
/// they are equal; a missing golden file is a difference).
QString goldenMismatch(const QByteArray& written, const QString& name);
/// Runs a writer as `writeReport` does and compares its file with a golden
/// report file as `goldenMismatch` does; the caption the writer gave its
/// report goes to `caption`.
QString goldenReportMismatch(const QString& folder, const std::function<void(printing::ReportWriter&)>& writer,
                             const QString& name, QString& caption);
/// What a report preview showed while it was open.
struct ShownPreview {
    QString caption;
    QString text;
    QString path;
    bool fileExisted = false;
};
/// Answers the next modal window: when it is the report preview, what it
/// shows is added to `shown` and it is closed with its Cancelar button.
void expectPreview(ScriptedDialogs& dialogs, QList<ShownPreview>& shown);

/// Puts a printer as it is on a machine with no printer installed: PDF,
/// but into no file.
void withoutPrinter(QPrinter& printer);

/// A readable account of where two report files first differ ("" when
/// they are equal).
QString firstDifference(const QByteArray& actual, const QByteArray& expected);

}  // namespace printfixture

}  // namespace testing
