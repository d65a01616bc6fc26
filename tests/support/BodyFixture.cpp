/*
 * Seeds bodies, their authorities and their contact records for municipality 1001 and exercise
 * 2009, all through printfixture::insert. Every body-owned row goes through bodyRow, which puts
 * the four key columns in front. Addresses, internet entries and telephones are shared records:
 * each takes the next free code of its table from nextCode and is then tied to its owner by link.
 * Codes are read back from rows already stored, so the order of the calls in fillBodies decides
 * which record gets which code.
 */
#include "support/BodyFixture.h"

#include "frame/Globals.h"
#include "support/PrintFixture.h"

#include <QStringList>

namespace testing::bodyfixture {

namespace {

const QString kMunicipio = QStringLiteral("1001");
const QString kExercicio = QStringLiteral("2009");
// An invalid QVariant, passed for every column the fixture leaves without a value.
const QVariant kNull;

/// A row of a body of the exercise: its key first, then the columns.
void bodyRow(const QString& table, const QString& tipo, const QString& sequencia, const QStringList& columns,
             const QVariantList& values)
{
    // The key columns and values are put in front, so columns and values must list the same number
    // of entries in the same order. For OrgaoInformacao with type 01 and sequence 001, the row
    // starts 1001, 2009, 01, 001.
    printfixture::insert(table,
                         QStringList{QStringLiteral("CodigoMunicipio"), QStringLiteral("AnoExercicio"),
                                     QStringLiteral("CodigoTipoOrgao"), QStringLiteral("SequenciaOrgao")}
                             + columns,
                         QVariantList{kMunicipio, kExercicio, tipo, sequencia} + values);
}

/// The next code of a shared record table of the exercise.
int nextCode(const QString& table, const QString& column)
{
    // The table and column names are spliced into the SQL and only the key is bound. COALESCE
    // turns an empty table's Null into 0, so the first record gets 1; with codes 1 and 2 stored,
    // the next is 3. Codes count per table across every owner of the exercise.
    return frame::db()
               .scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2 WHERE CodigoMunicipio = ? "
                                      "AND AnoExercicio = ?")
                           .arg(column, table),
                       {kMunicipio, kExercicio})
        .toInt();
}

/// The link of a record to its owner.
void link(const Owner& owner, const QString& kind, const QString& codeColumn, int code,
          const QStringList& moreColumns = {}, const QVariantList& moreValues = {})
{
    // An Owner with no authority code stands for the body itself, so the link goes to the Orgao
    // table of that kind. Otherwise it goes to the Autoridade table, with the authority's code and
    // sequence before the record's code. For example, Endereco with of("01") lands in
    // OrgaoEndereco, and with of("01", "01") in AutoridadeEndereco.
    if (owner.codigoAutoridade.isEmpty()) {
        bodyRow(QStringLiteral("Orgao") + kind, owner.codigoTipoOrgao, owner.sequenciaOrgao,
                QStringList{codeColumn} + moreColumns, QVariantList{code} + moreValues);
    } else {
        bodyRow(QStringLiteral("Autoridade") + kind, owner.codigoTipoOrgao, owner.sequenciaOrgao,
                QStringList{QStringLiteral("CodigoAutoridade"), QStringLiteral("SequenciaAutoridade"), codeColumn}
                    + moreColumns,
                QVariantList{owner.codigoAutoridade, owner.sequenciaAutoridade, code} + moreValues);
    }
}

void exercicioFinanceiro(const QString& tipo, const QVariant& inicio, const QVariant& fim)
{
    // The fiscal year is always stored under body sequence 001.
    bodyRow(QStringLiteral("OrgaoExercicioFinanceiro"), tipo, QStringLiteral("001"),
            {QStringLiteral("DataInicioExercicioFinan"), QStringLiteral("DataFinalExercicioFinan")}, {inicio, fim});
}

void areaInformatica(const QString& tipo, const QVariant& efetivo, const QVariant& terceirizado)
{
    bodyRow(QStringLiteral("AreaInformatica"), tipo, QStringLiteral("001"),
            {QStringLiteral("RecursoEfetivo"), QStringLiteral("RecursoTercerizado")}, {efetivo, terceirizado});
}

