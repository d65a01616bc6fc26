/*
 * Builds a desk for testing one form. open makes a TestEnvironment, selects municipality 0001,
 * registers the forms, stores a DadosGerais row and opens the main window at its first size. It
 * then opens the form through an on-screen tree click and types each "name=value" entry into it.
 * openAtBox goes on to bring a text box into focus. end, which the destructor also calls, tears
 * things down in a fixed order. closeTheForm expects m_form to read null once the form is deleted.
 */
#include "support/TreeFormDesk.h"

#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/TextBox.h"
#include "support/DeskSteps.h"
#include "support/FormDriver.h"
#include "support/FormTyping.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QTest>

namespace testing {

TreeFormDesk::TreeFormDesk() = default;

TreeFormDesk::~TreeFormDesk()
{
    end();
}

frame::Form* TreeFormDesk::open(const QString& exercise, const QString& node, const QString& formName,
                                const QStringList& before)
{
    m_env = std::make_unique<TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), exercise);
    app::registerAllForms();
    // Only the two key columns are set, from the municipality and exercise just selected.
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio});
    m_env->dialogs().allowUnscriptedOk();
    m_window = mainWindowAtFirstSize();
    if (!m_window)
        return nullptr;
    m_form = openThroughNodeOnScreen(*m_window, node, formName);
    if (!m_form)
        return nullptr;
    for (const QString& entry : before) {
        // The entry is split at its first "=": "Valor=1=2" types "1=2" into the control named
        // Valor.
        const qsizetype at = entry.indexOf(u'=');
        typeInto(m_form, entry.left(at), entry.mid(at + 1));
    }
    // Returns null when any check failed, for example during typing. The form stays open until
    // end.
    return QTest::currentTestFailed() ? nullptr : m_form.data();
}

platform::TextBox* TreeFormDesk::openAtBox(const QString& exercise, const QString& node, const QString& formName,
                                           const QStringList& steps, const QString& boxName, const QString& held)
{
    // No "before" entries here: the steps given to this function are run by actOnX inside the
    // checks below.
    if (!open(exercise, node, formName))
        return nullptr;
    auto* box = qobject_cast<platform::TextBox*>(controlNamed(m_form, boxName));
    [&] {
        QVERIFY2(box, qPrintable(boxName));
        if (!steps.isEmpty())
            QVERIFY(actOnX(m_form, steps));
        showPageOf(m_form, box);
        QVERIFY(actOnX(m_form, {QStringLiteral("click ") + boxName}));
        QCOMPARE(QApplication::focusWidget(), box);
        if (held.isEmpty())
            return;
        // Tab and shift+Tab leave the box and come back. The box must then hold the focus again
        // with all of its text selected.
        QVERIFY(actOnX(m_form, {QStringLiteral("type ") + held, QStringLiteral("keys Tab shift+Tab")}));
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), box->text());
    }();
    return QTest::currentTestFailed() ? nullptr : box;
}

void TreeFormDesk::closeTheForm()
{
    QVERIFY(m_form);
    QVERIFY(closeHostWindow(*m_form));
    letEventsRun();
    QVERIFY(!m_form);
}

void endDesk(std::unique_ptr<frame::MdiZUVO>& window, std::unique_ptr<TestEnvironment>& env)
{
    // Closes every open popup first, each pass taking the one still active.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    window.reset();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The environment goes last, so the windows and forms are destroyed while its connection and
    // scripted dialogs still exist.
    env.reset();
}

void TreeFormDesk::end()
{
    endDesk(m_window, m_env);
}

QStringList TreeFormDesk::boxes() const
{
    // The texts of the messages the scripted dialogs received. The list is empty once the desk has
    // ended.
    return m_env ? m_env->dialogs().messageTexts() : QStringList();
}

}  // namespace testing
