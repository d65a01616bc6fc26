/*
 * Drives the municipality and exercise pickers as modal forms, with every modal dialog and message
 * box answered by a script that the test registers before it opens the picker. init gives each
 * test a fresh TestEnvironment and registers the catalogue of forms. Each test then seeds globals
 * or the database, queues the answer, calls showPicker, and afterwards checks the global state the
 * picker left behind, or the message box it raised. cleanup has to tear down the forms before the
 * environment they were built in.
 */
#include "app/FormCatalog.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "platform/widgets/UpDown.h"
#include "support/PickerScript.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using frame::g;
using platform::MsgResult;

class TestPickers : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void municipalityListByNameWithOwnKeys();
    void municipalityConfirmation_data();
    void municipalityConfirmation();
    void exerciseRangeFollowsTheDate_data();
    void exerciseRangeFollowsTheDate();
    void exerciseOkAndCancel();
    void exerciseChosenWithArrowsAndKeys();

private:
    void showPicker(const QString& name);
    std::unique_ptr<testing::TestEnvironment> m_env;
};

void TestPickers::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    app::registerAllForms();
}

void TestPickers::cleanup()
{
    // Forms are reset and their deferred deletions are flushed first, so that no widget outlives
    // the environment that the following reset destroys.
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

// Returns only once the queued answerModal script has closed the modal form, so the form must be
// closed by then.
void TestPickers::showPicker(const QString& name)
{
    frame::FormManager& manager = frame::FormManager::instance();
    manager.showModal(manager.form(name));
    QVERIFY(!manager.isOpen(name));
}

void TestPickers::municipalityListByNameWithOwnKeys()
{
    // This adds a second CAMPO VERDE with its own code, so two rows share a name but not a key.
    frame::db().exec(QStringLiteral("INSERT INTO Municipios (CodigoMunicipio, NomeMunicipio) "
                                    "VALUES ('2004', 'CAMPO VERDE')"));
    QStringList names;
    QStringList keys;
    QString header;
    m_env->dialogs().answerModal([&](QWidget& picker) {
        auto* list = picker.findChild<QTreeWidget*>(QStringLiteral("lstvwMunicipios"));
        header = list->headerItem()->text(0);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            names << list->topLevelItem(i)->text(0);
            // Each item's key is kept in its UserRole data, apart from the text shown.
            keys << list->topLevelItem(i)->data(0, Qt::UserRole).toString();
        }
        // Cancelling leaves the chosen municipality untouched, which the last check of this test
        // relies on.
        QTest::mouseClick(picker.findChild<QPushButton*>(QStringLiteral("sscmdCancelar")), Qt::LeftButton);
        return 0;
    });
    showPicker(QStringLiteral("frmMunicipios"));

    QCOMPARE(header, QStringLiteral("Município"));
    QCOMPARE(names.size(), 16);
    // Alphabetical order, accents ignored: ÁGUAS before ALTO.
    QCOMPARE(names.first(), QStringLiteral("ÁGUAS CLARAS"));
    QCOMPARE(keys.first(), QStringLiteral("X1001"));
    QCOMPARE(names.at(1), QStringLiteral("ALTO BONITO"));
    QCOMPARE(keys.at(1), QStringLiteral("X1002"));
    // The two rows with the same name sit next to each other, but their order is not fixed, so
    // their keys are compared as a set.
    const qsizetype first = names.indexOf(QStringLiteral("CAMPO VERDE"));
    QCOMPARE(names.at(first + 1), QStringLiteral("CAMPO VERDE"));
    QCOMPARE(QSet<QString>({keys.at(first), keys.at(first + 1)}), QSet<QString>({"X1004", "X2004"}));
    QVERIFY(g().gCodigoMunicipio.isEmpty());
}

void TestPickers::municipalityConfirmation_data()
{
    QTest::addColumn<QString>("pick");
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("yes") << "RIACHO FUNDO" << MsgResult::Yes << "RIACHO FUNDO" << "1011" << "RIACHO FUNDO";
    QTest::newRow("no keeps the earlier choice")
        << "RIACHO FUNDO" << MsgResult::No << "RIACHO FUNDO" << "1003" << "BOA ESPERANÇA DO SUL";
    QTest::newRow("ok at once confirms the first of the list")
        << "" << MsgResult::Yes << "ÁGUAS CLARAS" << "1001" << "ÁGUAS CLARAS";
}

