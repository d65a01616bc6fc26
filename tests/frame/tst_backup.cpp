#include "frame/BackupForm.h"
#include "frame/Globals.h"
#include "support/CountingEventPump.h"
#include "support/TestEnvironment.h"

#include <QApplication>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using platform::MsgResult;

class TestBackup : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void backupThenRestoreGivesBackTheAnswers();
    void backupReplacesAnExistingCopy();
    void progressIsPaintedBeforeTheWork_data();
    void progressIsPaintedBeforeTheWork();
    void chosenName_data();
    void chosenName();
    void cancelledDialogKeepsFormOpenAndConnection();
    void failedBackupSaysWhyInPortuguese_data();
    void failedBackupSaysWhyInPortuguese();
    void failedRestoreLeavesDatabaseAsItWas_data();
    void failedRestoreLeavesDatabaseAsItWas();

private:
    /// Presses the start button of the copy form; the file dialog answers
    /// with file (or is cancelled when empty).
    void runCopy(bool backup, const QString& file, bool pressAgain = false);
    QString answer();
    void setAnswer(const QString& value);
    std::unique_ptr<testing::TestEnvironment> m_env;
    QTemporaryDir m_backupDir;
    QString m_startCaption;
};

void TestBackup::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2008"));
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES ('0001', '2008')"));
    setAnswer(QStringLiteral("ANTES"));
    QFile::remove(m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB")));
}

void TestBackup::cleanup()
{
    m_env.reset();
}

QString TestBackup::answer()
{
    return frame::db().scalar(QStringLiteral("SELECT RespPreenchimento FROM DadosGerais")).toString();
}

void TestBackup::setAnswer(const QString& value)
{
    frame::db().exec(QStringLiteral("UPDATE DadosGerais SET RespPreenchimento = ?"), {value});
}

void TestBackup::runCopy(bool backup, const QString& file, bool pressAgain)
{
    m_env->dialogs().answerModal([&](QWidget& window) {
        auto* start = window.findChild<QPushButton*>(QStringLiteral("sscmdOk"));
        Q_ASSERT(start);
        m_startCaption = start->text();
        QTest::mouseClick(start, Qt::LeftButton);
        if (pressAgain && window.isVisible())
            QTest::mouseClick(start, Qt::LeftButton);
        return 0;
    });
    m_env->dialogs().answerFile(file.isEmpty() ? std::nullopt : std::optional<QString>(file));
    frame::abreCopiaSeguranca(backup);
    QCOMPARE(m_startCaption, backup ? QStringLiteral("Iniciar Cópia") : QStringLiteral("Iniciar Restauração"));
}

void TestBackup::backupThenRestoreGivesBackTheAnswers()
{
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    m_env->dialogs().answerMessage(MsgResult::Ok);
    runCopy(true, copy);
    QVERIFY(QFile::exists(copy));
    QCOMPARE(m_env->dialogs().messageTexts().last(), QStringLiteral("Cópia concluída com êxito!"));
    QCOMPARE(m_env->dialogs().boxes().at(0).title, QStringLiteral("Gravação da cópia de segurança"));

    setAnswer(QStringLiteral("DEPOIS"));
    m_env->dialogs().answerMessage(MsgResult::Ok);
    runCopy(false, copy);
    QCOMPARE(m_env->dialogs().messageTexts().last(), QStringLiteral("Restauração concluída com êxito!"));
    QVERIFY(frame::g().gConexao);
    QCOMPARE(answer(), QStringLiteral("ANTES"));
}

void TestBackup::backupReplacesAnExistingCopy()
{
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    QFile old(copy);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("velha");
    old.close();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    runCopy(true, copy);
    QCOMPARE(QFileInfo(copy).size(), QFileInfo(m_env->databasePath()).size());
}

void TestBackup::progressIsPaintedBeforeTheWork_data()
{
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QStringList>("painted");
    QTest::newRow("backup")
        << true << QStringList{"Compactando banco de dados... Aguarde!", "Gravando arquivo... "};
    QTest::newRow("restore") << false << QStringList{"Restaurando arquivo..."};
}

void TestBackup::progressIsPaintedBeforeTheWork()
{
    QFETCH(bool, backup);
    QFETCH(QStringList, painted);
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    if (!backup) {
        m_env->dialogs().answerMessage(MsgResult::Ok);
        runCopy(true, copy);
    }
    // What the action label says each time the program lets the window
    // system paint.
    QStringList shown;
    testing::CountingEventPump pump([&] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* label = qobject_cast<QLabel*>(widget);
                label && label->isVisible() && label->objectName() == u"lblAction")
                shown << label->text();
        }
    });
    m_env->dialogs().answerMessage(MsgResult::Ok);
    runCopy(backup, copy);
    QCOMPARE(shown, painted);
}

