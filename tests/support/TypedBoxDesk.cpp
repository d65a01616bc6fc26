/*
 * Drives the questionnaire forms as the clerk uses them and checks that what she types is stored.
 * startDesk builds the program folder and the DadosGerais row; openFromTheTree brings up the main
 * window and opens a form through its tree node; typeKeys and enter put keys into a box;
 * boxLeftAnyWayStoresTheSame leaves the box in one of several ways, then reads the value back from
 * the database and from the exported submission file. m_env, m_window and m_form are shared by
 * these calls, so startDesk must run before any form is opened. m_form is a QPointer, so it turns
 * null once the form is deleted, which the closing checks rely on.
 */
#include "support/TypedBoxDesk.h"

#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/TreeView.h"
#include "submission/FrmExportaTXT.h"
#include "support/DeskSteps.h"
#include "support/FileBytes.h"
#include "support/FocusMoves.h"
#include "support/FormDriver.h"
#include "support/FormTyping.h"
#include "support/KeyDriver.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"
#include "support/XDesk.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>

namespace testing {

namespace {

// The exercise is used both to select the municipality and to build the submission file's name.
const QString kExercise = QStringLiteral("2008");

}  // namespace

// The eight typed digits show through the box's mask as "3456-7801"; that same text is stored and
// appears in the file's Fax column.
const LeftBox kLeftFax{"fax", "P03", "frmAdministrativo", "txtFax", "34567801", "3456-7801",
                       "SELECT Fax FROM DadosGerais", QVariant("3456-7801"), "Fax"};
// The typed "98765,43" shows with a thousands dot and is stored as the number 98765.43; its empty
// fileColumn skips the submission-file check.
const LeftBox kLeftMoney{"money", "P02", "frmEconomicoFinanceiro", "txtValorCredAdicExtra", "98765,43", "98.765,43",
                         "SELECT ValorCredAdicExtra FROM AspectoEconFinanceiro", QVariant(98765.43), ""};

bool typeKeys(const QString& keys)
{
    for (const QChar ch : keys) {
        bool pressed = false;
        // Only "÷" and "−" become keypad keys (with KeypadModifier); every other character goes
        // through KeyDriver::type.
        if (ch == u'÷')
            pressed = KeyDriver::press(Qt::Key_Slash, QStringLiteral("/"), Qt::KeypadModifier);
        else if (ch == u'−')
            pressed = KeyDriver::press(Qt::Key_Minus, QStringLiteral("-"), Qt::KeypadModifier);
        else
            pressed = KeyDriver::type(QString(ch));
        // Stops at the first key that found no focused widget, leaving the rest untyped.
        if (!pressed)
            return false;
    }
    return true;
}

TypedBoxDesk::TypedBoxDesk() = default;

TypedBoxDesk::~TypedBoxDesk()
{
    endDesk();
}

void TypedBoxDesk::startDesk()
{
    m_env = std::make_unique<TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), kExercise);
    app::registerAllForms();
    // The row's values come from frame::g(), read after selectMunicipality has run; a form that
    // stores into DadosGerais needs this row to exist.
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio});
    // The advice some forms give is answered OK; every box is recorded.
    m_env->dialogs().allowUnscriptedOk();
}

