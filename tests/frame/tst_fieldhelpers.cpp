/*
 * Tests the frame field helpers in two ways. Pure text routines are called directly: conversions
 * between Brazilian screen numbers (points for thousands, a comma for decimals) and SQL text,
 * doubles, bound parameters and whole hundredths, along with dates and the upper-casing of key
 * codes. Box behaviour is driven through a shown FieldsWindow whose boxes are wired by numberBox,
 * percentBox, dateBox and freeTextBox. The tests use keys, Tab moves and the testing entry paths,
 * then check text, selection, maxLength, focus and the boxes the environment's dialogs recorded.
 * Some tests read or swap the shared frame::g().gVirgulaDigitada and frame::g().dialogs.
 */
#include "frame/FieldHelpers.h"
#include "frame/FieldKinds.h"
#include "frame/Globals.h"
#include "platform/widgets/TextBox.h"
#include "support/EntryPaths.h"
#include "support/FocusMoves.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDate>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <stdexcept>

// Registers std::optional<qint64> so it can serve as a data column in the hundredths tests.
Q_DECLARE_METATYPE(std::optional<qint64>)

using platform::MsgIcon;
using platform::TextBox;

namespace {

/// Types text holding accented letters, which QTest::keyClicks cannot send.
void typeAccented(QWidget* widget, const QString& text)
{
    // Each character becomes one key click whose key code is the code point of its upper case and
    // whose text is the character itself, so the box receives the accented text just as a keyboard
    // would send it.
    for (const QChar c : text) {
        const auto key = Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

/// Dialogs whose first message box fails, as a broken display would.
class FailingDialogs final : public platform::DialogService {
public:
    // Holds a reference to the environment's scripted dialogs, which must outlive this object.
    explicit FailingDialogs(testing::ScriptedDialogs& inner) : m_inner(inner) {}
    platform::MsgResult message(const QString& text, platform::MsgButtons buttons,
                                platform::MsgIcon icon, const QString& title,
                                int defaultButton) override
    {
        // Only the first message throws; after that m_failed sends every message to the scripted
        // dialogs, which record it.
        if (!m_failed) {
            m_failed = true;
            throw std::runtime_error("caixa indisponível");
        }
        return m_inner.message(text, buttons, icon, title, defaultButton);
    }
    // Every other service passes straight through to the scripted dialogs, unchanged.
    std::optional<QString> input(const QString& p, const QString& t, const QString& d) override
    {
        return m_inner.input(p, t, d);
    }
    std::optional<QString> chooseFolder(const QString& t, const QString& s) override
    {
        return m_inner.chooseFolder(t, s);
    }
    std::optional<QString> chooseOpenFile(const QString& t, const QString& s, const QString& f) override
    {
        return m_inner.chooseOpenFile(t, s, f);
    }
    std::optional<QString> chooseSaveFile(const QString& t, const QString& s, const QString& f) override
    {
        return m_inner.chooseSaveFile(t, s, f);
    }
    bool printerSetup(QPrinter& printer) override { return m_inner.printerSetup(printer); }
    void showHelp(const QString& file, int topic, platform::HelpAnswer answered) override
    {
        m_inner.showHelp(file, topic, std::move(answered));
    }
    int execModal(QWidget& window) override { return m_inner.execModal(window); }

private:
    testing::ScriptedDialogs& m_inner;
    bool m_failed = false;
};

/// A window with one box of each kind, wired as the forms wire them, and a
/// plain last box to move the focus to.
class FieldsWindow : public QWidget {
public:
    // Boxes are created in this order, and Qt's default tab order follows creation, so Tab goes
    // txtQtde, txtValor, txtPercent, txtData, txtFonte, txtFim; the focus checks rely on that.
    FieldsWindow()
    {
        auto* layout = new QVBoxLayout(this);
        for (TextBox** box : {&txtQtde, &txtValor, &txtPercent, &txtData, &txtFonte, &txtFim}) {
            *box = new TextBox(this);
            layout->addWidget(*box);
        }
        // The object names let findChild pick a box by the field column in
        // everyWayInGoesThroughTheFilter.
        txtQtde->setObjectName(QStringLiteral("txtQtde"));
        txtValor->setObjectName(QStringLiteral("txtValor"));
        txtPercent->setObjectName(QStringLiteral("txtPercent"));
        txtData->setObjectName(QStringLiteral("txtData"));
        txtFonte->setObjectName(QStringLiteral("txtFonte"));
        txtFim->setObjectName(QStringLiteral("txtFim"));
        // txtQtde takes whole numbers up to 7 characters, txtValor up to 14 with decimals,
        // txtPercent is a percentage box given 6, txtData a date box, and txtFonte free text of
        // 30; txtFim has no wiring.
        frame::numberBox(txtQtde, 7, false);
        frame::numberBox(txtValor, 14, true);
        frame::percentBox(txtPercent, 6);
        frame::dateBox(txtData);
        frame::freeTextBox(txtFonte, 30);
    }

    // The window owns every box through Qt parenting; these pointers are null only until the
    // constructor fills them.
    TextBox* txtQtde = nullptr;
    TextBox* txtValor = nullptr;
    TextBox* txtPercent = nullptr;
    TextBox* txtData = nullptr;
    TextBox* txtFonte = nullptr;
    TextBox* txtFim = nullptr;
};

}  // namespace

class TestFieldHelpers : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Text routines.
    void converteValorBanco_data();
    void converteValorBanco();
    void trocaVirgulaPonto();
    void formataNumeroTelaEPonto_data();
    void formataNumeroTelaEPonto();
    void screenNumberRefusesWhatIsNoNumber();
    void screenNumberParam_data();
    void screenNumberParam();
    void screenDateParamGivesOnlyWholeDates_data();
    void screenDateParamGivesOnlyWholeDates();
    void soMaiusculas_data();
    void soMaiusculas();
    void formataValor_data();
    void formataValor();
    void retiraPontosAndCommaRoutines_data();
    void retiraPontosAndCommaRoutines();
    void percentageInHundredths_data();
    void percentageInHundredths();
    void sumOfPercentagesInHundredths_data();
    void sumOfPercentagesInHundredths();

    // Boxes driven by keys and focus moves.
    void wholeNumberBoxFiltersKeysAndGroupsOnExit();
    void numberBoxEntryRemovesPointsAndSelects();
    void numberBoxStopsTypingAtItsLimit();
    void enterMovesOnAndAddsNothing();
    void backspaceDeletesBeforeCaret();
    void oneCommaPerVisitOfDecimalBox();
    void emptyBoxesShowZeroOnExit();
    void decimalBoxRepairsCommaOnExit_data();
    void decimalBoxRepairsCommaOnExit();
    void percentBoxCapsAtHundred();
    void percentBoxShortCommaOnExit();
    void everyWayInGoesThroughTheFilter_data();
    void everyWayInGoesThroughTheFilter();
    void dateBoxWritesSlashesWhileTyping();
    void dateBoxChecksOnExit_data();
    void dateBoxChecksOnExit();
    void dateCheckFailureNamesItself();
    void freeTextBoxUpperCasesAndReplaces();
    void freeTextBoxTakesOnlyWhatTheCodePageWrites_data();
    void freeTextBoxTakesOnlyWhatTheCodePageWrites();
    void freeTextEnterMovesOn();
    void clickSelectsWholeText();

private:
    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<FieldsWindow> m_window;
};

void TestFieldHelpers::init()
{
    // No test here queues answers. allowUnscriptedOk lets boxes appear without one, and they are
    // still recorded in boxes().
    m_env = std::make_unique<testing::TestEnvironment>(false);
    m_env->dialogs().allowUnscriptedOk();
    m_window = std::make_unique<FieldsWindow>();
    // The window must be shown and active before focus moves and key events reach its boxes.
    QVERIFY(testing::showActive(*m_window));
}

void TestFieldHelpers::cleanup()
{
    // The window is destroyed before the environment it was built under.
    m_window.reset();
    m_env.reset();
}

// ---------------------------------------------------------------------------

void TestFieldHelpers::converteValorBanco_data()
{
    // Screen text with thousands points and a decimal comma becomes SQL text with a decimal point.
    // Empty text gives 0, and decimals are kept as written, so 0,00 becomes 0.00.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("sql");
    QTest::newRow("grouped money") << QStringLiteral("1.234,56") << QStringLiteral("1234.56");
    QTest::newRow("millions") << QStringLiteral("12.345.678.901,23") << QStringLiteral("12345678901.23");
    QTest::newRow("whole") << QStringLiteral("12") << QStringLiteral("12");
    QTest::newRow("empty") << QString() << QStringLiteral("0");
    QTest::newRow("zero") << QStringLiteral("0,00") << QStringLiteral("0.00");
}

void TestFieldHelpers::converteValorBanco()
{
    QFETCH(QString, screen);
    QFETCH(QString, sql);
    QCOMPARE(frame::ConverteValorBanco(screen), sql);
}

void TestFieldHelpers::trocaVirgulaPonto()
{
    QCOMPARE(frame::TrocaVirgulaPonto(QStringLiteral("55,25")), QStringLiteral("55.25"));
    // Only the first comma becomes a point; any later comma is left as it is.
    QCOMPARE(frame::TrocaVirgulaPonto(QStringLiteral("1,2,3")), QStringLiteral("1.2,3"));
    // Without a comma the text comes back as it was.
    QCOMPARE(frame::TrocaVirgulaPonto(QStringLiteral("12")), QStringLiteral("12"));
}

void TestFieldHelpers::formataNumeroTelaEPonto_data()
{
    // Each row runs the same text through FormataNumeroTela, which gives screen text rounded to
    // the decimals, and FormataNumeroPonto, which gives a double. Both round: 1234,56 at one
    // decimal gives 1.234,6 and 1234.6.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<double>("number");
    QTest::newRow("area total") << QStringLiteral("1750") << 0 << QStringLiteral("1.750") << 1750.0;
    // Worked case: the screen side reads 1.500 as 1,500 and rounds it to 2 at zero decimals, while
    // the number side reads 1500.
    QTest::newRow("grouped input") << QStringLiteral("1.500") << 0 << QStringLiteral("2") << 1500.0;
    // The screen side reads a point as the decimal comma, the number side
    // reads it as a thousands point, as Brazilian number text has it.
    QTest::newRow("point decimals") << QStringLiteral("1234.5") << 1 << QStringLiteral("1.234,5")
                                    << 12345.0;
    QTest::newRow("comma decimals") << QStringLiteral("1234,56") << 1 << QStringLiteral("1.234,6")
                                    << 1234.6;
    QTest::newRow("empty") << QString() << 0 << QString() << 0.0;
}

void TestFieldHelpers::formataNumeroTelaEPonto()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, screen);
    QFETCH(double, number);
    QCOMPARE(frame::FormataNumeroTela(text, decimals), screen);
    QCOMPARE(frame::FormataNumeroPonto(text, decimals), number);
}

