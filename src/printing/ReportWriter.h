#pragma once

#include "printing/ReportLine.h"

#include <QString>

#include <functional>

namespace frame {
class Procedure;
}
namespace platform {
class TextFile;
}

namespace printing {

/// What a report writer writes to: the open report file, the procedure
/// whose handler takes its failures, and the caption it gives the preview.
/// Each line is one statement: built whole, then written, so a failure
/// while building it (a value of a missing row, error 3021, which the
/// classifier answers "go on") leaves no part of it in the file.
class ReportWriter {
public:
    ReportWriter(platform::TextFile& file, frame::Procedure& proc) : m_file(file), m_proc(proc) {}
    /// A procedure of its own writing into the same report file: a shared
    /// block whose handler leaves only that block.
    ReportWriter(const ReportWriter& report, frame::Procedure& proc) : m_file(report.m_file), m_proc(proc) {}

    /// Builds one statement and writes its lines; false when the writer
    /// must leave.
    bool line(const std::function<void(ReportLine&)>& build);
    /// An empty line; false when the writer must leave.
    bool blank();
    /// A line of a literal text from a column; false when the writer must leave.
    bool text(int column, const QString& literal);
    /// Runs another statement (a query) under the procedure's handler;
    /// false when the writer must leave.
    bool run(const std::function<void()>& statement);

    /// True once the writer was told to leave: nothing more is written.
    bool left() const;

    void setCaption(const QString& caption) { m_caption = caption; }
    const QString& caption() const { return m_caption; }

private:
    platform::TextFile& m_file;
    frame::Procedure& m_proc;
    QString m_caption;
};

}  // namespace printing
