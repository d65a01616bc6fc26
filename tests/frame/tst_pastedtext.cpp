// A text pasted into a box of free text is one line, and what the box's
// limit cuts is told. Tabs and line breaks between a spreadsheet's cells or
// a text's lines are blanks, so that they stay apart ("1.204,50<Tab>13" is
// "1.204,50 13"); the line break a copied cell ends with is dropped, and
// leaves no blank. A paste longer than the room the box has left is cut
// where the box is full, and one box tells her so; a paste into a full box
// takes nothing, and one box beginning "Nada foi colado:" says why. The
// middle button and a drop are a click first: in a box whose click selects
// its text, the paste goes over it. Everything runs in the real main
// window, the forms opened from its tree, on a virtual X display managed by
// a real window manager (openbox); the keys and clicks go through the X
// server (xdotool), and the value stored is read back from the database
// once the form has closed.
#include "frame/Form.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/widgets/TextBox.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/PasteOnX.h"
#include "support/TreeFormDesk.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <memory>

using platform::TextBox;
using testing::PasteWay;

namespace {

const QSize kScreen(1366, 768);
const QString kExercise = QStringLiteral("2008");

/// A box of free text as the clerk reaches it from the tree, where its
/// value is stored, and what she does to store it once it holds the paste.
struct Box {
    const char* node;
    const char* form;
    const char* box;
    const char* storedSql;
    const char* then;  // actOnX, "|" between the actions; empty for none
};

// "Comemoração", 50 characters: a holiday is stored by "Adicionar".
const Box kHoliday{"F011", "frmInformacoesGerais", "txtDescrFeriado", "SELECT DescFeriado FROM Feriados",
                   "click cmdAdicionarFeriado"};
const Box kIndustrySource{"F011", "frmInformacoesGerais", "txtFonteIndustrial",
                          "SELECT FonteIndustrial FROM DadosGerais", ""};
const Box kAddress{"F0411", "frmEndereco", "txtEndereco", "SELECT Endereco FROM Endereco", ""};
// A source of the health form: a click puts the caret where it is.
const Box kHospitalSource{"F014", "frmSaude", "txtFonteHospital_0",
                          "SELECT FonteHospital FROM SaudeMunicipio WHERE CodigoResponsavel = 1", ""};

// A line of 73 characters, as a clerk copies it from a document.
const QString kLongLine = QStringLiteral("Dia do Padroeiro São Sebastião, com missa e procissão pela rua da Matriz.");

QString cut(int limit)
{
    return QStringLiteral("O texto colado foi cortado: este campo aceita no máximo %1 caracteres, e o resto não coube.")
        .arg(limit);
}

}  // namespace

class TestPastedText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void freeTextTakesAPasteAsOneLineWithinItsLimit_data();
    void freeTextTakesAPasteAsOneLineWithinItsLimit();

private:
    std::unique_ptr<testing::WindowManager> m_windowManager;
    testing::TreeFormDesk m_desk;
};

void TestPastedText::initTestCase()
{
    m_windowManager = std::make_unique<testing::WindowManager>();
    QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure()));
}

void TestPastedText::cleanup()
{
    m_desk.end();
}