void TestFieldHelpers::screenNumberRefusesWhatIsNoNumber()
{
    // Unreadable text such as a lone comma or 12a gives nullopt, but empty text gives 0.
    QCOMPARE(frame::screenNumber(QStringLiteral("1.234,56")), std::optional(1234.56));
    QCOMPARE(frame::screenNumber(QString()), std::optional(0.0));
    QCOMPARE(frame::screenNumber(QStringLiteral(",")), std::optional<double>());
    QCOMPARE(frame::screenNumber(QStringLiteral("12a")), std::optional<double>());
}

void TestFieldHelpers::screenNumberParam_data()
{
    // The bound type is compared as well as the value. Whole values, 7,00 included, must be
    // qlonglong and the rest double; empty or unreadable text gives qlonglong 0; the last row must
    // come out as a double.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("bound");
    QTest::newRow("whole") << QStringLiteral("12") << QVariant(qlonglong(12));
    QTest::newRow("grouped whole") << QStringLiteral("1.000.000") << QVariant(qlonglong(1000000));
    QTest::newRow("zero decimals") << QStringLiteral("7,00") << QVariant(qlonglong(7));
    QTest::newRow("decimals") << QStringLiteral("1.234,56") << QVariant(1234.56);
    QTest::newRow("negative") << QStringLiteral("-0,5") << QVariant(-0.5);
    QTest::newRow("empty box") << QString() << QVariant(qlonglong(0));
    QTest::newRow("no number") << QStringLiteral("12a") << QVariant(qlonglong(0));
    QTest::newRow("past exact whole numbers")
        << QStringLiteral("9.000.000.000.000.000") << QVariant(9.0e15);
}

