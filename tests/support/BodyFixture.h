#pragma once

#include <QString>
#include <QVariant>

namespace testing {

/// Bodies of municipality "1001", exercise "2009", and their authorities,
/// stored as the body and authority forms store them: dates "dd/mm/yyyy",
/// postcodes with their hyphen, telephones "####-####" with a two-character
/// area code and a complement padded to 20, sequences "001".
namespace bodyfixture {

/// Who a contact record belongs to: a body, or an authority of it when
/// `codigoAutoridade` is given.
struct Owner {
    QString codigoTipoOrgao;
    QString sequenciaOrgao = QStringLiteral("001");
    QString codigoAutoridade;
    QString sequenciaAutoridade = QStringLiteral("001");
};

/// A body row: the key and the given columns (Null when not given).
void body(const QString& codigoTipoOrgao, const QString& sequenciaOrgao, const QVariant& cnpj,
          const QVariant& razao = {}, const QVariant& objetivo = {}, const QVariant& ativos = {},
          const QVariant& inativos = {});
/// A person of a body.
void authority(const Owner& owner, const QString& nome, const QVariant& sexo, const QVariant& inicio = {},
               const QVariant& fim = {});
/// An address of a body or person: street, number, complement, district,
/// city, state and postcode.
void address(const Owner& owner, const QStringList& fields);
/// The e-mail and home-page record of a body or person.
void internet(const Owner& owner, const QString& email, const QString& homePage);
/// A telephone of a body or person: type code (1 Comercial, 2 Fax,
/// 3 Celular, 4 Residencial), area code, number, complement.
void telephone(const Owner& owner, int tipo, const QString& ddd, const QString& numero, const QString& complemento);

/// The city hall, the council and one body of each annexed type ("001"),
/// with an autarchy "002" whose head must never show in another's report.
void fillBodies();

}  // namespace bodyfixture

}  // namespace testing
