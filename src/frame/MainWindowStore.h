#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace frame {

class Procedure;

/// An annexed body of the municipality in the exercise in force, as the
/// navigation tree lists it.
struct StoredBody {
    QString codigoTipoOrgao;
    QString sequenciaOrgao;
    QString razaoOrgao;
};

/// The main window's readings of the database. Each runs its statement
/// through `proc` and gives nothing back (std::nullopt) when it did not run
/// whole: the procedure was told to leave (the clerk gave the reading up)
/// or the statement was passed over. The main window then keeps what it
/// knew.

/// The name of the municipality in force; the name held so far when the
/// municipality is not listed.
std::optional<QString> readMunicipalityName(Procedure& proc);
/// The annexed bodies (body types from "03") of the municipality and
/// exercise in force, by their sequence.
std::optional<QList<StoredBody>> readAnnexedBodies(Procedure& proc);
/// The highest sequence stored for the body type in force, 0 when there is
/// none.
std::optional<int> readLastBodySequence(Procedure& proc);
/// Whether the general information of the municipality and exercise in
/// force is stored.
std::optional<bool> readGeneralDataStored(Procedure& proc);

}  // namespace frame
