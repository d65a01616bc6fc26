/*
 * Checks the program's Windows-1252 code page helpers: converting bytes to characters and back,
 * looking up single codes with codeOf and charOf, and upper-casing that stays inside the page.
 * Several tests check one helper against another, such as codeOf against charOf and upperCode
 * against QChar::toUpper. One test also compares the table with Qt's own windows-1252 converter,
 * so a wrong table entry fails more than one test. Each test stands alone and shares no state.
 */
#include "platform/codec/Cp1252.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

namespace cp1252 = platform::cp1252;

class TestCodec : public QObject {
    Q_OBJECT

private slots:
    void everyByteReadsBackToItself();
    void agreesWithSystemConverterOnDefinedCodes();
    void charactersOutsideCodePageBecomeQuestionMark();
    void codeOfAndCharOf_data();
    void codeOfAndCharOf();
    void upperCase_data();
    void upperCase();
    void upperKeepsCharactersOutsideCodePage();
    void codeOfWholeCharacter_data();
    void codeOfWholeCharacter();
    void upperAgreesWithUnicodeWithinCodePage();
};

// Round-trips all 256 byte values: decoding must give exactly one character per byte, and encoding
// must give back the same bytes, so the mapping is one-to-one over the whole page.
void TestCodec::everyByteReadsBackToItself()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = cp1252::decode(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(cp1252::encode(text), all);
    for (int b = 0; b < 256; ++b)
        QCOMPARE(cp1252::codeOf(cp1252::charOf(b)), b);
    // Anywhere in a long text, each byte reads as its character.
    const QByteArray longer = QByteArray(100, 'x') + all + all + all;
    // The 100-byte prefix puts the three copies of the table at offsets 100, 356 and 612, away
    // from the start of the buffer; 868 bytes in must give 868 characters out, each matching
    // charOf of its byte.
    const QString decoded = cp1252::decode(longer);
    QCOMPARE(decoded.size(), longer.size());
    for (qsizetype i = 0; i < longer.size(); ++i)
        QCOMPARE(decoded.at(i), cp1252::charOf(static_cast<unsigned char>(longer.at(i))));
}

void TestCodec::agreesWithSystemConverterOnDefinedCodes()
{
    // The test fails instead of skipping when the converter is absent, so a build without it
    // cannot pass unnoticed.
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        QFAIL("no windows-1252 converter in this Qt build: the code page cannot be checked against it");
    for (int b = 0; b < 256; ++b) {
        // windows-1252 leaves these five bytes undefined, so they are left out and only the other
        // 251 codes are compared with Qt's converter.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue;
        const QString expected = decoder.decode(QByteArray(1, char(b)));
        QCOMPARE(QString(cp1252::charOf(b)), expected);
    }
}

void TestCodec::charactersOutsideCodePageBecomeQuestionMark()
{
    // Ł (U+0141) and Ω (U+03A9) have no code in the page, so each becomes one '?' byte, while ç, ã
    // and € map to their single-byte codes.
    const QString text = QStringLiteral("Ação € \u0141\u03A9 fim");
    QCOMPARE(cp1252::encode(text), QByteArray("A\xE7\xE3o \x80 ?? fim"));
    QCOMPARE(cp1252::codeOf(QChar(0x0141)), -1);
    // The 0x96, 0x93 and 0x94 bytes lie in the block where windows-1252 differs from Latin-1; they
    // must decode to an en dash and curly double quotes.
    QCOMPARE(cp1252::decode(QByteArray("\xC7\xC3O \x96 \x93x\x94")),
             QStringLiteral("ÇÃO \u2013 \u201Cx\u201D"));
}

// Rows cover a control code, ASCII, the Latin-1 range and the 0x80–0x9F block, where codes map to
// characters far above U+00FF; for example, 0x9F maps to Ÿ (U+0178).
void TestCodec::codeOfAndCharOf_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("code");
    QTest::newRow("backspace") << QStringLiteral("\b") << 8;
    QTest::newRow("apostrophe") << QStringLiteral("'") << 39;
    QTest::newRow("acute accent") << QStringLiteral("´") << 180;
    QTest::newRow("c cedilla") << QStringLiteral("ç") << 231;
    QTest::newRow("euro") << QStringLiteral("€") << 0x80;
    QTest::newRow("s caron") << QStringLiteral("š") << 0x9A;
    QTest::newRow("Y diaeresis") << QStringLiteral("Ÿ") << 0x9F;
    QTest::newRow("y diaeresis") << QStringLiteral("ÿ") << 0xFF;
}

