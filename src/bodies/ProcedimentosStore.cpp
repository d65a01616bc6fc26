/*
 * Reads, writes and checks the answers of the bidding-procedures and IT form for the current body.
 * carregaProcedimentos fills a StoredProcedimentos from four tables selected with bodyFilter and
 * bodyKey. gravaProcedimentos first ensures the body row, then deletes the body's rows in those
 * four tables and inserts the current answers. verificaProcedimentos lists missing answers as open
 * issues numbered from itemInformatica. sistemasTribunal reads the captions of the system boxes
 * from kPrimeiroSistemaTribunal on, and procedimentosOkRow pairs a blank with the body type's
 * title.
 */
#include "bodies/ProcedimentosStore.h"

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/Globals.h"
#include "frame/StoreSteps.h"
#include "platform/db/Database.h"

#include <QHash>

#include <optional>

namespace bodies {

namespace {

const QString kDadoObrigatorio = QStringLiteral("Dado obrigatório não informado.");

QString flag(bool ticked)
{
    return ticked ? QStringLiteral("S") : QStringLiteral("N");
}

// Takes any range of bools, such as the environment and system arrays; an empty range gives false.
bool any(const auto& boxes)
{
    for (const bool ticked : boxes) {
        if (ticked)
            return true;
    }
    return false;
}

}  // namespace

// "01" and "03" give 12, "02" gives 11, any other type 14; type "02" question 3 thus becomes
// "11.3".
QString itemInformatica(const QString& tipo)
{
    if (tipo == u"01" || tipo == u"03")
        return QStringLiteral("12");
    if (tipo == u"02")
        return QStringLiteral("11");
    return QStringLiteral("14");
}

bool carregaProcedimentos(frame::Procedure& proc, StoredProcedimentos& stored)
{
    // Cleared first, so no rows from an earlier call remain; on failure the tables read before it
    // stay filled.
    stored = StoredProcedimentos{};
    // One record set reused for all four tables, reopened by each openRows.
    std::optional<platform::RecordSet> rs;
    const auto select = [](const char* table) {
        return QStringLiteral("SELECT * FROM ") + QLatin1String(table) + bodyFilter();
    };

    if (!frame::openRows(proc, rs, select("ProcedimentoLicitatorio"), bodyKey())
        || !frame::forEachRow(proc, rs, [&](const platform::RecordSet& r) {
               stored.itens << StoredProcedimentos::Item{r.value(QStringLiteral("CodigoItemLicitatorio")).toInt(),
                                                         r.value(QStringLiteral("Qtde")),
                                                         r.value(QStringLiteral("ValorGlobal")),
                                                         r.value(QStringLiteral("QtdeProcRemetido"))};
           })) {
        return false;
    }
    if (!frame::openRows(proc, rs, select("AmbienteUtilizado"), bodyKey())
        || !frame::forEachRow(proc, rs, [&](const platform::RecordSet& r) {
               stored.ambientes << r.value(QStringLiteral("CodigoAmbiente")).toInt();
           })) {
        return false;
    }
    if (!frame::openRows(proc, rs, select("AreaInformatica"), bodyKey())
        || !frame::forEachRow(proc, rs, [&](const platform::RecordSet& r) {
               stored.areas << StoredProcedimentos::Area{r.text(QStringLiteral("RecursoEfetivo")),
                                                         r.text(QStringLiteral("RecursoTercerizado"))};
           })) {
        return false;
    }
    return frame::openRows(proc, rs, select("SistemaUtilizado"), bodyKey())
        && frame::forEachRow(proc, rs, [&](const platform::RecordSet& r) {
               // The code is stored as text (the save writes QString::number), so it is trimmed
               // before converting; non-numeric text gives 0.
               stored.sistemas << r.text(QStringLiteral("CodigoSistema")).trimmed().toInt();
           });
}

bool sistemasTribunal(frame::Procedure& proc, QStringList& captions)
{
    // One empty caption per box from kPrimeiroSistemaTribunal up to kSistemas.
    captions = QStringList(kSistemas - kPrimeiroSistemaTribunal);
    return proc.run([&] {
        platform::RecordSet rs =
            frame::db().query(QStringLiteral("SELECT CodigoSistema, DescSistema FROM Sistema"));
        for (; !rs.eof(); rs.moveNext()) {
            // Codes are 1-based and boxes 0-based: code 1 is box 0. Codes outside the range are
            // skipped; a repeated code overwrites the earlier caption.
            const int box = rs.text(QStringLiteral("CodigoSistema")).trimmed().toInt() - 1;
            if (box >= kPrimeiroSistemaTribunal && box < kSistemas)
                captions[box - kPrimeiroSistemaTribunal] = rs.text(QStringLiteral("DescSistema"));
        }
    });
}

bool gravaProcedimentos(frame::Procedure& proc, const BodyRow& body, const ProcedimentosRow& row)
{
    // Runs before any delete, so a failure here leaves the body's stored answers untouched.
    if (!ensureBodyRow(proc, body))
        return false;
    const QVariantList key = bodyKey();
    // The body key's values fill the first placeholders: those of bodyFilter in a delete, the four
    // body columns in an insert.
    const auto step = [&](const QString& sql, const QVariantList& values) {
        return frame::execNestedStep(proc, sql, key + values);
    };
    // Delete-then-insert replaces the whole answer, so a box unticked since the last save loses
    // its row.
    for (const char* table : {"ProcedimentoLicitatorio", "AmbienteUtilizado", "SistemaUtilizado", "AreaInformatica"}) {
        if (!step(QStringLiteral("DELETE FROM ") + QLatin1String(table) + bodyFilter(), {}))
            return false;
    }
    const QString values4 = QStringLiteral("VALUES (?, ?, ?, ?, ");
    const QString bodyColumns = QStringLiteral("(CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao, ");
    for (int r = 0; r < kItensLicitatorios; ++r) {
        // A row whose three boxes are empty stores nothing.
        if (row.qtde[r].isEmpty() && row.valorGlobal[r].isEmpty() && row.procRemetidos[r].isEmpty())
            continue;
        // The item code is the row index plus one: the first row is stored as item 1.
        if (!step(QStringLiteral("INSERT INTO ProcedimentoLicitatorio ") + bodyColumns
                      + QStringLiteral("CodigoItemLicitatorio, Qtde, ValorGlobal, QtdeProcRemetido) ") + values4
                      + QStringLiteral("?, ?, ?, ?)"),
                  {r + 1, frame::screenNumberParam(row.qtde[r]), frame::screenNumberParam(row.valorGlobal[r]),
                   frame::screenNumberParam(row.procRemetidos[r])})) {
            return false;
        }
    }
    // The staff "Nenhum" is not stored: "N" and "N" stand for it.
    if (!step(QStringLiteral("INSERT INTO AreaInformatica ") + bodyColumns
                  + QStringLiteral("RecursoEfetivo, RecursoTercerizado) ") + values4 + QStringLiteral("?, ?)"),
              {flag(row.rhEfetivos), flag(row.rhTerceirizados)})) {
        return false;
    }
    // Boxes below kAmbienteNenhum are stored with code i+1; the box at kAmbienteNenhum writes no
    // row.
    for (int i = 0; i < kAmbienteNenhum; ++i) {
        if (row.ambiente[i]
            && !step(QStringLiteral("INSERT INTO AmbienteUtilizado ") + bodyColumns + QStringLiteral("CodigoAmbiente) ")
                         + values4 + QStringLiteral("?)"),
                     {i + 1})) {
            return false;
        }
    }
    // Every ticked system is stored, the boxes hidden for the body included.
    for (int i = 0; i < kSistemas; ++i) {
        if (row.sistemas[i]
            && !step(QStringLiteral("INSERT INTO SistemaUtilizado ") + bodyColumns + QStringLiteral("CodigoSistema) ")
                         + values4 + QStringLiteral("?)"),
                     {QString::number(i + 1)})) {
            return false;
        }
    }
    return true;
}

QList<frame::OpenIssue> verificaProcedimentos(const ProcedimentosRow& row, const QString& tipo,
                                              const QString& razaoOrgao)
{
    // Types other than "01" and "02" count as annexed, and their descriptions get ": " and the
    // body's name appended.
    const bool annexed = tipo != u"01" && tipo != u"02";
    const QString number = itemInformatica(tipo);
    const auto issue = [&](int rule, int question, const QString& descricao, const QString& mensagem) {
        // The question number joins item and question, e.g. "12.1" for type "01".
        return frame::OpenIssue{rule, number + QLatin1Char('.') + QString::number(question),
                                annexed ? descricao + QStringLiteral(": ") + razaoOrgao : descricao, mensagem};
    };
    QList<frame::OpenIssue> failed;
    // "Nenhum" is an answer; the systems hidden for the body count too.
    if (!any(row.ambiente))
        failed << issue(6, 1, QStringLiteral("Ambiente Operacional"), kDadoObrigatorio);
    // Any one of the three boxes ticked, "Nenhum" included, satisfies rule 7.
    if (!row.rhEfetivos && !row.rhTerceirizados && !row.rhNenhum) {
        failed << issue(7, 2, QStringLiteral("Recursos Humanos na Área de Informática"),
                        QStringLiteral("Dados obrigatórios não informados."));
    }
    if (!any(row.sistemas))
        failed << issue(8, 3, QStringLiteral("Sistemas Informatizados"), kDadoObrigatorio);
    return failed;
}

frame::OkRow procedimentosOkRow(const QString& tipo)
{
    static const QHash<QString, QString> titles = {
        {QStringLiteral("01"), QStringLiteral("Prefeitura")},     {QStringLiteral("02"), QStringLiteral("Câmara")},
        {QStringLiteral("03"), QStringLiteral("Autarquia")},      {QStringLiteral("04"), QStringLiteral("Economia Mista")},
        {QStringLiteral("05"), QStringLiteral("Fundação")},       {QStringLiteral("06"), QStringLiteral("Empresa Pública")},
    };
    // An unlisted type gives an empty title, since QHash::value returns a default QString.
    return frame::OkRow{QStringLiteral(" "), titles.value(tipo)};
}

}  // namespace bodies