// Every procurement item belongs to the city hall, type 01 and sequence 001; qtde, valor and
// remetidos may each be Null.
void licitacao(int item, const QVariant& qtde, const QVariant& valor, const QVariant& remetidos)
{
    bodyRow(QStringLiteral("ProcedimentoLicitatorio"), QStringLiteral("01"), QStringLiteral("001"),
            {QStringLiteral("CodigoItemLicitatorio"), QStringLiteral("Qtde"), QStringLiteral("ValorGlobal"),
             QStringLiteral("QtdeProcRemetido")},
            {item, qtde, valor, remetidos});
}

// Builds an owner at body sequence 001: with no codigo it is the body itself, otherwise the
// authority codigo at sequencia, which is 001 unless given.
Owner of(const QString& tipo, const QString& codigo = {}, const QString& sequencia = QStringLiteral("001"))
{
    return Owner{tipo, QStringLiteral("001"), codigo, sequencia};
}

}  // namespace

// Calls that pass fewer values, such as the council's, take the remaining columns from the
// defaults in the declaration.
void body(const QString& codigoTipoOrgao, const QString& sequenciaOrgao, const QVariant& cnpj, const QVariant& razao,
          const QVariant& objetivo, const QVariant& ativos, const QVariant& inativos)
{
    bodyRow(QStringLiteral("OrgaoInformacao"), codigoTipoOrgao, sequenciaOrgao,
            {QStringLiteral("CNPJ"), QStringLiteral("RazaoOrgao"), QStringLiteral("ObjetivoOrgao"),
             QStringLiteral("QtdeServidorAtivo"), QStringLiteral("QtdeServidorInativo")},
            {cnpj, razao, objetivo, ativos, inativos});
}

void authority(const Owner& owner, const QString& nome, const QVariant& sexo, const QVariant& inicio,
               const QVariant& fim)
{
    // Authority rows reuse the body's key and then add code and sequence, so one authority code
    // can appear under several sequences, as the city hall's 02 does.
    bodyRow(QStringLiteral("AutoridadeInformacao"), owner.codigoTipoOrgao, owner.sequenciaOrgao,
            {QStringLiteral("CodigoAutoridade"), QStringLiteral("SequenciaAutoridade"), QStringLiteral("Nome"),
             QStringLiteral("Sexo"), QStringLiteral("InicioMandato"), QStringLiteral("FimMandato")},
            {owner.codigoAutoridade, owner.sequenciaAutoridade, nome, sexo, inicio, fim});
}