void TestCodec::codeOfAndCharOf()
{
    QFETCH(QString, character);
    QFETCH(int, code);
    QCOMPARE(cp1252::codeOf(character.at(0)), code);
    QCOMPARE(cp1252::charOf(code), character.at(0));
}

void TestCodec::upperCase_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::newRow("ascii") << QStringLiteral("abc xyz 123") << QStringLiteral("ABC XYZ 123");
    QTest::newRow("portuguese") << QStringLiteral("ação é ô ü à í")
                                << QStringLiteral("AÇÃO É Ô Ü À Í");
    QTest::newRow("high block") << QStringLiteral("š œ ž ÿ") << QStringLiteral("Š Œ Ž Ÿ");
    QTest::newRow("no upper case") << QStringLiteral("ß µ ÷ ´ ª º")
                                   << QStringLiteral("ß µ ÷ ´ ª º");
    QTest::newRow("already upper") << QStringLiteral("ÇÃÉ") << QStringLiteral("ÇÃÉ");
}

void TestCodec::upperCase()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QCOMPARE(cp1252::upper(lower), upper);
    // Each character is also upper-cased through its code and compared code by code, which relies
    // on upper() mapping one character to one; the ß row checks that this holds for a letter whose
    // full Unicode capital is two letters.
    for (int i = 0; i < lower.size(); ++i) {
        QCOMPARE(cp1252::upperCode(cp1252::codeOf(lower.at(i))), cp1252::codeOf(upper.at(i)));
    }
}

void TestCodec::upperKeepsCharactersOutsideCodePage()
{
    // Greek and Cyrillic letters are not upper-cased by the code page's rule.
    QCOMPARE(cp1252::upper(QStringLiteral("a\u03B1\u0431")), QStringLiteral("A\u03B1\u0431"));
    // A code above 255 comes back unchanged instead of being rejected.
    QCOMPARE(cp1252::upperCode(300), 300);
}

void TestCodec::codeOfWholeCharacter_data()
{
    // Code points are stored as uint and converted to char32_t in the test, so rows outside the
    // 16-bit range, such as the emoji and U+100E9, reach only the char32_t overload.
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<int>("code");
    QTest::newRow("letter") << uint(U'A') << 65;
    QTest::newRow("e acute") << uint(U'\u00E9') << 0xE9;
    QTest::newRow("euro") << uint(U'\u20AC') << 0x80;
    QTest::newRow("Y diaeresis") << uint(U'\u0178') << 0x9F;
    QTest::newRow("omega") << uint(U'\u03A9') << -1;
    QTest::newRow("combining acute") << uint(U'\u0301') << -1;
    QTest::newRow("emoji") << uint(U'\U0001F600') << -1;
    // Its low 16 bits are the code of é.
    QTest::newRow("beyond 16 bits") << uint(U'\U000100E9') << -1;
    QTest::newRow("high surrogate") << uint(0xD83D) << -1;
}

void TestCodec::codeOfWholeCharacter()
{
    QFETCH(uint, codePoint);
    QFETCH(int, code);
    QCOMPARE(cp1252::codeOf(char32_t(codePoint)), code);
    // Only code points that fit in one UTF-16 unit are also tried through the QChar overload; the
    // lone surrogate 0xD83D must give -1 there too.
    if (codePoint <= 0xFFFF)
        QCOMPARE(cp1252::codeOf(QChar(char16_t(codePoint))), code);
}

void TestCodec::upperAgreesWithUnicodeWithinCodePage()
{
    // Upper-casing never leaves the code page: a letter whose capital the
    // page has gets it, any other code stays as it is (ß, µ).
    for (int code = 0; code < 256; ++code) {
        // Unicode's capital is taken as the reference, and if the page lacks it, the code must
        // stay unchanged: ÿ (0xFF) upper-cases to Ÿ, which the page holds at 0x9F, so
        // upperCode(0xFF) must be 0x9F, while µ's capital is Greek and leaves µ as it is.
        const QChar upper = cp1252::charOf(code).toUpper();
        const int expected = cp1252::codeOf(upper) < 0 ? code : cp1252::codeOf(upper);
        QCOMPARE(cp1252::upperCode(code), expected);
    }
}

QTEST_GUILESS_MAIN(TestCodec)
#include "tst_codec.moc"