void TestBackup::chosenName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("lower case accepted") << "bkpzuvom.mdb" << true;
    QTest::newRow("other name refused") << "COPIA.MDB" << false;
}

void TestBackup::chosenName()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    runCopy(true, m_backupDir.filePath(name));
    const QString expected = accepted ? QStringLiteral("Cópia concluída com êxito!")
                                      : QStringLiteral("O nome do arquivo não deve ser alterado!\r\nProcedimento cancelado.");
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{expected});
    QCOMPARE(QFile::exists(m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"))), accepted);
    QVERIFY(!QFile::exists(m_backupDir.filePath(QStringLiteral("COPIA.MDB"))));
    QCOMPARE(answer(), QStringLiteral("ANTES"));
}

void TestBackup::cancelledDialogKeepsFormOpenAndConnection()
{
    bool stillOpen = false;
    m_env->dialogs().answerModal([&](QWidget& window) {
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        stillOpen = window.isVisible();
        return 0;
    });
    m_env->dialogs().answerFile(std::nullopt);
    frame::abreCopiaSeguranca(true);
    QVERIFY(stillOpen);
    QVERIFY(m_env->dialogs().messageTexts().isEmpty());
    QCOMPARE(answer(), QStringLiteral("ANTES"));
}

void TestBackup::failedBackupSaysWhyInPortuguese_data()
{
    // Tests run as the administrator: a folder made read-only would still
    // take the copy, so the refusals come from places no one may write to.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder gone") << QStringLiteral("removida")
                                 << QStringLiteral("ERRO! Nº 76 - Caminho não encontrado");
    QTest::newRow("folder under a file") << QStringLiteral("arquivo.txt/pasta")
                                         << QStringLiteral("ERRO! Nº 76 - Caminho não encontrado");
    QTest::newRow("write-protected") << QStringLiteral("/sys")
                                     << QStringLiteral("ERRO! Nº 70 - Permissão negada");
}

void TestBackup::failedBackupSaysWhyInPortuguese()
{
    QFETCH(QString, folder);
    QFETCH(QString, reason);
    QFile plain(m_backupDir.filePath(QStringLiteral("arquivo.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString target = QDir(m_backupDir.path()).filePath(folder + QStringLiteral("/BKPZUVOM.MDB"));
    bool closedAfter = false;
    m_env->dialogs().answerModal([&](QWidget& window) {
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        closedAfter = !window.isVisible();
        return 0;
    });
    m_env->dialogs().answerFile(target);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    frame::abreCopiaSeguranca(true);

    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("A cópia de segurança não foi gravada.\r\n") + reason});
    QCOMPARE(m_env->dialogs().boxes().last().icon, platform::MsgIcon::Critical);
    QVERIFY(closedAfter);
    QVERIFY(!QFile::exists(target));
    QVERIFY(!QFile::exists(target + QStringLiteral(".tmp")));
    QVERIFY(frame::g().gConexao);
    QCOMPARE(answer(), QStringLiteral("ANTES"));
}

void TestBackup::failedRestoreLeavesDatabaseAsItWas_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::newRow("not a database") << QByteArray("isto não é um banco") << true;
    QTest::newRow("missing copy") << QByteArray() << false;
}

void TestBackup::failedRestoreLeavesDatabaseAsItWas()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    if (exists) {
        QFile bad(copy);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(content);
    }
    const QByteArray before = [&] {
        frame::g().gConexao.reset();
        QFile file(m_env->databasePath());
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        frame::g().gConexao = platform::Database::open(m_env->databasePath(), platform::Database::configuredKey());
        return bytes;
    }();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    runCopy(false, copy);
    QCOMPARE(m_env->dialogs().messageTexts().size(), 1);
    QVERIFY(m_env->dialogs().messageTexts().at(0).startsWith(QStringLiteral("A cópia de segurança não foi restaurada.")));
    QVERIFY(frame::g().gConexao);
    QCOMPARE(answer(), QStringLiteral("ANTES"));
    frame::g().gConexao.reset();
    QFile file(m_env->databasePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QVERIFY(QDir(m_env->folder()).entryList({QStringLiteral("*.restaurar"), QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
