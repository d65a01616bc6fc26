// What the user sees of Qt's own windows and of the lists: the message
// boxes of the program's dialog service and the back-up's file dialog in
// Portuguese, the bank list in a fixed-pitch font with whole columns. The
// windows are the real ones, read while they are shown and then answered;
// on a virtual X display their pictures go to the test output folder.
#include "frame/BackupForm.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "app/FormCatalog.h"
#include "platform/dialogs/QtDialogService.h"
#include "platform/dialogs/Translations.h"
#include "questionnaire/general/FrmInformacoesGerais.h"
#include "questionnaire/general/GeneralForms.h"
#include "support/ChildRun.h"
#include "support/NextModal.h"
#include "support/Screenshot.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>

using platform::MsgButtons;
using platform::MsgResult;
using testing::NextModal;
using testing::saveScreenshot;

namespace {

/// Texts without their access-key ampersands.
QString plain(QString text)
{
    // Every ampersand goes, so "&Sim" compares as "Sim"; a doubled "&&" disappears entirely rather
    // than leaving one.
    return text.remove(QLatin1Char('&'));
}

/// The texts of the visible buttons of a window.
QStringList buttonTexts(const QWidget& window)
{
    // Only visible buttons with non-empty text are kept, so hidden buttons and icon-only buttons
    // do not show up in the lists that are compared.
    QStringList texts;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty())
            texts << plain(button->text());
    }
    return texts;
}

}  // namespace

// Each test opens real Qt windows through the program's dialog service, reads them while a
// NextModal handler holds them open, and answers them so the call that opened them can return.
class TestScreenshots : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void missingTranslationsAreReported();
    void messageBoxButtons_data();
    void messageBoxButtons();
    void qtDialogsInPortuguese_data();
    void qtDialogsInPortuguese();
    void quitQuestion();
    void backupFolderDialog();
    void backupFileListReadable_data();
    void backupFileListReadable();
    void bankList();

private:
    // Made fresh in init and destroyed in cleanup, so no test sees another test's database or
    // program state.
    std::unique_ptr<testing::TestEnvironment> m_env;
    // init points the program's dialog pointer at this member, so it must outlive every test; as a
    // member of the test object it does.
    platform::QtDialogService m_qtDialogs;
};

// Runs once before every test, and the translations it installs stay for the whole run.
void TestScreenshots::initTestCase()
{
    // As at the program's start: without them every box speaks English.
    const QString fault = platform::installQtTranslations();
    // An empty string means every translation file loaded; anything else is the message printed
    // when the check fails.
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestScreenshots::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    // Municipality "1001" and year "2008" match the DadosGerais row that quitQuestion and
    // backupFileListReadable insert before they open the main window.
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    // From here on, any box or file dialog the program asks for is the real Qt window shown by
    // m_qtDialogs.
    frame::g().dialogs = &m_qtDialogs;
}

