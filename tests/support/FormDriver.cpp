/*
 * Drives questionnaire forms as the navigation does. openForm sets the body globals before asking
 * FormManager for the form, then waits until the form is active. closeForm unloads the form, runs
 * pending deletions and resets the globals to "00" and "000". Open issues are read from the
 * Pendencias table as pipe-joined rows, so tests compare plain strings. FormFixture ties these
 * together for each test: start builds a fresh environment and registers every form, open and
 * close use the free functions, and finish deletes a form still alive without its closing step.
 */
#include "support/FormDriver.h"

#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormRegistry.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/TabControl.h"
#include "support/ChildRun.h"
#include "support/ClerkView.h"
#include "support/FocusMoves.h"
#include "support/ShowWindow.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QEvent>
#include <QTest>

namespace testing {

frame::Form* openForm(const QString& formName, const QString& codigoTipoOrgao, const QString& sequenciaOrgao)
{
    frame::g().gCodigoTipoOrgao = codigoTipoOrgao;
    frame::g().gSequenciaOrgao = sequenciaOrgao;
    frame::Form* form = frame::FormManager::instance().form(formName);
    if (!form)
        return nullptr;
    frame::FormManager::instance().show(form);
    // A form that was shown but never became active counts as not opened.
    if (!QTest::qWaitForWindowActive(form, kWindowDeadline))
        return nullptr;
    return form;
}

void closeForm(const QString& formName)
{
    frame::FormManager::instance().unload(formName);
    // Deferred deletions are run now, so the unloaded form is gone before the next form opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frame::g().gCodigoTipoOrgao = QStringLiteral("00");
    frame::g().gSequenciaOrgao = QStringLiteral("000");
}

QString issueRow(const QString& ordem, const QString& item, const QString& descricao, const QString& mensagem,
                 const QString& formulario)
{
    return QStringList{ordem, item, descricao, mensagem, formulario}.join(QLatin1Char('|'));
}

QString okRow(const QString& formulario)
{
    return issueRow(QStringLiteral("99999999"), QStringLiteral(" "), QStringLiteral("Dados OK"),
                    QStringLiteral(" "), formulario);
}

QStringList openIssues(const QString& formName)
{
    QStringList result;
    platform::RecordSet rs = frame::db().query(
        QStringLiteral("SELECT * FROM Pendencias WHERE Form = ? ORDER BY Ordem"), {formName});
    // Rows are read until eof, and each column is read as text; for example, Ordem 1, Item 2 gives
    // "1|2|Descricao|Mensagem|Formulario" with those columns' values.
    for (; !rs.eof(); rs.moveNext()) {
        result << issueRow(rs.text(QStringLiteral("Ordem")), rs.text(QStringLiteral("Item")),
                           rs.text(QStringLiteral("Descricao")), rs.text(QStringLiteral("Mensagem")),
                           rs.text(QStringLiteral("Formulario")));
    }
    return result;
}

namespace {

QString pagePicture(const QString& base, int page)
{
    // Pictures are named from 1: page 2 of base "geral" is "geral-pagina2.png" in the output
    // folder.
    return QDir(outputDir()).filePath(base + QStringLiteral("-pagina%1.png").arg(page));
}

}  // namespace

bool pagePicturesTakenOnX(const QString& base, int pages)
{
    // Off the display, old pictures are removed before the rerun, so the checks below can pass
    // only on files the rerun wrote.
    if (!onXDisplay()) {
        for (int page = 1; page <= pages; ++page)
            QFile::remove(pagePicture(base, page));
    }
    if (!ranOnXDisplay())
        return false;
    for (int page = 1; page <= pages; ++page)
        [&] { QVERIFY2(!QImage(pagePicture(base, page)).isNull(), qPrintable(pagePicture(base, page))); }();
    return true;
}

bool picturePages(QWidget& form, platform::TabControl& tabs, const QString& base)
{
    for (int page = 0; page < tabs.pageCount(); ++page) {
        tabs.setCurrentPage(page);
        // Events are processed so the newly chosen page is laid out before it is checked and
        // grabbed.
        QCoreApplication::processEvents();
        const QStringList unseen = unseenOnPage(tabs.page(page));
        bool ok = false;
        // Both checks run in a lambda; ok stays false when either fails, and the loop stops at
        // that page.
        [&] {
            QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
            QVERIFY(form.grab().save(pagePicture(base, page + 1)));
            ok = true;
        }();
        if (!ok)
            return false;
    }
    return true;
}

QObject* controlNamed(QWidget* form, const QString& name)
{
    // A null form counts as a missing control and ends the run too.
    QObject* found = form ? form->findChild<QObject*>(name) : nullptr;
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

void typeInto(platform::TextBox* box, const QString& keys)
{
    // When the focus never arrives, nothing is typed and no Tab is pressed.
    if (!focusInto(box))
        return;
    QTest::keyClicks(box, keys);
    tabOut();
}

void FormFixture::start(const QString& exercise)
{
    m_env = std::make_unique<TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), exercise);
    // The manager is reset before forms are registered, so nothing is left over from an earlier
    // test.
    frame::FormManager::instance().reset();
    app::registerAllForms();
    frame::CriaFormularios();
}

void FormFixture::finish()
{
    // The QPointer is null once the form was deleted, for example by close, so only a form still
    // alive is deleted.
    if (m_form)
        delete m_form.data();
    frame::FormManager::instance().reset();
    m_env.reset();
}

frame::Form* FormFixture::open(const QString& codigoTipoOrgao, const QString& sequenciaOrgao)
{
    m_form = openForm(m_formName, codigoTipoOrgao, sequenciaOrgao);
    return m_form;
}

platform::TextBox* FormFixture::box(const QString& name) const
{
    // A control that exists but is not a TextBox ends the run as well.
    auto* found = qobject_cast<platform::TextBox*>(controlNamed(m_form, name));
    if (!found)
        qFatal("%s is no text box", qPrintable(name));
    return found;
}

void FormFixture::type(const QString& name, const QString& keys) const
{
    typeInto(box(name), keys);
}

}  // namespace testing
