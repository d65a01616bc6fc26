#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantHash>

namespace frame {
class Procedure;
}

namespace printing {

class ReportWriter;

/// The annex report of one body of the municipality and exercise: the city
/// hall ("01"), the council ("02") or an annexed body ("03" to "06") of the
/// given sequence. Identification, address and telephones, authorities,
/// staff, internal control and bidding committee, bidding procedures and
/// information technology, each under the number its section takes for the
/// body type, then the end marker. Sets the preview caption: the report
/// title, and when the report is whole, the title and
/// " (pré-visualização de impressão)".
void GravaOrgao(ReportWriter& out, const QString& codigoTipoOrgao, const QString& sequenciaOrgao);

/// The block of one authority of a body report: mandate, name and sex,
/// home address, e-mail, site and telephones. The rows of one authority
/// code are opened by the two Select procedures, copied one authority at a
/// time by RecuperaDados and written by GravaRelatorio, which clears the
/// fields again. Each procedure has a handler of its own: when the
/// classifier tells one to leave, only that procedure leaves and the
/// report goes on; once the report itself has left, none writes.
class AuthorityBlock {
public:
    explicit AuthorityBlock(ReportWriter& out) : m_out(out) {}

    /// Opens the authority rows of the code and their addresses. The body
    /// sequence counts only for annexed bodies; a blank authority sequence
    /// selects every authority of the code ("1" selects "001").
    void SelectAutoridade_InformacaoEndereco(const QString& sequenciaOrgao, const QString& codigoMunicipio,
                                             const QString& anoExercicio, const QString& codigoTipoOrgao,
                                             const QString& codigoAutoridade, const QString& sequenciaAutoridade);
    /// Opens the telephones and the e-mail rows of the same selection.
    void SelectAutoridade_TelefonesInternet(const QString& sequenciaOrgao, const QString& codigoMunicipio,
                                            const QString& anoExercicio, const QString& codigoTipoOrgao,
                                            const QString& codigoAutoridade, const QString& sequenciaAutoridade);
    /// Copies the current authority ("S": with its mandate), its own
    /// address and the first e-mail row, and moves to the next authority.
    void RecuperaDados(const QString& mandato);
    /// Writes the block ("S": with the mandate line) from the given
    /// columns, reading the telephones to the end, then clears the fields.
    void GravaRelatorio(const QString& mandato, int colunaEsquerda, int colunaDireita, int colunaSexo);
    /// Empties the authority fields.
    void LimpaCampos();

    /// Whether an authority row is current (not past the last).
    bool hasAuthority() const { return m_authorities.current(); }
    /// SequenciaAutoridade of the current authority row ("" without one).
    QString currentSequence() const;

    const QString& inicioMandato() const { return mInicioMandato; }
    const QString& fimMandato() const { return mFimMandato; }

private:
    /// The rows of one query, read whole when it is opened and then walked
    /// forward.
    struct Rows {
        QList<QVariantHash> rows;
        qsizetype at = 0;
        bool current() const { return at < rows.size(); }
        QVariant value(const QString& column) const { return current() ? rows.at(at).value(column) : QVariant(); }
    };
    /// The six values the Select procedures take.
    struct Selection {
        QString sequenciaOrgao;
        QString codigoMunicipio;
        QString anoExercicio;
        QString codigoTipoOrgao;
        QString codigoAutoridade;
        QString sequenciaAutoridade;
    };
    /// A query of a selection: the select text up to its conditions, the
    /// link table the selection applies to, for a joined query the data
    /// table restricted to the same municipality and exercise, and the
    /// rest of the text (the join, the order).
    struct Query {
        QString select;
        QString link;
        QString data;
        QString rest;
    };
    /// Opens the rows of a query of the selection under the procedure; a
    /// query that could not be run leaves no rows.
    static bool open(frame::Procedure& proc, Rows& into, const Selection& selection, const Query& query);
    /// The two queries of a Select procedure, under its own handler.
    void openBoth(const Selection& selection, Rows& first, const Query& firstQuery, Rows& second,
                  const Query& secondQuery);

    ReportWriter& m_out;
    Rows m_authorities;
    Rows m_addresses;
    Rows m_telephones;
    Rows m_internet;

    QString mInicioMandato;
    QString mFimMandato;
    QString mNome;
    QString mSexo;
    QString mEndereco;
    QString mNumero;
    QString mComplemento;
    QString mBairro;
    QString mCidade;
    QString mEstado;
    QString mCep;
    QString mEMail;
    QString mHomePage;
};

}  // namespace printing
