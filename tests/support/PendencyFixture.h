#pragma once

#include <QString>

namespace testing {

/// Registry and open-issue rows for the current municipality and exercise,
/// as the questionnaire forms would leave them.
namespace pendency {

/// Seeds the seventeen registry rows, all opened or all never opened.
void seedRegistry(bool opened);
/// One registry row of the municipality's own forms, never opened.
void addRegistryRow(int numeroOrdem, const QString& nomeFormulario);
/// Marks one registry row as never opened.
void markNeverOpened(int numeroOrdem);
/// An annexed body with a name and its five registry rows (never opened).
void addBody(const QString& tipo, const QString& seq, const QString& nome);
/// One open-issue row of a form (Ordem = letter, type, sequence, rule).
void addIssue(const QString& form, const QString& letter, const QString& tipo, const QString& seq,
              int rule, const QString& item, const QString& descricao, const QString& mensagem,
              const QString& formulario);
/// The "Dados OK" row of a form.
void addDadosOk(const QString& form, const QString& tipo, const QString& seq,
                const QString& formulario);

}  // namespace pendency

}  // namespace testing
