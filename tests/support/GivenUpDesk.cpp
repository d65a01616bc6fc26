/*
 * Runs forms while another program holds the database file, and checks what the user is told and
 * what stays stored. startGivenUpDesk starts RefusalDesk and sets two answerers: Escape for the
 * box about the file in use, Return for every other message box. setUpDesk stores the city hall
 * and the autarchy and shows the autarchy's node. openGivenUp takes the file either from the start
 * or at a chosen statement, then clicks the form's node. It checks the two boxes, lets the other
 * program end and reads the box. act, storedAsBefore and ModalAnswers then drive the opened form
 * and compare the database.
 */
#include "support/GivenUpDesk.h"

#include "frame/Form.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TreeView.h"
#include "support/AnnexedBody.h"
#include "support/DeskSteps.h"
#include "support/OtherProgramAtStatement.h"
#include "support/OtherProgramLock.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <iterator>

namespace testing {

namespace givenup {

QString message(const QString& text)
{
    return QStringLiteral("message: ") + text;
}

QString said(const QStringList& entries)
{
    return entries.join(QStringLiteral(" | "));
}

}  // namespace givenup

namespace {

// Only the annexed body's name row reads only; the autarchy's node keys are kGivenUpBodyNode with
// one more digit.
const GivenUpForm kForms[] = {
    {"general information", QStringLiteral("F011"), "frmInformacoesGerais", false},
    {"public services", QStringLiteral("F012"), "frmServicosPublicos", false},
    {"education", QStringLiteral("F013"), "frmEducacao", false},
    {"health", QStringLiteral("F014"), "frmSaude", false},
    {"economic aspects", QStringLiteral("P02"), "frmEconomicoFinanceiro", false},
    {"administrative aspects", QStringLiteral("P03"), "frmAdministrativo", false},
    {"mayor", QStringLiteral("F0412"), "frmPrefeituraPrefeito", false},
    {"city hall's address", QStringLiteral("F0411"), "frmEndereco", false},
    {"annexed body's name", kGivenUpBodyNode + QLatin1Char('1'), "frmAnexos", true},
    {"annexed body's heads", kGivenUpBodyNode + QLatin1Char('3'), "frmAnexosDirigente", false},
    {"city hall's servants", QStringLiteral("F0414"), "frmServidores", false},
    {"city hall's bidding", QStringLiteral("F0417"), "frmProcedimentosLicitatorios", false},
};

}  // namespace

std::span<const GivenUpForm> givenUpForms()
{
    return kForms;
}

// A tag not in the table ends the run with qFatal, so a misspelt tag in a data row stops at once
// instead of picking a form.
int givenUpFormOf(const char* tag)
{
    for (int i = 0; i < int(std::size(kForms)); ++i) {
        if (qstrcmp(kForms[i].tag, tag) == 0)
            return i;
    }
    qFatal("no form %s", tag);
}

ModalAnswers::ModalAnswers(std::function<bool(const QWidget&)> which, std::function<void(QWidget&)> does)
{
    // Every 40 ms the modal window taking the keys is checked against `which`. The windows already
    // answered are kept as QPointers, which turn null once their window is deleted.
    connect(&m_timer, &QTimer::timeout, this, [this, which = std::move(which), does = std::move(does)] {
        QWidget* modal = modalTakingKeys();
        if (!modal || !which(*modal) || m_answered.contains(modal))
            return;
        // The window is recorded before `does` runs, so a tick that comes while `does` is still
        // working skips it.
        m_answered << modal;
        does(*modal);
    });
    m_timer.start(40);
}

bool boxSaying(const QWidget& modal, const QString& start)
{
    const auto* box = qobject_cast<const QMessageBox*>(&modal);
    // Matches the start of the text, where the in-use check below matches anywhere in it.
    return box && box->text().startsWith(start);
}

GivenUpDesk::GivenUpDesk() = default;
GivenUpDesk::~GivenUpDesk() = default;

bool GivenUpDesk::startGivenUpDesk()
{
    if (!startRefusalDesk())
        return false;
    // She gives up what another program's file keeps her from: the boxes
    // about it are answered apart.
    m_boxes.reset();
    const auto inUse = [](const QWidget& modal) {
        const auto* box = qobject_cast<const QMessageBox*>(&modal);
        return box && box->text().contains(givenup::kInUse);
    };
    m_cancelInUse = std::make_unique<KeyAnswerer>(QStringLiteral("Escape"), Qt::Key_Escape, inUse);
    // This answerer takes every message box but the in-use one, so the two answerers never answer
    // the same box.
    m_readBoxes = std::make_unique<KeyAnswerer>(QStringLiteral("Return"), Qt::Key_Return, [inUse](const QWidget& modal) {
        return qobject_cast<const QMessageBox*>(&modal) && !inUse(modal);
    });
    return true;
}

void GivenUpDesk::endGivenUpDesk()
{
    m_otherAt.reset();
    m_other.reset();
    m_cancelInUse.reset();
    m_readBoxes.reset();
    endRefusalDesk();
}

bool GivenUpDesk::setUpDesk(bool registry)
{
    // QVERIFY returns from the function it is in, so the checks sit in a lambda and the result is
    // read from currentTestFailed afterwards.
    [&] {
        if (registry) {
            frame::CriaFormularios();
            // The registry must hold at least one row once it is made.
            QVERIFY(frame::db().scalar(QStringLiteral("SELECT count(*) FROM Formularios")).toInt() > 0);
        }
        addAnnexedBody(QStringLiteral("03"), QStringLiteral("001"), QStringLiteral("SAAE"));
        frame::db().exec(QStringLiteral("UPDATE OrgaoInformacao SET ObjetivoOrgao = 'SANEAMENTO', "
                                        "QtdeServidorAtivo = 7 WHERE CodigoTipoOrgao = '03'"));
        // The tree shows the autarchy, as once it was stored.
        frame::AdicionaNosOrgao(QStringLiteral("F0431"), kGivenUpBodyNode, QStringLiteral("SAAE"));
        // The tree must show the autarchy's node before any test clicks it.
        QVERIFY(m_window->tree()->exists(kGivenUpBodyNode));
    }();
    return !QTest::currentTestFailed();
}

frame::Form* GivenUpDesk::openGivenUp(const GivenUpForm& form, const QString& atStatement, int occurrence)
{
    // A load given up has a reading refused: the other program holds the
    // file whole. A form whose opening records itself takes it as the form
    // reads its registry row, after what it reads before: beside a program
    // that only reads, only that recording would wait, and giving it up
    // opens nothing.
    const bool atRegistry = atStatement.isEmpty() && !form.onlyReads;
    const QString at = atRegistry ? QStringLiteral("FROM Formularios") : atStatement;
    const OtherProgramLock::Kind kind = OtherProgramLock::Exclusive;
    [&] {
        if (at.isEmpty()) {
            m_other = std::make_unique<OtherProgramLock>(m_env->databasePath(), kind);
            QVERIFY2(m_other->error().isEmpty(), qPrintable(m_other->error()));
        } else {
            m_otherAt = std::make_unique<OtherProgramAtStatement>(m_env->databasePath(), kind, at,
                                                                 atRegistry ? 1 : occurrence);
        }
        m_form = openThroughNodeOnScreen(*m_window, form.node, QString::fromLatin1(form.form));
        QVERIFY(m_form);
        QVERIFY(settled());
        // Whichever holder is in use; a statement holder that never met its statement gives null
        // here, which fails the check below.
        OtherProgramLock* other = m_other ? m_other.get() : m_otherAt->other();
        QVERIFY2(other, "no other program took the file");
        QVERIFY2(other->error().isEmpty(), qPrintable(other->error()));
        // Its QCOMPAREs return only from it, hence the separate failure check after it.
        askedOnceThenToldNotAllRead();
        QVERIFY(!QTest::currentTestFailed());
        // The load was given up, so it must not have finished.
        QVERIFY(!m_form->loadFinished());
        // The other program ends.
        QVERIFY(other->release());
        // The statement holder goes once released; a whole-file holder stays until endGivenUpDesk.
        m_otherAt.reset();
        readsTheBox();
    }();
    return QTest::currentTestFailed() ? nullptr : m_form.data();
}

void GivenUpDesk::askedOnceThenToldNotAllRead() const
{
    // The recorded boxes must be exactly two: the in-use one, then the one saying not all was
    // read.
    const QStringList boxes = m_dialogs->shown;
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes.at(0).contains(givenup::kInUse), qPrintable(boxes.at(0)));
    QCOMPARE(boxes.at(1), givenup::message(givenup::kNotAllRead));
}

