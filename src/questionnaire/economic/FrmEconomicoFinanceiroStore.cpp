// The economic-financial form's closing: every column of its row written
// from the screen as it stood when the closing began, then its open issues
// judged on that same screen.

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/errors/RunTimeError.h"
#include "questionnaire/economic/EconomicRuleTexts.h"
#include "questionnaire/economic/EconomicoFinanceiroRules.h"
#include "questionnaire/economic/FrmEconomicoFinanceiro.h"
#include "questionnaire/economic/Indicators.h"

namespace economic {

namespace {

const QString kModoPrefeitura = QStringLiteral("PREFEITURA");

bool modoPrefeitura()
{
    return frame::g().gModo == kModoPrefeitura;
}

/// What a column stores of the text its control shows: the date as its
/// "dd/mm/yyyy" text, a result's flag as it is, anything else as the
/// number the text stands for (points grouping thousands, a decimal comma;
/// empty, or a lone comma begun in the field that has the focus, is 0).
/// A text that is no number is never stored: it fails as a type mismatch.
QVariant storedValue(const QString& column, const QString& text)
{
    if (column == u"DataLeiOrcamentaria" || column.startsWith(u"Result"))
        return text;
    const std::optional<double> number =
        text.trimmed() == u"," ? std::optional<double>(0.0) : frame::screenNumber(text);
    if (!number)
        throw platform::RunTimeError(platform::RunTimeError::TypeMismatch, column);
    return frame::numberParam(*number);
}

}  // namespace

const QList<QStringList>& FrmEconomicoFinanceiro::savedColumns()
{
    static const QList<QStringList> statements = [] {
        // The loaded columns, with the three result flags and the health
        // percentage that only the save writes, in three statements: up to
        // item 2.5.4, the functions' pairs of item 2.5.5, then the rest.
        const QStringList loaded = loadedColumns();
        const qsizetype functions = loaded.indexOf(QStringLiteral("ValorDespFixLegislativa"));
        QStringList first = loaded.mid(0, functions);
        const qsizetype financial = first.indexOf(QStringLiteral("ValorAtivoFinanceiro"));
        first.insert(financial, QStringLiteral("ResultFinanceiro"));
        first.insert(financial, QStringLiteral("ResultOrcamentario"));
        first.insert(first.indexOf(QStringLiteral("ValorVariacoesAtivas")), QStringLiteral("ResultEconomico"));
        QStringList second;
        for (int k = 0; k < kFuncoes; ++k)
            second << loaded.at(functions + k) << loaded.at(functions + kFuncoes + k);
        QStringList third = loaded.mid(functions + 2 * kFuncoes);
        third.insert(third.indexOf(QStringLiteral("ValorAplicacao")) + 1, QStringLiteral("PercentAplicacao"));
        return QList<QStringList>{first, second, third};
    }();
    return statements;
}

void FrmEconomicoFinanceiro::formUnload()
{
    // Read before anything of the form goes: a field that still has the
    // focus counts with the text typed so far.
    m_closing = ScreenSource::snapshot(*this);
}

bool FrmEconomicoFinanceiro::formSave(frame::Procedure& proc)
{
    if (!modoPrefeitura() || !m_closing)
        return true;
    const ScreenSource& tela = *m_closing;
    const QVariantList key = {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio};
    return proc.transaction([&] {
        for (const QStringList& columns : savedColumns()) {
            // Each column read is a step of its own: one skipped after a
            // failure is left out of its statement.
            QStringList assignments;
            QVariantList params;
            for (const QString& column : columns) {
                if (!proc.run([&] {
                        const QVariant value = storedValue(column, tela.text(controlOf(column)));
                        params << value;
                        assignments << column + QStringLiteral(" = ?");
                    })) {
                    return false;
                }
            }
            if (assignments.isEmpty())
                continue;
            const QString sql = QStringLiteral("UPDATE AspectoEconFinanceiro SET ")
                + assignments.join(QStringLiteral(", "))
                + QStringLiteral(" WHERE CodigoMunicipio = ? AND AnoExercicio = ?");
            if (!proc.run([&] { frame::db().exec(sql, params + key); }))
                return false;
        }
        return true;
    });
}

bool FrmEconomicoFinanceiro::VerificaPendencias(frame::Procedure& proc)
{
    if (!modoPrefeitura() || !m_closing)
        return true;
    QList<frame::OpenIssue> failed;
    bool judged = false;
    if (!proc.run([&] {
            failed = verificaEconomicoFinanceiro(*m_closing);
            judged = true;
        })) {
        return false;
    }
    // Rules that could not be judged leave the open issues as they were,
    // rather than clear them.
    if (!judged)
        return true;
    return frame::gravaPendencias(proc, formName(), economicLetter(), economicTitle(), failed);
}

}  // namespace economic
