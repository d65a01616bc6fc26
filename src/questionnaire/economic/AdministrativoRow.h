#pragma once

#include <QDate>
#include <QString>

namespace administrative {

/// Codes of the legal regime of the servants, by option index.
enum Regime { RegimeAmbos = 0, RegimeEstatutario = 1, RegimeCLT = 2, RegimeOutras = 3 };
/// Codes of the own pension system, by option index.
enum Previdencia { PrevidenciaSim = 0, PrevidenciaNao = 1 };

/// What the administrative form shows: the eight figures of the
/// administration (economic-financial row) and the seven fields of the
/// person responsible for the answers (general-data row), as screen texts.
struct AdministrativoRow {
    QString qtdeOrgaosAdmDireta;
    QString qtdeServidorAtivoAdmDireta;
    QString qtdeServAtivoAdmDirEfetivo;
    QString qtdeServAtivoAdmDirComissao;
    int regime = RegimeEstatutario;
    int previdencia = PrevidenciaNao;
    QString qtdeOrgaosAdmIndireta;
    QString qtdeServidorAtivoAdmIndireta;

    QString respPreenchimento;
    QString cargoRespPreenchimento;
    QDate dataPreenchimento;  // invalid when never stored
    QString ddd;
    QString fone1;
    QString fone2;
    QString fax;
};

/// Stored code of a regime option ("A", "E", "C", "N") and the option a
/// stored code chooses ("Estatutário" for anything else, Null included).
QString regimeCode(int option);
int regimeOption(const QString& code);
/// "S" or "N", and the option a stored code chooses ("Não" unless "S").
QString previdenciaCode(int option);
int previdenciaOption(const QString& code);

}  // namespace administrative
