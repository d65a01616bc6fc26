/*
 * Builds the printed report of one public body and writes it line by line into a ReportWriter: a
 * header with CNPJ, exercise and address, then the body's contacts, its authorities, staff counts,
 * internal control and commissions, bidding procedures and computing resources. BodyReport takes
 * the body's title and group from kBodyTypes. The group picks each section's number from kHeadings
 * and decides which authorities section runs. Every query is bound to the municipality and
 * exercise in frame::g() plus the body key. AuthorityBlock prints each authority in three steps
 * that must run in order: its Select methods load rows, RecuperaDados copies the current row into
 * its fields and moves on, and GravaRelatorio prints those fields and clears them.
 */
#include "printing/BodyReport.h"

#include "printing/BodyReportTables.h"

#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "platform/format/Format.h"
#include "printing/ReportColumns.h"
#include "printing/ReportQuery.h"
#include "printing/ReportWriter.h"

#include <QStringList>

#include <iterator>
#include <utility>

namespace printing {

using namespace bodyreport;

namespace {

// Name given to every frame::Procedure opened here, so work done under those procedures is
// reported against this form.
const QString kFormName = QStringLiteral("frmMenuImpressao");

bool isNull(const QVariant& value)
{
    // An invalid QVariant, such as one that valor never filled, counts as Null the same as a
    // database Null.
    return !value.isValid() || value.isNull();
}

/// A text column as the report copies it: Null reads as nothing.
QString textOf(const QVariant& value)
{
    return isNull(value) ? QString() : value.toString();
}

/// Neither Null nor an empty text.
bool filled(const QVariant& value)
{
    return !textOf(value).isEmpty();
}

/// A telephone type as the telephone tables show it.
QString tipoTelefone(const QVariant& descricao)
{
    // Pads to 13 characters after trimming. leftJustified does not truncate by default, so a
    // longer description is kept whole and pushes the rest of the row to the right.
    return textOf(descricao).trimmed().leftJustified(13, QLatin1Char(' '));
}

/// Where the telephone header lines and rows start, after the type.
const QString kTelefoneCabecalho = QStringLiteral("                DDD     Telefone    Complemento");
// The leading blanks of both lines leave room for the 13-character type and the three blanks
// written after it, so the headings sit above the DDD column of the rows.
const QString kTelefoneTracos = QStringLiteral("                ------  ----------- ----------------------");

/// One call of the body report: its body, its writer and the shared
/// authority block.
class BodyReport {
public:
    // Takes the writer by reference and shares it with m_block, so every line from the body and
    // from its authorities goes to the same output.
    BodyReport(ReportWriter& out, const QString& codigoTipoOrgao, const QString& sequenciaOrgao)
        : m_out(out), m_tipo(codigoTipoOrgao), m_sequencia(sequenciaOrgao), m_block(out)
    {
        // If several entries match, the last one wins. With no match the title stays empty and the
        // group stays 0.
        for (const BodyType& type : kBodyTypes) {
            if (m_tipo == QLatin1String(type.codigo)) {
                m_titulo = QString::fromUtf8(type.titulo);
                m_grupo = type.grupo;
            }
        }
    }

    void write();

private:
    // Groups 2 and up are annexed bodies. They get the razão social and objetivo lines and the
    // directors section instead of the city hall or council sections.
    bool anexo() const { return m_grupo >= 2; }
    // The title minus its first ten characters. A shorter or empty title gives an empty text.
    QString especie() const { return m_titulo.mid(10); }
    // Each heading has one number per group. A 0 marks a section that the group does not print, as
    // cabecalho checks for the exercise section.
    int numero(Section section) const { return kHeadings[section].numero[m_grupo]; }
    /// The heading line of a section: its number for the body type, a
    /// blank and its text.
    QString titulo(Section section) const
    {
        return QString::number(numero(section)) + QLatin1Char(' ') + QString::fromUtf8(kHeadings[section].texto);
    }

    /// A query of the body's own rows: the table's body key, bound.
    ReportQuery bodyQuery(const QString& select, const QString& table, const QString& more = {});
    /// A value of the current row of a query, read under the report's
    /// handler (Null when it cannot be read).
    QVariant valor(const ReportQuery& query, const char* column)
    {
        QVariant read;
        m_out.run([&] { read = query.value(QLatin1String(column)); });
        return read;
    }

    void cabecalho();
    void enderecoTelefones();
    void prefeitura();
    void camara();
    void anexoDirigentes();
    void servidores();
    void controleComissao();
    void licitacoes();
    void informatica();

    /// One authority: a given sequence, or the first of the code.
    void autoridade(const QString& codigo, const QString& sequencia, const QString& recupera);
    /// Every authority of a code, numbered from 1 after the prefix; one
    /// empty entry when the code has none.
    void lista(const QString& codigo, const QString& prefixo);