void TestFieldHelpers::screenNumberParam()
{
    QFETCH(QString, text);
    QFETCH(QVariant, bound);
    const QVariant param = frame::screenNumberParam(text);
    QCOMPARE(param.typeId(), bound.typeId());
    QCOMPARE(param, bound);
}

void TestFieldHelpers::screenDateParamGivesOnlyWholeDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");  // invalid: Null
    // Only an exact DD/MM/YYYY with a year from 1900 on, with no blanks around it and naming a
    // real day, gives a QDate; anything else must give a null QVariant, which the rows mark with
    // an invalid QDate.
    QTest::newRow("whole date") << QStringLiteral("01/07/2008") << QDate(2008, 7, 1);
    QTest::newRow("leap day") << QStringLiteral("29/02/2008") << QDate(2008, 2, 29);
    QTest::newRow("empty") << QString() << QDate();
    QTest::newRow("blanks") << QStringLiteral("   ") << QDate();
    QTest::newRow("day and month only") << QStringLiteral("01/03") << QDate();
    QTest::newRow("no such day") << QStringLiteral("29/02/2007") << QDate();
    QTest::newRow("short parts") << QStringLiteral("1/7/2008") << QDate();
    QTest::newRow("two-digit year") << QStringLiteral("01/07/08") << QDate();
    QTest::newRow("no slash") << QStringLiteral("01072008") << QDate();
    QTest::newRow("before 1900") << QStringLiteral("01/02/1899") << QDate();
    QTest::newRow("blank around") << QStringLiteral(" 01/07/2008") << QDate();
}

void TestFieldHelpers::screenDateParamGivesOnlyWholeDates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const QVariant value = frame::screenDateParam(text);
    if (!date.isValid()) {
        QVERIFY(value.isNull());
        return;
    }
    QCOMPARE(value.typeId(), QMetaType::QDate);
    QCOMPARE(value.toDate(), date);
}

void TestFieldHelpers::soMaiusculas_data()
{
    // Key codes go in and out as ints. Letters, accented ones included, become upper case.
    // Apostrophe, vertical bar and semicolon are swapped for other characters instead, as the box
    // test shows: a'b|c;d becomes A´B-C:D. Backspace and digits pass unchanged.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("letter") << int('a') << int('A');
    QTest::newRow("c cedilla") << 0xE7 << 0xC7;
    QTest::newRow("a tilde") << 0xE3 << 0xC3;
    QTest::newRow("apostrophe") << 39 << 180;
    QTest::newRow("vertical bar") << 124 << 45;
    QTest::newRow("semicolon") << 59 << 58;
    QTest::newRow("backspace") << 8 << 8;
    QTest::newRow("digit") << int('7') << int('7');
}

void TestFieldHelpers::soMaiusculas()
{
    QFETCH(int, key);
    QFETCH(int, result);
    QCOMPARE(frame::SoMaiusculas(key), result);
}

void TestFieldHelpers::formataValor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<bool>("curta");
    QTest::addColumn<QString>("expected");
    QTest::newRow("thirteen digits") << QStringLiteral("1234567890123") << true << false
                                     << QStringLiteral("12.345.678.901,23");
    QTest::newRow("comma at 13") << QStringLiteral("123456789012,5") << true << false
                                 << QStringLiteral("12.345.678.901,25");
    QTest::newRow("comma kept") << QStringLiteral("1234,5") << true << false
                                << QStringLiteral("1.234,50");
    QTest::newRow("empty decimal") << QString() << true << false << QStringLiteral("0,00");
    QTest::newRow("lone comma") << QStringLiteral(",") << true << false << QStringLiteral("0,00");
    QTest::newRow("trailing comma") << QStringLiteral("12,") << true << false << QStringLiteral("12,00");
    QTest::newRow("empty whole") << QString() << false << false << QStringLiteral("0");
    QTest::newRow("whole grouped") << QStringLiteral("1234567") << false << false
                                   << QStringLiteral("1.234.567");
    QTest::newRow("whole rounds") << QStringLiteral("2,5") << false << false << QStringLiteral("3");
    QTest::newRow("percent 5") << QStringLiteral("5") << true << true << QStringLiteral("5,00");
    QTest::newRow("percent 1234,5") << QStringLiteral("1234,5") << true << true
                                    << QStringLiteral("123,45");
    QTest::newRow("percent 1000") << QStringLiteral("1000") << true << true << QStringLiteral("100,00");
    QTest::newRow("percent empty") << QString() << true << true << QStringLiteral("0,00");
    QTest::newRow("not a number") << QStringLiteral("ABC") << false << false << QStringLiteral("ABC");
}

