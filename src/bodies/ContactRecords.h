#pragma once

#include "bodies/PhoneLine.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace frame {
class Procedure;
}

namespace bodies {

/// A postal address as the forms pass it to the writers.
struct AddressRecord {
    QString endereco;
    QString numero;
    QString complemento;
    QString bairro;
    QString cidade;
    QString estado;
    QString cep;  // as the forms format it: five digits, "-", three
};

/// The contact records of the current body (gCodigoTipoOrgao,
/// gSequenciaOrgao of the current municipality and exercise) and of its
/// authorities: one address, one e-mail and home-page record and any
/// number of telephones per owner, stored in Endereco, Internet and
/// Telefones and tied to their owner by a link row. Codes are the highest
/// of the municipality and exercise plus one, across all owners.
///
/// Every procedure runs inside the caller's procedure (the form's save),
/// under its own name for the error classifier; each delete and insert is
/// a savepoint of the caller's transaction. False (or no value) means the
/// caller must leave: the whole save is then rolled back.
///
/// Values are stored as given, each a bound parameter.

/// Deletes the body's address, internet and telephone records with their
/// links, link first.
bool Apaga_OrgaoInformacoes(frame::Procedure& proc);
/// Adds an address of the body.
bool Grava_OrgaoEndereco(frame::Procedure& proc, const AddressRecord& address);
/// Adds the e-mail and home-page record of the body.
bool Grava_OrgaoInternet(frame::Procedure& proc, const QString& email, const QString& homePage);
/// Adds a telephone of the body from its list line.
bool Grava_OrgaoTelefone(frame::Procedure& proc, const PhoneLine& line);

/// Deletes every person of an authority code of the body with all their
/// records and links.
bool Apaga_AutoridadeInformacoes(frame::Procedure& proc, const QString& codigoAutoridade);
/// Adds a person of an authority code; the mandate dates are stored only
/// when `mandato` is true. Returns the person's number (1, 2, ...: the
/// highest of the body and code plus one), no value when the caller must
/// leave.
std::optional<int> Grava_Autoridade(frame::Procedure& proc, bool mandato, const QString& codigoAutoridade,
                                    const QString& nome, const QString& sexo, const QDate& inicio,
                                    const QDate& fim);
/// Adds the address of a person (its number as text: "1" or "001").
bool Grava_AutoridadeEndereco(frame::Procedure& proc, const QString& codigoAutoridade,
                              const QString& sequenciaAutoridade, const AddressRecord& address);
/// Adds the e-mail and home-page record of a person.
bool Grava_AutoridadeInternet(frame::Procedure& proc, const QString& codigoAutoridade,
                              const QString& sequenciaAutoridade, const QString& email,
                              const QString& homePage);
/// Adds a telephone of a person from its list line.
bool Grava_AutoridadeTelefone(frame::Procedure& proc, const QString& codigoAutoridade,
                              const QString& sequenciaAutoridade, const PhoneLine& line);

/// What is stored of one owner's contact records, as the loads read it:
/// the first address and internet record found, and the telephones in the
/// order they were saved (their codes), each as its list line.
struct StoredContacts {
    bool hasAddress = false;
    AddressRecord address;  // cep as stored
    bool hasInternet = false;
    QString email;
    QString homePage;
    QList<PhoneLine> phones;
};

/// Reads the current body's contact records.
bool readBodyContacts(frame::Procedure& proc, StoredContacts& contacts);
/// Reads the contact records of a person of the current body.
bool readPersonContacts(frame::Procedure& proc, const QString& codigoAutoridade,
                        const QString& sequenciaAutoridade, StoredContacts& contacts);

/// A person's number as stored: three digits ("1" gives "001").
QString sequenciaTexto(const QString& sequenciaAutoridade);

}  // namespace bodies
