/*
 * Fills the submission tables with generated rows for one municipality and exercise. For each
 * table that exists, it reads the columns, builds one parameterized INSERT and runs it rowsPer
 * times, either once or once per body when the table has a CodigoTipoOrgao column. Each value is
 * picked by the column's name first, then by its type, and draws on a counter the caller owns, so
 * a second exercise filled into the same database continues from the first exercise's last count.
 */
#include "FilledDatabase.h"

#include "platform/db/Database.h"
#include "submission/SubmissionTables.h"

#include <QList>
#include <QVariantList>

#include <map>

namespace bench {

namespace {

constexpr int kAnnexedBodies = 300;

/// Rows per body for the body tables, rows per municipality otherwise.
int rowsPer(const QString& table)
{
    // Tables not listed here get one row each.
    static const std::map<QString, int> rows = {
        {QStringLiteral("DadosGeraisBanco"), 12},
        {QStringLiteral("Jornais"), 8},
        {QStringLiteral("Feriados"), 10},
        {QStringLiteral("ServicoPublicoAguaEsgoto"), 2},
        {QStringLiteral("ServicoPublicoInteresseLocal"), 7},
        {QStringLiteral("ServicoPublicoLixoRuas"), 2},
        {QStringLiteral("ServicoPublicoDestinoLixo"), 6},
        {QStringLiteral("EducacaoMunicipio"), 6},
        {QStringLiteral("SaudeMunicipio"), 6},
        {QStringLiteral("AutoridadeInformacao"), 4},
        {QStringLiteral("Telefones"), 6},
        {QStringLiteral("OrgaoTelefone"), 3},
        {QStringLiteral("AutoridadeTelefone"), 3},
        {QStringLiteral("Internet"), 2},
        {QStringLiteral("AutoridadeInternet"), 1},
        {QStringLiteral("Endereco"), 2},
        {QStringLiteral("ProcedimentoLicitatorio"), 7},
        {QStringLiteral("AmbienteUtilizado"), 5},
        {QStringLiteral("SistemaUtilizado"), 13},
    };
    const auto it = rows.find(table);
    return it == rows.end() ? 1 : it->second;
}

struct Body {
    QString type;
    QString sequence;
};

QList<Body> bodies()
{
    QList<Body> list = {{QStringLiteral("01"), QStringLiteral("001")},
                        {QStringLiteral("02"), QStringLiteral("001")}};
    for (int i = 0; i < kAnnexedBodies; ++i) {
        // Types cycle through 03 to 06 and every fourth body moves to the next sequence: i = 5
        // gives type "04" and sequence "002", so 300 bodies give each type the sequences 001 to
        // 075, and no type and sequence pair repeats.
        list.append({QStringLiteral("0%1").arg(3 + i % 4),
                     QStringLiteral("%1").arg(i / 4 + 1, 3, 10, QLatin1Char('0'))});
    }
    return list;
}

}  // namespace

void fillExercise(platform::Database& db, const QString& exercicio, qint64& counter)
{
    const QList<Body> allBodies = bodies();
    for (const submission::TabelaEnvio& table : submission::tabelasEnvio()) {
        if (!db.tableExists(table.nome))
            continue;
        const QList<platform::ColumnInfo> columns = db.tableColumns(table.nome);
        bool perBody = false;
        QStringList names;
        QStringList marks;
        for (const platform::ColumnInfo& column : columns) {
            names << column.name;
            marks << QStringLiteral("?");
            // A single CodigoTipoOrgao column is enough to insert the rows once per body.
            perBody = perBody || column.name == u"CodigoTipoOrgao";
        }
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table.nome, names.join(u','), marks.join(u','));
        // Tables without that column get one pass, with a body whose fields are empty.
        const QList<Body> owners = perBody ? allBodies : QList<Body>{{}};
        for (const Body& body : owners) {
            for (int r = 0; r < rowsPer(table.nome); ++r) {
                // Raised before each row, so the first row sees 1.
                ++counter;
                QVariantList values;
                for (const platform::ColumnInfo& column : columns) {
                    // Name checks come before type checks, so key columns keep their fixed values
                    // even when they are integers. For example, counter 30 gives the date
                    // "03/03/2009" (1 + 30 % 28) and the numeric value 37.6.
                    if (column.name == u"CodigoMunicipio")
                        values << kFilledMunicipio;
                    else if (column.name == u"AnoExercicio")
                        values << exercicio;
                    else if (column.name == u"CodigoTipoOrgao")
                        values << body.type;
                    else if (column.name == u"SequenciaOrgao")
                        values << body.sequence;
                    else if (column.type == platform::ColumnType::Integer)
                        values << counter;
                    else if (platform::isNumericType(column.type))
                        values << double(counter) * 1.25 + 0.1;
                    else if (column.type == platform::ColumnType::Date)
                        values << QStringLiteral("%1/03/2009").arg(1 + counter % 28, 2, 10, QLatin1Char('0'));
                    else if (column.type == platform::ColumnType::YesNo)
                        values << (counter % 2);
                    else
                        values << QStringLiteral("  INFORMAÇÃO %1 DA AVENIDA SÃO JOÃO ").arg(counter);
                }
                // The rows go in one statement at a time, so the shown callers wrap the fills in
                // begin and commit.
                db.exec(insert, values);
            }
        }
    }
}

}  // namespace bench
