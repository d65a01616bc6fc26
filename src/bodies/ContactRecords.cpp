/*
 * Stores and reads the address, internet and telephone records of the current body and of the
 * persons of its authorities. Each record lives in a shared table keyed by municipality, exercise
 * and a code, and a link row in the body's or the person's link table ties it to its owner. Owner
 * picks that link table and its key columns and filter. Writers take the next code, insert the
 * shared row, then its link, each as its own step. Deleters collect codes through the links and
 * remove each link before its shared row. Each public entry opens a ProcedureScope under its own
 * name.
 */
#include "bodies/ContactRecords.h"

#include "bodies/PhoneLine.h"
#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"

#include <QVariantList>

namespace bodies {

namespace {

using frame::Procedure;
using frame::ProcedureScope;

/// One kind of shared record: its table, its code column and its two link
/// tables.
struct RecordKind {
    // Table and column names go into the SQL text with arg rather than as bound values, so only
    // the three constant kinds below supply them.
    const char* table;
    const char* codeColumn;
    const char* bodyLink;
    const char* personLink;
};

// Each kind lists its shared table, its code column, its body link table and its person link
// table; both link tables carry the same code column.
constexpr RecordKind kAddress{"Endereco", "CodigoEndereco", "OrgaoEndereco", "AutoridadeEndereco"};
constexpr RecordKind kInternet{"Internet", "CodigoInternet", "OrgaoInternet", "AutoridadeInternet"};
constexpr RecordKind kPhone{"Telefones", "CodigoTelefone", "OrgaoTelefone", "AutoridadeTelefone"};

QString latin(const char* text)
{
    return QString::fromLatin1(text);
}

/// The owner of a record: the current body, or one of its persons.
struct Owner {
    QString codigoAutoridade;     // empty for the body itself
    QString sequenciaAutoridade;  // three digits