void TestScreenshots::cleanup()
{
    // The forms are dropped first, then objects queued with deleteLater are deleted at once, and
    // only then does the environment go.
    frame::FormManager::instance().reset();
    // Without an event-loop turn, widgets queued for deletion would still exist after the
    // environment they may rely on is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

void TestScreenshots::missingTranslationsAreReported()
{
    // A folder with no translation files must produce a message that names both the missing file
    // and the folder searched.
    const QString fault = platform::installQtTranslations({QStringLiteral("/sem/traducoes")});
    QVERIFY(fault.contains(QStringLiteral("qtbase_pt_BR.qm")));
    QVERIFY(fault.contains(QStringLiteral("/sem/traducoes")));
    // The translations loaded before stay.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

void TestScreenshots::messageBoxButtons_data()
{
    // answered is an index into texts, naming the button to click; result is what message() must
    // then return.
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("answered");
    QTest::addColumn<MsgResult>("result");

    QTest::newRow("OK") << MsgButtons::Ok << QStringList{"OK"} << 0 << MsgResult::Ok;
    QTest::newRow("OK and Cancel") << MsgButtons::OkCancel << QStringList{"OK", "Cancelar"} << 1
                                   << MsgResult::Cancel;
    QTest::newRow("Yes and No") << MsgButtons::YesNo << QStringList{"Sim", "Não"} << 0 << MsgResult::Yes;
    // Worked case: answered 1 picks texts[1], "Não"; clicking it must make message() return
    // MsgResult::No.
    QTest::newRow("Yes, No and Cancel") << MsgButtons::YesNoCancel << QStringList{"Sim", "Não", "Cancelar"}
                                        << 1 << MsgResult::No;
    QTest::newRow("Retry and Cancel") << MsgButtons::RetryCancel << QStringList{"Repetir", "Cancelar"} << 0
                                      << MsgResult::Retry;
    // The Abort button is labelled "Cancelar", which is why this row's expected labels contain
    // "Cancelar" without a Cancel button.
    QTest::newRow("Abort, Retry and Ignore") << MsgButtons::AbortRetryIgnore
                                             << QStringList{"Cancelar", "Repetir", "Ignorar"} << 2
                                             << MsgResult::Ignore;
}

void TestScreenshots::messageBoxButtons()
{
    QFETCH(MsgButtons, buttons);
    QFETCH(QStringList, texts);
    QFETCH(int, answered);
    QFETCH(MsgResult, result);

    QStringList shown;
    // The handler runs on the next modal window. Any window that is not a message box is closed,
    // so message() returns and the later checks fail instead of hanging.
    NextModal modal([&](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        if (!box) {
            window.close();
            return;
        }
        // In the order the box lays them out.
        QList<QAbstractButton*> boxButtons = box->findChild<QDialogButtonBox*>()->buttons();
        // Buttons are sorted left to right by x, so shown follows the box's on-screen layout.
        std::sort(boxButtons.begin(), boxButtons.end(), [](QAbstractButton* a, QAbstractButton* b) {
            return a->x() < b->x();
        });
        for (QAbstractButton* button : boxButtons)
            shown << plain(button->text());
        // If the expected label is missing, indexOf gives -1. The box is then rejected, so the
        // call returns and the set comparison reports the wrong labels.
        const int at = shown.indexOf(texts.value(answered));
        if (at >= 0)
            QTest::mouseClick(boxButtons.at(at), Qt::LeftButton);
        else
            box->reject();
    });
    // The call blocks until the NextModal handler clicks a button or rejects the box.
    const MsgResult answer = m_qtDialogs.message(QStringLiteral("Confirma?"), buttons,
                                                 platform::MsgIcon::Question, platform::applicationTitle(), 1);
    QVERIFY(modal.seen());
    // Only the set of labels is compared, because QDialogButtonBox orders buttons according to the
    // style in use.
    QCOMPARE(QSet<QString>(shown.begin(), shown.end()), QSet<QString>(texts.begin(), texts.end()));
    QCOMPARE(answer, result);
}

void TestScreenshots::qtDialogsInPortuguese_data()
{
    // kind chooses which dialog of the service is opened; portuguese lists texts that must appear
    // among its visible buttons and labels.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("portuguese");
    QTest::newRow("save file") << "save" << QStringList{"Salvar", "Cancelar", "Procurar em:", "Nome do arquivo:"};
    QTest::newRow("open file") << "open" << QStringList{"Abrir", "Cancelar", "Procurar em:", "Nome do arquivo:"};
    QTest::newRow("folder") << "folder" << QStringList{"Escolher", "Cancelar", "Procurar em:"};
    // The set-up only chooses the printer: it says OK, not Imprimir.
    QTest::newRow("printer set-up") << "printer" << QStringList{"OK", "Cancelar"};
    QTest::newRow("print") << "print" << QStringList{"Imprimir", "Cancelar"};
}

void TestScreenshots::qtDialogsInPortuguese()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, portuguese);

    QStringList texts;
    // All visible button and label texts are collected, then the dialog is closed unanswered, so
    // every call below must report that nothing was chosen.
    NextModal dialog([&](QWidget& modal) {
        for (const QAbstractButton* button : modal.findChildren<QAbstractButton*>()) {
            if (button->isVisible() && !button->text().isEmpty())
                texts << plain(button->text());
        }
        for (const QLabel* label : modal.findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty())
                texts << plain(label->text());
        }
        modal.close();
    });
    // The dialogs start in an empty folder that exists, and it is removed when the test ends.
    QTemporaryDir folder;
    if (kind == u"save") {
        QVERIFY(!m_qtDialogs.chooseSaveFile(QStringLiteral("Gravar"), folder.path(), QStringLiteral("(*.txt)")));
    } else if (kind == u"open") {
        QVERIFY(!m_qtDialogs.chooseOpenFile(QStringLiteral("Abrir"), folder.path(), QStringLiteral("(*.txt)")));
    } else if (kind == u"folder") {
        QVERIFY(!m_qtDialogs.chooseFolder(QStringLiteral("Pasta"), folder.path()));
    } else if (kind == u"printer") {
        QPrinter printer;
        QVERIFY(!m_qtDialogs.printerSetup(printer));
    } else {
        QPrinter printer;
        QVERIFY(!m_qtDialogs.printDialog(printer));
    }
    QVERIFY(dialog.seen());
    for (const QString& text : portuguese)
        QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral(" not in ") + texts.join(u'|')));
    // Each listed English text must be absent, so a dialog that is only partly translated fails
    // even when every Portuguese text is present.
    for (const QString english : {"Cancel", "Open", "Save", "Choose", "Print", "Look in:", "File name:",
                                  "Files of type:", "Directory:", "Name:", "Options >>", "Properties"}) {
        QVERIFY2(!texts.contains(english), qPrintable(texts.join(u'|')));
    }
}