    ReportWriter& m_out;
    QString m_tipo;
    QString m_sequencia;
    // Copied from kBodyTypes. It is used as the window caption, in the header and after "da" in
    // the address heading.
    QString m_titulo;
    // Index into each heading's numbers. write sends 0 to prefeitura, 1 to camara and anything
    // else to anexoDirigentes.
    int m_grupo = 0;
    // Filled by write before cabecalho prints it. It stays empty when the body has no
    // OrgaoInformacao row or the read fails.
    QString m_cnpj;
    // Holds one authority's fields between autoridade or lista and GravaRelatorio.
    AuthorityBlock m_block;
};

// The four key columns are qualified with the given table so joins stay unambiguous. The extra
// text is appended right after the last placeholder, so it must begin with a blank and may add AND
// clauses and an ORDER BY.
ReportQuery BodyReport::bodyQuery(const QString& select, const QString& table, const QString& more)
{
    const frame::Globals& globals = frame::g();
    return ReportQuery(m_out,
                       select + QStringLiteral(" WHERE %1.CodigoMunicipio = ? AND %1.AnoExercicio = ? "
                                               "AND %1.CodigoTipoOrgao = ? AND %1.SequenciaOrgao = ?")
                                    .arg(table)
                           + more,
                       {globals.gCodigoMunicipio, globals.gAnoExercicio, m_tipo, m_sequencia});
}

// The sections depend on shared state and must run in this order: m_cnpj is read before cabecalho,
// and the authority sections reuse m_block one after another.
void BodyReport::write()
{
    m_out.setCaption(m_titulo);
    {
        ReportQuery orgao = bodyQuery(QStringLiteral("SELECT CNPJ FROM OrgaoInformacao"),
                                      QStringLiteral("OrgaoInformacao"));
        // The CNPJ is read and formatted with the mask inside run. If the read fails, the report
        // goes on with an empty CNPJ.
        if (!orgao.isEmpty()) {
            m_out.run([&] {
                m_cnpj = platform::fmt::formatValue(orgao.value(QStringLiteral("CNPJ")),
                                                    QStringLiteral("00\\.000\\.000\\/0000-00"));
            });
        }
    }
    cabecalho();
    enderecoTelefones();
    if (m_grupo == 0)
        prefeitura();
    else if (m_grupo == 1)
        camara();
    else
        anexoDirigentes();
    servidores();
    controleComissao();
    licitacoes();
    informatica();
    // The caption changes to the preview text only when the writer has not been left. A report
    // that stopped early keeps the plain title.
    if (m_out.left())
        return;
    m_out.setCaption(m_titulo + QStringLiteral(" (pré-visualização de impressão)"));
}

void BodyReport::cabecalho()
{
    // A city hall or council (group 0 or 1) shows its full title. Group 2 shows the trimmed title
    // as a bullet. Higher groups show it as numbered item 1.
    if (!anexo())
        m_out.text(1, QStringLiteral("• ") + m_titulo);
    else if (m_grupo == 2)
        m_out.text(1, QStringLiteral("• ") + especie());
    else
        m_out.text(1, QStringLiteral("1 Tipo de Entidade: ") + especie());
    m_out.blank();
    // The annexed razão social and objetivo are written even when no OrgaoInformacao row exists;
    // the raw value then holds whatever the empty query returns.
    if (anexo()) {
        ReportQuery orgao = bodyQuery(QStringLiteral("SELECT RazaoOrgao, ObjetivoOrgao FROM OrgaoInformacao"),
                                      QStringLiteral("OrgaoInformacao"));
        m_out.text(1, titulo(RazaoSocial));
        m_out.line([&](ReportLine& l) { l.col(3).raw(orgao.value(QStringLiteral("RazaoOrgao"))); });
        m_out.blank();
        m_out.text(1, titulo(Objetivo));
        m_out.line([&](ReportLine& l) { l.col(3).raw(orgao.value(QStringLiteral("ObjetivoOrgao"))); });
        m_out.blank();
    }
    // Skipped when the group numbers this section 0, or when the body has no financial-exercise
    // row. The whole block then leaves no lines.
    if (numero(ExercicioFinanceiro) != 0) {
        ReportQuery exercicio = bodyQuery(QStringLiteral("SELECT DataInicioExercicioFinan, DataFinalExercicioFinan "
                                                         "FROM OrgaoExercicioFinanceiro"),
                                          QStringLiteral("OrgaoExercicioFinanceiro"));
        if (!exercicio.isEmpty()) {
            m_out.text(1, titulo(ExercicioFinanceiro));
            m_out.line([&](ReportLine& l) {
                l.col(3).text(QStringLiteral(" de "));
                l.text(textOf(exercicio.value(QStringLiteral("DataInicioExercicioFinan"))));
                l.text(QStringLiteral(" Até "));
                l.text(textOf(exercicio.value(QStringLiteral("DataFinalExercicioFinan"))));
            });
            m_out.blank();
        }
    }
    m_out.text(1, QStringLiteral("  C.N.P.J.: ") + m_cnpj);
    m_out.blank();
    // The annexed form prints only the numbered heading, for example "N Endereço". The other
    // groups add " da " and the title.
    m_out.text(1, anexo() ? titulo(Endereco) : titulo(Endereco) + QStringLiteral(" da ") + m_titulo);
    m_out.blank();
}

// All three queries are opened before anything is printed, but only the first row of the address
// and internet queries is used. The telephone query supplies one row per telephone.
void BodyReport::enderecoTelefones()
{
    ReportQuery telefones = bodyQuery(
        QStringLiteral("SELECT TipoTelefone.DescTipoTelefone, Telefones.DDD, Telefones.Telefone, "
                       "Telefones.ComplementoTelefone FROM OrgaoTelefone, Telefones, TipoTelefone"),
        QStringLiteral("OrgaoTelefone"),
        QStringLiteral(" AND Telefones.CodigoMunicipio = OrgaoTelefone.CodigoMunicipio "
                       "AND Telefones.AnoExercicio = OrgaoTelefone.AnoExercicio "
                       "AND Telefones.CodigoTelefone = OrgaoTelefone.CodigoTelefone "
                       "AND Telefones.CodigoTipoTelefone = OrgaoTelefone.CodigoTipoTelefone "
                       "AND TipoTelefone.CodigoTipoTelefone = Telefones.CodigoTipoTelefone "
                       "ORDER BY Telefones.CodigoTelefone"));
    ReportQuery internet = bodyQuery(QStringLiteral("SELECT Internet.Email, Internet.HomePage "
                                                    "FROM OrgaoInternet, Internet"),
                                     QStringLiteral("OrgaoInternet"),
                                     QStringLiteral(" AND Internet.CodigoMunicipio = OrgaoInternet.CodigoMunicipio "
                                                    "AND Internet.AnoExercicio = OrgaoInternet.AnoExercicio "
                                                    "AND Internet.CodigoInternet = OrgaoInternet.CodigoInternet "
                                                    "ORDER BY Internet.CodigoInternet"));
    ReportQuery endereco = bodyQuery(
        QStringLiteral("SELECT Endereco.Endereco, Endereco.Numero, Endereco.Complemento, Endereco.Bairro, "
                       "Endereco.Cidade, Endereco.Estado, Endereco.Cep FROM OrgaoEndereco, Endereco"),
        QStringLiteral("OrgaoEndereco"),
        QStringLiteral(" AND Endereco.CodigoMunicipio = OrgaoEndereco.CodigoMunicipio "
                       "AND Endereco.AnoExercicio = OrgaoEndereco.AnoExercicio "
                       "AND Endereco.CodigoEndereco = OrgaoEndereco.CodigoEndereco "
                       "ORDER BY Endereco.CodigoEndereco"));

    // Each line is keyed on its first field. Complemento, Cidade and Cep are printed only when
    // Numero, Bairro or Estado are filled, even if they have values of their own.
    if (!endereco.isEmpty()) {
        // Every call reads the column again through valor. Each field is read once for the test
        // and again for the line.
        const auto value = [&](const char* column) { return valor(endereco, column); };
        if (filled(value("Endereco")))
            m_out.line([&](ReportLine& l) { l.col(3).text(QStringLiteral("Logradouro : ")).raw(value("Endereco")); });
        if (filled(value("Numero"))) {
            m_out.line([&](ReportLine& l) {
                l.col(3).text(QStringLiteral("Número     : ")).text(textOf(value("Numero")));
                l.col(40).text(QStringLiteral("Complemento: ")).text(textOf(value("Complemento")));
            });
        }
        if (filled(value("Bairro"))) {
            m_out.line([&](ReportLine& l) {
                l.col(3).text(QStringLiteral("Bairro     : ")).text(textOf(value("Bairro")));
                l.col(40).text(QStringLiteral("Cidade     : ")).text(textOf(value("Cidade")));
            });
        }
        if (filled(value("Estado"))) {
            m_out.line([&](ReportLine& l) {
                l.col(3).text(QStringLiteral("Estado     : ")).raw(value("Estado"));
                l.col(40).text(QStringLiteral("Cep        : ")).format(value("Cep"), QStringLiteral("00000-000"));
            });
        }
    }
    if (!internet.isEmpty()) {
        const QVariant email = valor(internet, "Email");
        const QVariant homePage = valor(internet, "HomePage");
        if (filled(email))
            m_out.line([&](ReportLine& l) { l.col(3).text(QStringLiteral("E-Mail     : ")).raw(email); });
        if (filled(homePage))
            m_out.line([&](ReportLine& l) { l.col(3).text(QStringLiteral("Home Page  : ")).raw(homePage); });
    }
    m_out.blank();
    // The headings appear only when at least one telephone exists. forEach on an empty query then
    // writes no rows.
    if (!telefones.isEmpty()) {
        m_out.text(3, kTelefoneCabecalho);
        m_out.text(3, kTelefoneTracos);
    }
    telefones.forEach([&] {
        m_out.line([&](ReportLine& l) {
            const QString ddd = textOf(telefones.value(QStringLiteral("DDD"))).trimmed();
            l.col(3).text(tipoTelefone(telefones.value(QStringLiteral("DescTipoTelefone")))).blanks(3);
            // An empty DDD becomes six blanks. A DDD of "11" becomes "(11)", which is four
            // characters and is not padded.
            l.text(ddd.isEmpty() ? QString(6, QLatin1Char(' ')) : QLatin1Char('(') + ddd + QLatin1Char(')'));
            l.blanks(3).raw(telefones.value(QStringLiteral("Telefone")));
            l.blanks(3).raw(telefones.value(QStringLiteral("ComplementoTelefone")));
        });
    });
}

// The sequence given here filters both the information/address pair and the telephone/internet
// pair. An empty sequence leaves both unfiltered by authority. recupera is passed as the mandate
// flag, and "S" also reads the term dates.
void BodyReport::autoridade(const QString& codigo, const QString& sequencia, const QString& recupera)
{
    const frame::Globals& globals = frame::g();
    m_block.SelectAutoridade_InformacaoEndereco(m_sequencia, globals.gCodigoMunicipio, globals.gAnoExercicio, m_tipo,
                                                codigo, sequencia);
    m_block.SelectAutoridade_TelefonesInternet(m_sequencia, globals.gCodigoMunicipio, globals.gAnoExercicio, m_tipo,
                                               codigo, sequencia);
    m_block.RecuperaDados(recupera);
}

// The first select has no sequence filter, so m_authorities holds every authority of the code,
// ordered by sequence.
void BodyReport::lista(const QString& codigo, const QString& prefixo)
{
    const frame::Globals& globals = frame::g();
    m_block.SelectAutoridade_InformacaoEndereco(m_sequencia, globals.gCodigoMunicipio, globals.gAnoExercicio, m_tipo,
                                                codigo, QString());
    int contador = 0;
    do {
        // Must be read before RecuperaDados, because that call moves the authorities cursor to the
        // next row.
        const QString sequencia = m_block.currentSequence();
        m_block.SelectAutoridade_TelefonesInternet(m_sequencia, globals.gCodigoMunicipio, globals.gAnoExercicio,
                                                   m_tipo, codigo, sequencia);
        // Always "S", so each entry's term dates are read and printed in the numbered line below.
        m_block.RecuperaDados(QStringLiteral("S"));
        ++contador;
        m_out.line([&](ReportLine& l) {
            // With prefix "3." the entries read "3.1 Período de Mandato: de …", "3.2 …" and so on.
            l.col(3).text(prefixo + QString::number(contador) + QStringLiteral(" Período de Mandato: de "));
            l.text(m_block.inicioMandato()).text(QStringLiteral(" Até ")).text(m_block.fimMandato());
        });
        m_out.blank();
        // Prints without a second mandate line, at the indented columns 7 and 43, and clears the
        // fields for the next pass.
        m_block.GravaRelatorio(QString(), 7, 43, 70);
    } while (m_block.hasAuthority() && !m_out.left());
}

void BodyReport::prefeitura()
{
    struct Cargo {
        const char* atual;        // heading of the one in office
        const char* codigoAtual;  // its authority code
        const char* exercicio;    // heading of those of the exercise
        const char* codigoExercicio;
        const char* prefixo;      // their numbers
    };
    // Each office has a code for the current holder and a code for those of the exercise. The
    // prefix numbers the exercise list under the heading that carries the same number.
    constexpr Cargo kCargos[] = {
        {"2 Prefeito Atual", "01", "3 Prefeito(s) no Exercício", "02", "3."},
        {"4 Vice-Prefeito Atual", "03", "5 Vice-Prefeito(s) no Exercício", "04", "5."},
    };
    for (const Cargo& cargo : kCargos) {
        m_out.blank();
        m_out.text(1, QString::fromUtf8(cargo.atual));
        m_out.blank();
        // The current holder is the first row of its code, with its term dates read.
        // GravaRelatorio with "S" then prints them above the details.
        autoridade(QLatin1String(cargo.codigoAtual), QString(), QStringLiteral("S"));
        m_block.GravaRelatorio(QStringLiteral("S"), 3, 40, 70);
        m_out.blank();
        m_out.text(1, QString::fromUtf8(cargo.exercicio));
        m_out.blank();
        lista(QLatin1String(cargo.codigoExercicio), QLatin1String(cargo.prefixo));
    }
}

void BodyReport::camara()
{
    const auto mesa = [&](const auto& membros, const QString& mandato) {
        // The range loop takes each member by reference into the array itself. Comparing its
        // address with that of element 0 singles out the first member.
        for (const BoardMember& membro : membros) {
            const QString codigo = QLatin1String(membro.codigo);
            autoridade(codigo, QString(), QStringLiteral("S"));
            // Only the president's mandate is printed.
            if (&membro == &membros[0]) {
                m_out.line([&](ReportLine& l) {
                    l.text(mandato).text(m_block.inicioMandato()).text(QStringLiteral(" Até ")).text(
                        m_block.fimMandato());
                });
            }
            m_out.blank();
            m_out.text(1, QStringLiteral("      ") + QString::fromUtf8(membro.cargo));
            m_out.blank();
            // Members are printed without their own mandate line, at columns 7 and 43. Only the
            // mandate line written above for the first member appears.
            m_block.GravaRelatorio(QString(), 7, 43, 70);
        }
    };
    m_out.blank();
    m_out.text(1, QStringLiteral("2 Mesa da Câmara Atual"));
    m_out.blank();
    mesa(kMesaAtual, QStringLiteral("  2.1 Período de Mandato: de "));
    m_out.blank();
    m_out.text(1, QStringLiteral("3 Mesa da Câmara no Exercício"));
    m_out.blank();
    mesa(kMesaExercicio, QStringLiteral("  3.1 Período de Mandato: de "));
    m_out.blank();
    // The council's row is the only one of the municipality and exercise.
    const frame::Globals& globals = frame::g();
    // Bound to body type "02" rather than m_tipo and has no sequence key, so it reads the same row
    // whatever body is being printed.
    ReportQuery vereadores(m_out,
                           QStringLiteral("SELECT QtdeVereadores FROM OrgaoVereadores "
                                          "WHERE OrgaoVereadores.CodigoMunicipio = ? "
                                          "AND OrgaoVereadores.AnoExercicio = ? "
                                          "AND OrgaoVereadores.CodigoTipoOrgao = ?"),
                           {globals.gCodigoMunicipio, globals.gAnoExercicio, QStringLiteral("02")});
    const QString linha = QStringLiteral("4 Quantidade de Vereadores no Exercício: ");
    // With no row the line ends after the colon. Otherwise AlinhaInteiro formats the count.
    if (vereadores.isEmpty())
        m_out.text(1, linha);
    else
        m_out.line([&](ReportLine& l) { l.text(linha).text(AlinhaInteiro(vereadores.value(QStringLiteral("QtdeVereadores")), 0)); });
}

void BodyReport::anexoDirigentes()
{
    m_out.blank();
    m_out.text(1, titulo(DirigenteAtual));
    m_out.blank();
    m_out.blank();
    // Sequence "1" goes through open's "000" mask. A flag of " " is neither "S" nor empty, so the
    // term dates are not read here and GravaRelatorio prints no mandate line.
    autoridade(QStringLiteral("19"), QStringLiteral("1"), QStringLiteral(" "));
    m_block.GravaRelatorio(QStringLiteral(" "), 3, 40, 70);
    m_out.blank();
    m_out.text(1, titulo(DirigentesExercicio));
    m_out.blank();
    // The prefix follows the section's number for the group. For example, section 3 gives "3.1",
    // "3.2", and so on.
    lista(QStringLiteral("20"), QString::number(numero(DirigentesExercicio)) + QLatin1Char('.'));
}

void BodyReport::servidores()
{
    ReportQuery orgao = bodyQuery(QStringLiteral("SELECT QtdeServidorAtivo, QtdeServidorInativo FROM OrgaoInformacao"),
                                  QStringLiteral("OrgaoInformacao"));
    m_out.blank();
    m_out.text(1, titulo(Servidores));
    m_out.blank();
    m_out.text(1, QStringLiteral("  Servidores                Quantidade"));
    m_out.text(1, QStringLiteral("  ----------                ----------"));
    const std::pair<QString, const char*> linhas[] = {
        {QStringLiteral("  Ativos"), "QtdeServidorAtivo"},
        {QStringLiteral("  Inativos Estatutários"), "QtdeServidorInativo"},
    };
    // When the body has no OrgaoInformacao row, both lines show a literal "0" at column 38.
    // Otherwise the counts go through AlinhaInteiro at column 30.
    for (const auto& [rotulo, coluna] : linhas) {
        if (orgao.isEmpty())
            m_out.line([&](ReportLine& l) { l.text(rotulo).col(38).text(QStringLiteral("0")); });
        else
            m_out.line([&](ReportLine& l) { l.text(rotulo).col(30).text(AlinhaInteiro(orgao.value(QLatin1String(coluna)), 0)); });
    }
}

void BodyReport::controleComissao()
{
    m_out.blank();
    m_out.text(1, titulo(ControleInternoAtual));
    m_out.blank();
    // Both internal-control authorities are read at sequence "001" without term dates, and are
    // printed without a mandate line.
    autoridade(QStringLiteral("05"), QStringLiteral("001"), QString());
    m_block.GravaRelatorio(QString(), 3, 40, 70);
    m_out.blank();
    m_out.text(1, titulo(ControleInternoExercicio));
    m_out.blank();
    autoridade(QStringLiteral("06"), QStringLiteral("001"), QString());
    m_block.GravaRelatorio(QString(), 3, 40, 70);
    const std::pair<Section, const char*> comissoes[] = {{ComissaoAtual, "07"}, {ComissaoExercicio, "09"}};
    for (const auto& [section, codigo] : comissoes) {
        m_out.blank();
        m_out.text(1, titulo(section));
        m_out.blank();
        // The term dates are read ("S"), but the mandate line is written here with its own
        // indentation. GravaRelatorio is then called with an empty flag so the line does not
        // appear twice.
        autoridade(QLatin1String(codigo), QStringLiteral("001"), QStringLiteral("S"));
        m_out.line([&](ReportLine& l) {
            l.text(QStringLiteral("   Período de Mandato: de ")).text(m_block.inicioMandato());
            l.text(QStringLiteral(" Até ")).text(m_block.fimMandato());
        });
        m_out.blank();
        m_block.GravaRelatorio(QString(), 7, 40, 70);
    }
}

void BodyReport::licitacoes()
{
    m_out.blank();
    m_out.text(1, titulo(Licitacoes));
    // Forty-one blanks place the "Quantidade" heading and the first dash run at column 42, just
    // before the counts written at column 43.
    const QString margem(41, QLatin1Char(' '));
    // These two lines split the heading of the last column across rows, starting after 70 blanks
    // above the 13-dash run.
    m_out.text(1, QString(70, QLatin1Char(' ')) + QStringLiteral("Qtde de  Pro-"));
    m_out.text(1, QString(70, QLatin1Char(' ')) + QStringLiteral("cessos  Reme-"));
    m_out.text(1, margem + QStringLiteral("Quantidade      Valor Global tidos  ao KOL"));
    m_out.text(1, margem + QString(10, QLatin1Char('-')) + QLatin1Char(' ') + QString(17, QLatin1Char('-'))
                      + QLatin1Char(' ') + QString(13, QLatin1Char('-')));
    ReportQuery procedimentos = bodyQuery(
        QStringLiteral("SELECT ItemLicitatorio.DescItemLicitatorio, ProcedimentoLicitatorio.Qtde, "
                       "ProcedimentoLicitatorio.ValorGlobal, ProcedimentoLicitatorio.QtdeProcRemetido "
                       "FROM ProcedimentoLicitatorio, ItemLicitatorio"),
        QStringLiteral("ProcedimentoLicitatorio"),
        QStringLiteral(" AND ItemLicitatorio.CodigoItemLicitatorio = ProcedimentoLicitatorio.CodigoItemLicitatorio "
                       "ORDER BY ProcedimentoLicitatorio.CodigoItemLicitatorio"));
    procedimentos.forEach([&] {
        m_out.line([&](ReportLine& l) {
            // The description is trimmed and cut to 40 characters so it stays clear of the numeric
            // columns.
            l.col(4).text(textOf(procedimentos.value(QStringLiteral("DescItemLicitatorio"))).trimmed().left(40));
            l.col(43).text(AlinhaInteiro(procedimentos.value(QStringLiteral("Qtde")), 0));
            l.col(52).text(AlinhaValor(procedimentos.value(QStringLiteral("ValorGlobal"))));
            l.col(75).text(AlinhaInteiro(procedimentos.value(QStringLiteral("QtdeProcRemetido")), 0));
        });
    });
}

void BodyReport::informatica()
{
    const int secao = numero(Informatica);
    // With the section number 8, item 2 prints "   8.2 " followed by the question, then a blank
    // line.
    const auto subItem = [&](int item, const QString& texto) {
        m_out.text(1, QStringLiteral("   %1.%2 ").arg(secao).arg(item) + texto);
        m_out.blank();
    };
    const QString nenhum = QStringLiteral("Nenhum");
    m_out.blank();
    m_out.text(1, titulo(Informatica));
    m_out.blank();

    subItem(1, QStringLiteral("Indique seu Ambiente Operacional"));
    ReportQuery ambientes = bodyQuery(QStringLiteral("SELECT Ambiente.DescAmbiente FROM AmbienteUtilizado, Ambiente"),
                                      QStringLiteral("AmbienteUtilizado"),
                                      QStringLiteral(" AND Ambiente.CodigoAmbiente = AmbienteUtilizado.CodigoAmbiente "
                                                     "ORDER BY AmbienteUtilizado.CodigoAmbiente"));
    // "Nenhum" stands in for an empty list. forEach then adds nothing.
    if (ambientes.isEmpty())
        m_out.text(10, nenhum);
    ambientes.forEach([&] { m_out.line([&](ReportLine& l) { l.col(10).raw(ambientes.value(QStringLiteral("DescAmbiente"))); }); });
    m_out.blank();

    subItem(2, QStringLiteral("Possui Recursos Humanos na área de informática ?"));
    {
        ReportQuery area = bodyQuery(QStringLiteral("SELECT RecursoEfetivo, RecursoTercerizado FROM AreaInformatica"),
                                     QStringLiteral("AreaInformatica"));
        // A Null answer counts as "N".
        const auto resposta = [&](const char* coluna) {
            // valor gives an invalid QVariant when the read fails, so a failed read also counts as
            // "N".
            const QVariant lido = valor(area, coluna);
            return isNull(lido) ? QStringLiteral("N") : lido.toString();
        };
        // Without an AreaInformatica row, both answers stay empty and the else branch prints
        // "Nenhum".
        const QString efetivo = area.isEmpty() ? QString() : resposta("RecursoEfetivo");
        const QString terceirizado = area.isEmpty() ? QString() : resposta("RecursoTercerizado");
        // "Nenhum" is printed when there is no row or both answers are "N". Otherwise each answer
        // equal to "S" prints its own line.
        if (!area.isEmpty() && (efetivo != u"N" || terceirizado != u"N")) {
            if (efetivo == u"S")
                m_out.text(10, QStringLiteral("Efetivos"));
            if (terceirizado == u"S")
                m_out.text(10, QStringLiteral("Terceirizados"));
        } else {
            m_out.text(10, nenhum);
        }
    }
    m_out.blank();

    subItem(3, QStringLiteral("Indique a existência de sistemas informatizados"));
    // Sorting first by the integer value of the code puts "2" before "10". The second key keeps a
    // stable order among codes that cast to the same number.
    ReportQuery sistemas = bodyQuery(QStringLiteral("SELECT Sistema.DescSistema FROM SistemaUtilizado, Sistema"),
                                     QStringLiteral("SistemaUtilizado"),
                                     QStringLiteral(" AND Sistema.CodigoSistema = SistemaUtilizado.CodigoSistema "
                                                    "ORDER BY CAST(SistemaUtilizado.CodigoSistema AS INTEGER), "
                                                    "SistemaUtilizado.CodigoSistema"));
    if (sistemas.isEmpty())
        m_out.text(10, nenhum);
    sistemas.forEach([&] { m_out.line([&](ReportLine& l) { l.col(10).raw(sistemas.value(QStringLiteral("DescSistema"))); }); });
    m_out.blank();
    m_out.blank();
    m_out.blank();

    // The end of the report, shown on screen and never printed.
    QStringList fim(14, QStringLiteral(">"));
    QStringList inicio(12, QStringLiteral("<"));
    m_out.text(1, fim.join(QLatin1Char(' ')) + QStringLiteral("    FIM DO RELATÓRIO    ") + inicio.join(QLatin1Char(' ')));
}

// ---------------------------------------------------------------------------
// The authority block.

}  // namespace

// Entry point: builds a BodyReport for one call and writes it in full. Nothing is kept between
// calls.
void GravaOrgao(ReportWriter& out, const QString& codigoTipoOrgao, const QString& sequenciaOrgao)
{
    BodyReport(out, codigoTipoOrgao, sequenciaOrgao).write();
}

// Builds the authority query on the link table, keyed on municipality, exercise, body type and
// authority code, plus the optional filters below. It returns what proc.run returns for the read.
bool AuthorityBlock::open(frame::Procedure& proc, Rows& into, const Selection& selection, const Query& query)
{
    const QString& link = query.link;
    const QString& data = query.data;
    QString sql = query.select + QStringLiteral(" WHERE %1.CodigoMunicipio = ? AND %1.AnoExercicio = ? "
                                          "AND %1.CodigoTipoOrgao = ? AND %1.CodigoAutoridade = ?")
                               .arg(link);
    QVariantList params = {selection.codigoMunicipio, selection.anoExercicio, selection.codigoTipoOrgao,
                           selection.codigoAutoridade};
    // The city hall and the council have one body each: only an annexed
    // body's sequence tells its authorities from another's.
    if (selection.codigoTipoOrgao.toInt() >= 3) {
        // Type "02".toInt() is 2, so the council is not filtered by body sequence. "03" gives 3
        // and is filtered. A code that does not parse as a number gives 0 and is not filtered.
        sql += QStringLiteral(" AND %1.SequenciaOrgao = ?").arg(link);
        params << selection.sequenciaOrgao;
    }
    // A blank sequence selects every authority of the code. Otherwise the sequence goes through
    // the "000" mask before it is bound.
    if (!selection.sequenciaAutoridade.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND %1.SequenciaAutoridade = ?").arg(link);
        params << platform::fmt::formatText(selection.sequenciaAutoridade, QStringLiteral("000"));
    }
    // The records of the same municipality and exercise joined to the link.
    if (!data.isEmpty()) {
        sql += QStringLiteral(" AND %1.CodigoMunicipio = ? AND %1.AnoExercicio = ?").arg(data);
        params << selection.codigoMunicipio << selection.anoExercicio;
    }
    // rest starts with its own AND or ORDER BY, so a single blank is enough to join it.
    sql += QLatin1Char(' ') + query.rest;
    // Cleared before the read, so a query that fails inside run leaves no rows from an earlier
    // authority behind.
    into = Rows{};
    return proc.run([&] {
        Rows read;
        platform::RecordSet rs = frame::db().query(sql, params);
        // Each row becomes a hash keyed by column name, so later lookups use plain column names
        // such as "Nome" or "Cep".
        for (; !rs.eof(); rs.moveNext()) {
            QVariantHash row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row.insert(rs.column(i).name, rs.value(i));
            read.rows << row;
        }
        into = std::move(read);
    });
}

// One procedure covers both reads. The second query runs only when the first succeeded, so after a
// failure the second set keeps its earlier rows.
void AuthorityBlock::openBoth(const Selection& selection, Rows& first, const Query& firstQuery, Rows& second,
                              const Query& secondQuery)
{
    // Once the writer has been left, nothing is queried, and the sets keep whatever they held.
    if (m_out.left())
        return;
    frame::Procedure proc(kFormName);
    if (open(proc, first, selection, firstQuery))
        open(proc, second, selection, secondQuery);
}

// Loads the authorities with every column of AutoridadeInformacao, plus their addresses. The
// address rows include SequenciaAutoridade so RecuperaDados can pair each address with its
// authority.
void AuthorityBlock::SelectAutoridade_InformacaoEndereco(const QString& sequenciaOrgao, const QString& codigoMunicipio,
                                                         const QString& anoExercicio, const QString& codigoTipoOrgao,
                                                         const QString& codigoAutoridade,
                                                         const QString& sequenciaAutoridade)
{
    openBoth({sequenciaOrgao, codigoMunicipio, anoExercicio, codigoTipoOrgao, codigoAutoridade, sequenciaAutoridade},
             m_authorities,
             {QStringLiteral("SELECT * FROM AutoridadeInformacao"), QStringLiteral("AutoridadeInformacao"), QString(),
              QStringLiteral("ORDER BY AutoridadeInformacao.SequenciaAutoridade")},
             m_addresses,
             {QStringLiteral("SELECT AutoridadeEndereco.SequenciaAutoridade, Endereco.Endereco, Endereco.Numero, "
                             "Endereco.Complemento, Endereco.Bairro, Endereco.Cidade, Endereco.Estado, Endereco.Cep "
                             "FROM AutoridadeEndereco, Endereco"),
              QStringLiteral("AutoridadeEndereco"), QStringLiteral("Endereco"),
              QStringLiteral("AND Endereco.CodigoEndereco = AutoridadeEndereco.CodigoEndereco "
                             "ORDER BY Endereco.CodigoEndereco")});
}

// Loads telephones and internet rows for the same selection. GravaRelatorio walks the telephones
// to the end, while only the current internet row is read.
void AuthorityBlock::SelectAutoridade_TelefonesInternet(const QString& sequenciaOrgao, const QString& codigoMunicipio,
                                                        const QString& anoExercicio, const QString& codigoTipoOrgao,
                                                        const QString& codigoAutoridade,
                                                        const QString& sequenciaAutoridade)
{
    openBoth({sequenciaOrgao, codigoMunicipio, anoExercicio, codigoTipoOrgao, codigoAutoridade, sequenciaAutoridade},
             m_telephones,
             {QStringLiteral("SELECT TipoTelefone.DescTipoTelefone, Telefones.DDD, Telefones.Telefone, "
                             "Telefones.ComplementoTelefone FROM AutoridadeTelefone, Telefones, TipoTelefone"),
              QStringLiteral("AutoridadeTelefone"), QStringLiteral("Telefones"),
              QStringLiteral("AND Telefones.CodigoTelefone = AutoridadeTelefone.CodigoTelefone "
                             "AND TipoTelefone.CodigoTipoTelefone = AutoridadeTelefone.CodigoTipoTelefone "
                             "ORDER BY Telefones.CodigoTelefone")},
             m_internet,
             {QStringLiteral("SELECT Internet.Email, Internet.HomePage FROM AutoridadeInternet, Internet"),
              QStringLiteral("AutoridadeInternet"), QStringLiteral("Internet"),
              QStringLiteral("AND Internet.CodigoInternet = AutoridadeInternet.CodigoInternet "
                             "ORDER BY Internet.CodigoInternet")});
}

// The sequence of the row under the authorities cursor, as text. A Null reads as empty.
QString AuthorityBlock::currentSequence() const
{
    return textOf(m_authorities.value(QStringLiteral("SequenciaAutoridade")));
}

// Copies the authority under the cursor into the printable fields, then moves the cursor on. This
// step must come after a Select and before GravaRelatorio.
void AuthorityBlock::RecuperaDados(const QString& mandato)
{
    if (m_out.left())
        return;
    if (m_authorities.current()) {
        if (mandato == u"S") {
            const QVariant inicio = m_authorities.value(QStringLiteral("InicioMandato"));
            const QVariant fim = m_authorities.value(QStringLiteral("FimMandato"));
            // A Null date leaves the field as it was, which is empty after LimpaCampos.
            if (!isNull(inicio))
                mInicioMandato = platform::fmt::formatValue(inicio, QStringLiteral("dd/mm/yyyy"));
            if (!isNull(fim))
                mFimMandato = platform::fmt::formatValue(fim, QStringLiteral("dd/mm/yyyy"));
        }
        mNome = textOf(m_authorities.value(QStringLiteral("Nome")));
        mSexo = textOf(m_authorities.value(QStringLiteral("Sexo")));
        // Each authority takes its own address only.
        const QString sequencia = currentSequence();
        // The addresses are ordered by address code, so an authority with several addresses takes
        // the first of them in that order.
        for (const QVariantHash& endereco : std::as_const(m_addresses.rows)) {
            if (textOf(endereco.value(QStringLiteral("SequenciaAutoridade"))) != sequencia)
                continue;
            mEndereco = textOf(endereco.value(QStringLiteral("Endereco")));
            mNumero = textOf(endereco.value(QStringLiteral("Numero")));
            mComplemento = textOf(endereco.value(QStringLiteral("Complemento")));
            mBairro = textOf(endereco.value(QStringLiteral("Bairro")));
            mCidade = textOf(endereco.value(QStringLiteral("Cidade")));
            mEstado = textOf(endereco.value(QStringLiteral("Estado")));
            mCep = platform::fmt::formatValue(endereco.value(QStringLiteral("Cep")), QStringLiteral("00000-000"));
            break;
        }
        // Advancing here is what lets lista read the next authority's sequence and lets
        // hasAuthority end its loop.
        ++m_authorities.at;
    }
    // The internet cursor is not advanced, so the same first row is used until the next
    // TelefonesInternet select reloads it. Both texts are cut to 65 characters.
    if (m_internet.current()) {
        mEMail = textOf(m_internet.value(QStringLiteral("Email"))).left(65);
        mHomePage = textOf(m_internet.value(QStringLiteral("HomePage"))).left(65);
    }
}

// Writes the fields that RecuperaDados filled, then clears them. mandato "S" adds the term line.
// The columns place the left and right halves of each pair and the sex label.
void AuthorityBlock::GravaRelatorio(const QString& mandato, int colunaEsquerda, int colunaDireita, int colunaSexo)
{
    // The fields are cleared even when nothing is printed, so they never carry over to the next
    // authority.
    if (m_out.left()) {
        LimpaCampos();
        return;
    }
    frame::Procedure proc(kFormName);
    // A writer over the same output, bound to its own procedure, so the lines are written under
    // that procedure.
    ReportWriter out(m_out, proc);
    const int L = colunaEsquerda;
    const int R = colunaDireita;
    if (mandato == u"S") {
        out.line([&](ReportLine& l) {
            l.col(3).text(QStringLiteral("Período de Mandato: de ")).text(mInicioMandato);
            l.text(QStringLiteral(" Até ")).text(mFimMandato);
        });
        out.blank();
    }
    QString sexo;
    // "M" reads MASCULINO and any other non-empty value reads FEMININO. The trailing blank makes
    // both words nine characters. An empty sex prints nothing.
    if (!mSexo.isEmpty())
        sexo = QStringLiteral("Sexo: ") + (mSexo == u"M" ? QStringLiteral("MASCULINO") : QStringLiteral("FEMININO "));
    // The sex label starts one column past colunaSexo. With the usual 70 it begins at column 71.
    out.line([&](ReportLine& l) { l.col(L).text(QStringLiteral("Nome       : ") + mNome).col(colunaSexo + 1).text(sexo); });
    // The whole address block depends on the street field. Number, bairro, state and the rest are
    // printed only when it is filled.
    if (!mEndereco.isEmpty()) {
        out.line([&](ReportLine& l) { l.col(L).text(QStringLiteral("End. Resid.: ") + mEndereco); });
        out.line([&](ReportLine& l) {
            l.col(L).text(QStringLiteral("Número     : ") + mNumero).col(R).text(QStringLiteral("Complemento: ") + mComplemento);
        });
        out.line([&](ReportLine& l) {
            l.col(L).text(QStringLiteral("Bairro     : ") + mBairro).col(R).text(QStringLiteral("Cidade     : ") + mCidade);
        });
        out.line([&](ReportLine& l) {
            l.col(L).text(QStringLiteral("Estado     : ") + mEstado).col(R).text(QStringLiteral("Cep        : ") + mCep);
        });
    }
    if (!mEMail.isEmpty())
        out.text(L, QStringLiteral("E-Mail     : ") + mEMail);
    if (!mHomePage.isEmpty())
        out.text(L, QStringLiteral("Site       : ") + mHomePage);
    out.blank();
    // The headings appear only when at least one telephone row is left under the cursor.
    if (m_telephones.current()) {
        out.text(L, kTelefoneCabecalho);
        out.text(L, kTelefoneTracos);
    }
    // Consumes the telephone rows. A second call without a new select prints no telephones.
    for (; m_telephones.current() && !out.left(); ++m_telephones.at) {
        out.line([&](ReportLine& l) {
            const QVariant ddd = m_telephones.value(QStringLiteral("DDD"));
            // A blank DDD becomes six blanks after padding. Otherwise it is shaped by the "#000"
            // mask, put in parentheses and padded to six.
            const QString codigoArea = textOf(ddd).trimmed().isEmpty()
                ? QString()
                : QLatin1Char('(') + platform::fmt::formatText(textOf(ddd), QStringLiteral("#000")) + QLatin1Char(')');
            l.col(L).text(tipoTelefone(m_telephones.value(QStringLiteral("DescTipoTelefone")))).blanks(3);
            l.text(codigoArea.leftJustified(6, QLatin1Char(' '))).blanks(3);
            l.raw(m_telephones.value(QStringLiteral("Telefone"))).blanks(3);
            l.raw(m_telephones.value(QStringLiteral("ComplementoTelefone")));
        });
    }
    out.blank();
    // Clearing last means a later authority whose Select finds no row prints empty fields rather
    // than this one's.
    LimpaCampos();
}

// Empties every printable field, including the term dates that only a "S" flag fills.
void AuthorityBlock::LimpaCampos()
{
    for (QString* field : {&mInicioMandato, &mFimMandato, &mNome, &mSexo, &mEndereco, &mNumero, &mComplemento,
                           &mBairro, &mCidade, &mEstado, &mCep, &mEMail, &mHomePage})
        field->clear();
}

}  // namespace printing
