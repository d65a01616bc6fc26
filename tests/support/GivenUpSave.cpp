/*
 * Makes the disk refuse a save of the general information, by write-protecting the file or by a
 * disk that fails, and drives the clerk's answers to the boxes that follow.
 * failASaveWhileTheBoxIsUp() opens the form from the tree, types, installs the fault, scripts the
 * answers and closes the form. A box hook runs the caller's whileUp at the first box only, handing
 * it a lift that removes the fault. giveUpASave() is the case with no hook, answering Cancel then
 * Yes, and it requires the interrupted change's journal to remain.
 */
#include "support/GivenUpSave.h"

#include "frame/Form.h"
#include "platform/db/DatabaseJournal.h"
#include "support/DiskWriteFault.h"
#include "support/FormTyping.h"
#include "support/ScriptedDialogs.h"
#include "support/TreeClick.h"
#include "support/WriteFault.h"

#include <QPointer>
#include <QTest>

#include <memory>
#include <utility>

namespace testing {

void failASaveWhileTheBoxIsUp(ScriptedDialogs& dialogs, frame::MdiZUVO& window, const QString& database,
                              SaveFault fault, const std::function<void(const std::function<void()>& lift)>& whileUp,
                              const QList<platform::MsgResult>& answers)
{
    QPointer<frame::Form> form =
        openThroughNode(window, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais"));
    QVERIFY(form);
    typeInto(form, QStringLiteral("txtDistanciaCapital"), QStringLiteral("320"));
    // Only the one matching the fault is created; lift() destroys whichever exists.
    std::unique_ptr<WriteFault> protectedFile;
    std::unique_ptr<DiskWriteFault> failingDisk;
    if (fault == SaveFault::ProtectedFile) {
        protectedFile = std::make_unique<WriteFault>(WriteFault::ReadOnlyFile, database);
        QVERIFY2(protectedFile->error().isEmpty(), qPrintable(protectedFile->error()));
    } else {
        failingDisk = std::make_unique<DiskWriteFault>(database, 1);
    }
    int refusals = 0;
    // Reads the refusal count before destroying the disk fault, since the count goes with it.
    // Calling it again only resets already-empty pointers.
    const auto lift = [&] {
        if (failingDisk)
            refusals = failingDisk->refusals();
        protectedFile.reset();
        failingDisk.reset();
    };
    bool first = true;
    dialogs.onBox([&](const RecordedBox&) {
        // std::exchange lets only the first box run the hook; an empty whileUp skips it entirely.
        if (!std::exchange(first, false) || !whileUp)
            return;
        // The save's journal is beside the file while the clerk reads the box.
        QVERIFY(platform::hasInterruptedChange(database));
        whileUp(lift);
    });
    for (const platform::MsgResult answer : answers)
        dialogs.answerMessage(answer);
    QVERIFY(closeHostWindow(*form));
    letEventsRun();
    // The hook captures locals by reference, so it is removed before they go out of scope.
    dialogs.onBox({});
    QVERIFY(!form);
    if (failingDisk)
        refusals = failingDisk->refusals();
    // A FailingDisk run must have refused at least one write, or the save never met the fault.
    if (fault == SaveFault::FailingDisk)
        QVERIFY(refusals > 0);
    // Lifts the fault even when whileUp already did, so the file is writable again for the caller.
    lift();
}

void giveUpASave(ScriptedDialogs& dialogs, frame::MdiZUVO& window, const QString& database, SaveFault fault)
{
    failASaveWhileTheBoxIsUp(dialogs, window, database, fault, {},
                             {platform::MsgResult::Cancel, platform::MsgResult::Yes});
    QVERIFY(platform::hasInterruptedChange(database));
}

}  // namespace testing