void TestScreenshots::quitQuestion()
{
    // The main window opens for municipality 1001 and year 2008, the same pair chosen in init.
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES ('1001', '2008')"));
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window(frame::MdiZUVO::open());
    QVERIFY(QTest::qWaitForWindowExposed(window.get(), testing::kWindowDeadline));

    QString text;
    QStringList shown;
    QString defaultButton;
    bool pictured = false;
    // The first close is answered with "Não"; before clicking, the text, buttons, default button
    // and a picture of the box are taken.
    NextModal no([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (!box) {
            modal.close();
            return;
        }
        text = box->text();
        shown = buttonTexts(*box);
        // A box without a default button gives an empty string, which fails the comparison with
        // "Não".
        defaultButton = box->defaultButton() ? plain(box->defaultButton()->text()) : QString();
        pictured = saveScreenshot(*box, QStringLiteral("pergunta-sair.png"));
        for (QAbstractButton* button : box->buttons()) {
            if (plain(button->text()) == u"Não")
                QTest::mouseClick(button, Qt::LeftButton);
        }
        // If clicking "Não" left the box open, it is rejected so that close() returns.
        if (box->isVisible())
            box->reject();
    });
    // close() asks the question during this call; the handler armed above answers it.
    window->close();
    QVERIFY(no.seen());
    QCOMPARE(text, QStringLiteral("Deseja sair do sistema?"));
    shown.sort();
    QCOMPARE(shown, (QStringList{"Não", "Sim"}));
    QCOMPARE(defaultButton, QStringLiteral("Não"));
    QVERIFY(pictured);
    QVERIFY(!QImage(testing::outputDir() + QStringLiteral("/pergunta-sair.png")).isNull());
    // "Não" keeps the program running.
    QVERIFY(window->isVisible());
    // endCount stays 0: answering "Não" must not end the program.
    QCOMPARE(m_env->endCount(), 0);

    // The second close clicks "Sim", which must end the program exactly once.
    NextModal yes([&](QWidget& modal) {
        for (QAbstractButton* button : modal.findChildren<QAbstractButton*>()) {
            if (plain(button->text()) == u"Sim")
                QTest::mouseClick(button, Qt::LeftButton);
        }
        if (modal.isVisible())
            modal.close();
    });
    window->close();
    QVERIFY(yes.seen());
    QCOMPARE(m_env->endCount(), 1);
}

