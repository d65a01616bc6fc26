#pragma once

namespace frame {
class Procedure;
}

namespace services {

struct ServicosPublicosRow;

/// Reads the five public-services tables of the current municipality and
/// exercise into the row, as the form shows them, creating the rows that
/// must exist (the main row, water and sewage rows 1 and 2, garbage and
/// street rows 4 and 5), each creation committed at once. False when the
/// procedure was told to leave; the row then holds what was read so far.
bool carregaServicosPublicos(frame::Procedure& proc, ServicosPublicosRow& row);

/// Writes the row into the five tables in one transaction of the procedure:
/// the housing counts, the seven services, the four sanitation rows and the
/// six destinations. Every value is a bound number; the caller has cleared
/// the services not provided. False when the procedure was told to leave.
bool gravaServicosPublicos(frame::Procedure& proc, const ServicosPublicosRow& row);

}  // namespace services
