/*
 * Qt Test cases for TextFile that check the bytes it leaves on disk, read back through bytesOf.
 * Written lines come out in a single-byte code page, each ending in CRLF, and reading accepts any
 * line end. Failures surface as FileError carrying a number. init runs before every test, so each
 * test gets its own empty temporary directory and reused file names such as e.txt never meet.
 */
#include "platform/files/TextFile.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::FileError;
using platform::TextFile;
using testing::bytesOf;

class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void writesCodePageBytesWithCrLf();
    void appendAddsToEndAndCreatesMissingFile();
    void outputReplacesOldContent();
    void readsEitherLineEnd_data();
    void readsEitherLineEnd();
    void readTrimsOnlyWhenAsked();
    void missingFileAndFolderAreReportedWithNumbers();
    void writeAfterCloseIsRefused();
    void encodedLinesAreWrittenAsGiven();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTextFile::init()
{
    // Assigning a new QTemporaryDir destroys the previous one, which removes that test's directory
    // and files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestTextFile::writesCodePageBytesWithCrLf()
{
    const QString path = m_dir->filePath(QStringLiteral("a.txt"));
    // Ç, Ã and ´ each become the single byte the test expects. The empty QString still yields a
    // bare CRLF line. Ł has no byte in the code page and is written as '?'.
    TextFile::write(path, {QStringLiteral("DGERA#AÇÃO#´"), QString(), QStringLiteral("1-2\u0141")});
    QCOMPARE(bytesOf(path), QByteArray("DGERA#A\xC7\xC3O#\xB4\r\n\r\n1-2?\r\n"));
}

void TestTextFile::appendAddsToEndAndCreatesMissingFile()
{
    const QString path = m_dir->filePath(QStringLiteral("b.txt"));
    {
        // The file does not exist yet, so Append mode must create it. The static append then lands
        // after "um\r\n" rather than replacing it.
        TextFile file(path, TextFile::Mode::Append);
        file.writeLine(QStringLiteral("um"));
        file.close();
    }
    TextFile::append(path, {QStringLiteral("dois")});
    QCOMPARE(bytesOf(path), QByteArray("um\r\ndois\r\n"));
}

void TestTextFile::outputReplacesOldContent()
{
    const QString path = m_dir->filePath(QStringLiteral("c.txt"));
    TextFile::write(path, {QStringLiteral("uma linha bem comprida")});
    TextFile::write(path, {QStringLiteral("x")});
    QCOMPARE(bytesOf(path), QByteArray("x\r\n"));
    // An empty list truncates the file to zero bytes and does not leave a lone CRLF.
    TextFile::write(path, {});
    QCOMPARE(bytesOf(path), QByteArray());
}

void TestTextFile::readsEitherLineEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("crlf") << QByteArray("2005\r\n0001\r\n") << QStringList{"2005", "0001"};
    QTest::newRow("lf") << QByteArray("2005\n0001\n") << QStringList{"2005", "0001"};
    // A bare CR ends a line by itself. The final line is returned even with no line end after it.
    QTest::newRow("lone cr") << QByteArray("2005\r0001") << QStringList{"2005", "0001"};
    QTest::newRow("no final end") << QByteArray("2005\r\n0001") << QStringList{"2005", "0001"};
    QTest::newRow("empty line kept") << QByteArray("\r\n0001\r\n") << QStringList{"", "0001"};
    // An empty file reads as an empty list, not as one empty string.
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("code page") << QByteArray("S\xC3O\r\n") << QStringList{QStringLiteral("SÃO")};
}

void TestTextFile::readsEitherLineEnd()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const QString path = m_dir->filePath(QStringLiteral("d.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QCOMPARE(TextFile::readLines(path), lines);
}

void TestTextFile::readTrimsOnlyWhenAsked()
{
    const QString path = m_dir->filePath(QStringLiteral("e.txt"));
    TextFile::write(path, {QStringLiteral(" 2005 "), QStringLiteral("\t0001")});
    // With false, leading and trailing spaces and tabs survive; with true, they are stripped from
    // both ends.
    QCOMPARE(TextFile::readLines(path, false), (QStringList{" 2005 ", "\t0001"}));
    QCOMPARE(TextFile::readLines(path, true), (QStringList{"2005", "0001"}));
}

void TestTextFile::missingFileAndFolderAreReportedWithNumbers()
{
    try {
        TextFile::readLines(m_dir->filePath(QStringLiteral("nada.ini")));
        QFAIL("a missing file was read");
    } catch (const FileError& e) {
        QCOMPARE(e.number(), FileError::FileNotFound);
    }
    try {
        // The Envio folder was never created, and write does not create it. The error must be
        // PathNotFound and carry a non-empty description.
        TextFile::write(m_dir->filePath(QStringLiteral("Envio/x.txt")), {QStringLiteral("a")});
        QFAIL("a file was written into a missing folder");
    } catch (const FileError& e) {
        QCOMPARE(e.number(), FileError::PathNotFound);
        QVERIFY(!e.description().isEmpty());
    }
    // A destination the system refuses to write into (even to its
    // administrator) is a denied permission.
    try {
        TextFile::write(QStringLiteral("/sys/temp.xxx"), {QStringLiteral("teste")});
        QFAIL("a file was written into a write-protected folder");
    } catch (const FileError& e) {
        QCOMPARE(e.number(), FileError::PermissionDenied);
    }
}

void TestTextFile::writeAfterCloseIsRefused()
{
    // The file is opened in Output mode and closed at once. Writing afterwards must throw rather
    // than reopen the file.
    TextFile file(m_dir->filePath(QStringLiteral("f.txt")), TextFile::Mode::Output);
    file.close();
    QVERIFY(!file.isOpen());
    QVERIFY_THROWS_EXCEPTION(FileError, file.writeLine(QStringLiteral("x")));
}

void TestTextFile::encodedLinesAreWrittenAsGiven()
{
    const QString path = m_dir->filePath(QStringLiteral("e.txt"));
    TextFile file(path, TextFile::Mode::Output);
    // The bytes go out unconverted, followed by CRLF. Writing the same text through writeLine
    // yields identical bytes, as the expected result shows.
    file.writeEncodedLine(QByteArrayView("S\xC3O#1"));
    file.writeLine(QStringLiteral("SÃO"));
    // A table's lines at once, longer than what the file gathers before
    // writing, between short lines.
    const QByteArray table = QByteArray("TGERA#0001#2009\r\n").repeated(8000) + "TGERA#fim";
    file.writeEncodedLine(table);
    file.writeLine(QStringLiteral("9"));
    file.close();
    // The expected bytes show the short lines and the large block stay in call order across the
    // file's buffering.
    QCOMPARE(bytesOf(path), QByteArray("S\xC3O#1\r\nS\xC3O\r\n") + table + "\r\n9\r\n");
    // writeEncodedLine is refused after close, just like writeLine.
    QVERIFY_THROWS_EXCEPTION(FileError, file.writeEncodedLine(QByteArrayView("x")));
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