void address(const Owner& owner, const QStringList& fields)
{
    // The address row is stored before its link, so the link can carry the code just taken. The
    // fields fill Endereco through Cep in order; every call below passes seven.
    const int code = nextCode(QStringLiteral("Endereco"), QStringLiteral("CodigoEndereco"));
    QVariantList values{kMunicipio, kExercicio, code};
    for (const QString& field : fields)
        values << field;
    printfixture::insert(QStringLiteral("Endereco"),
                         {QStringLiteral("CodigoMunicipio"), QStringLiteral("AnoExercicio"),
                          QStringLiteral("CodigoEndereco"), QStringLiteral("Endereco"), QStringLiteral("Numero"),
                          QStringLiteral("Complemento"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                          QStringLiteral("Estado"), QStringLiteral("Cep")},
                         values);
    link(owner, QStringLiteral("Endereco"), QStringLiteral("CodigoEndereco"), code);
}

void internet(const Owner& owner, const QString& email, const QString& homePage)
{
    const int code = nextCode(QStringLiteral("Internet"), QStringLiteral("CodigoInternet"));
    printfixture::insert(QStringLiteral("Internet"),
                         {QStringLiteral("CodigoMunicipio"), QStringLiteral("AnoExercicio"),
                          QStringLiteral("CodigoInternet"), QStringLiteral("Email"), QStringLiteral("HomePage")},
                         {kMunicipio, kExercicio, code, email, homePage});
    link(owner, QStringLiteral("Internet"), QStringLiteral("CodigoInternet"), code);
}

void telephone(const Owner& owner, int tipo, const QString& ddd, const QString& numero, const QString& complemento)
{
    // DDD is padded with spaces to 2 characters and the complement to 20. An empty DDD is stored
    // as two spaces, and GABINETE gets twelve trailing spaces; longer values stay whole.
    const int code = nextCode(QStringLiteral("Telefones"), QStringLiteral("CodigoTelefone"));
    printfixture::insert(QStringLiteral("Telefones"),
                         {QStringLiteral("CodigoMunicipio"), QStringLiteral("AnoExercicio"),
                          QStringLiteral("CodigoTelefone"), QStringLiteral("CodigoTipoTelefone"),
                          QStringLiteral("DDD"), QStringLiteral("Telefone"), QStringLiteral("ComplementoTelefone")},
                         {kMunicipio, kExercicio, code, tipo, ddd.leftJustified(2, QLatin1Char(' ')), numero,
                          complemento.leftJustified(20, QLatin1Char(' '))});
    // The link kind is Telefone while the record table is Telefones, and the telephone type is
    // written into the link row as well as into the record.
    link(owner, QStringLiteral("Telefone"), QStringLiteral("CodigoTelefone"), code,
         {QStringLiteral("CodigoTipoTelefone")}, {tipo});
}

void fillBodies()
{
    const QString aguasClaras = QStringLiteral("ÁGUAS CLARAS");
    const QString sp = QStringLiteral("SP");

    // The city hall: everything filled.
    const QString prefeitura = QStringLiteral("01");
    // The city hall carries a CNPJ and headcounts, but its name and objective are Null.
    body(prefeitura, QStringLiteral("001"), QStringLiteral("12345678000190"), kNull, kNull, 1234, 56);
    address(of(prefeitura), {QStringLiteral("RUA DAS FLORES"), QStringLiteral("100"), QStringLiteral("SALA 2"),
                             QStringLiteral("CENTRO"), aguasClaras, sp, QStringLiteral("12345-678")});
    internet(of(prefeitura), QStringLiteral("prefeitura@aguasclaras.sp.gov.br"),
             QStringLiteral("www.aguasclaras.sp.gov.br"));
    telephone(of(prefeitura), 1, QStringLiteral("11"), QStringLiteral("3241-5566"), QStringLiteral("GABINETE"));
    // A second telephone, of type 2, with no DDD and no complement; both are padded to blanks.
    telephone(of(prefeitura), 2, QString(), QStringLiteral("3241-5567"), QString());
    // Authority 01 of the city hall gets its own address, internet and telephone, linked through
    // the Autoridade tables.
    authority(of(prefeitura, QStringLiteral("01")), QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("M"),
              QStringLiteral("01/01/2009"), QStringLiteral("31/12/2012"));
    address(of(prefeitura, QStringLiteral("01")),
            {QStringLiteral("AV. BRASIL"), QStringLiteral("2500"), QStringLiteral("APTO 31"),
             QStringLiteral("JARDIM AMÉRICA"), aguasClaras, sp, QStringLiteral("13000-000")});
    internet(of(prefeitura, QStringLiteral("01")), QStringLiteral("jose@email.com.br"), QString());
    telephone(of(prefeitura, QStringLiteral("01")), 3, QStringLiteral("11"), QStringLiteral("9876-5432"),
              QStringLiteral("PARTICULAR"));
    // Two mayors in the exercise, only the second with an address.
    authority(of(prefeitura, QStringLiteral("02")), QStringLiteral("ANTÔNIO PEREIRA"), QStringLiteral("M"),
              QStringLiteral("01/01/2009"), QStringLiteral("30/06/2009"));
    // This telephone goes to sequence 001 of code 02, the holder whose mandate ends on 30/06/2009.
    telephone(of(prefeitura, QStringLiteral("02")), 4, QString(), QStringLiteral("3241-1000"), QString());
    authority(of(prefeitura, QStringLiteral("02"), QStringLiteral("002")), QStringLiteral("JOSÉ DA SILVA"),
              QStringLiteral("M"), QStringLiteral("01/07/2009"), QStringLiteral("31/12/2012"));
    // This CEP has no hyphen, unlike authority 01's 13000-000 for the same street.
    address(of(prefeitura, QStringLiteral("02"), QStringLiteral("002")),
            {QStringLiteral("AV. BRASIL"), QStringLiteral("2500"), QString(), QStringLiteral("JARDIM AMÉRICA"),
             aguasClaras, sp, QStringLiteral("13000000")});
    authority(of(prefeitura, QStringLiteral("03")), QStringLiteral("MARIA APARECIDA LIMA"), QStringLiteral("F"),
              QStringLiteral("01/01/2009"), QStringLiteral("31/12/2012"));
    internet(of(prefeitura, QStringLiteral("03")), QStringLiteral("maria@email.com.br"),
             QStringLiteral("www.marialima.com.br"));
    // No mandate dates are passed, so the declaration's defaults apply.
    authority(of(prefeitura, QStringLiteral("05")), QStringLiteral("CARLOS ALBERTO ROCHA"), QStringLiteral("M"));
    telephone(of(prefeitura, QStringLiteral("05")), 1, QString(), QStringLiteral("3241-5570"),
              QStringLiteral("RAMAL 20"));
    authority(of(prefeitura, QStringLiteral("07")), QStringLiteral("PAULO ROBERTO DIAS"), QStringLiteral("M"),
              QStringLiteral("02/01/2009"), QStringLiteral("31/12/2009"));
    // Three items mix filled, Null and zero values: item 3 has no global value and zero remitted,
    // and item 6 has no quantity and no remitted count.
    licitacao(1, 3, 150000.5, 3);
    licitacao(3, 12, kNull, 0);
    licitacao(6, kNull, 1234.56, kNull);
    for (int ambiente : {2, 5})
        bodyRow(QStringLiteral("AmbienteUtilizado"), prefeitura, QStringLiteral("001"), {QStringLiteral("CodigoAmbiente")},
                {ambiente});
    areaInformatica(prefeitura, QStringLiteral("S"), QStringLiteral("S"));
    // System codes are stored as strings in the order 10, 1, 2, which is neither text order nor
    // numeric order.
    for (const char* sistema : {"10", "1", "2"})
        bodyRow(QStringLiteral("SistemaUtilizado"), prefeitura, QStringLiteral("001"), {QStringLiteral("CodigoSistema")},
                {QString::fromLatin1(sistema)});

    // The council: a row of its key only, no contact records.
    const QString camara = QStringLiteral("02");
    body(camara, QStringLiteral("001"), kNull);
    // Authorities 11 and 15 share the name JOÃO BATISTA and the same mandate; only 11 has an
    // address.
    authority(of(camara, QStringLiteral("11")), QStringLiteral("JOÃO BATISTA"), QStringLiteral("M"),
              QStringLiteral("01/01/2009"), QStringLiteral("31/12/2010"));
    address(of(camara, QStringLiteral("11")), {QStringLiteral("RUA XV DE NOVEMBRO"), QStringLiteral("15"), QString(),
                                               QStringLiteral("CENTRO"), aguasClaras, sp, QStringLiteral("12345-000")});
    authority(of(camara, QStringLiteral("12")), QStringLiteral("ANA PAULA COSTA"), QStringLiteral("F"),
              QStringLiteral("01/01/2009"), QStringLiteral("31/12/2010"));
    authority(of(camara, QStringLiteral("15")), QStringLiteral("JOÃO BATISTA"), QStringLiteral("M"),
              QStringLiteral("01/01/2009"), QStringLiteral("31/12/2010"));
    bodyRow(QStringLiteral("OrgaoVereadores"), camara, QStringLiteral("001"), {QStringLiteral("QtdeVereadores")}, {11});
    areaInformatica(camara, QStringLiteral("N"), QStringLiteral("N"));

    // An autarchy, and another one whose head belongs to it alone.
    const QString autarquia = QStringLiteral("03");
    body(autarquia, QStringLiteral("001"), QStringLiteral("01234567000155"),
         QStringLiteral("SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO"), QStringLiteral("ABASTECIMENTO DE ÁGUA E COLETA DE ESGOTO"),
         80, kNull);
    // An address with no number and no neighbourhood, and a CEP written without a hyphen.
    address(of(autarquia), {QStringLiteral("RUA DA REPRESA"), QString(), QStringLiteral("FUNDOS"), QString(),
                            aguasClaras, sp, QStringLiteral("12345678")});
    internet(of(autarquia), QString(), QStringLiteral("www.saae.sp.gov.br"));
    telephone(of(autarquia), 1, QStringLiteral("19"), QStringLiteral("3451-2000"), QStringLiteral("ATENDIMENTO"));
    authority(of(autarquia, QStringLiteral("19")), QStringLiteral("ROBERTO CARLOS NUNES"), QStringLiteral("M"));
    address(of(autarquia, QStringLiteral("19")),
            {QStringLiteral("RUA DAS PALMEIRAS"), QStringLiteral("45"), QStringLiteral("CASA"),
             QStringLiteral("VILA NOVA"), aguasClaras, sp, QStringLiteral("12346-000")});
    internet(of(autarquia, QStringLiteral("19")), QStringLiteral("roberto@saae.sp.gov.br"), QString());
    // Authority 19 holds two telephones, a type 3 with no complement and a type 1 for the board,
    // both linked under the same authority.
    telephone(of(autarquia, QStringLiteral("19")), 3, QStringLiteral("19"), QStringLiteral("9988-7766"), QString());
    telephone(of(autarquia, QStringLiteral("19")), 1, QStringLiteral("19"), QStringLiteral("3451-2001"),
              QStringLiteral("DIRETORIA"));
    // Code 20 has two holders in the exercise. The second, from 15/03/2009, has a Null mandate end
    // and is the only one with an address.
    authority(of(autarquia, QStringLiteral("20")), QStringLiteral("ROBERTO CARLOS NUNES"), QStringLiteral("M"),
              QStringLiteral("01/01/2009"), QStringLiteral("31/12/2009"));
    authority(of(autarquia, QStringLiteral("20"), QStringLiteral("002")), QStringLiteral("LUCIA HELENA"),
              QStringLiteral("F"), QStringLiteral("15/03/2009"), kNull);
    address(of(autarquia, QStringLiteral("20"), QStringLiteral("002")),
            {QStringLiteral("RUA DO SOL"), QStringLiteral("7"), QString(), QStringLiteral("CENTRO"), aguasClaras, sp,
             QStringLiteral("12345-111")});
    bodyRow(QStringLiteral("AmbienteUtilizado"), autarquia, QStringLiteral("001"), {QStringLiteral("CodigoAmbiente")},
            {4});
    areaInformatica(autarquia, QStringLiteral("S"), kNull);
    // A second autarchy at sequence 002. Its authority is built as an Owner directly, because of()
    // always uses body sequence 001, and it reuses code 19 inside this other body.
    body(autarquia, QStringLiteral("002"), kNull, QStringLiteral("OUTRA AUTARQUIA"), QStringLiteral("OUTRO OBJETIVO"));
    authority(Owner{autarquia, QStringLiteral("002"), QStringLiteral("19"), QStringLiteral("001")},
              QStringLiteral("DIRIGENTE DE OUTRA AUTARQUIA"), QStringLiteral("F"));

    // A mixed-economy company with its fiscal year and no head.
    const QString sociedade = QStringLiteral("04");
    body(sociedade, QStringLiteral("001"), QStringLiteral("98765432000110"),
         QStringLiteral("COMPANHIA DE DESENVOLVIMENTO"), QStringLiteral("HABITAÇÃO POPULAR"), 25, 0);
    // The only body whose fiscal year has both dates.
    exercicioFinanceiro(sociedade, QStringLiteral("01/01/2009"), QStringLiteral("31/12/2009"));

    // A foundation without a fiscal year.
    const QString fundacao = QStringLiteral("05");
    body(fundacao, QStringLiteral("001"), kNull, QStringLiteral("FUNDAÇÃO CULTURAL DE ÁGUAS CLARAS"),
         QStringLiteral("CULTURA"));
    authority(of(fundacao, QStringLiteral("19")), QStringLiteral("BEATRIZ SANTOS"), QStringLiteral("F"));
    areaInformatica(fundacao, QStringLiteral("N"), QStringLiteral("S"));

    // A public company without its body row, its fiscal year begun blank.
    exercicioFinanceiro(QStringLiteral("06"), kNull, QStringLiteral("31/12/2009"));
}

}  // namespace testing::bodyfixture
