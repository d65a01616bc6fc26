/*
 * Stands in for a frame::Form that records each lifecycle call as a text line in a shared log. The
 * log shows the order in which the form manager loads, activates and unloads forms.
 * registerRecordingForms registers a factory per name that creates these forms, all writing to one
 * log.
 */
#include "support/RecordingForm.h"

#include "frame/FormManager.h"
#include "frame/Globals.h"

#include <stdexcept>

namespace testing {

RecordingForm::RecordingForm(const QString& name, QStringList& log, bool failOnUnload)
    : frame::Form(name), m_log(log), m_failOnUnload(failOnUnload)
{
    createModuloLabel();
}

void RecordingForm::formLoad()
{
    // The load line also records the two global organ fields, so a test can see which organ was
    // current when the form loaded.
    m_log << QStringLiteral("load %1 %2/%3").arg(objectName(), frame::g().gCodigoTipoOrgao,
                                                frame::g().gSequenciaOrgao);
}

void RecordingForm::formActivate()
{
    m_log << QStringLiteral("activate ") + objectName();
}

void RecordingForm::formUnload()
{
    // The unload line is logged before the optional throw, so the log still records the attempt
    // when closing fails.
    m_log << QStringLiteral("unload ") + objectName();
    if (m_failOnUnload)
        throw std::runtime_error("closing step failed");
}

void registerRecordingForms(const QStringList& names, QStringList& log)
{
    for (const QString& name : names) {
        // The log is captured by reference, so it must outlive every form the factory creates.
        frame::FormManager::instance().registerForm(name, [name, &log] {
            return new RecordingForm(name, log);
        });
    }
}

}  // namespace testing
