#pragma once

#include <QString>
#include <QStringList>

namespace testing {

/// Runs a program of the system (mkfs.ext4, losetup, cp, truncate ...) as
/// an administrator does from a shell, and waits for it to end. True when
/// it ended by itself with exit code 0: output (when given) then receives
/// what it wrote, trimmed. Otherwise failure (when given) receives the
/// command and what went wrong.
bool runSystemTool(const QString& program, const QStringList& arguments, QString* output = nullptr,
                   QString* failure = nullptr);

}  // namespace testing
