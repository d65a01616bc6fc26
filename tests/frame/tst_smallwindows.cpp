#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/dialogs/QtDialogService.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/TreeView.h"
#include "support/FileBytes.h"
#include "support/KeyDriver.h"
#include "support/PendencyFixture.h"
#include "support/ShowWindow.h"
#include "support/SmallWindowsDesk.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using frame::g;
using platform::MsgResult;
using testing::generalInformation;
using testing::openBankList;
using testing::Opening;
using testing::openings;
using testing::triggerMenu;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

}  // namespace

class TestSmallWindows : public QObject, private testing::SmallWindowsDesk {
    Q_OBJECT

private slots:
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void escapeDoesWhatCancelDoes_data();
    void escapeDoesWhatCancelDoes();
    void escapeClosesTheOpenIssueReport();
    void enterOnAChosenRowConfirms_data();
    void enterOnAChosenRowConfirms();
    void helpWithoutAFileThatShowsSaysSo_data();
    void helpWithoutAFileThatShowsSaysSo();
    void helpSaysWhatTheDesktopAnswered_data();
    void helpSaysWhatTheDesktopAnswered();
    void helpAskedOnceWhileTheDesktopAnswers_data();
    void helpAskedOnceWhileTheDesktopAnswers();

private:
    struct State {
        QByteArray parameters;
        QByteArray database;
        QString exercise;
        QString municipality;
        QString bankName;
        QStringList bankRows;
    };
    State state() const;
    void addBank();
};

TestSmallWindows::State TestSmallWindows::state() const
{
    State now;
    now.parameters = bytesOf(g().gArquivoParametros);
    now.database = bytesOf(m_env->databasePath());
    now.exercise = g().gAnoExercicio;
    now.municipality = g().gCodigoMunicipio + QLatin1Char('/') + g().gNomeMunicipio;
    if (frame::Form* general = frame::FormManager::instance().find(QStringLiteral("frmInformacoesGerais"))) {
        now.bankName = general->findChild<platform::TextBox*>(QStringLiteral("txtNomeBanco"))->text();
        auto* rows = general->findChild<QListWidget*>(QStringLiteral("lstBancos"));
        for (int i = 0; rows && i < rows->count(); ++i)
            now.bankRows << rows->item(i)->text();
    }
    return now;
}

void TestSmallWindows::escapeDoesWhatCancelDoes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("escape");
    for (int i = 0; i < openings().size(); ++i) {
        QTest::addRow("%s, Escape", openings().at(i).tag) << i << true;
        QTest::addRow("%s, the button", openings().at(i).tag) << i << false;
    }
}

void TestSmallWindows::escapeDoesWhatCancelDoes()
{
    // The clerk moves inside the window (another year, another row), then
    // leaves it with Escape or with its own button: either way the window
    // closes through that button and nothing changes.
    const Opening& how = opening();
    QFETCH(bool, escape);
    frame::FormManager& manager = frame::FormManager::instance();
    if (QLatin1String(how.window) == u"frmBancos")
        QVERIFY(generalInformation(*m_window));  // the bank list's form
    m_env->dialogs().clear();
    m_env->dialogs().allowUnscriptedOk();
    const State before = state();

    QString focusedIn;
    bool closedThere = false;
    const auto leave = [&](QWidget& window) {
        const QPointer<frame::Form> form = qobject_cast<frame::Form*>(&window);
        QVERIFY(form);
        QCOMPARE(form->objectName(), QLatin1String(how.window));
        QVERIFY(testing::showActive(window));
        QWidget* focused = testing::KeyDriver::focused();
        QVERIFY(focused && (focused == &window || window.isAncestorOf(focused)));
        focusedIn = focused->objectName();
        testing::KeyDriver::press(Qt::Key_Down);
        if (escape) {
            testing::KeyDriver::press(Qt::Key_Escape);
        } else {
            auto* button = window.findChild<QPushButton*>(QStringLiteral("sscmdCancelar"));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        testing::letEventsRun();
        // Closed by the key or the button itself, not by the end of the visit.
        closedThere = !form || form->isUnloaded();
    };
    bool left = false;
    if (how.modal) {
        m_env->dialogs().answerModal([&](QWidget& window) {
            leave(window);
            left = true;
            return 0;
        });
    }
    how.open(*m_window);
    if (!how.modal) {
        QPointer<frame::Form> form = manager.find(QLatin1String(how.window));
        QVERIFY(form);
        leave(*form);
        left = true;
    }
    testing::letEventsRun();
    QVERIFY(left);
    QVERIFY2(closedThere, qPrintable(focusedIn));
    QVERIFY(m_env->dialogs().scriptUsed());
    QVERIFY2(!manager.isOpen(QLatin1String(how.window)), qPrintable(focusedIn));
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList());

    const State after = state();
    QCOMPARE(after.exercise, before.exercise);
    QCOMPARE(after.municipality, before.municipality);
    QCOMPARE(after.bankName, before.bankName);
    QCOMPARE(after.bankRows, before.bankRows);
    QVERIFY(after.parameters == before.parameters);
    QVERIFY(after.database == before.database);
}