void TestFieldHelpers::formataValor()
{
    QFETCH(QString, text);
    QFETCH(bool, decimal);
    QFETCH(bool, curta);
    QFETCH(QString, expected);
    // txtFim has no filter, so only FormataValor acts. maxLength 7 is set first to show that
    // FormataValor clears it to 0 and puts the caret at 0.
    TextBox* box = m_window->txtFim;
    box->setMaxLength(7);
    box->setText(text);
    frame::FormataValor(box, decimal, curta);
    QCOMPARE(box->text(), expected);
    QCOMPARE(box->maxLength(), 0);
    QCOMPARE(box->selStart(), 0);
}

void TestFieldHelpers::retiraPontosAndCommaRoutines_data()
{
    // AjustaVirgulaCurta puts a comma after the first three digits and keeps at most three after
    // it (1234567 gives 123,456); with two digits it only appends the comma. AjustaVirgulaLonga
    // adds ,00 to a short text, and with 15 digits puts the comma after the eleventh and keeps
    // three (12345678901,234). RetiraPontos drops blanks as well as points.
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("points") << "RetiraPontos" << QStringLiteral("1.234.567") << QStringLiteral("1234567");
    QTest::newRow("points and blanks") << "RetiraPontos" << QStringLiteral(" 1. 234") << QStringLiteral("1234");
    QTest::newRow("commas") << "RetiraVirgulas" << QStringLiteral("12,34,5") << QStringLiteral("12345");
    QTest::newRow("short 12345") << "AjustaVirgulaCurta" << QStringLiteral("12345") << QStringLiteral("123,45");
    QTest::newRow("short 12") << "AjustaVirgulaCurta" << QStringLiteral("12") << QStringLiteral("12,");
    QTest::newRow("short 1234567") << "AjustaVirgulaCurta" << QStringLiteral("1234567")
                                   << QStringLiteral("123,456");
    QTest::newRow("long short text") << "AjustaVirgulaLonga" << QStringLiteral("12345")
                                     << QStringLiteral("12345,00");
    QTest::newRow("long 15 digits") << "AjustaVirgulaLonga" << QStringLiteral("123456789012345")
                                    << QStringLiteral("12345678901,234");
}

void TestFieldHelpers::retiraPontosAndCommaRoutines()
{
    QFETCH(QString, routine);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Each routine rewrites the box's text in place; txtFim has no filter that could alter the
    // result.
    TextBox* box = m_window->txtFim;
    box->setText(text);
    if (routine == u"RetiraPontos")
        frame::RetiraPontos(box);
    else if (routine == u"RetiraVirgulas")
        frame::RetiraVirgulas(box);
    else if (routine == u"AjustaVirgulaCurta")
        frame::AjustaVirgulaCurta(box);
    else
        frame::AjustaVirgulaLonga(box);
    QCOMPARE(box->text(), expected);
}

// ---------------------------------------------------------------------------

void TestFieldHelpers::percentageInHundredths_data()
{
    // percentualCentesimos reads a percentage as whole hundredths. Empty text, blanks or a lone
    // comma give 0, and a half hundredth rounds up: 0,125 gives 13 while 0,12499 gives 12. A
    // thousands point is skipped, and two commas or letters give nullopt.
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("expected");

    QTest::newRow("empty") << QString() << std::optional<qint64>(0);
    QTest::newRow("blanks") << QStringLiteral("  ") << std::optional<qint64>(0);
    QTest::newRow("lone comma") << QStringLiteral(",") << std::optional<qint64>(0);
    QTest::newRow("formatted") << QStringLiteral("15,37") << std::optional<qint64>(1537);
    QTest::newRow("whole") << QStringLiteral("100") << std::optional<qint64>(10000);
    QTest::newRow("one decimal") << QStringLiteral("12,5") << std::optional<qint64>(1250);
    QTest::newRow("comma last") << QStringLiteral("12,") << std::optional<qint64>(1200);
    QTest::newRow("comma first") << QStringLiteral(",5") << std::optional<qint64>(50);
    QTest::newRow("half rounds up") << QStringLiteral("0,125") << std::optional<qint64>(13);
    QTest::newRow("below half") << QStringLiteral("0,12499") << std::optional<qint64>(12);
    QTest::newRow("thousands point") << QStringLiteral("1.234,50") << std::optional<qint64>(123450);
    QTest::newRow("two commas") << QStringLiteral("1,2,3") << std::optional<qint64>();
    QTest::newRow("letters") << QStringLiteral("abc") << std::optional<qint64>();
}

void TestFieldHelpers::percentageInHundredths()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, expected);
    QCOMPARE(frame::percentualCentesimos(text), expected);
}

void TestFieldHelpers::sumOfPercentagesInHundredths_data()
{
    // The sum is taken in whole hundredths, so 85,50 + 10,20 + 4,30 comes to exactly 10000. One
    // unreadable text makes the whole sum nullopt.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<std::optional<qint64>>("expected");

    QTest::newRow("thirds to 100") << QStringList{"33,33", "33,33", "33,34"} << std::optional<qint64>(10000);
    QTest::newRow("thirds to 99,99") << QStringList{"33,33", "33,33", "33,33"} << std::optional<qint64>(9999);
    QTest::newRow("decimals that a double misses") << QStringList{"85,50", "10,20", "4,30"}
                                                   << std::optional<qint64>(10000);
    QTest::newRow("empty boxes") << QStringList{"", "", ""} << std::optional<qint64>(0);
    QTest::newRow("one text no number") << QStringList{"50", "1,2,3"} << std::optional<qint64>();
}

