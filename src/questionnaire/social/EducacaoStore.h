#pragma once

namespace frame {
class Procedure;
}

namespace social {

struct EducacaoRow;

/// Reads the education answers of the current municipality and exercise
/// into the row, as the form shows them: the `Educacao` row (created with
/// its key alone when missing, committed at once) and, for every network
/// the lookup table `Responsavel` lists, its `EducacaoMunicipio` row ("0"
/// and "0,00" when it has none). A lookup code outside 1 to 5 has no column
/// and goes to the error classifier. False when the procedure was told to
/// leave; the row then holds what was read so far.
bool carregaEducacao(frame::Procedure& proc, EducacaoRow& row);

/// Writes the row in one transaction of the procedure: the `Educacao` row
/// updated, every `EducacaoMunicipio` row of the municipality and exercise
/// deleted and the five networks written again. Every value is a bound
/// number (rates with their two decimals, an empty box 0) and the law's
/// date a date. False when the procedure was told to leave; its
/// transaction is then rolled back.
bool gravaEducacao(frame::Procedure& proc, const EducacaoRow& row);

}  // namespace social