void TestSmallWindows::escapeClosesTheOpenIssueReport()
{
    // The open-issue report opens beside the main window with its "Fechar".
    testing::pendency::seedRegistry(true);
    testing::pendency::addIssue(QStringLiteral("frmInformacoesGerais"), QStringLiteral("A"), QStringLiteral("01"),
                                QStringLiteral("001"), 1, QStringLiteral("Item"), QStringLiteral("Descrição"),
                                QStringLiteral("Mensagem"), QStringLiteral("Informações gerais"));
    m_env->dialogs().allowUnscriptedOk();
    triggerMenu(*m_window, "mnuFormPendencias");
    testing::letEventsRun();
    QPointer<QWidget> report = m_window->findChild<QWidget*>(QStringLiteral("dtrptPendencias"));
    QVERIFY(report);
    QVERIFY(testing::showActive(*report));
    bool closedByTheButton = false;
    connect(report->findChild<QPushButton*>(QStringLiteral("cmdFechar")), &QPushButton::clicked, this,
            [&] { closedByTheButton = true; });
    testing::KeyDriver::press(Qt::Key_Escape);
    testing::letEventsRun();
    QVERIFY(closedByTheButton);
    QVERIFY(!report || !report->isVisible());
}

void TestSmallWindows::enterOnAChosenRowConfirms_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("downs");     // Down keys from the first row; -1: no row chosen
    QTest::addColumn<bool>("onCancel"); // the focus moved to "Cancelar" before Enter
    QTest::addColumn<QString>("chosen"); // the name taken, empty: none
    QTest::newRow("municipality, third row") << "frmMunicipios" << 2 << false << "BOA ESPERANÇA DO SUL";
    QTest::newRow("municipality, first row") << "frmMunicipios" << 0 << false << "ÁGUAS CLARAS";
    QTest::newRow("municipality, focus on Cancelar") << "frmMunicipios" << 2 << true << "";
    QTest::newRow("bank, a row chosen") << "frmBancos" << 3 << false << "*";
    QTest::newRow("bank, no row chosen") << "frmBancos" << -1 << false << "";
    QTest::newRow("bank, focus on Cancelar") << "frmBancos" << 3 << true << "";
}

