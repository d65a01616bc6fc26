#pragma once

#include <QString>
#include <QVariant>

namespace frame {
class Procedure;
}

/// The body row (table OrgaoInformacao) of the body whose forms are open:
/// the current municipality, exercise, body type and body sequence. Every
/// form of a body reads it when it loads and, when it was missing, inserts
/// its key-only row before it writes anything of the body.
namespace bodies {

/// What a form of a body reads of its row.
struct BodyRow {
    /// Whether the row exists; the other members are empty when not.
    bool found = false;
    QString cnpj;
    /// The body's name (annexed bodies), quoted by their forms' rules.
    QString razaoOrgao;
    QString objetivoOrgao;
    /// The two staff counts as stored: Null when never written.
    QVariant qtdeServidorAtivo;
    QVariant qtdeServidorInativo;
};

/// The key of the current body as bound values (municipality, exercise,
/// body type, body sequence), and the filter that takes them.
QVariantList bodyKey();
QString bodyFilter();

/// Reads the current body's row under the caller's procedure. False when
/// the procedure was told to leave; `row` is then left not found.
bool readBodyRow(frame::Procedure& proc, BodyRow& row);

/// Inserts the current body's row holding only its four key columns, in a
/// transaction of the caller's procedure (nested in one already open).
/// False when the procedure was told to leave.
bool insertBodyRowKey(frame::Procedure& proc);

/// Inserts the key-only row unless the load found the row. The finding is
/// left as the load made it: a save that is rolled back (the form kept
/// open after a failed closing) inserts again when it is done again, and a
/// row stored meanwhile is passed over as a duplicate key.
bool ensureBodyRow(frame::Procedure& proc, const BodyRow& row);

}  // namespace bodies
