#include "frame/StoreSteps.h"

#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"

namespace frame {

bool openRows(Procedure& proc, std::optional<platform::RecordSet>& rs, const QString& select,
              const QVariantList& params)
{
    rs.reset();
    return proc.run([&] { rs.emplace(db().query(select, params)); });
}

bool openCreating(Procedure& proc, std::optional<platform::RecordSet>& rs, const QString& select,
                  const QVariantList& params, const QString& insert,
                  const QList<QVariantList>& inserts)
{
    if (!openRows(proc, rs, select, params))
        return false;
    // A reading answered "go on" leaves no record set: nothing to create.
    if (!rs || !rs->isEmpty())
        return true;
    rs.reset();
    // Made at a form's first opening, the rows record it as the registry's
    // mark does: given up, the form does not open; repeated, the whole
    // transaction runs again.
    const CommandScope recording(Command::OpeningRecord);
    const bool made = proc.transaction([&] {
        for (const QVariantList& values : inserts) {
            if (!proc.run([&] { db().exec(insert, values); }))
                return false;
        }
        return true;
    });
    if (!made)
        return false;
    return openRows(proc, rs, select, params);
}

bool forEachRow(Procedure& proc, std::optional<platform::RecordSet>& rs,
                const std::function<void(const platform::RecordSet&)>& read)
{
    while (rs && !rs->eof()) {
        if (!proc.run([&] { read(*rs); }))
            return false;
        bool moved = false;
        if (!proc.run([&] {
                rs->moveNext();
                moved = true;
            })) {
            return false;
        }
        // A move answered "go on" would read the same row for ever.
        if (!moved)
            break;
    }
    return true;
}

bool execStep(Procedure& proc, const QString& sql, const QVariantList& params)
{
    return proc.run([&] { db().exec(sql, params); });
}

bool execNestedStep(Procedure& proc, const QString& sql, const QVariantList& params)
{
    return proc.transaction([&] { return execStep(proc, sql, params); });
}

}  // namespace frame
