/*
 * Sends every write of a report writer through its procedure's run, so a failure while building or
 * writing a line goes to that procedure's handler.
 */
#include "printing/ReportWriter.h"

#include "frame/ErrorClassifier.h"
#include "platform/files/TextFile.h"

namespace printing {

bool ReportWriter::line(const std::function<void(ReportLine&)>& build)
{
    return m_proc.run([&] {
        ReportLine statement;
        build(statement);
        // One write: a repeated statement never leaves half of itself behind.
        m_file.writeLine(statement.lines().join(QStringLiteral("\r\n")));
    });
}

bool ReportWriter::blank()
{
    return line([](ReportLine&) {});
}

bool ReportWriter::text(int column, const QString& literal)
{
    return line([&](ReportLine& l) { l.col(column).text(literal); });
}

// forEach checks this before each row, so a walk ends once the writer has to leave.
bool ReportWriter::left() const
{
    return m_proc.left();
}

bool ReportWriter::run(const std::function<void()>& statement)
{
    return m_proc.run(statement);
}

}  // namespace printing