void TestSmallWindows::enterOnAChosenRowConfirms()
{
    QFETCH(QString, window);
    QFETCH(int, downs);
    QFETCH(bool, onCancel);
    QFETCH(QString, chosen);
    const bool bank = window == u"frmBancos";
    frame::FormManager& manager = frame::FormManager::instance();
    g().gCodigoMunicipio.clear();
    g().gNomeMunicipio.clear();
    if (bank)
        QVERIFY(generalInformation(*m_window));
    m_env->dialogs().clear();

    QString rowName;
    bool stillOpenAfterEnter = false;
    const auto choose = [&](QWidget& picker) {
        QVERIFY(testing::showActive(picker));
        auto* list = picker.findChild<QTreeWidget*>(bank ? QStringLiteral("lstvwBancos")
                                                         : QStringLiteral("lstvwMunicipios"));
        QVERIFY(list);
        list->setFocus(Qt::MouseFocusReason);
        if (downs < 0) {
            list->clearSelection();
            list->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
        } else {
            if (!list->currentItem() || !list->currentItem()->isSelected())
                testing::KeyDriver::press(Qt::Key_Down);  // the first row
            for (int i = 0; i < downs; ++i)
                testing::KeyDriver::press(Qt::Key_Down);
            rowName = list->currentItem()->text(bank ? 1 : 0);
        }
        if (onCancel)
            picker.findChild<QPushButton*>(QStringLiteral("sscmdCancelar"))->setFocus(Qt::TabFocusReason);
        int okClicks = 0;
        connect(picker.findChild<QPushButton*>(QStringLiteral("sscmdOk")), &QPushButton::clicked, &picker,
                [&okClicks] { ++okClicks; });
        testing::KeyDriver::press(Qt::Key_Return);
        // Enter is OK's click, once; on a focused "Cancelar" it is that button's.
        QCOMPARE(okClicks, onCancel ? 0 : 1);
        testing::letEventsRun();
        stillOpenAfterEnter = manager.isOpen(window);
        if (stillOpenAfterEnter)
            testing::KeyDriver::press(Qt::Key_Escape);
    };
    m_env->dialogs().answerModal([&](QWidget& picker) {
        choose(picker);
        if (manager.isOpen(window))
            picker.close();  // a failed check left it open
        return 0;
    });
    if (!bank && !chosen.isEmpty())
        m_env->dialogs().answerMessage(MsgResult::Yes);
    if (bank) {
        openBankList(*m_window);
    } else {
        manager.showModal(manager.form(window));
    }
    testing::letEventsRun();
    QVERIFY(m_env->dialogs().scriptUsed());
    QVERIFY(!manager.isOpen(window));
    // OK with no row chosen keeps the bank list open; with one, it closes.
    QCOMPARE(stillOpenAfterEnter, bank && downs < 0);

    if (chosen == u"*")
        chosen = rowName;
    if (bank) {
        const State now = state();
        QCOMPARE(now.bankName, chosen);
    } else {
        QCOMPARE(g().gNomeMunicipio, chosen);
        if (!chosen.isEmpty()) {
            QCOMPARE(rowName, chosen);
            QCOMPARE(m_env->dialogs().messageTexts(),
                     QStringList{QStringLiteral("Foi escolhido o Município de\r\r") + chosen
                                 + QStringLiteral("\r\rConfirma?")});
            QVERIFY(!g().gCodigoMunicipio.isEmpty());
        } else {
            QVERIFY(g().gCodigoMunicipio.isEmpty());
            QCOMPARE(m_env->dialogs().messageTexts(), QStringList());
        }
    }
}

void TestSmallWindows::helpWithoutAFileThatShowsSaysSo_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("file");  // "none", "folder", "unshowable" or "shown"
    for (const char* way : {"menu", "F1", "tool bar"}) {
        for (const char* file : {"none", "folder", "unshowable", "shown"})
            QTest::addRow("%s, %s", way, file) << QString::fromLatin1(way) << QString::fromLatin1(file);
    }
}

void TestSmallWindows::helpWithoutAFileThatShowsSaysSo()
{
    QFETCH(QString, way);
    QFETCH(QString, file);
    const QString folder = QDir::toNativeSeparators(m_env->folder());
    const QString help = QDir(m_env->folder()).filePath(QStringLiteral("ZUVO.CHM"));
    if (file == u"folder") {
        QVERIFY(QDir().mkpath(help));
    } else if (file != u"none") {
        QFile chm(help);
        QVERIFY(chm.open(QIODevice::WriteOnly));
        chm.write("ITSF");
    }
    m_env->dialogs().allowUnscriptedOk();
    m_env->dialogs().clear();
    if (file == u"unshowable")
        m_env->dialogs().answerHelp(platform::HelpRefusal::NoViewer);

    if (way == u"menu") {
        triggerMenu(*m_window, "mnuAjudaConteudo");
    } else if (way == u"F1") {
        QVERIFY(testing::showActive(*m_window));
        QVERIFY(testing::KeyDriver::press(Qt::Key_F1));
    } else {
        testing::pressToolButton(*m_window, QStringLiteral("Ajuda"));
    }
    testing::letEventsRun();
    QVERIFY(m_env->dialogs().scriptUsed());

    QStringList expected;
    if (file == u"none") {
        expected << QStringLiteral("O arquivo de ajuda ZUVO.CHM não foi encontrado na pasta %1.").arg(folder);
    } else if (file == u"folder") {
        expected << QStringLiteral("O arquivo de ajuda ZUVO.CHM não pôde ser aberto: na pasta %1, ZUVO.CHM é uma "
                                   "pasta, não o arquivo de ajuda.")
                        .arg(folder);
    } else if (file == u"unshowable") {
        expected << QStringLiteral("O arquivo de ajuda ZUVO.CHM, da pasta %1, não pôde ser aberto: não há neste "
                                   "computador um programa que mostre arquivos de ajuda desse tipo.")
                        .arg(folder);
    }
    QCOMPARE(m_env->dialogs().messageTexts(), expected);
    QStringList helps;
    for (const testing::RecordedBox& box : m_env->dialogs().boxes()) {
        if (box.kind == u"help")
            helps << box.text;
    }
    // The file is asked to be shown only when it is there.
    QCOMPARE(helps, file == u"none" || file == u"folder" ? QStringList() : QStringList{QFileInfo(help).absoluteFilePath() + "#0"});
    if (!expected.isEmpty()) {
        const testing::RecordedBox& box = m_env->dialogs().boxes().last();
        QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
        QCOMPARE(box.title, platform::applicationTitle());
    }
}

