/*
 * Checks RunTimeError and DbError: numbered errors whose descriptions are Portuguese. kindOf maps
 * a number to its kind, and any number it does not know gets a generic application text. An engine
 * detail, when given, is appended in parentheses after the kind, without its final period, unless
 * it is blank or repeats the kind. Real Database failures are caught as RunTimeError and compared
 * by number and text. RunTimeError::from turns any std::exception into one numbered error, and
 * errorStatusLine joins number and description for a status line.
 */
#include "platform/db/Database.h"
#include "platform/errors/RunTimeError.h"

#include <QTemporaryDir>
#include <QTest>

#include <new>
#include <stdexcept>

using platform::Database;
using platform::DbError;
using platform::RunTimeError;

class TestRunTimeError : public QObject {
    Q_OBJECT

private slots:
    void kindsAreInPortuguese_data();
    void kindsAreInPortuguese();
    void engineTextOnlyFollowsTheKind_data();
    void engineTextOnlyFollowsTheKind();
    void databaseFailuresReadInPortuguese_data();
    void databaseFailuresReadInPortuguese();
    void anyFailureBecomesOneNumberedError_data();
    void anyFailureBecomesOneNumberedError();
    void statusLineGivesNumberAndDescription();
};

void TestRunTimeError::kindsAreInPortuguese_data()
{
    // Each row pairs a number, negative ones included, with the exact kind text that kindOf and a
    // detail-less error must give.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("kind");
    QTest::newRow("6") << 6 << QStringLiteral("Estouro");
    QTest::newRow("9") << 9 << QStringLiteral("Subscrito fora do intervalo");
    QTest::newRow("13") << 13 << QStringLiteral("Tipos incompatíveis");
    QTest::newRow("52") << 52 << QStringLiteral("Nome ou número de arquivo inválido");
    QTest::newRow("53") << 53 << QStringLiteral("Arquivo não encontrado");
    QTest::newRow("57") << 57 << QStringLiteral("Erro de E/S do dispositivo");
    QTest::newRow("61") << 61 << QStringLiteral("Disco cheio");
    QTest::newRow("70") << 70 << QStringLiteral("Permissão negada");
    QTest::newRow("75") << 75 << QStringLiteral("Erro de acesso a caminho/arquivo");
    QTest::newRow("76") << 76 << QStringLiteral("Caminho não encontrado");
    QTest::newRow("94") << 94 << QStringLiteral("Uso inválido de Null");
    QTest::newRow("-1605") << -1605 << QStringLiteral("Valores duplicados no índice, chave primária ou relação");
    QTest::newRow("547") << 547 << QStringLiteral("Violação da integridade referencial");
    QTest::newRow("3021") << 3021 << QStringLiteral("Nenhum registro atual");
    QTest::newRow("3024") << 3024 << QStringLiteral("Não foi possível encontrar o arquivo de banco de dados");
    QTest::newRow("3031") << 3031 << QStringLiteral("Senha inválida ou arquivo que não é um banco de dados");
    QTest::newRow("3265") << 3265 << QStringLiteral("Item não encontrado nesta coleção");
    QTest::newRow("3420") << 3420 << QStringLiteral("Objeto inválido ou não mais definido");
    QTest::newRow("-2147467259") << -2147467259 << QStringLiteral("Erro não especificado");
    // This number has no entry of its own, so it must get the generic application text.
    QTest::newRow("a number of no known kind") << 31337
                                               << QStringLiteral("Erro definido pelo aplicativo ou pelo objeto");
}

void TestRunTimeError::kindsAreInPortuguese()
{
    QFETCH(int, number);
    QFETCH(QString, kind);
    QCOMPARE(RunTimeError::kindOf(number), kind);
    // Built from the number alone, the description is the kind with nothing appended.
    const RunTimeError error(number);
    QCOMPARE(error.number(), number);
    QCOMPARE(error.description(), kind);
}

void TestRunTimeError::engineTextOnlyFollowsTheKind_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("description");
    // The engine text goes unchanged into parentheses after the kind, separated by one space.
    QTest::newRow("engine text in parentheses")
        << -2147467259 << QStringLiteral("no such table: Falta")
        << QStringLiteral("Erro não especificado (no such table: Falta)");
    // The detail's final period is dropped: "a conexão está fechada." becomes "(a conexão está
    // fechada)".
    QTest::newRow("closing period dropped")
        << 3420 << QStringLiteral("a conexão está fechada.")
        << QStringLiteral("Objeto inválido ou não mais definido (a conexão está fechada)");
    // Once its period is gone the detail equals the kind, so the expected description is the kind
    // alone, with no parentheses.
    QTest::newRow("a text that repeats the kind adds nothing")
        << 70 << QStringLiteral("Permissão negada.") << QStringLiteral("Permissão negada");
    // Whitespace alone counts as no detail at all.
    QTest::newRow("blank text adds nothing") << 61 << QStringLiteral("  ") << QStringLiteral("Disco cheio");
}

void TestRunTimeError::engineTextOnlyFollowsTheKind()
{
    QFETCH(int, number);
    QFETCH(QString, detail);
    QFETCH(QString, description);
    QCOMPARE(RunTimeError(number, detail).description(), description);
    // DbError must build the same description as RunTimeError from the same number and detail.
    QCOMPARE(DbError(number, detail).description(), description);
}