void TestPickers::municipalityConfirmation()
{
    QFETCH(QString, pick);
    QFETCH(MsgResult, answer);
    QFETCH(QString, asked);
    QFETCH(QString, code);
    QFETCH(QString, name);
    // The earlier choice is seeded so that answering No can be seen to keep it.
    g().gCodigoMunicipio = QStringLiteral("1003");
    g().gNomeMunicipio = QStringLiteral("BOA ESPERANÇA DO SUL");

    m_env->dialogs().answerModal(testing::chooseMunicipality(pick));
    m_env->dialogs().answerMessage(answer);
    showPicker(QStringLiteral("frmMunicipios"));

    const auto& box = m_env->dialogs().boxes().last();
    // The name asked about is set between pairs of carriage returns, and the default button is
    // number 2.
    QCOMPARE(box.text, QStringLiteral("Foi escolhido o Município de\r\r") + asked + QStringLiteral("\r\rConfirma?"));
    QCOMPARE(box.buttons, platform::MsgButtons::YesNo);
    QCOMPARE(box.icon, platform::MsgIcon::None);
    QCOMPARE(box.defaultButton, 2);
    QCOMPARE(g().gCodigoMunicipio, code);
    QCOMPARE(g().gNomeMunicipio, name);
}

void TestPickers::exerciseRangeFollowsTheDate_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("highest");
    // The highest exercise is the year before today, whatever the day. For example, both 1 January
    // 2026 and 31 December 2009 give the year before, 2025 and 2008.
    QTest::newRow("2026") << QDate(2026, 1, 1) << 2025;
    QTest::newRow("2009") << QDate(2009, 12, 31) << 2008;
}

void TestPickers::exerciseRangeFollowsTheDate()
{
    QFETCH(QDate, today);
    QFETCH(int, highest);
    g().today = [today] { return today; };
    int lowest = 0;
    int top = 0;
    QString shown;
    bool boxEditable = true;
    m_env->dialogs().answerModal([&](QWidget& picker) {
        auto* upDown = picker.findChild<platform::UpDown*>(QStringLiteral("UpDown1"));
        auto* year = picker.findChild<QLineEdit*>(QStringLiteral("txtAnoExercicio"));
        lowest = upDown->min();
        top = upDown->max();
        shown = year->text();
        // The year box only shows the value and is expected to be disabled, so the year can only
        // be chosen with the arrows.
        boxEditable = year->isEnabled();
        QTest::mouseClick(picker.findChild<QPushButton*>(QStringLiteral("sscmdCancelar")), Qt::LeftButton);
        return 0;
    });
    showPicker(QStringLiteral("frmExercicio"));
    QCOMPARE(lowest, 1997);
    QCOMPARE(top, highest);
    QCOMPARE(shown, QString::number(highest));
    QVERIFY(!boxEditable);
}

void TestPickers::exerciseOkAndCancel()
{
    g().gAnoExercicio = QStringLiteral("2003");
    // Cancel must keep the exercise chosen before, here 2003.
    m_env->dialogs().answerModal(testing::cancelPicker());
    showPicker(QStringLiteral("frmExercicio"));
    QCOMPARE(g().gAnoExercicio, QStringLiteral("2003"));

    // OK takes the start value as well (the day is fixed in 2009).
    m_env->dialogs().answerModal(testing::chooseExercise(2008));
    showPicker(QStringLiteral("frmExercicio"));
    QCOMPARE(g().gAnoExercicio, QStringLiteral("2008"));

    // 1997 is the lowest year the range allows, as the range test checks.
    m_env->dialogs().answerModal(testing::chooseExercise(1997));
    showPicker(QStringLiteral("frmExercicio"));
    QCOMPARE(g().gAnoExercicio, QStringLiteral("1997"));
}

void TestPickers::exerciseChosenWithArrowsAndKeys()
{
    // With the day in 2009, the picker starts at 2008, which is also its maximum.
    g().today = [] { return QDate(2009, 6, 1); };
    QStringList shown;
    bool keysOnTheArrows = false;
    m_env->dialogs().answerModal([&](QWidget& picker) {
        auto* upDown = picker.findChild<platform::UpDown*>(QStringLiteral("UpDown1"));
        auto* year = picker.findChild<QLineEdit*>(QStringLiteral("txtAnoExercicio"));
        // The arrows have the keys as soon as the picker shows.
        keysOnTheArrows = picker.focusWidget() == upDown;
        // Up at the maximum stays at 2008. The two downs then reach 2006, and Down, Down, Up ends
        // at 2005.
        QTest::mouseClick(upDown->upButton(), Qt::LeftButton);
        shown << year->text();
        QTest::mouseClick(upDown->downButton(), Qt::LeftButton);
        QTest::mouseClick(upDown->downButton(), Qt::LeftButton);
        shown << year->text();
        QTest::keyClick(upDown, Qt::Key_Down);
        QTest::keyClick(upDown, Qt::Key_Down);
        QTest::keyClick(upDown, Qt::Key_Up);
        shown << year->text();
        // Digits typed on the arrows change nothing: the year is only chosen.
        QTest::keyClicks(upDown, QStringLiteral("1999"));
        shown << year->text();
        // Return on the arrows confirms the year shown, 2005, as the exercise.
        QTest::keyClick(upDown, Qt::Key_Return);
        return 0;
    });
    showPicker(QStringLiteral("frmExercicio"));
    QVERIFY(keysOnTheArrows);
    QCOMPARE(shown, (QStringList{"2008", "2006", "2005", "2005"}));
    QCOMPARE(g().gAnoExercicio, QStringLiteral("2005"));
}

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