void TypedBoxDesk::endDesk()
{
    // Order matters: the window goes first, then the form manager's forms, then deferred deletions
    // are run, so every widget is gone before the environment and its folder are dropped.
    m_window.reset();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

frame::Form* TypedBoxDesk::openFromTheTree(const QString& node, const QString& formName, const QStringList& before)
{
    m_window = mainWindowAtFirstSize();
    if (!m_window)
        return nullptr;
    m_form = openThroughNode(*m_window, node, formName);
    letEventsRun();
    // Null both when no form came back and when the form exists but is not visible once events
    // have run.
    if (!m_form || !m_form->isVisible())
        return nullptr;
    for (const QString& entry : before) {
        // Splits at the first '=': "txtFax=12=3" gives box "txtFax" and keys "12=3".
        const qsizetype at = entry.indexOf(QLatin1Char('='));
        typeInto(m_form, entry.left(at), entry.mid(at + 1));
    }
    return m_form;
}

bool TypedBoxDesk::enter(QWidget* control)
{
    showPageOf(m_form, control);
    return focusInto(control);
}

void TypedBoxDesk::closeTheForm()
{
    QVERIFY(m_form);
    QVERIFY(closeHostWindow(*m_form));
    letEventsRun();
    // Because m_form is a QPointer, this passes only if the form was deleted, not merely hidden.
    QVERIFY(!m_form);
}

QByteArray TypedBoxDesk::submissionLine(const QByteArray& tag)
{
    const QString envio = QDir(m_env->folder()).filePath(QStringLiteral("Envio"));
    // Failures return a readable reason instead of a line, so the caller's comparison shows why it
    // failed.
    if (!QDir().mkpath(envio))
        return "no Envio folder";
    auto* exporter =
        frame::FormManager::instance().form<submission::FrmExportaTXT>(QStringLiteral("frmExportaTXT"));
    if (!exporter)
        return "no exporter";
    exporter->activateForm();
    if (!exporter->ExportaTabelas()) {
        auto* box = exporter->findChild<QWidget*>(QStringLiteral("txtStatus"));
        return "no submission file: " + (box ? box->property("text").toString().toUtf8() : QByteArray());
    }
    // For municipality "0001" and exercise 2008, the file read is Envio/00012008ZUVOM.TXT.
    const QByteArray bytes = bytesOf(
        QDir(envio).filePath(QStringLiteral("0001") + kExercise + QStringLiteral("ZUVOM.TXT")));
    for (const QByteArray& line : bytes.split('\n')) {
        // The tag must be followed by '#': "DGERA" matches "DGERA#…" but not "DGERAX#…"; trimmed()
        // drops the line's trailing "\r" and spaces.
        if (line.startsWith(tag + '#'))
            return line.trimmed();
    }
    return "no line " + tag;
}

QWidget* TypedBoxDesk::control(const QString& name) const
{
    return qobject_cast<QWidget*>(controlNamed(m_form, name));
}

void TypedBoxDesk::boxLeftAnyWayStoresTheSame(const LeftBox& left, BoxLeaving way, Qt::Key closeKey)
{
    const QString storedSql = QString::fromUtf8(left.storedSql);
    const QString fileColumn = QString::fromUtf8(left.fileColumn);

    // At her desk the keys go through the X server, another form open
    // beside the one she types in.
    const bool atTheDesk = keysThroughXServer();
    QVERIFY(openFromTheTree(QString::fromLatin1(left.node), QString::fromLatin1(left.form)));
    QPointer<frame::Form> beside;
    if (atTheDesk) {
        // The general information opens beside the form, and comes in front.
        beside = openThroughNode(*m_window, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais"));
        letEventsRun();
        QVERIFY(beside && beside->isVisible() && m_form && m_form->isVisible());
    }
    auto* box = qobject_cast<platform::TextBox*>(control(QString::fromLatin1(left.box)));
    QVERIFY(box);
    platform::TabControl* tabs = m_form->findChild<platform::TabControl*>();
    QVERIFY(enter(box));
    // The page is recorded so that ClickOnAnotherPagesTab picks a different tab: page 0 leads to
    // tab 1, any other page to tab 0.
    const int page = tabs->currentPage();
    QVERIFY(typeKeys(QString::fromUtf8(left.keys)));

    switch (way) {
    case BoxLeaving::TabToThePageTabs:
        QVERIFY(typeKeys(QStringLiteral("\t")));
        QCOMPARE(KeyDriver::focused(), tabs->tabBar());
        break;
    case BoxLeaving::BackTabToTheBoxBefore:
        QVERIFY(KeyDriver::press(Qt::Key_Backtab, {}, Qt::ShiftModifier));
        QVERIFY(KeyDriver::focused() != box);
        QVERIFY(m_form->isAncestorOf(KeyDriver::focused()));
        break;
    case BoxLeaving::ClickOnAnotherPagesTab:
        clickTab(tabs, page == 0 ? 1 : 0);
        letEventsRun();
        QVERIFY(tabs->currentPage() != page);
        break;
    case BoxLeaving::CloseBoxAtOnce:
        closeTheForm();
        break;
    case BoxLeaving::CloseKeyAtOnce:
        // The key goes up where the form was: nothing has the focus then.
        KeyDriver::press(closeKey, {}, Qt::ControlModifier);
        letEventsRun();
        QVERIFY(!m_form);
        // Only the form the clerk was in.
        if (atTheDesk)
            QVERIFY(beside && beside->isVisible());
        break;
    case BoxLeaving::CloseKeyFromTheTree: {
        platform::TreeView* tree = m_window->tree();
        // The point is centred horizontally and 4 pixels above the viewport's bottom; the next
        // check requires that no node lies there.
        const QPoint blank(tree->viewport()->width() / 2, tree->viewport()->height() - 4);
        QVERIFY2(!tree->indexAt(blank).isValid(), "no blank left below the nodes of the tree");
        QVERIFY(clickOn(*tree->viewport(), blank));
        QVERIFY(waitFor([tree] { return tree->hasFocus(); }, kWindowDeadline));
        QVERIFY(m_form && m_form->isVisible());
        KeyDriver::press(closeKey, {}, Qt::ControlModifier);
        letEventsRun();
        QVERIFY(!m_form);
        QVERIFY(beside && beside->isVisible());
        break;
    }
    case BoxLeaving::ProgramLeftFromItsMenu:
        // The forms close first; then the clerk stays in the program.
        m_env->dialogs().answerMessage(platform::MsgResult::No);
        m_window->findChild<QAction*>(QStringLiteral("mnuFormSair"))->trigger();
        letEventsRun();
        QVERIFY(!m_form);
        QCOMPARE(m_env->dialogs().messageTexts().last(), QStringLiteral("Deseja sair do sistema?"));
        break;
    }
    // Reached with m_form set only by the ways that leave the form open; the box's text is checked
    // while it is still shown, and then the form is closed.
    if (m_form) {
        QCOMPARE(box->text(), QString::fromUtf8(left.shown));
        closeTheForm();
    }
    QCOMPARE(frame::db().scalar(storedSql), left.stored);
    if (fileColumn.isEmpty())
        return;
    // The court gets what is stored.
    QStringList columns;
    for (platform::RecordSet rs = frame::db().query(QStringLiteral("PRAGMA table_info(DadosGerais)")); !rs.eof();
         rs.moveNext())
        columns << rs.text(QStringLiteral("name"));
    const QByteArray line = submissionLine("DGERA");
    const QList<QByteArray> fields = line.split('#');
    // The first field holds the tag, so column i of DadosGerais is field i+1: if Fax is column 5,
    // it is field 6. A missing column gives 0, which the next check rejects.
    const qsizetype at = columns.indexOf(fileColumn) + 1;
    QVERIFY2(at > 0 && at < fields.size(), line.constData());
    QCOMPARE(QString::fromLatin1(fields.at(at)), left.stored.toString());
}

}  // namespace testing