void TestScreenshots::backupFolderDialog()
{
    QString title;
    QString fileName;
    QStringList buttons;
    QStringList labels;
    bool pictured = false;
    bool formStayed = false;
    // The outer handler answers the copy form. Inside it, a second handler is armed before sscmdOk
    // is clicked, so it catches the folder dialog that the click opens.
    NextModal form([&](QWidget& copyForm) {
        auto* start = copyForm.findChild<QPushButton*>(QStringLiteral("sscmdOk"));
        NextModal dialog([&](QWidget& modal) {
            if (auto* files = qobject_cast<QFileDialog*>(&modal)) {
                title = files->windowTitle();
                // value(0) gives an empty string when nothing is preselected, which fails the
                // file-name comparison.
                fileName = files->selectedFiles().value(0);
                buttons = buttonTexts(*files);
                for (const QLabel* label : files->findChildren<QLabel*>()) {
                    if (label->isVisible() && !label->text().isEmpty())
                        labels << plain(label->text());
                }
                pictured = saveScreenshot(*files, QStringLiteral("copia-seguranca-pasta.png"));
            }
            // Cancelled: nothing is copied and the copy form stays.
            modal.close();
        });
        // If the form has no sscmdOk button, no folder dialog opens, and title stays empty so the
        // check below fails.
        if (start)
            QTest::mouseClick(start, Qt::LeftButton);
        // This is read after the folder dialog was cancelled, to show that the copy form is still
        // on screen.
        formStayed = copyForm.isVisible();
        if (auto* cancel = copyForm.findChild<QPushButton*>(QStringLiteral("sscmdCancelar")))
            QTest::mouseClick(cancel, Qt::LeftButton);
        if (copyForm.isVisible())
            copyForm.close();
    });
    frame::abreCopiaSeguranca(true);
    QVERIFY(form.seen());
    QCOMPARE(title, QStringLiteral("Gravar cópia de segurança na pasta"));
    // Only the file name is compared, because the folder part depends on where the program runs.
    QCOMPARE(QFileInfo(fileName).fileName(), QStringLiteral("BKPZUVOM.MDB"));
    QVERIFY2(buttons.contains(QStringLiteral("Salvar")), qPrintable(buttons.join(u'|')));
    QVERIFY2(buttons.contains(QStringLiteral("Cancelar")), qPrintable(buttons.join(u'|')));
    for (const QString english : {"Cancel", "Open", "Save", "Choose"})
        QVERIFY2(!buttons.contains(english), qPrintable(buttons.join(u'|')));
    for (const QString english : {"Look in:", "File name:", "Files of type:"})
        QVERIFY2(!labels.contains(english), qPrintable(labels.join(u'|')));
    QVERIFY2(labels.contains(QStringLiteral("Procurar em:")), qPrintable(labels.join(u'|')));
    QVERIFY2(labels.contains(QStringLiteral("Nome do arquivo:")), qPrintable(labels.join(u'|')));
    QVERIFY(pictured);
    QVERIFY(!QImage(testing::outputDir() + QStringLiteral("/copia-seguranca-pasta.png")).isNull());
    QVERIFY(formStayed);
    // After cancelling, the program's database connection must still be set.
    QVERIFY(frame::g().gConexao);
}

void TestScreenshots::backupFileListReadable_data()
{
    // menuItem is the object name of the menu action. savedView is the file dialog view written to
    // Qt's settings beforehand; empty means none is written. picture is the output file name.
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("savedView");
    QTest::addColumn<QString>("picture");
    QTest::newRow("back-up") << "mnuFerrSegurancaGravar" << QString() << "copia-seguranca-lista-gravar.png";
    QTest::newRow("restore") << "mnuFerrRestaurar" << QString() << "copia-seguranca-lista-restaurar.png";
    // Qt remembers the last file dialog's view: a list of names only.
    QTest::newRow("restore after the list view") << "mnuFerrRestaurar" << "List"
                                                 << "copia-seguranca-lista-restaurar-apos-lista.png";
}

