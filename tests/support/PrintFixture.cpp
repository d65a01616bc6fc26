/*
 * Fills the test database with one exercise of questionnaire answers and drives report writers
 * against it. Rows are added through insert and the local row helper, which prefixes the
 * municipality and exercise key. writeReport runs a writer into a report file and returns its
 * bytes. linesOf, lineAfter, golden, goldenMismatch and firstDifference then turn those bytes into
 * readable checks. expectPreview and withoutPrinter script the preview window and the printer for
 * tests that go through the print menu.
 */
#include "support/PrintFixture.h"

#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "platform/codec/Cp1252.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/RichTextBox.h"
#include "printing/FrmPreviewRelatorio.h"
#include "printing/ReportWriter.h"
#include "support/FileBytes.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QStringList>

namespace testing::printfixture {

namespace {

// Every row written through row carries this municipality and exercise as its first two columns.
const QString kMunicipio = QStringLiteral("1001");
const QString kExercicio = QStringLiteral("2009");

/// A row of the exercise: the key first, then the columns.
void row(const QString& table, const QStringList& columns, const QVariantList& values)
{
    // The key columns and values are prepended, so callers pass only the answer columns, and the
    // two lists must stay the same length.
    insert(table, QStringList{QStringLiteral("CodigoMunicipio"), QStringLiteral("AnoExercicio")} + columns,
           QVariantList{kMunicipio, kExercicio} + values);
}

// A default QVariant is null, and it stands for an unanswered column in the value lists below.
const QVariant kNull;

}  // namespace

void insert(const QString& table, const QStringList& columns, const QVariantList& values)
{
    // One "?" per column gives, for three columns, "INSERT INTO T (a, b, c) VALUES (?, ?, ?)". The
    // values are bound in column order, and nothing here checks that the counts agree.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    frame::db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     values);
}

void fillGeneralData()
{
    // Twenty-six columns with twenty-six values, where several are null, so the report meets both
    // filled and blank answers on the same row.
    row(QStringLiteral("DadosGerais"),
        {QStringLiteral("AreaUrbana"), QStringLiteral("AreaRural"), QStringLiteral("DistanciaCapital"),
         QStringLiteral("DistanciaSedeTC_UR"), QStringLiteral("CodigoAtivEconomica"),
         QStringLiteral("QtdeEstabelecIndustrial"), QStringLiteral("QtdeEmpregadoIndustrial"),
         QStringLiteral("FonteIndustrial"), QStringLiteral("QtdeEstabelecComercial"),
         QStringLiteral("QtdeEmpregadoComercial"), QStringLiteral("FonteComercial"),
         QStringLiteral("QtdeEstabelecServico"), QStringLiteral("QtdeEmpregadoServico"),
         QStringLiteral("FonteServico"), QStringLiteral("PopulacaoUrbana"), QStringLiteral("FontePopulacaoUrbana"),
         QStringLiteral("DataBasePopulacaoUrbana"), QStringLiteral("PopulacaoRural"),
         QStringLiteral("FontePopulacaoRural"), QStringLiteral("DataBasePopulacaoRural"),
         QStringLiteral("PopulacaoInfantil"), QStringLiteral("FontePopulacaoInfantil"),
         QStringLiteral("DataBasePopulacaoInfantil"), QStringLiteral("TotalEleitores"),
         QStringLiteral("FontePopulacaoEleitoral"), QStringLiteral("DataBasePopulacaoEleitoral")},
        {1234, 20, 85, 12, QStringLiteral("0101"), 15, 1200, QStringLiteral("IBGE"), 230, 980, kNull, kNull, 45,
         QStringLiteral("PREFEITURA"), 25000, QStringLiteral("IBGE"), QStringLiteral("01/07/2008"), 3500,
         QStringLiteral("IBGE"), kNull, 7000, QStringLiteral("SEADE"), QStringLiteral("31/12/2008"), 21000,
         QStringLiteral("TRE"), kNull});
    const QStringList jornal = {QStringLiteral("CodigoJornal"), QStringLiteral("CodigoPeriodicidade"),
                                QStringLiteral("NomeJornal")};
    // Two newspapers with different periodicity codes give the report more than one line in that
    // list.
    row(QStringLiteral("Jornais"), jornal, {1, 1, QStringLiteral("GAZETA DE ÁGUAS CLARAS")});
    row(QStringLiteral("Jornais"), jornal, {2, 2, QStringLiteral("O ECO")});
    const QStringList banco = {QStringLiteral("CodigoBanco"), QStringLiteral("QtdeAgencias")};
    row(QStringLiteral("DadosGeraisBanco"), banco, {1, 2});
    row(QStringLiteral("DadosGeraisBanco"), banco, {3, 1});
    const QStringList feriado = {QStringLiteral("DataFeriado"), QStringLiteral("DescFeriado")};
    row(QStringLiteral("Feriados"), feriado, {QStringLiteral("2504"), QStringLiteral("DIA DA CIDADE")});
    row(QStringLiteral("Feriados"), feriado, {QStringLiteral("2010"), QStringLiteral("FESTA DO PADROEIRO")});

    // A service name longer than 37 characters runs under the flags.
    frame::db().exec(QStringLiteral("UPDATE TipoServicoPublico SET DescServPublico = ? WHERE CodigoTipoServPub = 7"),
                     {QStringLiteral("ESPAÇOS RECREATIVOS, CULTURAIS E DE LAZER")});
    const QStringList servico = {QStringLiteral("CodigoTipoServPub"), QStringLiteral("PrestacaoDireta"),
                                 QStringLiteral("Concessao"), QStringLiteral("Permissao")};
    row(QStringLiteral("ServicoPublicoInteresseLocal"), servico,
        {5, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N")});
    // Service 7 is the one renamed above, and its Permissao is left null while Concessao is "S".
    row(QStringLiteral("ServicoPublicoInteresseLocal"), servico, {7, QStringLiteral("N"), QStringLiteral("S"), kNull});

    const QStringList agua = {QStringLiteral("CodigoTipoServPub"), QStringLiteral("PercentTratado"),
                              QStringLiteral("PercentNaoTratado"), QStringLiteral("ExtensaoRedeKm"),
                              QStringLiteral("QtdeLigResidencial"), QStringLiteral("QtdeLigComercial"),
                              QStringLiteral("QtdeLigIndustrial"), QStringLiteral("QtdeLigImovelPublic"),
                              QStringLiteral("InvestObrasAmpliacoes"), QStringLiteral("InvestReformas"),
                              QStringLiteral("InvestMaqEquipto"), QStringLiteral("TarifaUnica"),
                              QStringLiteral("FaixaInicialConsumo"), QStringLiteral("ValorFaixaInicial"),
                              QStringLiteral("PercentConsumoAgua")};
    // The treated and untreated percentages add up to 100 in both rows (100 + 0, 5.5 + 94.5).
    // Fractional amounts such as 150000.5 and 1234.56 exercise decimal formatting, and the nulls
    // leave some tariff fields blank.
    row(QStringLiteral("ServicoPublicoAguaEsgoto"), agua,
        {1, 100, 0, 120, 8000, 600, 40, 35, 150000.5, 0, kNull, 25.9, 10, 12.5, kNull});
    row(QStringLiteral("ServicoPublicoAguaEsgoto"), agua,
        {2, 5.5, 94.5, 80, 7000, 500, 30, 35, 50000, 1234.56, 0, kNull, kNull, kNull, 80});
    const QStringList lixo = {QStringLiteral("CodigoTipoServPub"), QStringLiteral("PercentAdmDireta"),
                              QStringLiteral("PercentEmpresaAutarquia"), QStringLiteral("PercentEmpresaPrivada"),
                              QStringLiteral("PercentPopNaoAtendida")};
    // The three share percentages of each row add up to 100 (100 + 0 + 0, 60 + 40 + 0).
    row(QStringLiteral("ServicoPublicoLixoRuas"), lixo, {4, 100, 0, 0, 5.5});
    row(QStringLiteral("ServicoPublicoLixoRuas"), lixo, {5, 60, 40, 0, 10});
    const QStringList destino = {QStringLiteral("CodigoServPubDestLixo"), QStringLiteral("Percentual")};
    // The destination percentages 90 and 10 together make 100.
    row(QStringLiteral("ServicoPublicoDestinoLixo"), destino, {2, 90});
    row(QStringLiteral("ServicoPublicoDestinoLixo"), destino, {6, 10});
    row(QStringLiteral("ServicoPublico"), {QStringLiteral("QtdeUnidHabEstado"), QStringLiteral("QtdeUnidHabMunicipal")},
        {120, kNull});

    row(QStringLiteral("Educacao"),
        {QStringLiteral("LeiFundoMunicipal"), QStringLiteral("DataLeiFundoMunicipal"),
         QStringLiteral("TransfParaOutrasRedes"), QStringLiteral("TransfDeOutrasRedes")},
        {1234, QStringLiteral("15/03/2001"), 12, kNull});
    const QStringList rede = {
        QStringLiteral("CodigoResponsavel"), QStringLiteral("QtdeMatrEdInfantilCreche"),
        QStringLiteral("QtdeMatrEdInfantilPreEscola"), QStringLiteral("QtdeMatrEnsFundamental"),
        QStringLiteral("QtdeMatrEnsMedio"), QStringLiteral("QtdeMatrSuperior"), QStringLiteral("QtdeMatrEspecial"),
        QStringLiteral("QtdeMatrSupletivo1Grau"), QStringLiteral("QtdeMatrSupletivo2Grau"),
        QStringLiteral("PercentAprovacao"), QStringLiteral("PercentEvasao"), QStringLiteral("PercentReprovacao"),
        QStringLiteral("QtdeUnidEscolar"), QStringLiteral("QtdePesOcupDocente"), QStringLiteral("QtdePesOcupAdmApoio")};
    // Responsible code 5 is inserted before code 1 and has only two counts and the school-unit
    // count filled, everything else null.
    row(QStringLiteral("EducacaoMunicipio"), rede,
        {5, 20, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, 1, kNull, kNull});
    // Approval, dropout and failure rates add up to 100 (92.5 + 2 + 5.5).
    row(QStringLiteral("EducacaoMunicipio"), rede, {1, 150, 300, 2500, 0, kNull, 12, 40, 35, 92.5, 2, 5.5, 14, 180, 95});

    // A law number of 0 is stored, not null.
    row(QStringLiteral("Saude"),
        {QStringLiteral("LeiFundoMunicipal"), QStringLiteral("DataLeiFundoMunicipal"), QStringLiteral("QtdeCasoDoenca"),
         QStringLiteral("CoeficienteDoenca"), QStringLiteral("QtdeHabitanteDoenca"), QStringLiteral("QtdeObito")},
        {0, QStringLiteral("10/10/2005"), 12, 4.25, 28500, 1});
    row(QStringLiteral("SaudeMunicipio"),
        {QStringLiteral("CodigoResponsavel"), QStringLiteral("QtdeUnidHospital"), QStringLiteral("QtdeLeitoDisponivel"),
         QStringLiteral("QtdeLeitoOcupado"), QStringLiteral("FonteHospital"), QStringLiteral("DataBaseHospital"),
         QStringLiteral("QtdeConsultaAmbulatorial"), QStringLiteral("QtdeInternacao"),
         QStringLiteral("QtdePessoalTecnico"), QStringLiteral("QtdePessoalApoio"), QStringLiteral("FontePessoal")},
        {1, 2, 80, 60, QStringLiteral("DATASUS"), QStringLiteral("31/12/2008"), 45000, 3200, 120, 210, kNull});
    row(QStringLiteral("Seguranca"),
        {QStringLiteral("QuadroAprovadoGuarda"), QStringLiteral("QuadroOcupadoGuarda"),
         QStringLiteral("QtdeUnidPrisional"), QStringLiteral("CapacidadeUnidPrisional"),
         QStringLiteral("OcupacaoMedia"), QStringLiteral("FonteUnidPrisional"),
         QStringLiteral("DataBaseUnidPrisional"), QStringLiteral("QtdeOcupadoCivil"),
         QStringLiteral("FonteOcupadoCivil"), QStringLiteral("DataBaseOcupadoCivil"),
         QStringLiteral("QtdeOcupadoMilitar"), QStringLiteral("FonteOcupadoMilitar"),
         QStringLiteral("DataBaseOcupadoMilitar")},
        {50, 42, 1, 120, 150, QStringLiteral("SAP"), QStringLiteral("30/06/2008"), 30, QStringLiteral("SSP"),
         QStringLiteral("31/12/2008"), 65, QStringLiteral("PM"), kNull});
    const QStringList area = {QStringLiteral("CodigoAreaAssistSocial"), QStringLiteral("QtdeAssistSocial"),
                              QStringLiteral("CapacidadeAssistSocial")};
    // Again code 5 comes before code 1, and its capacity is left null.
    row(QStringLiteral("SaudeAssistenciaSocial"), area, {5, 1, kNull});
    row(QStringLiteral("SaudeAssistenciaSocial"), area, {1, 2, 80});
}

void fillAdministrative()
{
    // Effective plus commissioned staff (1000 + 234) equals the 1234 active staff. The pension
    // answer and the indirect-administration body count are null, while indirect staff is 0.
    row(QStringLiteral("AspectoEconFinanceiro"),
        {QStringLiteral("QtdeOrgaosAdmDireta"), QStringLiteral("QtdeServidorAtivoAdmDireta"),
         QStringLiteral("QtdeServAtivoAdmDirEfetivo"), QStringLiteral("QtdeServAtivoAdmDirComissao"),
         QStringLiteral("RegimeJuridicoServidor"), QStringLiteral("SistemaPrevidenciarioProprio"),
         QStringLiteral("QtdeOrgaosAdmIndireta"), QStringLiteral("QtdeServidorAtivoAdmIndireta")},
        {12, 1234, 1000, 234, QStringLiteral("A"), kNull, kNull, 0});
}

QByteArray writeReport(const QString& folder, const std::function<void(printing::ReportWriter&)>& writer)
{
    // The report is always written to relatorio.txt in the folder, so a second call overwrites the
    // first one's file.
    const QString path = QDir(folder).filePath(QStringLiteral("relatorio.txt"));
    {
        // The inner block ends the writer, the procedure and the file before the bytes are read
        // back, and the file is closed explicitly before that.
        platform::TextFile file(path, platform::TextFile::Mode::Output);
        frame::Procedure proc(QStringLiteral("frmMenuImpressao"));
        printing::ReportWriter out(file, proc);
        writer(out);
        file.close();
    }
    return bytesOf(path);
}

QStringList linesOf(const QByteArray& bytes)
{
    // Lines are split on CRLF only, so a bare LF stays inside a line. The final CRLF leaves an
    // empty last piece, which is dropped: "A\r\nB\r\n" gives ["A", "B"], and empty bytes give an
    // empty list.
    QStringList lines = platform::cp1252::decode(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString lineAfter(const QStringList& lines, const QString& start, int offset)
{
    // Only the first line with the prefix counts. For ["X", "Total 5", "12"], start "Total" and
    // offset 1 give "12".
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(start))
            return i + offset < lines.size() ? lines.at(i + offset) : QStringLiteral("<past the end>");
    }
    return QStringLiteral("<no line beginning \"%1\">").arg(start);
}

QByteArray golden(const QString& name)
{
    // The golden folder is fixed at build time by the source-directory macro joined to the literal
    // path.
    return bytesOf(QStringLiteral(ZUVO_SOURCE_DIR "/tests/printing/golden/") + name);
}

QString goldenMismatch(const QByteArray& written, const QString& name)
{
    const QByteArray expected = golden(name);
    // An empty golden file is reported the same way as a missing one.
    if (expected.isEmpty())
        return QStringLiteral("no golden report file ") + name;
    return firstDifference(written, expected);
}

QString goldenReportMismatch(const QString& folder, const std::function<void(printing::ReportWriter&)>& writer,
                             const QString& name, QString& caption)
{
    // The caption is read inside the writer callback because writeReport ends the ReportWriter
    // before it returns.
    const QByteArray written = writeReport(folder, [&](printing::ReportWriter& out) {
        writer(out);
        caption = out.caption();
    });
    return goldenMismatch(written, name);
}

void expectPreview(ScriptedDialogs& dialogs, QList<ShownPreview>& shown)
{
    // The handler captures shown by reference, so the list must outlive the answer. Any modal
    // window that is not the report preview is left alone.
    dialogs.answerModal([&shown](QWidget& window) {
        auto* preview = qobject_cast<printing::FrmPreviewRelatorio*>(&window);
        if (!preview)
            return 0;
        // Whether the previewed file exists is checked while the preview is still open.
        shown << ShownPreview{preview->windowTitle(), preview->relatorio()->toPlainText(), preview->CaminhoArquivo,
                              QFile::exists(preview->CaminhoArquivo)};
        QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("sscmdCancelar")), Qt::LeftButton);
        return 0;
    });
}

void withoutPrinter(QPrinter& printer)
{
    // An empty output file name together with PDF format leaves the printer writing to no file.
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::PdfFormat);
}

QString firstDifference(const QByteArray& actual, const QByteArray& expected)
{
    if (actual == expected)
        return {};
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray left = i < a.size() ? a.at(i) : QByteArray("<none>");
        const QByteArray right = i < e.size() ? e.at(i) : QByteArray("<none>");
        if (left != right) {
            // Both sides are decoded from Windows-1252 only for display, so accented report text
            // reads correctly in the message.
            return QStringLiteral("line %1:\n  got      [%2]\n  expected [%3]")
                .arg(i + 1)
                .arg(platform::cp1252::decode(left), platform::cp1252::decode(right));
        }
    }
    return QStringLiteral("same lines, different bytes");
}

}  // namespace testing::printfixture