void TestFieldHelpers::sumOfPercentagesInHundredths()
{
    QFETCH(QStringList, texts);
    QFETCH(std::optional<qint64>, expected);
    std::optional<qint64> sum;
    // somaCentesimos is given a braced list of two or three texts; rows of any other size fail the
    // test.
    switch (texts.size()) {
    case 2: sum = frame::somaCentesimos({texts[0], texts[1]}); break;
    case 3: sum = frame::somaCentesimos({texts[0], texts[1], texts[2]}); break;
    default: QFAIL("two or three texts");
    }
    QCOMPARE(sum, expected);
}

void TestFieldHelpers::wholeNumberBoxFiltersKeysAndGroupsOnExit()
{
    // Typing 12a,3 keeps only the digits, 123. Leaving groups the number with points, 1.234.567,
    // and coming back in removes them again.
    TextBox* box = m_window->txtQtde;
    QVERIFY(testing::focusInto(box));
    QTest::keyClicks(box, QStringLiteral("12a,3"));
    QCOMPARE(box->text(), QStringLiteral("123"));
    // The whole text is selected so the typed digits replace 123 instead of adding to it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("1234567"));
    QVERIFY(testing::tabOut());
    QCOMPARE(box->text(), QStringLiteral("1.234.567"));
    QVERIFY(testing::focusInto(box));
    QCOMPARE(box->text(), QStringLiteral("1234567"));
}

void TestFieldHelpers::numberBoxEntryRemovesPointsAndSelects()
{
    TextBox* box = m_window->txtValor;
    box->setText(QStringLiteral("1.234,50"));
    // The flag is set beforehand so the test can show that entering the box clears it.
    frame::g().gVirgulaDigitada = true;
    QVERIFY(testing::focusInto(m_window->txtQtde));
    // Tabbing in from txtQtde strips the points, selects the whole text and sets maxLength back to
    // 14, which the last exit had cleared to 0.
    QVERIFY(testing::tabOut());
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->text(), QStringLiteral("1234,50"));
    QCOMPARE(box->selectedText(), QStringLiteral("1234,50"));
    QCOMPARE(box->maxLength(), 14);
    QVERIFY(!frame::g().gVirgulaDigitada);
}

void TestFieldHelpers::numberBoxStopsTypingAtItsLimit()
{
    TextBox* box = m_window->txtQtde;
    QVERIFY(testing::focusInto(box));
    // Nine digits typed into a box limited to 7 keep only the first seven.
    QTest::keyClicks(box, QStringLiteral("123456789"));
    QCOMPARE(box->text(), QStringLiteral("1234567"));
}

void TestFieldHelpers::enterMovesOnAndAddsNothing()
{
    TextBox* box = m_window->txtQtde;
    QVERIFY(testing::focusInto(box));
    QTest::keyClicks(box, QStringLiteral("12"));
    // Return adds nothing to the text. The focus move is polled with QTRY_COMPARE because it may
    // land later in the event loop.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QStringLiteral("12"));
    QTRY_COMPARE(QApplication::focusWidget(), m_window->txtValor);
    QCOMPARE(box->text(), QStringLiteral("12"));

    TextBox* date = m_window->txtData;
    QVERIFY(testing::focusInto(date));
    // Digits alone typed into the date box get their slashes (01022005 gives 01/02/2005), and
    // Return there moves on to txtFonte.
    QTest::keyClicks(date, QStringLiteral("01022005"));
    QTest::keyClick(date, Qt::Key_Return);
    QCOMPARE(date->text(), QStringLiteral("01/02/2005"));
    QTRY_COMPARE(QApplication::focusWidget(), m_window->txtFonte);
}

void TestFieldHelpers::backspaceDeletesBeforeCaret()
{
    TextBox* box = m_window->txtValor;
    QVERIFY(testing::focusInto(box));
    QTest::keyClicks(box, QStringLiteral("1234"));
    // Left puts the caret before the 4, so Backspace removes the 3: 1234 becomes 124. In the date
    // box, Backspace removes the 2 after the slash written while typing, leaving 01/0.
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("124"));

    TextBox* date = m_window->txtData;
    QVERIFY(testing::focusInto(date));
    QTest::keyClicks(date, QStringLiteral("0102"));
    QCOMPARE(date->text(), QStringLiteral("01/02"));
    QTest::keyClick(date, Qt::Key_Backspace);
    QCOMPARE(date->text(), QStringLiteral("01/0"));
}

void TestFieldHelpers::oneCommaPerVisitOfDecimalBox()
{
    TextBox* box = m_window->txtValor;
    QVERIFY(testing::focusInto(box));
    // The second comma is refused, and gVirgulaDigitada is set: 1,2,3 gives 1,23. Leaving keeps
    // 1,23, which already has two decimals.
    QTest::keyClicks(box, QStringLiteral("1,2,3"));
    QCOMPARE(box->text(), QStringLiteral("1,23"));
    QVERIFY(frame::g().gVirgulaDigitada);
    QVERIFY(testing::tabOut());
    QCOMPARE(box->text(), QStringLiteral("1,23"));
    // Back in the box the comma flag is clear, but the text still holds a
    // comma: a second one would leave a text that is no number.
    QVERIFY(testing::focusInto(box));
    QVERIFY(!frame::g().gVirgulaDigitada);
    // The flag is clear here, yet both commas in ,5, are refused because the text already holds
    // one, giving 1,235.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QStringLiteral(",5,"));
    QCOMPARE(box->text(), QStringLiteral("1,235"));
    // A comma typed over a selection that holds the comma replaces it.
    box->setSelection(1, 2);
    QTest::keyClicks(box, QStringLiteral(","));
    QCOMPARE(box->text(), QStringLiteral("1,35"));

    // A whole-number box never takes a comma.
    QVERIFY(testing::focusInto(m_window->txtQtde));
    QTest::keyClicks(m_window->txtQtde, QStringLiteral("4,5"));
    QCOMPARE(m_window->txtQtde->text(), QStringLiteral("45"));
}

