#pragma once

#include "frame/FormRegistry.h"

#include <QList>
#include <QString>

namespace bodies {

/// What the rules of a body's address form look at, as the screen shows it.
struct EnderecoRow {
    QString cnpj;  // the CNPJ box's text
    QString endereco;
    QString numero;
    QString bairro;
    QString cidade;
    QString cep;
    int telefones = 0;
};

/// The failed rules of a body's address: 01 without a CNPJ, 02 without
/// street, number, district, city, postcode or telephone. `tipo` is the
/// body type, `razao` the annexed body's name as read.
QList<frame::OpenIssue> verificaEndereco(const EnderecoRow& row, const QString& tipo, const QString& razao);

/// The caption of the address panel for a body type.
QString enderecoCaption(const QString& tipo);

}  // namespace bodies