void TestScreenshots::backupFileListReadable()
{
    QFETCH(QString, menuItem);
    QFETCH(QString, savedView);
    QFETCH(QString, picture);
    // What Qt kept of earlier file dialogs (their columns' widths, the
    // view) is gone, as on a computer where none was opened yet, but for
    // the view of the row.
    {
        // The braces end kept's life before any dialog opens, so the removal and the saved view
        // are written out before Qt reads them.
        QSettings kept(QSettings::UserScope, QStringLiteral("QtProject"));
        kept.remove(QStringLiteral("FileDialog"));
        if (!savedView.isEmpty())
            kept.setValue(QStringLiteral("FileDialog/viewMode"), savedView);
    }
    // A copy made on 13/12/2024 at 14:22 and a folder beside it, in the
    // program's folder where both dialogs open.
    const QDir folder(frame::g().gProgramFolder);
    QFile copy(folder.filePath(QStringLiteral("BKPZUVOM.MDB")));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    // 130000 bytes divided by 1024 is about 126.95, which the dialog shows as "127 KB".
    QCOMPARE(copy.write(QByteArray(130000, 'x')), qint64(130000));
    const QDateTime madeAt(QDate(2024, 12, 13), QTime(14, 22, 51));
    // The list shows minutes only, so 14:22:51 appears as "13/12/2024 14:22".
    QVERIFY(copy.setFileTime(madeAt, QFileDevice::FileModificationTime));
    copy.close();
    // The folder gives the list a second row whose type column must read "Pasta".
    QVERIFY(folder.mkdir(QStringLiteral("Cópias antigas")));

    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES ('1001', '2008')"));
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);

    QStringList copyRow;
    QString folderType;
    QStringList cut;
    bool pictured = false;
    bool cancelled = false;
    NextModal form([&](QWidget& copyForm) {
        NextModal dialog([&](QWidget& modal) {
            auto* files = qobject_cast<QFileDialog*>(&modal);
            auto* view = modal.findChild<QTreeView*>(QStringLiteral("treeView"));
            // Only the detail view named "treeView" is measured. If it is not visible, nothing is
            // recorded and copyRow stays empty, so the comparisons fail.
            if (files && view && view->isVisible()) {
                const QAbstractItemModel* model = view->model();
                // Scans column 0 under the view's root for an exact name and gives -1 when it is
                // absent.
                const auto rowOf = [&](const QString& name) {
                    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                        if (model->index(row, 0, view->rootIndex()).data().toString() == name)
                            return row;
                    }
                    return -1;
                };
                const auto text = [&](int row, int column) {
                    return model->index(row, column, view->rootIndex()).data().toString();
                };
                // What a column needs to show a text whole: the text in the
                // view's font, the item's margins, the icon before a name.
                const QFontMetrics metrics(view->font());
                // Item views leave this margin on each side of an item's text.
                const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
                // The view's own icon size is used when it is set; otherwise the style's small
                // icon size.
                const int icon = view->iconSize().isValid()
                                     ? view->iconSize().width()
                                     : view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
                // A cell counts as whole only if its column is shown, wide enough, and lies fully
                // inside the viewport. Example: 60 px of text, margin 3, icon 16 in column 0 needs
                // 60+6+16+3 = 85 px.
                const auto whole = [&](int row, int column, QStringList* shortOnes) {
                    const QString shown = text(row, column);
                    const int needed = metrics.horizontalAdvance(shown) + 2 * margin + (column == 0 ? icon + margin : 0);
                    const int left = view->header()->sectionViewportPosition(column);
                    const int width = view->header()->sectionSize(column);
                    const bool fits = !view->header()->isSectionHidden(column) && width >= needed && left >= 0
                                      && left + width <= view->viewport()->width();
                    if (!fits && shortOnes)
                        *shortOnes << QStringLiteral("%1 (%2 of %3 at %4)").arg(shown).arg(width).arg(needed).arg(left);
                    return fits;
                };
                // Qt reads the folder in the background; the columns are
                // fitted once it has.
                QTest::qWaitFor(
                    [&] {
                        const int copyAt = rowOf(QStringLiteral("BKPZUVOM.MDB"));
                        const int folderAt = rowOf(QStringLiteral("Cópias antigas"));
                        if (copyAt < 0 || folderAt < 0 || text(copyAt, 3).isEmpty())
                            return false;
                        // Columns 0 to 3 hold the name, size, type and modification date.
                        for (int column = 0; column < 4; ++column) {
                            if (!whole(copyAt, column, nullptr) || !whole(folderAt, column, nullptr))
                                return false;
                        }
                        return true;
                    },
                    testing::kWindowDeadline);
                const int copyAt = rowOf(QStringLiteral("BKPZUVOM.MDB"));
                const int folderAt = rowOf(QStringLiteral("Cópias antigas"));
                if (copyAt >= 0 && folderAt >= 0) {
                    for (int column = 0; column < 4; ++column) {
                        copyRow << text(copyAt, column);
                        whole(copyAt, column, &cut);
                        whole(folderAt, column, &cut);
                    }
                    folderType = text(folderAt, 2);
                }
                // The whole window frame must also fit inside the screen's available area.
                if (!modal.screen()->availableGeometry().contains(modal.frameGeometry()))
                    cut << QStringLiteral("dialog off the screen");
                pictured = saveScreenshot(modal, picture);
                // Closed with Cancelar, as the clerk would.
                auto* buttons = files->findChild<QDialogButtonBox*>();
                QAbstractButton* cancel = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
                if (cancel && plain(cancel->text()) == u"Cancelar") {
                    QTest::mouseClick(cancel, Qt::LeftButton);
                    // cancelled becomes true only if the click on Cancelar closed the dialog.
                    cancelled = !modal.isVisible();
                }
            }
            // Closing the dialog here lets the copy form's handler continue even when the view or
            // the button was not found.
            if (modal.isVisible())
                modal.close();
        });
        // sscmdOk opens the file dialog handled above; sscmdCancelar then closes the copy form.
        if (auto* start = copyForm.findChild<QPushButton*>(QStringLiteral("sscmdOk")))
            QTest::mouseClick(start, Qt::LeftButton);
        if (auto* close = copyForm.findChild<QPushButton*>(QStringLiteral("sscmdCancelar")))
            QTest::mouseClick(close, Qt::LeftButton);
        if (copyForm.isVisible())
            copyForm.close();
    });
    // Triggering the menu action shows the copy form modally, and the handlers above run inside
    // this call.
    window->findChild<QAction*>(menuItem)->trigger();
    QVERIFY(form.seen());
    QCOMPARE(copyRow.value(0), QStringLiteral("BKPZUVOM.MDB"));
    QCOMPARE(copyRow.value(1), QStringLiteral("127 KB"));
    QVERIFY2(!copyRow.value(2).isEmpty(), qPrintable(copyRow.join(u'|')));
    QCOMPARE(copyRow.value(3), QStringLiteral("13/12/2024 14:22"));
    QCOMPARE(folderType, QStringLiteral("Pasta"));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    QVERIFY(pictured);
    QVERIFY(!QImage(testing::outputDir() + QLatin1Char('/') + picture).isNull());
    QVERIFY(cancelled);
    // Cancelled: the copy is where it was and the database open.
    QCOMPARE(QFileInfo(folder.filePath(QStringLiteral("BKPZUVOM.MDB"))).size(), qint64(130000));
    QVERIFY(frame::g().gConexao);
}