bool GivenUpDesk::act(const QStringList& actions)
{
    for (const QString& action : actions) {
        bool done = true;
        if (action.startsWith(QLatin1String("page "))) {
            // Whatever follows "page " is the control's object name.
            QWidget* control = m_form->findChild<QWidget*>(action.mid(5));
            auto* tabs = m_form->findChild<platform::TabControl*>();
            done = control && tabs;
            // The tab is clicked only for a page other than the current one that holds the
            // control.
            for (int page = 0; done && page < tabs->pageCount(); ++page) {
                if (page != tabs->currentPage() && tabs->page(page)->isAncestorOf(control))
                    done = actOnX(m_form, {QStringLiteral("click %1:%2").arg(tabs->objectName()).arg(page)});
            }
        } else if (action.startsWith(QLatin1String("tick "))) {
            // Its box, at its left: a click right of its caption ticks nothing.
            auto* box = m_form->findChild<QAbstractButton*>(action.mid(5));
            // The click lands 6 px from the left edge at half the height, on the box itself.
            done = box && clickOn(*box, QPoint(6, box->height() / 2)) && inputSettled();
        } else if (action.startsWith(QLatin1String("line "))) {
            // "line lstX:2" clicks row 2 of list lstX; a missing row reads as 0.
            const QStringList where = action.mid(5).split(u':');
            auto* list = m_form->findChild<QListWidget*>(where.at(0));
            QListWidgetItem* line = list ? list->item(where.value(1).toInt()) : nullptr;
            done = line && clickOn(*list->viewport(), list->visualItemRect(line).center()) && inputSettled();
        } else {
            done = actOnX(m_form, {action});
        }
        // The lambda lets QVERIFY2 fail the test without returning from act, which then returns
        // false itself.
        [&] { QVERIFY2(done, qPrintable(QStringLiteral("could not: ") + action)); }();
        if (!done)
            return false;
    }
    return true;
}

void GivenUpDesk::storedAsBefore(const DatabaseDump& before, const QStringList& apart)
{
    const DatabaseDump now = dumpOf(frame::db());
    // Both dumps must hold the same tables before any of them is compared.
    QCOMPARE(now.keys(), before.keys());
    for (auto table = before.constBegin(); table != before.constEnd(); ++table) {
        // Names in `apart` match as prefixes, so one name sets aside every table starting with it.
        const bool aside = std::any_of(apart.cbegin(), apart.cend(),
                                       [&](const QString& name) { return table.key().startsWith(name); });
        QVERIFY2(aside || now.value(table.key()) == table.value(),
                 qPrintable(table.key() + QStringLiteral(" changed")));
    }
}

}  // namespace testing
