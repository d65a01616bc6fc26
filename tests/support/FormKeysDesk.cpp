/*
 * Opens a form from its node of the navigation tree and checks, by the keyboard, how its tab pages
 * turn and where the focus lands. openFromTheTree builds a new TestEnvironment, stores the general
 * data row and an annexed body, then clicks the node. endDesk tears this down window first.
 * pageKeysTurnThePages relies on openFromTheTree and checks three ways of reaching a page against
 * each other: a page key, a click on the tab and Alt with the access key. Every key goes through
 * press, which fails the running test when no widget has the focus.
 */
#include "support/FormKeysDesk.h"

#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TreeView.h"
#include "support/AnnexedBody.h"
#include "support/FocusMoves.h"
#include "support/KeyDriver.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>

namespace testing {

namespace {

// Step 1 goes to the next page and -1 to the one before; Ctrl+Shift+Tab is listed as Key_Backtab,
// the key Qt reports when Shift is held with Tab.
const PageKey kPageKeys[] = {
    {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
    {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, 1},
    {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
    {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, -1},
};

}  // namespace

std::span<const PageKey> pageKeys()
{
    return kPageKeys;
}

QString classAndName(const QWidget* w)
{
    // A null widget still gives readable text, so a failure message can name a missing focus.
    if (!w)
        return QStringLiteral("(nothing)");
    return QString::fromLatin1(w->metaObject()->className()) + u':' + w->objectName();
}

bool isBoxOf(const frame::Form* form, const QWidget* w)
{
    // The tab strip can take Tab itself, so it is excluded by name of class; masking with TabFocus
    // accepts both TabFocus and StrongFocus, which share that bit.
    return w && form->isAncestorOf(w) && !qobject_cast<const QTabBar*>(w) && w->isVisible() && w->isEnabled()
           && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

FormKeysDesk::FormKeysDesk() = default;

FormKeysDesk::~FormKeysDesk()
{
    // A desk destroyed without a cleanup still drops its window, its forms and its environment.
    endDesk();
}

frame::Form* FormKeysDesk::openFromTheTree(const QString& node, const QString& form, const QString& exercise)
{
    m_env = std::make_unique<TestEnvironment>();
    // Must come before the insert below, which reads the municipality and exercise from the
    // globals this sets.
    m_env->selectMunicipality(QStringLiteral("1001"), exercise);
    app::registerAllForms();
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio});
    addAnnexedBody(QStringLiteral("03"), QStringLiteral("002"), QStringLiteral("SERVICO AUTONOMO DE AGUA"));
    // The advice some forms give on entering a page is answered OK.
    m_env->dialogs().allowUnscriptedOk();
    // With no main window the caller gets null, and its QVERIFY(opened) fails.
    m_window = activeMainWindow();
    if (!m_window)
        return nullptr;
    clickNode(*m_window->tree(), node);
    // The click opens the form through events, so they run before the form manager is asked for
    // it.
    letEventsRun();
    frame::Form* opened = frame::FormManager::instance().find(form);
    // A form found but not shown counts as not opened.
    return opened && opened->isVisible() ? opened : nullptr;
}

void FormKeysDesk::endDesk()
{
    m_window.reset();
    frame::FormManager::instance().reset();
    // Widgets the reset left to deleteLater go now, before the environment they were built on is
    // reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

void FormKeysDesk::press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QVERIFY2(KeyDriver::press(key, text, modifiers), "no widget has the focus");
}

void FormKeysDesk::pageKeysTurnThePages(const TabbedForm& tabbed, const PageKey& pageKey)
{
    const int pages = tabbed.pages;
    const int step = pageKey.step;
    frame::Form* opened = openFromTheTree(QString::fromLatin1(tabbed.node), QString::fromLatin1(tabbed.form),
                                          QString::fromLatin1(tabbed.exercise));
    QVERIFY(opened);
    auto* tabs = opened->findChild<platform::TabControl*>();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), pages);
    // Every round starts on the first page, which the index arithmetic below assumes.
    QCOMPARE(tabs->currentIndex(), 0);
    // Each listed box gets the focus and Space, and must end up ticked (value non-zero).
    for (const QString& name : tabbed.tick) {
        auto* box = opened->findChild<platform::CheckBox*>(name);
        QVERIFY2(box, qPrintable(name));
        QVERIFY(focusInto(box));
        press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QVERIFY2(box->value() != 0, qPrintable(name));
    }

    // Round all the pages and back to the first, from the box each page
    // gave the focus to: the page shown next (or before), the focus inside it.
    QStringList byKeys;
    // Turns run from 1 to pages, so the last turn brings the form back to page 0.
    for (int turn = 1; turn <= pages; ++turn) {
        QWidget* from = QApplication::focusWidget();
        QVERIFY2(isBoxOf(opened, from), qPrintable(classAndName(from)));
        press(pageKey.key, pageKey.modifiers);
        // Adding pages undoes C++'s negative remainder: with 3 pages and step -1, turn 1 gives
        // ((-1 % 3) + 3) % 3 = 2, turn 2 gives 1, turn 3 gives 0.
        const int expected = ((step * turn) % pages + pages) % pages;
        QCOMPARE(tabs->currentIndex(), expected);
        QWidget* focused = QApplication::focusWidget();
        // The focus must sit inside the page just shown, not merely anywhere in the form.
        QVERIFY2(tabs->widget(expected)->isAncestorOf(focused) && isBoxOf(opened, focused),
                 qPrintable(QStringLiteral("page %1: %2").arg(expected + 1).arg(classAndName(focused))));
        byKeys << classAndName(focused);
    }

    // A click on each tab in the same order takes the focus to the same
    // box; where the click leaves it in the tab strip, the keys take it to
    // the box a Tab from the strip goes to.
    QStringList byClicks;
    // The same page order as the keys, so both lists compare entry by entry.
    for (int turn = 1; turn <= pages; ++turn) {
        const int page = ((step * turn) % pages + pages) % pages;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabRectOf(page).center());
        letEventsRun();
        QCOMPARE(tabs->currentIndex(), page);
        // A click may leave the focus on the strip; one Tab then stands for where the page key
        // would have put it.
        if (QApplication::focusWidget() == tabs->tabBar())
            press(Qt::Key_Tab);
        byClicks << classAndName(QApplication::focusWidget());
    }
    QCOMPARE(byKeys, byClicks);

    // Alt and the second page's access key still show it.
    const QString caption = tabs->tabText(1);
    // The character after '&' is the access key; for a caption "&Second" it is 'S', whose
    // upper-case code equals Qt::Key_S.
    const int amp = caption.indexOf(u'&');
    QVERIFY2(amp >= 0, qPrintable(caption));
    // The press repeats while page 1 is not shown, at most once per page.
    for (int tries = 0; tries < pages && tabs->currentIndex() != 1; ++tries)
        press(Qt::Key(caption.at(amp + 1).toUpper().unicode()), Qt::AltModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(opened->isAncestorOf(QApplication::focusWidget()));
}

}  // namespace testing
