#pragma once

#include <QString>

namespace testing::givenup {

// The words of the boxes about a form not read whole.

/// What the box about the database file held by another program says.
inline const QString kInUse = QStringLiteral("está em uso por outro programa");
/// The form opened without all that is stored.
inline const QString kNotAllRead = QStringLiteral(
    "Nem todos os dados gravados deste formulário puderam ser lidos.\r\r"
    "Ao fechá-lo nada será gravado: as respostas já gravadas continuam como estavam.");
/// Its end, once the clerk has typed or changed anything in it.
inline const QString kNothingStoredAtItsEnd = QStringLiteral(
    "Nem todos os dados gravados deste formulário puderam ser lidos.\r\r"
    "Nada do que foi digitado nele foi gravado ao fechá-lo: as respostas já gravadas continuam como estavam.");
/// A list's button in it.
inline const QString kNothingWrittenHere = QStringLiteral(
    "Nem todos os dados gravados deste formulário puderam ser lidos.\r\r"
    "Nada é gravado nele: feche-o e abra-o de novo para fazer esta alteração.");

}  // namespace testing::givenup
