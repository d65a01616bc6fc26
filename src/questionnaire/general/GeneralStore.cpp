#include "questionnaire/general/GeneralStore.h"

#include "frame/FieldHelpers.h"
#include "platform/db/Database.h"

namespace general::store {

namespace {

std::optional<double> numberField(const platform::RecordSet& rs, const QString& name)
{
    const QVariant v = rs.value(name);
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::optional<double>(0.0);
}

QVariant number(const std::optional<double>& value)
{
    return frame::numberParam(value.value_or(0.0));
}

}  // namespace

QString selectRowSql()
{
    return QStringLiteral("SELECT * FROM DadosGerais WHERE CodigoMunicipio = ? AND AnoExercicio = ?");
}

QString insertRowSql()
{
    return QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)");
}

QString updateRowSql()
{
    static const char* const columns[] = {
        "AreaRural", "AreaUrbana", "DistanciaCapital", "DistanciaSedeTC_UR", "CodigoAtivEconomica",
        "QtdeEstabelecIndustrial", "QtdeEmpregadoIndustrial", "FonteIndustrial",
        "QtdeEstabelecComercial", "QtdeEmpregadoComercial", "FonteComercial",
        "QtdeEstabelecServico", "QtdeEmpregadoServico", "FonteServico",
        "PopulacaoUrbana", "FontePopulacaoUrbana", "DataBasePopulacaoUrbana",
        "PopulacaoRural", "FontePopulacaoRural", "DataBasePopulacaoRural",
        "PopulacaoInfantil", "FontePopulacaoInfantil", "DataBasePopulacaoInfantil",
        "QtdeEleitores16a17Anos", "QtdeEleitores18a30Anos", "QtdeEleitores31a40Anos",
        "QtdeEleitores41a50Anos", "QtdeEleitores51a60Anos", "QtdeEleitores61a70Anos",
        "QtdeEleitoresAcima70Anos", "QtdeNaoEleitores",
        "TotalEleitores", "FontePopulacaoEleitoral", "DataBasePopulacaoEleitoral",
    };
    QStringList assignments;
    for (const char* column : columns)
        assignments << QStringLiteral(" %1 = ?").arg(QLatin1String(column));
    return QStringLiteral("UPDATE DadosGerais SET") + assignments.join(QLatin1Char(','))
        + QStringLiteral(" WHERE CodigoMunicipio = ? AND AnoExercicio = ?");
}

DadosGeraisRow readRow(const platform::RecordSet& rs)
{
    DadosGeraisRow r;
    r.areaRural = numberField(rs, QStringLiteral("AreaRural"));
    r.areaUrbana = numberField(rs, QStringLiteral("AreaUrbana"));
    r.distanciaCapital = numberField(rs, QStringLiteral("DistanciaCapital"));
    r.distanciaSedeTC_UR = numberField(rs, QStringLiteral("DistanciaSedeTC_UR"));
    r.codigoAtivEconomica = rs.text(QStringLiteral("CodigoAtivEconomica"));
    r.qtdeEstabelecIndustrial = numberField(rs, QStringLiteral("QtdeEstabelecIndustrial"));
    r.qtdeEmpregadoIndustrial = numberField(rs, QStringLiteral("QtdeEmpregadoIndustrial"));
    r.fonteIndustrial = rs.text(QStringLiteral("FonteIndustrial"));
    r.qtdeEstabelecComercial = numberField(rs, QStringLiteral("QtdeEstabelecComercial"));
    r.qtdeEmpregadoComercial = numberField(rs, QStringLiteral("QtdeEmpregadoComercial"));
    r.fonteComercial = rs.text(QStringLiteral("FonteComercial"));
    r.qtdeEstabelecServico = numberField(rs, QStringLiteral("QtdeEstabelecServico"));
    r.qtdeEmpregadoServico = numberField(rs, QStringLiteral("QtdeEmpregadoServico"));
    r.fonteServico = rs.text(QStringLiteral("FonteServico"));
    r.populacaoUrbana = numberField(rs, QStringLiteral("PopulacaoUrbana"));
    r.fontePopulacaoUrbana = rs.text(QStringLiteral("FontePopulacaoUrbana"));
    r.dataBasePopulacaoUrbana = rs.text(QStringLiteral("DataBasePopulacaoUrbana"));
    r.populacaoRural = numberField(rs, QStringLiteral("PopulacaoRural"));
    r.fontePopulacaoRural = rs.text(QStringLiteral("FontePopulacaoRural"));
    r.dataBasePopulacaoRural = rs.text(QStringLiteral("DataBasePopulacaoRural"));
    r.populacaoInfantil = numberField(rs, QStringLiteral("PopulacaoInfantil"));
    r.fontePopulacaoInfantil = rs.text(QStringLiteral("FontePopulacaoInfantil"));
    r.dataBasePopulacaoInfantil = rs.text(QStringLiteral("DataBasePopulacaoInfantil"));
    r.totalEleitores = numberField(rs, QStringLiteral("TotalEleitores"));
    r.fontePopulacaoEleitoral = rs.text(QStringLiteral("FontePopulacaoEleitoral"));
    r.dataBasePopulacaoEleitoral = rs.text(QStringLiteral("DataBasePopulacaoEleitoral"));
    return r;
}

QVariantList updateParams(const DadosGeraisRow& r, const QString& municipio, const QString& exercicio)
{
    const QVariant zero(qlonglong(0));
    return {
        number(r.areaRural), number(r.areaUrbana), number(r.distanciaCapital),
        number(r.distanciaSedeTC_UR), r.codigoAtivEconomica,
        number(r.qtdeEstabelecIndustrial), number(r.qtdeEmpregadoIndustrial), r.fonteIndustrial,
        number(r.qtdeEstabelecComercial), number(r.qtdeEmpregadoComercial), r.fonteComercial,
        number(r.qtdeEstabelecServico), number(r.qtdeEmpregadoServico), r.fonteServico,
        number(r.populacaoUrbana), r.fontePopulacaoUrbana, frame::screenDateParam(r.dataBasePopulacaoUrbana),
        number(r.populacaoRural), r.fontePopulacaoRural, frame::screenDateParam(r.dataBasePopulacaoRural),
        number(r.populacaoInfantil), r.fontePopulacaoInfantil, frame::screenDateParam(r.dataBasePopulacaoInfantil),
        zero, zero, zero, zero, zero, zero, zero, zero,
        number(r.totalEleitores), r.fontePopulacaoEleitoral, frame::screenDateParam(r.dataBasePopulacaoEleitoral),
        municipio, exercicio,
    };
}

}  // namespace general::store
