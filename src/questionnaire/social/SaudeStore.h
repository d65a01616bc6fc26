#pragma once

namespace frame {
class Procedure;
}

namespace social {

struct SaudeRow;

/// Reads the four health tables of the current municipality and exercise
/// into the row, as the form shows them: the health row and the security
/// row (each created with its key only when missing, the creation committed
/// at once), the rows of the networks listed in `Responsavel` and the
/// social-assistance rows. Boxes without a stored value keep the text the
/// row held (empty ones stay empty), except that all six areas show "0"
/// when no area row is stored. False when the procedure was told to leave;
/// the row then holds what was read so far.
bool carregaSaude(frame::Procedure& proc, SaudeRow& row);

/// Writes the row into the four tables in one transaction of the procedure:
/// the health row, the four network rows (codes 1, 2, 3 and 5, the stored
/// ones deleted first), the security row and the five area rows (codes 1, 2,
/// 4, 5 and 6). Numbers are bound as numbers (an empty box as 0), sources as
/// text, base dates as a whole date or Null. False when the procedure was
/// told to leave.
bool gravaSaude(frame::Procedure& proc, const SaudeRow& row);

}  // namespace social
