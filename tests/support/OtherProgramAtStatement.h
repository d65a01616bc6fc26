#pragma once

#include "support/OtherProgramLock.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace testing {

/// Another program takes the database at a chosen moment of the program's
/// work: as the program's connection starts the `occurrence`-th statement,
/// counted from now, whose text holds `part`, another program
/// (OtherProgramLock, of the kind given) takes the file first and holds it,
/// so that this statement and the ones after it meet it. What ran before
/// met no other program. The program's connection tells each statement it
/// starts (the engine's trace) while the object lives.
class OtherProgramAtStatement {
public:
    OtherProgramAtStatement(const QString& database, OtherProgramLock::Kind kind, const QString& part,
                            int occurrence = 1);
    ~OtherProgramAtStatement();
    OtherProgramAtStatement(const OtherProgramAtStatement&) = delete;
    OtherProgramAtStatement& operator=(const OtherProgramAtStatement&) = delete;

    /// The other program, once it has taken the database; null before.
    OtherProgramLock* other() const { return m_other.get(); }

private:
    static int traced(unsigned type, void* context, void* statement, void* text);

    QString m_database;
    OtherProgramLock::Kind m_kind;
    QByteArray m_part;
    int m_left;
    std::unique_ptr<OtherProgramLock> m_other;
};

}  // namespace testing