void TestFieldHelpers::emptyBoxesShowZeroOnExit()
{
    // Leaving an empty box writes 0 in a whole-number box and 0,00 in a decimal one, with no box
    // shown.
    QVERIFY(testing::focusInto(m_window->txtQtde));
    QVERIFY(testing::tabOut());
    QCOMPARE(m_window->txtQtde->text(), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), m_window->txtValor);
    QVERIFY(testing::tabOut());
    QCOMPARE(m_window->txtValor->text(), QStringLiteral("0,00"));
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

void TestFieldHelpers::decimalBoxRepairsCommaOnExit_data()
{
    // Same texts as the FormataValor rows. While editing, the box keeps what was typed; leaving
    // formats it the same way and clears maxLength.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("thirteen digits") << QStringLiteral("1234567890123")
                                     << QStringLiteral("12.345.678.901,23");
    QTest::newRow("comma at 13") << QStringLiteral("123456789012,5")
                                 << QStringLiteral("12.345.678.901,25");
    QTest::newRow("comma kept") << QStringLiteral("1234,5") << QStringLiteral("1.234,50");
}

void TestFieldHelpers::decimalBoxRepairsCommaOnExit()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TextBox* box = m_window->txtValor;
    QVERIFY(testing::focusInto(box));
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), typed);
    QVERIFY(testing::tabOut());
    QCOMPARE(box->text(), shown);
    QCOMPARE(box->maxLength(), 0);
}

void TestFieldHelpers::percentBoxCapsAtHundred()
{
    TextBox* box = m_window->txtPercent;
    QVERIFY(testing::focusInto(box));
    // 100 is accepted. Adding ,01 makes 100,01, over the limit: a critical box appears, the text
    // is reset to 0,00 and selected, and focus stays in the box.
    QTest::keyClicks(box, QStringLiteral("100"));
    QVERIFY(m_env->dialogs().boxes().isEmpty());
    QTest::keyClicks(box, QStringLiteral(",01"));
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    const testing::RecordedBox shownBox = m_env->dialogs().boxes().at(0);
    QCOMPARE(shownBox.text, QStringLiteral("O limite de um campo percentual é 100%"));
    QCOMPARE(shownBox.icon, MsgIcon::Critical);
    QCOMPARE(shownBox.title, QStringLiteral("ZUVO"));
    QCOMPARE(box->text(), QStringLiteral("0,00"));
    QCOMPARE(box->selectedText(), QStringLiteral("0,00"));
    QCOMPARE(QApplication::focusWidget(), box);

    // ValidaPercentual shows the same box when it refuses, so 100.01 adds a second box while 100.0
    // adds none.
    QVERIFY(frame::ValidaPercentual(100.0));
    QVERIFY(!frame::ValidaPercentual(100.01));
    QCOMPARE(m_env->dialogs().boxes().size(), 2);
}

