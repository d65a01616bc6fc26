#pragma once

#include <QString>
#include <QStringList>

namespace frame {
class Form;
}

namespace testing {

/// Opens a registered questionnaire form as the navigation does: the body
/// set first, then the form loaded, shown and activated. Null when it did
/// not open or was not made active.
frame::Form* openForm(const QString& formName, const QString& codigoTipoOrgao = QStringLiteral("00"),
                      const QString& sequenciaOrgao = QStringLiteral("000"));
/// Closes the form through its closing step (save and open issues), as
/// the navigation does before opening another, and lets it be deleted.
void closeForm(const QString& formName);

/// One open-issue row as "Ordem|Item|Descricao|Mensagem|Formulario".
QString issueRow(const QString& ordem, const QString& item, const QString& descricao,
                 const QString& mensagem, const QString& formulario);
/// The "Dados OK" row of a form under its group title.
QString okRow(const QString& formulario);
/// The open-issue rows a form wrote, in Ordem order, as issueRow gives them.
QStringList openIssues(const QString& formName);

}  // namespace testing