    // An empty authority code means the body, so Owner{} stands for the body in every public
    // entry.
    bool person() const { return !codigoAutoridade.isEmpty(); }
    QString linkTable(const RecordKind& kind) const { return latin(person() ? kind.personLink : kind.bodyLink); }
    QString columns() const
    {
        // columns and condition name the same key columns in the order key() binds them: four for
        // the body, six for a person.
        return person() ? QStringLiteral("CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao, "
                                         "CodigoAutoridade, SequenciaAutoridade")
                        : QStringLiteral("CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao");
    }
    QString condition() const
    {
        return person() ? QStringLiteral(" WHERE CodigoMunicipio = ? AND AnoExercicio = ? AND CodigoTipoOrgao = ? "
                                         "AND SequenciaOrgao = ? AND CodigoAutoridade = ? "
                                         "AND SequenciaAutoridade = ?")
                        : QStringLiteral(" WHERE CodigoMunicipio = ? AND AnoExercicio = ? AND CodigoTipoOrgao = ? "
                                         "AND SequenciaOrgao = ?");
    }
    QVariantList key() const
    {
        const frame::Globals& g = frame::g();
        // The four globals come first and a person's code and three-digit sequence follow,
        // matching columns() and condition().
        QVariantList values = {g.gCodigoMunicipio, g.gAnoExercicio, g.gCodigoTipoOrgao, g.gSequenciaOrgao};
        if (person())
            values << codigoAutoridade << sequenciaAutoridade;
        return values;
    }
};

QVariantList municipalityKey()
{
    // Shared tables are keyed only by municipality and exercise, so one code sequence serves every
    // body and person of them.
    return {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio};
}

/// One statement in a transaction of its own (a savepoint of the caller's).
bool step(Procedure& proc, const QString& sql, const QVariantList& params)
{
    // The && chain stops at the first failure: a failed begin runs nothing, and after a failed
    // statement commit is not called.
    return proc.begin() && proc.run([&] { frame::db().exec(sql, params); }) && proc.commit();
}

/// The highest code of the shared table in the municipality and exercise
/// plus one; 1 when it has none.
bool nextCode(Procedure& proc, const RecordKind& kind, int& code)
{
    // code starts at 1 so it holds a defined value even when the run fails.
    code = 1;
    return proc.run([&] {
        const QVariant maximo = frame::db().scalar(
            QStringLiteral("SELECT MAX(%1) AS Maximo FROM %2 WHERE CodigoMunicipio = ? AND AnoExercicio = ?")
                .arg(latin(kind.codeColumn), latin(kind.table)),
            municipalityKey());
        // For example, a MAX of 7 gives 8, and a table with no rows in the municipality and
        // exercise gives Null and so 1. The code is not reserved until the insert.
        code = maximo.isNull() ? 1 : maximo.toInt() + 1;
    });
}

/// Inserts the shared row (its values after the municipality, exercise and
/// code) and its link to the owner, the link's extra values after the code.
bool writeRecord(Procedure& proc, const RecordKind& kind, const Owner& owner, const QString& valueColumns,
                 const QVariantList& values, const QString& linkExtraColumn = {},
                 const QVariant& linkExtra = {})
{
    int code = 1;
    if (!nextCode(proc, kind, code))
        return false;
    QVariantList shared = municipalityKey();
    // The shared row binds municipality, exercise and code, then the values. With two values,
    // marks is ", ?, ?" and the statement reads VALUES (?, ?, ?, ?, ?).
    shared << code << values;
    const QString marks = QStringLiteral(", ?").repeated(int(values.size()));
    if (!step(proc,
              QStringLiteral("INSERT INTO %1 (CodigoMunicipio, AnoExercicio, %2, %3) VALUES (?, ?, ?%4)")
                  .arg(latin(kind.table), latin(kind.codeColumn), valueColumns, marks),
              shared)) {
        return false;
    }
    // The link binds the owner's key and then the same code, so it points at the row just
    // inserted.
    QVariantList link = owner.key();
    link << code;
    QString linkColumns = owner.columns() + QStringLiteral(", ") + latin(kind.codeColumn);
    if (!linkExtraColumn.isEmpty()) {
        linkColumns += QStringLiteral(", ") + linkExtraColumn;
        link << linkExtra;
    }
    // This gives one mark per bound value. A person's telephone link binds 6 key values, the code
    // and the type, 8 in all: "?" followed by seven ", ?".
    const QString linkMarks = QStringLiteral("?") + QStringLiteral(", ?").repeated(int(link.size()) - 1);
    return step(proc,
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(owner.linkTable(kind), linkColumns, linkMarks),
                link);
}

bool writeAddress(Procedure& proc, const Owner& owner, const AddressRecord& a)
{
    return writeRecord(proc, kAddress, owner,
                       QStringLiteral("Endereco, Numero, Complemento, Bairro, Cidade, Estado, Cep"),
                       {a.endereco, a.numero, a.complemento, a.bairro, a.cidade, a.estado, a.cep});
}

bool writeInternet(Procedure& proc, const Owner& owner, const QString& email, const QString& homePage)
{
    return writeRecord(proc, kInternet, owner, QStringLiteral("Email, HomePage"), {email, homePage});
}

bool writePhone(Procedure& proc, const Owner& owner, const PhoneLine& line)
{
    // The type code of column 100 goes into the record and its link alike.
    return writeRecord(proc, kPhone, owner,
                       QStringLiteral("CodigoTipoTelefone, DDD, Telefone, ComplementoTelefone"),
                       {line.codigoTipo(), line.ddd(), line.telefone(), line.complemento()},
                       QStringLiteral("CodigoTipoTelefone"), line.codigoTipo());
}

/// Deletes the owner's records of a kind found through their links, each
/// link before its record: the first one only, or all of them.
bool deleteRecords(Procedure& proc, const RecordKind& kind, const Owner& owner, bool all)
{
    // The codes are collected in full in one run before any delete is issued.
    QList<int> codes;
    if (!proc.run([&] {
            codes.clear();
            platform::RecordSet rs = frame::db().query(
                QStringLiteral("SELECT %1 FROM %2").arg(latin(kind.codeColumn), owner.linkTable(kind))
                    + owner.condition() + QStringLiteral(" ORDER BY %1").arg(latin(kind.codeColumn)),
                owner.key());
            // When all is false, the loop stops after the first code, which ORDER BY makes the
            // lowest. When all is true, every linked code is taken.
            for (; !rs.eof() && (all || codes.isEmpty()); rs.moveNext())
                codes << rs.value(0).toInt();
        })) {
        return false;
    }
    for (const int code : codes) {
        QVariantList link = owner.key();
        link << code;
        // The link row of the code goes first, then the shared row of that code. A failure at
        // either step stops the whole deletion.
        if (!step(proc,
                  QStringLiteral("DELETE FROM %1").arg(owner.linkTable(kind)) + owner.condition()
                      + QStringLiteral(" AND %1 = ?").arg(latin(kind.codeColumn)),
                  link)) {
            return false;
        }
        QVariantList shared = municipalityKey();
        shared << code;
        if (!step(proc,
                  QStringLiteral("DELETE FROM %1 WHERE CodigoMunicipio = ? AND AnoExercicio = ? AND %2 = ?")
                      .arg(latin(kind.table), latin(kind.codeColumn)),
                  shared)) {
            return false;
        }
    }
    return true;
}

bool deleteAllRecords(Procedure& proc, const Owner& owner)
{
    // This removes the first address and internet record but every telephone. The && stops at the
    // first kind that fails.
    return deleteRecords(proc, kAddress, owner, false) && deleteRecords(proc, kInternet, owner, false)
        && deleteRecords(proc, kPhone, owner, true);
}

Owner person(const QString& codigoAutoridade, const QString& sequenciaAutoridade)
{
    // The sequence is normalised, so "1" and "001" address the same person.
    return Owner{codigoAutoridade, sequenciaTexto(sequenciaAutoridade)};
}

/// The link's columns qualified by the link table (for the joins).
QString qualifiedCondition(const Owner& owner, const QString& link)
{
    // Prefixes each key column of the owner's filter with the link table's name, because the
    // joined shared table has columns of the same names. For example, " CodigoMunicipio = ?"
    // becomes " OrgaoEndereco.CodigoMunicipio = ?". The body's filter has no person columns, so
    // those two replacements find nothing there.
    QString condition = owner.condition();
    for (const char* column : {"CodigoMunicipio", "AnoExercicio", "CodigoTipoOrgao", "SequenciaOrgao",
                               "CodigoAutoridade", "SequenciaAutoridade"}) {
        const QString name = latin(column);
        condition.replace(QLatin1Char(' ') + name + QStringLiteral(" = ?"),
                          QLatin1Char(' ') + link + QLatin1Char('.') + name + QStringLiteral(" = ?"));
    }
    return condition;
}

QString joinOn(const QString& link, const RecordKind& kind)
{
    const QString shared = latin(kind.table);
    // The join matches municipality, exercise and the kind's code column between the shared table
    // and the link.
    return QStringLiteral(" INNER JOIN %1 ON %1.CodigoMunicipio = %2.CodigoMunicipio "
                          "AND %1.AnoExercicio = %2.AnoExercicio AND %1.%3 = %2.%3")
        .arg(shared, link, latin(kind.codeColumn));
}

bool readContacts(Procedure& proc, const Owner& owner, StoredContacts& contacts)
{
    contacts = StoredContacts{};
    const QString addressLink = owner.linkTable(kAddress);
    const QString internetLink = owner.linkTable(kInternet);
    const QString phoneLink = owner.linkTable(kPhone);
    return proc.run([&] {
        // contacts is reset inside the first run as well, so values from an earlier pass of the
        // lambda do not remain.
        contacts = StoredContacts{};
        platform::RecordSet address = frame::db().query(
            QStringLiteral("SELECT Endereco.* FROM ") + addressLink + joinOn(addressLink, kAddress)
                + qualifiedCondition(owner, addressLink) + QStringLiteral(" ORDER BY Endereco.CodigoEndereco"),
            owner.key());
        // Only the first row, the lowest code, is taken as the owner's address; hasAddress stays
        // false when none is linked.
        if (!address.eof()) {
            contacts.hasAddress = true;
            contacts.address = {address.text(QStringLiteral("Endereco")), address.text(QStringLiteral("Numero")),
                                address.text(QStringLiteral("Complemento")), address.text(QStringLiteral("Bairro")),
                                address.text(QStringLiteral("Cidade")), address.text(QStringLiteral("Estado")),
                                address.text(QStringLiteral("Cep"))};
        }
    }) && proc.run([&] {
        platform::RecordSet internet = frame::db().query(
            QStringLiteral("SELECT Internet.* FROM ") + internetLink + joinOn(internetLink, kInternet)
                + qualifiedCondition(owner, internetLink) + QStringLiteral(" ORDER BY Internet.CodigoInternet"),
            owner.key());
        // Like the address, only the lowest-coded internet record is read.
        if (!internet.eof()) {
            contacts.hasInternet = true;
            contacts.email = internet.text(QStringLiteral("Email"));
            contacts.homePage = internet.text(QStringLiteral("HomePage"));
        }
    }) && proc.run([&] {
        contacts.phones.clear();
        // In the order they were saved, so the list comes back as it was.
        platform::RecordSet rs = frame::db().query(
            QStringLiteral("SELECT Telefones.*, TipoTelefone.DescTipoTelefone FROM ") + phoneLink
                + joinOn(phoneLink, kPhone)
                + QStringLiteral(" INNER JOIN TipoTelefone ON TipoTelefone.CodigoTipoTelefone = Telefones.CodigoTipoTelefone")
                + qualifiedCondition(owner, phoneLink) + QStringLiteral(" ORDER BY Telefones.CodigoTelefone"),
            owner.key());
        for (; !rs.eof(); rs.moveNext()) {
            // The type description is cut to three characters for the list line, and the type code
            // is kept so a later save can write it back.
            contacts.phones << PhoneLine::build(rs.text(QStringLiteral("DDD")), rs.text(QStringLiteral("Telefone")),
                                                rs.text(QStringLiteral("DescTipoTelefone")).left(3),
                                                rs.text(QStringLiteral("ComplementoTelefone")),
                                                rs.value(QStringLiteral("CodigoTipoTelefone")).toInt());
        }
    });
}

}  // namespace

QString sequenciaTexto(const QString& sequenciaAutoridade)
{
    bool number = false;
    const int value = sequenciaAutoridade.trimmed().toInt(&number);
    // A numeric text, after trimming, is zero-padded to width three: " 7" gives "007" and "12"
    // gives "012". A longer number keeps all its digits. Any other text comes back as given,
    // untrimmed.
    return number ? QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0')) : sequenciaAutoridade;
}

bool readBodyContacts(Procedure& proc, StoredContacts& contacts)
{
    // Owner{} reads the body's own links.
    return readContacts(proc, Owner{}, contacts);
}

bool readPersonContacts(Procedure& proc, const QString& codigoAutoridade, const QString& sequenciaAutoridade,
                        StoredContacts& contacts)
{
    return readContacts(proc, person(codigoAutoridade, sequenciaAutoridade), contacts);
}

bool Apaga_OrgaoInformacoes(Procedure& proc)
{
    const ProcedureScope scope(proc, QStringLiteral("Apaga_OrgaoInformacoes"));
    return deleteAllRecords(proc, Owner{});
}

bool Grava_OrgaoEndereco(Procedure& proc, const AddressRecord& address)
{
    const ProcedureScope scope(proc, QStringLiteral("Grava_OrgaoEndereco"));
    return writeAddress(proc, Owner{}, address);
}

bool Grava_OrgaoInternet(Procedure& proc, const QString& email, const QString& homePage)
{
    const ProcedureScope scope(proc, QStringLiteral("Grava_OrgaoInternet"));
    return writeInternet(proc, Owner{}, email, homePage);
}

bool Grava_OrgaoTelefone(Procedure& proc, const PhoneLine& line)
{
    const ProcedureScope scope(proc, QStringLiteral("Grava_OrgaoTelefone"));
    return writePhone(proc, Owner{}, line);
}

bool Apaga_AutoridadeInformacoes(Procedure& proc, const QString& codigoAutoridade)
{
    const ProcedureScope scope(proc, QStringLiteral("Apaga_AutoridadeInformacoes"));
    // The body's key plus the authority code selects every person of that code.
    const Owner body;
    QVariantList key = body.key();
    key << codigoAutoridade;
    QStringList sequencias;
    if (!proc.run([&] {
            sequencias.clear();
            platform::RecordSet rs = frame::db().query(
                QStringLiteral("SELECT SequenciaAutoridade FROM AutoridadeInformacao") + body.condition()
                    + QStringLiteral(" AND CodigoAutoridade = ? ORDER BY SequenciaAutoridade"),
                key);
            for (; !rs.eof(); rs.moveNext())
                sequencias << rs.text(QStringLiteral("SequenciaAutoridade"));
        })) {
        return false;
    }
    // For each stored sequence, the person's contact records and links go first and the
    // AutoridadeInformacao row after. The first failure stops the loop with false.
    for (const QString& sequencia : sequencias) {
        const Owner owner = person(codigoAutoridade, sequencia);
        if (!deleteAllRecords(proc, owner))
            return false;
        if (!step(proc, QStringLiteral("DELETE FROM AutoridadeInformacao") + owner.condition(), owner.key()))
            return false;
    }
    return true;
}

std::optional<int> Grava_Autoridade(Procedure& proc, bool mandato, const QString& codigoAutoridade,
                                    const QString& nome, const QString& sexo, const QDate& inicio,
                                    const QDate& fim)
{
    const ProcedureScope scope(proc, QStringLiteral("Grava_Autoridade"));
    const Owner body;
    QVariantList key = body.key();
    key << codigoAutoridade;
    int numero = 1;
    if (!proc.run([&] {
            const QVariant maximo = frame::db().scalar(
                QStringLiteral("SELECT MAX(SequenciaAutoridade) AS Maximo FROM AutoridadeInformacao")
                    + body.condition() + QStringLiteral(" AND CodigoAutoridade = ?"),
                key);
            // SequenciaAutoridade is stored as three-digit text, so MAX compares text, which
            // matches number order up to "999". The result is read through toString().toInt():
            // "002" gives 3, and no person gives 1.
            numero = maximo.isNull() ? 1 : maximo.toString().toInt() + 1;
        })) {
        return std::nullopt;
    }
    QVariantList values = key;
    // The number is stored padded, for example 3 as "003", and returned as the plain int 3.
    values << sequenciaTexto(QString::number(numero)) << nome;
    QString columns = body.columns() + QStringLiteral(", CodigoAutoridade, SequenciaAutoridade, Nome");
    // The columns and values are appended in the same order: key, code, sequence, name, the
    // optional mandate dates, then sex.
    if (mandato) {
        columns += QStringLiteral(", InicioMandato, FimMandato");
        values << inicio << fim;
    }
    columns += QStringLiteral(", Sexo");
    values << sexo;
    // For example, with a mandate there are 4 + 1 + 1 + 1 + 2 + 1 = 10 values, so there are ten
    // marks.
    const QString marks = QStringLiteral("?") + QStringLiteral(", ?").repeated(int(values.size()) - 1);
    if (!step(proc, QStringLiteral("INSERT INTO AutoridadeInformacao (%1) VALUES (%2)").arg(columns, marks), values))
        return std::nullopt;
    return numero;
}

bool Grava_AutoridadeEndereco(Procedure& proc, const QString& codigoAutoridade,
                              const QString& sequenciaAutoridade, const AddressRecord& address)
{
    const ProcedureScope scope(proc, QStringLiteral("Grava_AutoridadeEndereco"));
    // person() pads the sequence, so the forms may pass "1" or "001".
    return writeAddress(proc, person(codigoAutoridade, sequenciaAutoridade), address);
}

bool Grava_AutoridadeInternet(Procedure& proc, const QString& codigoAutoridade,
                              const QString& sequenciaAutoridade, const QString& email,
                              const QString& homePage)
{
    const ProcedureScope scope(proc, QStringLiteral("Grava_AutoridadeInternet"));
    return writeInternet(proc, person(codigoAutoridade, sequenciaAutoridade), email, homePage);
}

bool Grava_AutoridadeTelefone(Procedure& proc, const QString& codigoAutoridade,
                              const QString& sequenciaAutoridade, const PhoneLine& line)
{
    const ProcedureScope scope(proc, QStringLiteral("Grava_AutoridadeTelefone"));
    return writePhone(proc, person(codigoAutoridade, sequenciaAutoridade), line);
}

}  // namespace bodies