// Failures the engine really gives, as the boxes and status lines show them.
void TestRunTimeError::databaseFailuresReadInPortuguese_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::newRow("missing table")
        << QStringLiteral("table") << -2147467259 << QStringLiteral("Erro não especificado (no such table: Falta)");
    QTest::newRow("duplicate key")
        << QStringLiteral("duplicate") << -1605
        << QStringLiteral("Valores duplicados no índice, chave primária ou relação "
                          "(UNIQUE constraint failed: Amostra.Codigo)");
    QTest::newRow("no current row")
        << QStringLiteral("empty") << 3021
        << QStringLiteral("Nenhum registro atual (BOF ou EOF é verdadeiro, ou o registro atual foi excluído)");
    QTest::newRow("unknown field")
        << QStringLiteral("field") << 3265 << QStringLiteral("Item não encontrado nesta coleção (NaoExiste)");
    QTest::newRow("wrong password")
        << QStringLiteral("password") << 3031
        << QStringLiteral("Senha inválida ou arquivo que não é um banco de dados");
    QTest::newRow("missing file")
        << QStringLiteral("missing") << 3024
        << QStringLiteral("Não foi possível encontrar o arquivo de banco de dados (%1)");
}

void TestRunTimeError::databaseFailuresReadInPortuguese()
{
    QFETCH(QString, failure);
    QFETCH(int, number);
    QFETCH(QString, description);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.mdb"));
    {
        // The block ends the creating handle's lifetime before the same file is opened again
        // below.
        auto db = Database::create(path, QStringLiteral("segredo1"));
        db->execScript(QStringLiteral("CREATE TABLE Amostra (Codigo TEXT(4) PRIMARY KEY);"
                                      "INSERT INTO Amostra VALUES ('0001');"));
    }
    const QString missing = dir.filePath(QStringLiteral("nao-existe.mdb"));
    try {
        if (failure == u"password") {
            // The open itself must throw; nothing after it in the try block runs.
            Database::open(path, QStringLiteral("errada"));
        } else if (failure == u"missing") {
            Database::open(missing, QStringLiteral("segredo1"));
        } else {
            auto db = Database::open(path, QStringLiteral("segredo1"));
            if (failure == u"table")
                db->exec(QStringLiteral("INSERT INTO Falta VALUES (1)"));
            else if (failure == u"duplicate")
                db->exec(QStringLiteral("INSERT INTO Amostra VALUES (?)"), {QStringLiteral("0001")});
            else if (failure == u"empty")
                db->query(QStringLiteral("SELECT * FROM Amostra WHERE Codigo = ?"), {QStringLiteral("9")})
                    .value(QStringLiteral("Codigo"));
            else
                db->query(QStringLiteral("SELECT * FROM Amostra")).value(QStringLiteral("NaoExiste"));
        }
        // Reached only when none of the calls above threw.
        QFAIL("the failure did not happen");
    } catch (const RunTimeError& e) {
        QCOMPARE(e.number(), number);
        // Only the missing-file row's text holds %1; arg puts in the path that was opened.
        QCOMPARE(e.description(), failure == u"missing" ? description.arg(missing) : description);
    }
}

void TestRunTimeError::anyFailureBecomesOneNumberedError_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::newRow("run-time error keeps itself")
        << QStringLiteral("subscript") << 9 << QStringLiteral("Subscrito fora do intervalo");
    QTest::newRow("database error keeps its number")
        << QStringLiteral("database") << 3420 << QStringLiteral("Objeto inválido ou não mais definido (fechada)");
    // std::bad_alloc maps to 7 with no detail.
    QTest::newRow("lack of memory") << QStringLiteral("memory") << 7 << QStringLiteral("Memória insuficiente");
    QTest::newRow("anything else is internal")
        << QStringLiteral("other") << 51 << QStringLiteral("Erro interno (vector::_M_range_check)");
}

void TestRunTimeError::anyFailureBecomesOneNumberedError()
{
    QFETCH(QString, failure);
    QFETCH(int, number);
    QFETCH(QString, description);
    try {
        if (failure == u"subscript")
            throw RunTimeError(RunTimeError::SubscriptOutOfRange);
        if (failure == u"database")
            throw DbError(platform::ErrorNumbers::ObjectInvalid, QStringLiteral("fechada"));
        if (failure == u"memory")
            throw std::bad_alloc();
        // A standard-library exception that is neither error type, for the internal-error row.
        throw std::out_of_range("vector::_M_range_check");
    } catch (const std::exception& e) {
        const RunTimeError error = RunTimeError::from(e);
        QCOMPARE(error.number(), number);
        QCOMPARE(error.description(), description);
    }
}

void TestRunTimeError::statusLineGivesNumberAndDescription()
{
    // The format is "ERRO! Nº ", the number, " - ", then the description; 61 gives "ERRO! Nº 61 -
    // Disco cheio".
    QCOMPARE(platform::errorStatusLine(RunTimeError(RunTimeError::DiskFull)),
             QStringLiteral("ERRO! Nº 61 - Disco cheio"));
    // A negative number keeps its sign, and the engine detail stays inside the description.
    QCOMPARE(platform::errorStatusLine(DbError(-1605, QStringLiteral("UNIQUE constraint failed: T.x"))),
             QStringLiteral("ERRO! Nº -1605 - Valores duplicados no índice, chave primária ou relação "
                            "(UNIQUE constraint failed: T.x)"));
}

QTEST_GUILESS_MAIN(TestRunTimeError)
#include "tst_runtimeerror.moc"