void TestFieldHelpers::percentBoxShortCommaOnExit()
{
    TextBox* box = m_window->txtPercent;
    QVERIFY(testing::focusInto(box));
    // Leaving applies the short form: 5 becomes 5,00 and, on the second visit, 99,5 replaces it
    // and becomes 99,50.
    QTest::keyClicks(box, QStringLiteral("5"));
    QVERIFY(testing::tabOut());
    QCOMPARE(box->text(), QStringLiteral("5,00"));
    QVERIFY(testing::focusInto(box));
    QTest::keyClicks(box, QStringLiteral("99,5"));
    QVERIFY(testing::tabOut());
    QCOMPARE(box->text(), QStringLiteral("99,50"));
    // A percentage written with a thousands point loses it before formatting.
    box->setText(QStringLiteral("1.000"));
    // RetiraPontos turns 1.000 into 1000, which the short form then gives as 100,00, matching the
    // FormataValor row for 1000.
    frame::RetiraPontos(box);
    frame::FormataValor(box, true, true);
    QCOMPARE(box->text(), QStringLiteral("100,00"));
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

void TestFieldHelpers::everyWayInGoesThroughTheFilter_data()
{
    // Every case runs on every path from testing::entryPaths. Typed input is filtered key by key.
    // The other paths take the text as one number, or refuse it whole with a message that quotes
    // it. shown is what the box holds right after input, left what it holds after Tab.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");  // empty when the box keeps what it had
    QTest::addColumn<QString>("left");
    QTest::addColumn<QStringList>("messages");

    const QString limit = QStringLiteral("O limite de um campo percentual é 100%");
    // The refusal messages quote the input exactly as given, so each case builds its expected text
    // from the input.
    const auto notANumber = [](const char* input) {
        return QStringLiteral("Nada foi colado: \"%1\" não é um número escrito com ponto nos milhares e vírgula "
                              "nos decimais (como 1.234,56).")
            .arg(QLatin1String(input));
    };
    const QString tooLong = QStringLiteral("Nada foi colado: o número \"123456789\" não cabe neste campo.");
    const auto overHundred = [](const char* input) {
        return QStringLiteral("Nada foi colado: o limite de um campo percentual é 100%, e \"%1\" passa de 100%.")
            .arg(QLatin1String(input));
    };
    /// What the box shows (empty: what it had) and what it said, right
    /// after the input, and what it shows once left.
    struct Outcome {
        const char* shown;
        const char* left;
        QStringList messages;
    };
    struct Case {
        const char* field;
        const char* input;
        Outcome typed;
        // Pasted, dropped or given by an input method at once: read whole
        // as one number, taken or refused whole.
        Outcome whole;
    };
    const Case cases[] = {
        // Each key is checked as typed: 999 is refused at its last digit;
        // 5000 at 500, and its last 0 replaces the 0,00 then selected.
        {"txtPercent", "999", {"0,00", "0,00", {limit}}, {"", "0,00", {overHundred("999")}}},
        {"txtPercent", "5000", {"0", "0,00", {limit}}, {"", "0,00", {overHundred("5000")}}},
        {"txtPercent", "12,5", {"12,5", "12,50", {}}, {"12,5", "12,50", {}}},
        {"txtPercent", "abc", {"", "0,00", {}}, {"", "0,00", {notANumber("abc")}}},
        {"txtPercent", "1,2,3", {"1,23", "1,23", {}}, {"", "0,00", {notANumber("1,2,3")}}},
        {"txtValor", "999", {"999", "999,00", {}}, {"999", "999,00", {}}},
        {"txtValor", "5000", {"5000", "5.000,00", {}}, {"5000", "5.000,00", {}}},
        {"txtValor", "12,5", {"12,5", "12,50", {}}, {"12,5", "12,50", {}}},
        {"txtValor", "abc", {"", "0,00", {}}, {"", "0,00", {notANumber("abc")}}},
        {"txtQtde", "12,5x", {"125", "125", {}}, {"", "0", {notANumber("12,5x")}}},
        {"txtQtde", "123456789", {"1234567", "1.234.567", {}}, {"", "0", {tooLong}}},
    };
    // Typed rows take the typed outcome; every other path takes the whole one.
    for (const QString& path : testing::entryPaths()) {
        for (const Case& c : cases) {
            const Outcome& outcome = path == testing::entry::typed ? c.typed : c.whole;
            QTest::addRow("%s %s %s", qPrintable(path), c.field, c.input)
                << path << QString::fromLatin1(c.field) << QString::fromLatin1(c.input)
                << QString::fromLatin1(outcome.shown) << QString::fromLatin1(outcome.left) << outcome.messages;
        }
    }
}

void TestFieldHelpers::everyWayInGoesThroughTheFilter()
{
    QFETCH(QString, path);
    QFETCH(QString, field);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(QString, left);
    QFETCH(QStringList, messages);

    // The field column finds the box by its object name.
    auto* box = m_window->findChild<TextBox*>(field);
    QVERIFY(box);
    // A drop comes from elsewhere: the box is not being edited yet.
    QVERIFY(testing::focusInto(path == testing::entry::drop ? m_window->txtFim : box));
    // Kept so that an empty shown means the input left the box as it was.
    const QString before = box->text();
    QVERIFY(testing::enterText(box, path, input));
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->text(), shown.isEmpty() ? before : shown);
    // Exactly the listed messages must have been shown, and none for accepted input.
    QCOMPARE(m_env->dialogs().messageTexts(), messages);
    QVERIFY(testing::tabOut());
    QCOMPARE(box->text(), left);
}

void TestFieldHelpers::dateBoxWritesSlashesWhileTyping()
{
    // maxLength 10 fits DD/MM/YYYY. Non-digits are dropped and slashes written, so 01a02-2005
    // gives 01/02/2005, and a further 9 is refused at the limit. A valid date leaves with no box
    // and focus on txtFonte.
    TextBox* box = m_window->txtData;
    QVERIFY(testing::focusInto(box));
    QCOMPARE(box->maxLength(), 10);
    QTest::keyClicks(box, QStringLiteral("01a02-2005"));
    QCOMPARE(box->text(), QStringLiteral("01/02/2005"));
    QTest::keyClicks(box, QStringLiteral("9"));
    QCOMPARE(box->text(), QStringLiteral("01/02/2005"));
    QVERIFY(testing::tabOut());
    QVERIFY(m_env->dialogs().boxes().isEmpty());
    QCOMPARE(QApplication::focusWidget(), m_window->txtFonte);
}

void TestFieldHelpers::dateBoxChecksOnExit_data()
{
    // From the rows: short parts or a two-digit year bring the format message; an impossible,
    // slash-less or cut date brings Data inválida !; a year before 1900 brings Ano inválido !.
    // Empty or blank text passes.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // empty: no box
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blanks") << QStringLiteral("  ") << QString();
    QTest::newRow("good") << QStringLiteral("01/02/2005") << QString();
    QTest::newRow("short parts") << QStringLiteral("1/2/2005")
                                 << QStringLiteral("A data deve estar no formato: DD/MM/AAAA");
    QTest::newRow("two-digit year") << QStringLiteral("01/02/05")
                                    << QStringLiteral("A data deve estar no formato: DD/MM/AAAA");
    QTest::newRow("February 31") << QStringLiteral("31/02/2005") << QStringLiteral("Data inválida !");
    QTest::newRow("no slash") << QStringLiteral("01022005") << QStringLiteral("Data inválida !");
    QTest::newRow("cut") << QStringLiteral("01/02/") << QStringLiteral("Data inválida !");
    QTest::newRow("before 1900") << QStringLiteral("01/02/1899") << QStringLiteral("Ano inválido !");
}

void TestFieldHelpers::dateBoxChecksOnExit()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    TextBox* box = m_window->txtData;
    // setText bypasses the typing filter, so texts such as 01022005 reach the exit check
    // unchanged.
    box->setText(text);
    QVERIFY(testing::focusInto(box));
    // Tab is sent straight to the box and events processed. On failure the text is kept and focus
    // returns to the box.
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    if (message.isEmpty()) {
        QVERIFY(m_env->dialogs().boxes().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), m_window->txtFonte);
        return;
    }
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{message});
    const testing::RecordedBox shown = m_env->dialogs().boxes().at(0);
    QCOMPARE(shown.icon, MsgIcon::Exclamation);
    QCOMPARE(shown.title, QStringLiteral("ZUVO"));
    QCOMPARE(shown.buttons, platform::MsgButtons::Ok);
    QCOMPARE(box->text(), text);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    // Only the first failing check shows its box.
    QApplication::processEvents();
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
}