void TestScreenshots::bankList()
{
    general::registerForms();
    // The form is taken through FormManager, whose reset in cleanup drops it again.
    auto* info = frame::FormManager::instance().form<general::FrmInformacoesGerais>(
        QStringLiteral("frmInformacoesGerais"));
    QVERIFY(info);
    frame::FormManager::instance().show(info);
    QVERIFY(QTest::qWaitForWindowExposed(info, testing::kWindowDeadline));
    info->activateForm();
    auto* listButton = info->findChild<QPushButton*>(QStringLiteral("cmdListaBancos"));
    QVERIFY(listButton);
    auto* tabs = info->findChild<QTabWidget*>(QStringLiteral("tbstrpInfoGerais"));
    // Tabs are walked in order and the walk stops at the first page that shows the list button.
    for (int page = 0; page < tabs->count() && !listButton->isVisible(); ++page)
        tabs->setCurrentIndex(page);
    QVERIFY(listButton->isVisible());

    QString caption;
    QString family;
    bool fixedPitch = false;
    int rows = 0;
    QStringList cut;
    bool pictured = false;
    NextModal picker([&](QWidget& window) {
        caption = window.windowTitle();
        auto* list = window.findChild<QTreeWidget*>(QStringLiteral("lstvwBancos"));
        if (list) {
            // QFontInfo reports the font actually matched. It counts as fixed-pitch only if the
            // font database also says so for that family.
            const QFontInfo shown(list->font());
            family = shown.family();
            fixedPitch = shown.fixedPitch() && QFontDatabase::isFixedPitch(shown.family());
            rows = list->topLevelItemCount();
            // The option carries the list's font and metrics, so each delegate size hint measures
            // the text as the list draws it.
            QStyleOptionViewItem option;
            option.initFrom(list);
            option.font = list->font();
            option.fontMetrics = QFontMetrics(list->font());
            for (int column = 0; column < list->columnCount(); ++column) {
                const int width = list->columnWidth(column);
                // A header narrower than its title's hint, or any cell wider than its column, adds
                // that text to cut.
                if (list->header()->sectionSizeHint(column) > width)
                    cut << list->headerItem()->text(column);
                for (int row = 0; row < rows; ++row) {
                    const QModelIndex index = list->model()->index(row, column);
                    if (list->itemDelegateForIndex(index)->sizeHint(option, index).width() > width)
                        cut << index.data().toString();
                }
            }
            // Every column shows whole inside the list.
            if (list->header()->length() > list->viewport()->width())
                cut << QStringLiteral("(colunas mais largas que a lista)");
        }
        pictured = saveScreenshot(window, QStringLiteral("relacao-de-bancos.png"));
        // Cancelling via the form's own button, with close() as a fallback, lets the click that
        // opened the list return.
        if (auto* cancel = window.findChild<QPushButton*>(QStringLiteral("sscmdCancelar")))
            QTest::mouseClick(cancel, Qt::LeftButton);
        if (window.isVisible())
            window.close();
    });
    QTest::mouseClick(listButton, Qt::LeftButton);
    QVERIFY(picker.seen());
    QCOMPARE(caption, QStringLiteral("Relação de Bancos"));
    QVERIFY2(fixedPitch, qPrintable(family));
    // More than 10 rows must be listed, so the measuring above covers a real list.
    QVERIFY(rows > 10);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'|')));
    QVERIFY(pictured);
    QVERIFY(!QImage(testing::outputDir() + QStringLiteral("/relacao-de-bancos.png")).isNull());
    // The form is unloaded here as well as through cleanup's reset.
    info->unloadForm();
}

// A custom main replaces QTEST_MAIN: the whole run first goes onto an X display sized 1280x800,
// and the process exits with 1 if that fails.
int main(int argc, char* argv[])
{
    // The windows are pictured as a real display draws them, every row on
    // one display.
    if (!testing::wholeRunOnX(argv, QSize(1280, 800)))
        return 1;
    // The QApplication is created only after the display is settled, so every window is drawn on
    // it.
    QApplication app(argc, argv);
    TestScreenshots test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_screenshots.moc"
