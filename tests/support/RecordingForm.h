#pragma once

#include "frame/Form.h"

#include <QStringList>

namespace testing {

/// A stand-in questionnaire form that writes what happens to it into a
/// shared log: "load <name> <body type>/<body sequence>", "activate <name>",
/// "unload <name>". Its closing step can be made to fail.
class RecordingForm final : public frame::Form {
public:
    RecordingForm(const QString& name, QStringList& log, bool failOnUnload = false);

protected:
    void formLoad() override;
    void formActivate() override;
    void formUnload() override;

private:
    QStringList& m_log;
    bool m_failOnUnload;
};

/// Registers recording forms under the given names.
void registerRecordingForms(const QStringList& names, QStringList& log);

}  // namespace testing