void TestSmallWindows::helpSaysWhatTheDesktopAnswered_data()
{
    // The desktop's opener (xdg-open) as this computer may have it: none, or
    // one that ends as xdg-open does (1: its command line refused; 2: the
    // file not found; 3: no program for the file's kind; 4: the action
    // failed, also where the desktop's own opener found no program for it;
    // 0: shown), or one still waiting for the viewer it started when the
    // answer is due (the file is being shown). An opener that ends at once
    // answers by its end, however long a loaded machine takes to start it;
    // the one still showing the file waits until the test lets it end ($0
    // is the opener itself).
    QTest::addColumn<QString>("opener");  // the opener's shell commands, empty for none
    QTest::addColumn<QString>("why");     // what the box says after the colon, empty for no box
    QTest::newRow("no opener") << QString()
                               << "falta neste computador o programa que abre os arquivos pelo seu tipo (xdg-open)";
    QTest::newRow("no program for its kind")
        << "exit 3" << "não há neste computador um programa que mostre arquivos de ajuda desse tipo";
    QTest::newRow("file not found")
        << "exit 2" << "o programa que abre os arquivos pelo seu tipo (xdg-open) não encontrou o arquivo";
    QTest::newRow("action failed") << "exit 4" << "nenhum programa deste computador conseguiu mostrá-lo";
    QTest::newRow("command line refused")
        << "exit 1" << "o programa que abre os arquivos pelo seu tipo (xdg-open) falhou";
    QTest::newRow("shown") << "exit 0" << QString();
    QTest::newRow("viewer still showing it")
        << "while [ ! -e \"$0.ended\" ]; do /bin/sleep 0.1; done; exit 4" << QString();
}

void TestSmallWindows::helpSaysWhatTheDesktopAnswered()
{
    QFETCH(QString, opener);
    QFETCH(QString, why);
    const QString help = QDir(m_env->folder()).filePath(QStringLiteral("ZUVO.CHM"));
    QVERIFY(testing::writeBytes(help, QByteArray("ITSF")));
    // This test's own opener stands first on the search path; without one,
    // the path holds no opener at all.
    QTemporaryDir bin;
    const QString asked = bin.filePath(QStringLiteral("asked"));
    if (!opener.isEmpty()) {
        const QString script = bin.filePath(QStringLiteral("xdg-open"));
        QVERIFY(testing::writeBytes(script, QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"%1\"\n%2\n")
                                                .arg(asked, opener)
                                                .toUtf8()));
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // The search path and the help's service as they were, whatever fails.
    const auto restore = qScopeGuard([this, path = qgetenv("PATH")] {
        qputenv("PATH", path);
        m_env->dialogs().showHelpThrough(nullptr);
    });
    qputenv("PATH", bin.path().toUtf8());
    // The answer is due a second after the opener started when it waits
    // for the test; an opener that ends at once answers first.
    const bool stillShowing = opener.contains(u"$0.ended");
    platform::QtDialogService desktop(stillShowing ? 1000 : 120000);
    m_env->dialogs().showHelpThrough(&desktop);
    m_env->dialogs().clear();
    m_env->dialogs().allowUnscriptedOk();

    triggerMenu(*m_window, "mnuAjudaConteudo");
    QTRY_COMPARE_WITH_TIMEOUT(m_env->dialogs().helpAnswers(), 1, 60000);
    if (stillShowing)
        QVERIFY(testing::writeBytes(bin.filePath(QStringLiteral("xdg-open.ended")), QByteArray()));

    QCOMPARE(m_env->dialogs().messageTexts(),
             why.isEmpty() ? QStringList()
                           : QStringList{QStringLiteral("O arquivo de ajuda ZUVO.CHM, da pasta %1, não pôde ser "
                                                        "aberto: %2.")
                                             .arg(QDir::toNativeSeparators(m_env->folder()), why)});
    // An opener that ends after the answer was due says nothing more.
    QTRY_VERIFY_WITH_TIMEOUT(!qApp->findChild<QObject*>(QStringLiteral("helpRequest"), Qt::FindDirectChildrenOnly),
                             60000);
    testing::letEventsRun();
    QCOMPARE(m_env->dialogs().messageTexts().size(), why.isEmpty() ? 0 : 1);
    // The opener was asked for the help file itself.
    if (!opener.isEmpty())
        QCOMPARE(QString::fromUtf8(testing::bytesOf(asked)), QFileInfo(help).absoluteFilePath());
}

