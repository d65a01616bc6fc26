#pragma once

#include "questionnaire/general/DadosGeraisRow.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace frame {
class Procedure;
}

namespace platform {
class RecordSet;
}

namespace general {

/// The statements of the general-data row. Every value is bound; the key is
/// the municipality and the exercise, in that order, as the last two
/// parameters of the update and the only two of the others.
namespace store {

QString selectRowSql();
QString insertRowSql();
QString updateRowSql();

/// The row at the current position of a record set of selectRowSql().
DadosGeraisRow readRow(const platform::RecordSet& rs);
/// Parameters of updateRowSql() for a row: Null numbers are written as 0,
/// the base dates as dates (Null when empty or not a whole date), the
/// eight age bands as 0.
QVariantList updateParams(const DadosGeraisRow& row, const QString& municipio,
                          const QString& exercicio);

/// Every step below runs under the procedure it is given and returns false
/// when the procedure was told to leave. The municipality and the exercise
/// are the current ones.

/// Reads the general-data row; when there is none, inserts its key-only
/// row in a transaction of its own, commits and reads it again.
bool carregaDadosGerais(frame::Procedure& proc, DadosGeraisRow& row);
/// Writes the row's fields in one transaction of the procedure.
bool gravaDadosGerais(frame::Procedure& proc, const DadosGeraisRow& row);

/// The descriptions of the municipality's administrative and government
/// regions and of its district seat; empty when the lookup finds none.
struct Regioes {
    QString administrativa;
    QString governo;
    QString sedeComarca;
};
bool leRegioes(frame::Procedure& proc, Regioes& regioes);

/// An entry of a combo or list: its text and its code.
struct CodedText {
    QString text;
    int code = 0;
};
/// The economic activities ordered by code (the combo of item 1.5).
bool leAtividadesEconomicas(frame::Procedure& proc, QList<CodedText>& atividades);
/// The periodicities of a newspaper ordered by code.
bool lePeriodicidades(frame::Procedure& proc, QList<CodedText>& periodicidades);
/// Every bank of the reference list ordered by name (the bank picker).
bool leBancos(frame::Procedure& proc, QList<CodedText>& bancos);

/// The municipality's banks ordered by bank name, with their branch count.
struct BancoMunicipio {
    int codigoBanco = 0;
    QString nomeBanco;
    QString qtdeAgencias;
};
bool leBancosMunicipio(frame::Procedure& proc, QList<BancoMunicipio>& bancos);
/// The municipality's newspapers ordered by name, with the periodicity text.
struct Jornal {
    int codigoJornal = 0;
    QString nomeJornal;
    QString periodicidade;
};
bool leJornais(frame::Procedure& proc, QList<Jornal>& jornais);
/// The municipality's holidays ordered by their day-and-month text.
struct Feriado {
    QString dataFeriado;  // day then month, "0709"
    QString descFeriado;
};
bool leFeriados(frame::Procedure& proc, QList<Feriado>& feriados);

/// Whether the municipality already lists the bank, a holiday on the day
/// and month, or a newspaper of the name.
bool existeBanco(frame::Procedure& proc, int codigoBanco, bool& found);
bool existeFeriado(frame::Procedure& proc, const QString& dataFeriado, bool& found);
bool existeJornal(frame::Procedure& proc, const QString& nomeJornal, bool& found);
/// The code of a new newspaper: the highest of the whole table plus 1, or 1
/// for an empty table.
bool proximoCodigoJornal(frame::Procedure& proc, qlonglong& code);

/// How one write of a list ended.
enum class ListWrite {
    Written,
    /// The database refused it as a duplicate; rolled back, nothing stored.
    Refused,
    /// The procedure was told to leave.
    Left,
};
/// Each write of a list is one statement in a transaction of its own.
ListWrite insereBanco(frame::Procedure& proc, int codigoBanco, int qtdeAgencias);
ListWrite alteraBanco(frame::Procedure& proc, int codigoBanco, int qtdeAgencias);
ListWrite removeBanco(frame::Procedure& proc, int codigoBanco);
ListWrite insereFeriado(frame::Procedure& proc, const QString& dataFeriado, const QString& descFeriado);
/// Gives the holiday listed with the old date and description a new date
/// and description.
ListWrite alteraFeriado(frame::Procedure& proc, const Feriado& antigo, const Feriado& novo);
ListWrite removeFeriado(frame::Procedure& proc, const Feriado& feriado);
ListWrite insereJornal(frame::Procedure& proc, qlonglong codigoJornal, const QVariant& codigoPeriodicidade,
                       const QString& nomeJornal);
ListWrite alteraJornal(frame::Procedure& proc, int codigoJornal, const QVariant& codigoPeriodicidade,
                       const QString& nomeJornal);
ListWrite removeJornal(frame::Procedure& proc, int codigoJornal);

}  // namespace store
}  // namespace general