void TestPastedText::freeTextTakesAPasteAsOneLineWithinItsLimit_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("storedSql");
    QTest::addColumn<QString>("then");
    QTest::addColumn<PasteWay>("way");
    QTest::addColumn<QString>("held");   // typed first; she comes back to it, selected; empty for none
    QTest::addColumn<QString>("keys");   // then what she does (actOnX) before the paste; empty for nothing
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("after");  // the box's text right after the paste, as stored
    QTest::addColumn<QString>("message");

    const auto row = [](const char* tag, const Box& box, PasteWay way, const char* held, const char* keys,
                        const QString& clip, const QString& after, const QString& message) {
        QTest::newRow(tag) << box.node << box.form << box.box << box.storedSql << box.then << way
                           << QString::fromLatin1(held) << QString::fromLatin1(keys) << clip << after << message;
    };
    const QString holiday = kLongLine.left(50).toUpper();
    row("a long line in Comemoração by Ctrl+V", kHoliday, PasteWay::CtrlV, "", "", kLongLine, holiday, cut(50));
    row("a long line in Comemoração by Shift+Insert", kHoliday, PasteWay::ShiftInsert, "", "", kLongLine, holiday,
        cut(50));
    row("a long line in Comemoração by the menu", kHoliday, PasteWay::Menu, "", "", kLongLine, holiday, cut(50));
    row("a long line in Comemoração by the middle button", kHoliday, PasteWay::MiddleButton, "", "", kLongLine,
        holiday, cut(50));
    row("a long line in Comemoração by a drop", kHoliday, PasteWay::Drop, "", "", kLongLine, holiday, cut(50));
    row("a long line in an address", kAddress, PasteWay::Menu, "", "", kLongLine, holiday, cut(50));
    row("a long line in a source of the health form", kHospitalSource, PasteWay::Drop, "", "", kLongLine,
        kLongLine.left(30).toUpper(), cut(30));
    row("a source that is full already", kHospitalSource, PasteWay::CtrlV, "HOSPITAL MUNICIPAL SAO JOSE 12",
        "keys End", QStringLiteral("2"), QStringLiteral("HOSPITAL MUNICIPAL SAO JOSE 12"),
        QStringLiteral("Nada foi colado: este campo já tem o máximo de 30 caracteres."));
    // Cells and lines stay apart; the line break a cell ends with leaves
    // nothing.
    row("two cells of a spreadsheet", kIndustrySource, PasteWay::CtrlV, "", "", QStringLiteral("1.204,50\t13"),
        QStringLiteral("1.204,50 13"), {});
    row("a row of cells with its line break", kIndustrySource, PasteWay::ShiftInsert, "", "",
        QStringLiteral("Censo\tIBGE\r\n"), QStringLiteral("CENSO IBGE"), {});
    row("two lines", kAddress, PasteWay::Drop, "", "", QStringLiteral("Rua das Flores\nCentro"),
        QStringLiteral("RUA DAS FLORES CENTRO"), {});
    // The middle button clicks first: this box's click selects its text.
    row("the middle button over a box whose click selects", kIndustrySource, PasteWay::MiddleButton, "IBGE", "",
        QStringLiteral("Censo"), QStringLiteral("CENSO"), {});
}

void TestPastedText::freeTextTakesAPasteAsOneLineWithinItsLimit()
{
    QFETCH(QString, node);
    QFETCH(QString, formName);
    QFETCH(QString, boxName);
    QFETCH(QString, storedSql);
    QFETCH(QString, then);
    QFETCH(PasteWay, way);
    QFETCH(QString, held);
    QFETCH(QString, keys);
    QFETCH(QString, clip);
    QFETCH(QString, after);
    QFETCH(QString, message);

    const QPointer<TextBox> box = m_desk.openAtBox(kExercise, node, formName, {}, boxName, held);
    QVERIFY(box);
    if (!keys.isEmpty())
        QVERIFY(testing::actOnX(m_desk.form(), {keys}));
    QVERIFY(testing::pasteOnX(*box, way, clip));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(QApplication::focusWidget(), box.data());
    QCOMPARE(box->text(), after);
    // Told once, or not at all.
    const QStringList told = message.isEmpty() ? QStringList() : QStringList{message};
    QCOMPARE(m_desk.boxes(), told);

    if (!then.isEmpty())
        QVERIFY(testing::actOnX(m_desk.form(), then.split(u'|')));
    m_desk.closeTheForm();
    QCOMPARE(frame::db().scalar(storedSql).toString(), after);
    QCOMPARE(m_desk.boxes(), told);
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestPastedText test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pastedtext.moc"
