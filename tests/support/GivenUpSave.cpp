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

namespace testing {

void giveUpASave(ScriptedDialogs& dialogs, frame::MdiZUVO& window, const QString& database, SaveFault fault)
{
    QPointer<frame::Form> form =
        openThroughNode(window, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais"));
    QVERIFY(form);
    typeInto(form, QStringLiteral("txtDistanciaCapital"), QStringLiteral("320"));
    std::unique_ptr<WriteFault> protectedFile;
    std::unique_ptr<DiskWriteFault> failingDisk;
    if (fault == SaveFault::ProtectedFile) {
        protectedFile = std::make_unique<WriteFault>(WriteFault::ReadOnlyFile, database);
        QVERIFY2(protectedFile->error().isEmpty(), qPrintable(protectedFile->error()));
    } else {
        failingDisk = std::make_unique<DiskWriteFault>(database, 1);
    }
    dialogs.answerMessage(platform::MsgResult::Cancel);
    dialogs.answerMessage(platform::MsgResult::Yes);
    QVERIFY(closeHostWindow(*form));
    letEventsRun();
    QVERIFY(!form);
    if (failingDisk)
        QVERIFY(failingDisk->refusals() > 0);
    protectedFile.reset();
    failingDisk.reset();
    QVERIFY(platform::hasInterruptedChange(database));
}

}  // namespace testing
