/*
 * Keeps the form registry and the open-issue table of the current municipality and exercise in the
 * database, and only does so in the city hall's mode. CriaFormularios seeds the standard rows
 * once. The marca functions flag one body's registry row as loaded; for an annexed body they find
 * that row by its position. gravaPendencias replaces a form's open issues. Every statement goes
 * through a Procedure's run(): a false result stops the function, which returns false. The
 * municipality, exercise, body type and sequence are read from g(), so they must be set before any
 * call.
 */
#include "frame/FormRegistry.h"

#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"

namespace frame {

namespace {

// Ordem of the single ok row. Failed rules get letter, body type, sequence and a two-digit rule
// number instead, so the ok row's own delete touches only this row.
const QString kOkOrdem = QStringLiteral("99999999");

}  // namespace

bool modoPrefeitura()
{
    // An exact, case-sensitive comparison with the global mode string.
    return g().gModo == u"PREFEITURA";
}

const QList<RegistryEntry>& standardRegistry()
{
    // Built once, on the first call. Rows 1 to 6 carry type "00" and sequence "000", rows 7 to 12
    // carry "01" and rows 13 to 17 carry "02", each with its own NumeroOrdem.
    static const QList<RegistryEntry> rows = {
        {1, QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("Informações Gerais")},
        {2, QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("Serviços Públicos")},
        {3, QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("Educação")},
        {4, QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("Saúde")},
        {5, QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("Econômico Financeiro")},
        {6, QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("Administrativo")},
        {7, QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("Endereço da Prefeitura")},
        {8, QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("Informações sobre o Prefeito")},
        {9, QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("Informações sobre o Vice-Prefeito")},
        {10, QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("Total de Servidores")},
        {11, QStringLiteral("01"), QStringLiteral("001"),
         QStringLiteral("Responsável pelo Controle Interno da Prefeitura")},
        {12, QStringLiteral("01"), QStringLiteral("001"),
         QStringLiteral("Procedimentos Licitatórios/Informática da Prefeitura")},
        {13, QStringLiteral("02"), QStringLiteral("001"), QStringLiteral("Endereço da Câmara")},
        {14, QStringLiteral("02"), QStringLiteral("001"),
         QStringLiteral("Informações sobre o Presidente da Câmara")},
        {15, QStringLiteral("02"), QStringLiteral("001"), QStringLiteral("Total de Servidores")},
        {16, QStringLiteral("02"), QStringLiteral("001"),
         QStringLiteral("Responsável pelo Controle Interno da Câmara")},
        {17, QStringLiteral("02"), QStringLiteral("001"),
         QStringLiteral("Procedimentos Licitatórios/Informática da Câmara")},
    };
    return rows;
}

const QStringList& annexedBodyRegistryTitles()
{
    static const QStringList titles = {
        QStringLiteral("Endereço "),
        QStringLiteral("Informações sobre o Dirigente "),
        QStringLiteral("Total de Servidores "),
        QStringLiteral("Responsável pelo Controle Interno "),
        QStringLiteral("Procedimentos Licitatórios/Informática "),
    };
    return titles;
}

bool CriaFormularios()
{
    // Outside that mode nothing is seeded, and the caller goes on as if the seeding had succeeded.
    if (!modoPrefeitura())
        return true;
    Procedure proc(QStringLiteral("Module ZUVO"));
    const QString m = g().gCodigoMunicipio;
    const QString y = g().gAnoExercicio;
    bool seeded = false;
    // The count is taken over the whole municipality and exercise, not over one body: a single
    // existing row counts as seeded. A failed read returns false before anything is written.
    if (!proc.run([&] {
            seeded = db().scalar(QStringLiteral("SELECT count(*) FROM Formularios "
                                                "WHERE CodigoMunicipio = ? AND AnoExercicio = ?"),
                                 {m, y})
                         .toInt()
                > 0;
        })) {
        return false;
    }
    // The read may have been passed over without failing. Then seeded was never set, so nothing is
    // written on a guess.
    if (proc.stepLost())
        return false;
    if (seeded)
        return true;
    // Every seeded row starts with FoiCarregado 'N'. marcaFormulario later turns it to 'S'.
    const QString insert = QStringLiteral(
        "INSERT INTO Formularios (CodigoMunicipio, AnoExercicio, NumeroOrdem, CodigoTipoOrgao, "
        "SequenciaOrgao, NomeFormulario, FoiCarregado) VALUES (?, ?, ?, ?, ?, ?, 'N')");
    // All seventeen rows or none: a registry left half made would never be
    // completed, since the seeding runs only while the registry is empty.
    // A failed writing that the clerk repeats writes them all again. At the
    // general information's opening it records that opening: given up, the
    // form does not open.
    const CommandScope recording(Command::OpeningRecord);
    // The lambda's result is the transaction's result. The first insert whose run fails returns
    // false and skips the rows after it.
    return proc.transaction([&] {
        for (const RegistryEntry& row : standardRegistry()) {
            if (!proc.run([&] {
                    // Each row writes its own type, sequence and name, not the current body's.
                    // Only the municipality and exercise come from the globals.
                    db().exec(insert, {m, y, row.numeroOrdem, row.codigoTipoOrgao, row.sequenciaOrgao,
                                       row.nomeFormulario});
                })) {
                return false;
            }
        }
        return true;
    });
}

bool marcaFormulario(Procedure& proc, int numeroOrdem)
{
    if (!modoPrefeitura())
        return true;
    // One WHERE clause is shared by the count and the update, so both reach the same row. Its five
    // placeholders follow the order of key.
    const QString row = QStringLiteral(
        " WHERE CodigoMunicipio = ? AND AnoExercicio = ? AND CodigoTipoOrgao = ? AND SequenciaOrgao = ? "
        "AND NumeroOrdem = ?");
    const QVariantList key = {g().gCodigoMunicipio, g().gAnoExercicio, g().gCodigoTipoOrgao, g().gSequenciaOrgao,
                              numeroOrdem};
    // A form marked at an earlier opening writes nothing: its opening only
    // reads, and another program that reads the file does not hold it back.
    bool unmarked = false;
    if (!proc.run([&] {
            // A row counts as unmarked when FoiCarregado is NULL or anything other than 'S', the
            // seeded 'N' included.
            unmarked = db().scalar(QStringLiteral("SELECT count(*) FROM Formularios") + row
                                       + QStringLiteral(" AND (FoiCarregado IS NULL OR FoiCarregado <> 'S')"),
                                   key)
                           .toInt()
                > 0;
        })) {
        return false;
    }
    if (!unmarked)
        return true;
    // Its commit is what another program's reading holds back: Repetir runs
    // the whole transaction again, and the opening goes on; given up, the
    // form does not open. Everything before it only read.
    const CommandScope recording(Command::OpeningRecord);
    return proc.transaction([&] {
        return proc.run(
            [&] { db().exec(QStringLiteral("UPDATE Formularios SET FoiCarregado = 'S'") + row, key); });
    });
}

bool marcaFormularioOrgao(Procedure& proc, int k)
{
    if (!modoPrefeitura())
        return true;
    QVariant numero;
    if (!proc.run([&] {
            // The current body's rows come in ascending NumeroOrdem, so position k does not depend
            // on the numbers themselves.
            platform::RecordSet rs = db().query(
                QStringLiteral("SELECT * FROM Formularios WHERE CodigoMunicipio = ? "
                               "AND AnoExercicio = ? AND CodigoTipoOrgao = ? "
                               "AND SequenciaOrgao = ? ORDER BY NumeroOrdem"),
                {g().gCodigoMunicipio, g().gAnoExercicio, g().gCodigoTipoOrgao,
                 g().gSequenciaOrgao});
            // Steps k-1 times from the first row: k=1 reads the lowest NumeroOrdem, and k=3 reads
            // the third.
            for (int i = 1; i < k; ++i)
                rs.moveNext();
            numero = rs.value(QStringLiteral("NumeroOrdem"));
        })) {
        return false;
    }
    if (numero.isNull())
        return true;  // the body has no such row: nothing to mark
    // Delegating with the number found keeps the already-marked check and the transaction of
    // marcaFormulario.
    return marcaFormulario(proc, numero.toInt());
}

// There is no mode check here; each function it calls makes its own.
bool marcaFormularioPorOrgao(Procedure& proc, int cityHall, int council, int k)
{
    if (g().gCodigoTipoOrgao == u"01")
        return marcaFormulario(proc, cityHall);
    if (g().gCodigoTipoOrgao == u"02")
        return marcaFormulario(proc, council);
    return marcaFormularioOrgao(proc, k);
}

QString bodyLetter(const QString& codigoTipoOrgao)
{
    // Codes outside "01" to "06", the empty one included, get QHash::value's default, an empty
    // string.
    static const QHash<QString, QString> letters = {
        {QStringLiteral("01"), QStringLiteral("G")}, {QStringLiteral("02"), QStringLiteral("H")},
        {QStringLiteral("03"), QStringLiteral("I")}, {QStringLiteral("04"), QStringLiteral("J")},
        {QStringLiteral("05"), QStringLiteral("L")}, {QStringLiteral("06"), QStringLiteral("M")},
    };
    return letters.value(codigoTipoOrgao);
}

QString bodyTitle(const QString& codigoTipoOrgao)
{
    // Any other code, an unknown or empty one included, gets "Anexo B".
    if (codigoTipoOrgao == u"01")
        return QStringLiteral("Prefeitura");
    if (codigoTipoOrgao == u"02")
        return QStringLiteral("Câmara");
    if (codigoTipoOrgao == u"03")
        return QStringLiteral("Anexo A");
    return QStringLiteral("Anexo B");
}

namespace {

// Shared body of both gravaPendencias overloads, which differ only in okRowApart and ok.
bool rewriteOpenIssues(Procedure& proc, const QString& formName, const QString& letter,
                       const QString& title, const QList<OpenIssue>& failed, bool okRowApart,
                       const OkRow& ok)
{
    if (!modoPrefeitura())
        return true;
    const QString m = g().gCodigoMunicipio;
    const QString y = g().gAnoExercicio;
    const QString t = g().gCodigoTipoOrgao;
    const QString s = g().gSequenciaOrgao;
    const QString deleteRows = QStringLiteral(
        "DELETE FROM Pendencias WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
        "AND CodigoTipoOrgao = ? AND SequenciaOrgao = ? AND Form = ?");
    const QString insert = QStringLiteral(
        "INSERT INTO Pendencias (CodigoMunicipio, AnoExercicio, Ordem, CodigoTipoOrgao, "
        "SequenciaOrgao, Form, Item, Descricao, Mensagem, Formulario) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

    // Opens the transaction that the final commit closes. The early returns below leave it to the
    // procedure.
    if (!proc.begin())
        return false;
    // Clears every row of this form for the body, a previous ok row included, before the new rows
    // go in.
    if (!proc.run([&] { db().exec(deleteRows, {m, y, t, s, formName}); }))
        return false;
    for (const OpenIssue& issue : failed) {
        // For example, letter "G", t "01", s "001" and rule 3 give "G" + "01" + "001" + "03" =
        // "G0100103".
        const QString ordem = letter + t + s + QStringLiteral("%1").arg(issue.rule, 2, 10, QLatin1Char('0'));
        if (!proc.run([&] {
                db().exec(insert, {m, y, ordem, t, s, formName, issue.item, issue.descricao,
                                   issue.mensagem, title});
            })) {
            return false;
        }
    }
    // Commits the issue rows and opens a fresh transaction, so that the ok row gets a transaction
    // of its own.
    if (okRowApart) {
        if (!proc.commit() || !proc.begin())
            return false;
    }
    // The ok row is written only when no rule failed; a failed rule leaves only the issue rows.
    if (failed.isEmpty()) {
        // Two steps: a failure of the delete answered "go on" still writes
        // the ok row.
        if (!proc.run([&] {
                db().exec(deleteRows + QStringLiteral(" AND Ordem = ?"), {m, y, t, s, formName, kOkOrdem});
            })) {
            return false;
        }
        if (!proc.run([&] {
                // Mensagem is a single blank. The report title is ok.title when given, else the
                // rules' title.
                db().exec(insert, {m, y, kOkOrdem, t, s, formName, ok.item, QStringLiteral("Dados OK"),
                                   QStringLiteral(" "), ok.title.isEmpty() ? title : ok.title});
            })) {
            return false;
        }
    }
    // The last commit's result is the function's result.
    return proc.commit();
}

}  // namespace

bool gravaPendencias(Procedure& proc, const QString& formName, const QString& letter,
                     const QString& title, const QList<OpenIssue>& failed, bool okRowApart)
{
    // OkRow{} carries Item " " and an empty title, so the ok row falls back to the rules' title.
    return rewriteOpenIssues(proc, formName, letter, title, failed, okRowApart, OkRow{});
}

bool gravaPendencias(Procedure& proc, const QString& formName, const QString& letter,
                     const QString& title, const QList<OpenIssue>& failed, const OkRow& ok)
{
    // This overload keeps the ok row in the same transaction as the delete.
    return rewriteOpenIssues(proc, formName, letter, title, failed, false, ok);
}

}  // namespace frame
