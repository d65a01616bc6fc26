/*
 * Splits the start-up's database work into three steps, run one per call of runStep, with m_next
 * as the only progress state. A failed opening jumps straight to Done, so the schema read and the
 * check never run without a connection. An optional process-wide observer, held in a
 * function-static, is told after each step whether the work is finished.
 */
#include "frame/StartupWork.h"

#include "frame/Connection.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"

namespace frame {

namespace {

std::function<void(bool)>& stepObserver()
{
    static std::function<void(bool)> observer;
    return observer;
}

}  // namespace

void StartupWork::setStepObserver(std::function<void(bool finished)> observer)
{
    stepObserver() = std::move(observer);
}

void StartupWork::runStep()
{
    switch (m_next) {
    case Step::Open:
        m_openFailure = openConnection(databaseFilePath());
        // Asked only when the opening succeeded.
        m_savePutBack = !m_openFailure && db().putBackInterruptedChange();
        m_next = m_openFailure ? Step::Done : Step::ReadSchema;
        break;
    case Step::ReadSchema:
        readRequiredSchema();
        m_next = Step::Check;
        break;
    case Step::Check:
        m_check = checkDatabase(db(), true);
        m_next = Step::Done;
        break;
    case Step::Done:
        // Returns before the observer is called, so calls after the end report nothing.
        return;
    }
    if (stepObserver())
        stepObserver()(finished());
}

void StartupWork::finish()
{
    while (!finished())
        runStep();
}

bool StartupWork::inUse() const
{
    // The opening's failure comes first, because m_check keeps its default when the check never
    // ran.
    if (m_openFailure)
        return m_openFailure->number() == platform::ErrorNumbers::FileInUse;
    return m_check.problem == DatabaseProblem::InUse;
}

platform::Access StartupWork::refused() const
{
    // Same precedence as inUse: the opening's refusal when it failed, else the check's.
    return m_openFailure ? m_openFailure->refused() : m_check.refused;
}

bool StartupWork::finished() const
{
    return m_next == Step::Done;
}

}  // namespace frame