void TestFieldHelpers::dateCheckFailureNamesItself()
{
    // With FailingDialogs in g().dialogs, ValidaData's box throws. That failure must show the
    // general box naming ValidaData as the form, and end the program once.
    FailingDialogs failing(m_env->dialogs());
    frame::g().dialogs = &failing;
    m_window->txtData->setText(QStringLiteral("31/02/2005"));
    frame::ValidaData(m_window->txtData);
    // Restored before any check, so no failing check returns while g().dialogs still points at the
    // local wrapper.
    frame::g().dialogs = &m_env->dialogs();
    const QStringList texts = m_env->dialogs().messageTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.at(0).contains(QStringLiteral("Formulário : ValidaData\r")), qPrintable(texts.at(0)));
    QCOMPARE(m_env->endCount(), 1);
}

void TestFieldHelpers::freeTextBoxUpperCasesAndReplaces()
{
    TextBox* box = m_window->txtFonte;
    QVERIFY(testing::focusInto(box));
    // a'b|c;d becomes A´B-C:D, the same swaps SoMaiusculas makes.
    QTest::keyClicks(box, QStringLiteral("a'b|c;d"));
    QCOMPARE(box->text(), QStringLiteral("A´B-C:D"));
    box->clear();
    typeAccented(box, QStringLiteral("ibge ação çé"));
    QCOMPARE(box->text(), QStringLiteral("IBGE AÇÃO ÇÉ"));
    box->clear();
    // 35 x's in a box limited to 30 keep 30, all upper-cased.
    QTest::keyClicks(box, QString(35, QLatin1Char('x')));
    QCOMPARE(box->text(), QString(30, QLatin1Char('X')));
}

void TestFieldHelpers::freeTextBoxTakesOnlyWhatTheCodePageWrites_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");

    struct Case {
        const char* name;
        const char16_t* input;
        const char16_t* shown;
    };
    // Characters the code page lacks are dropped, not replaced. A combining accent is joined to
    // its letter when the page has the composed letter (jose with an acute becomes JOSÉ) and
    // dropped otherwise (q with an acute becomes Q). Letters with an upper form in the page are
    // upper-cased (ÿ becomes Ÿ), the rest kept (ß, µ). In the limit row, dropped characters do not
    // count toward 30: 29 letters, the emoji dropped, d as the 30th, and é cut off.
    const Case cases[] = {
        {"emoji", u"vila \U0001F600 nova", u"VILA  NOVA"},
        {"emoji joined by joiners", u"a\U0001F468\u200D\U0001F469\u200D\U0001F467b", u"AB"},
        {"flag", u"x\U0001F1E7\U0001F1F7y", u"XY"},
        {"letters the page lacks", u"\u00C1gua \u03A9 \u0141\u20AC5", u"\u00C1GUA  \u20AC5"},
        {"composed accents", u"jose\u0301 c\u0327a\u0303o", u"JOS\u00C9 \u00C7\u00C3O"},
        {"accent the page lacks", u"q\u0301x", u"QX"},
        {"upper case within the page", u"\u00FF\u0161 \u00DF\u00B5", u"\u0178\u0160 \u00DF\u00B5"},
        {"limit", u"abcdefghijklmnopqrstuvwxyzabc\U0001F600de\u0301", u"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"},
    };
    for (const QString& path : testing::entryPaths()) {
        for (const Case& c : cases) {
            QTest::addRow("%s %s", qPrintable(path), c.name)
                << path << QString::fromUtf16(c.input) << QString::fromUtf16(c.shown);
        }
    }
}

void TestFieldHelpers::freeTextBoxTakesOnlyWhatTheCodePageWrites()
{
    QFETCH(QString, path);
    QFETCH(QString, input);
    QFETCH(QString, shown);

    TextBox* box = m_window->txtFonte;
    // The drop path starts with focus in txtFim, as a drop comes from outside the box.
    QVERIFY(testing::focusInto(path == testing::entry::drop ? m_window->txtFim : box));
    QVERIFY(testing::enterText(box, path, input));
    QCOMPARE(box->text(), shown);
    // Leaving changes nothing further, because the free text box does no formatting on exit.
    QVERIFY(testing::tabOut());
    QCOMPARE(box->text(), shown);
}

void TestFieldHelpers::freeTextEnterMovesOn()
{
    TextBox* box = m_window->txtFonte;
    QVERIFY(testing::focusInto(box));
    QTest::keyClicks(box, QStringLiteral("ab"));
    // Return moves on to txtFim, and the lower-case ab is held as AB.
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), m_window->txtFim);
    QCOMPARE(box->text(), QStringLiteral("AB"));
}

void TestFieldHelpers::clickSelectsWholeText()
{
    m_window->txtQtde->setText(QStringLiteral("1.234"));
    m_window->txtData->setText(QStringLiteral("01/02/2005"));
    m_window->txtFonte->setText(QStringLiteral("IBGE"));
    // In each box the caret is put at 2, then a click near the left edge must select the whole
    // text. The non-empty check keeps an emptied box from matching trivially, and no box may be
    // shown.
    for (TextBox* box : {m_window->txtQtde, m_window->txtData, m_window->txtFonte}) {
        QVERIFY(testing::focusInto(box));
        box->setSelStart(2);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
        QCOMPARE(box->selectedText(), box->text());
        QVERIFY(!box->text().isEmpty());
    }
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

// QTEST_MAIN supplies main, which creates the application object and runs every test slot of
// TestFieldHelpers.
QTEST_MAIN(TestFieldHelpers)
#include "tst_fieldhelpers.moc"