void TestSmallWindows::helpAskedOnceWhileTheDesktopAnswers_data()
{
    // How the clerk asks for the help again and again while the desktop's
    // opener has not answered yet.
    QTest::addColumn<QString>("way");
    QTest::newRow("F1 pressed five times") << "F1";
    QTest::newRow("F1 held down") << "held";
    QTest::newRow("menu chosen five times") << "menu";
}

void TestSmallWindows::helpAskedOnceWhileTheDesktopAnswers()
{
    QFETCH(QString, way);
    const QString help = QDir(m_env->folder()).filePath(QStringLiteral("ZUVO.CHM"));
    QVERIFY(testing::writeBytes(help, QByteArray("ITSF")));
    // An opener that writes a line for each start and answers, a second
    // later, that no program shows files of its kind.
    QTemporaryDir bin;
    const QString started = bin.filePath(QStringLiteral("started"));
    const QString script = bin.filePath(QStringLiteral("xdg-open"));
    QVERIFY(testing::writeBytes(
        script, QStringLiteral("#!/bin/sh\necho \"$1\" >> \"%1\"\n/bin/sleep 1\nexit 3\n").arg(started).toUtf8()));
    QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The search path and the help's service as they were, whatever fails.
    const auto restore = qScopeGuard([this, path = qgetenv("PATH")] {
        qputenv("PATH", path);
        m_env->dialogs().showHelpThrough(nullptr);
    });
    qputenv("PATH", bin.path().toUtf8());
    // The opener answers by its end, however loaded the machine.
    platform::QtDialogService desktop(120000);
    m_env->dialogs().showHelpThrough(&desktop);
    m_env->dialogs().clear();
    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(testing::showActive(*m_window));
    auto startsSeen = [&] {
        QFile file(started);
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    };
    auto ask = [&] {
        if (way == u"F1") {
            for (int i = 0; i < 5; ++i)
                QVERIFY(testing::KeyDriver::press(Qt::Key_F1));
        } else if (way == u"held") {
            // The keyboard repeats the key while it is held down.
            QWidget* focused = testing::KeyDriver::focused();
            QVERIFY(focused);
            for (int i = 0; i < 5; ++i)
                QTest::simulateEvent(focused, true, Qt::Key_F1, Qt::NoModifier, QString(), i > 0);
            QTest::simulateEvent(focused, false, Qt::Key_F1, Qt::NoModifier, QString(), false);
        } else {
            for (int i = 0; i < 5; ++i)
                triggerMenu(*m_window, "mnuAjudaConteudo");
        }
    };
    const QString box = QStringLiteral("O arquivo de ajuda ZUVO.CHM, da pasta %1, não pôde ser aberto: não há neste "
                                       "computador um programa que mostre arquivos de ajuda desse tipo.")
                            .arg(QDir::toNativeSeparators(m_env->folder()));
    // Each round of asking: one opener more, one answer more, one box more.
    // The second round comes once the desktop has answered the first.
    for (int round = 1; round <= 2; ++round) {
        ask();
        QTRY_COMPARE_WITH_TIMEOUT(m_env->dialogs().helpAnswers(), round, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(
            !qApp->findChild<QObject*>(QStringLiteral("helpRequest"), Qt::FindDirectChildrenOnly), 60000);
        testing::letEventsRun();
        QCOMPARE(startsSeen(), round);
        QCOMPARE(m_env->dialogs().messageTexts(), QStringList(round, box));
    }
}

QTEST_MAIN(TestSmallWindows)
#include "tst_smallwindows.moc"
