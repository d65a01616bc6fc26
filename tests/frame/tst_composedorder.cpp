// A letter composed with a dead key takes its place among the keys typed
// before and after it, however many keys the program reads at once: keys
// given while it is busy (all sent through the X server before it reads
// any) come out in the order she typed them, as they do when she types
// slowly. A name typed fast ends with its accented letter, a key after the
// letter stays after it, two accented letters keep their order, a Tab
// after the letter leaves it in its box, a Tab before the dead key takes
// the letter to the next box (a date picker among them), a dead key
// before a key with Ctrl makes no letter and leaves the keys around it in
// their order, and a letter whose key is still down, nothing typed after
// it, is shown all the same.
// Everything runs in the real main window, the administrative form opened
// from its tree, on a virtual X display managed by a real window manager
// (openbox) with the Brazilian keyboard (br abnt2).
#include "frame/Form.h"
#include "platform/widgets/DatePicker.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/FormDriver.h"
#include "support/FormTyping.h"
#include "support/KeyboardLayout.h"
#include "support/ShowWindow.h"
#include "support/TreeFormDesk.h"
#include "support/TreeForms.h"
#include "support/WindowManager.h"
#include "support/XDesk.h"
#include "support/Xdotool.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <optional>
#include <utility>

using namespace testing::forms;

namespace {

/// What a box shows: a text box its text, a date picker what is written in
/// it.
QString shownIn(QWidget* control)
{
    if (auto* picker = qobject_cast<platform::DatePicker*>(control))
        return picker->findChild<QLineEdit*>()->text();
    if (auto* box = qobject_cast<QLineEdit*>(control))
        return box->text();
    return QStringLiteral("<not a box>");
}

/// How the keys of a row are typed.
enum class Typed {
    /// All of them reach the X server before the program reads any.
    AtOnce,
    /// Each once the program has had the one before.
    Slowly,
    /// At once, the last one left down: nothing comes after it until the
    /// program shows them.
    LastHeld,
};

}  // namespace

Q_DECLARE_METATYPE(Typed)

class TestComposedOrder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_layout.reset(); }
    void cleanup() { m_desk.end(); }

    void composedLetterKeepsItsPlace_data();
    void composedLetterKeepsItsPlace();

private:
    testing::XDesk m_x;
    std::optional<testing::KeyboardLayout> m_layout;
    testing::TreeFormDesk m_desk;
};

void TestComposedOrder::initTestCase()
{
    QVERIFY2(m_x.failure().isEmpty(), qPrintable(m_x.failure()));
    m_layout.emplace(QStringLiteral("br"), QStringLiteral("abnt2"));
    QVERIFY2(m_layout->failure().isEmpty(), qPrintable(m_layout->failure()));
}

void TestComposedOrder::composedLetterKeepsItsPlace_data()
{
    QTest::addColumn<QString>("start");       // the box clicked into first
    QTest::addColumn<QStringList>("keys");    // X names, as she types them
    QTest::addColumn<Typed>("typed");         // how the keys go
    QTest::addColumn<QStringList>("shown");   // "BOX=TEXT" once the program has had them all
    QTest::addColumn<QString>("focus");       // the box she is in then

    const QString name = QStringLiteral("txtRespPreenchimento");
    const QString post = QStringLiteral("txtCargoRespPreenchimento");
    const QString date = QStringLiteral("dtpckrDataPreenchimento");
    const auto keys = [](const char* typed) { return QString::fromLatin1(typed).split(u' '); };
    const auto shown = [](const QString& box, const char* text) { return box + u'=' + QString::fromUtf8(text); };

    QTest::newRow("a name, then the accented letter")
        << name << keys("j o s e dead_acute e") << Typed::AtOnce << QStringList{shown(name, "JOSEÉ")} << name;
    QTest::newRow("keys before and after the accented letter")
        << name << keys("j o dead_tilde a o") << Typed::AtOnce << QStringList{shown(name, "JOÃO")} << name;
    QTest::newRow("two accented letters in a row, one with Shift")
        << name << keys("j dead_acute shift+e dead_tilde a s") << Typed::AtOnce
        << QStringList{shown(name, "JÉÃS")} << name;
    QTest::newRow("the accented letter, then Tab: the letter stays in its box")
        << name << keys("j o s dead_acute e Tab t") << Typed::AtOnce
        << QStringList{shown(name, "JOSÉ"), shown(post, "T")} << post;
    QTest::newRow("Tab before the dead key: the letter in the next box")
        << name << keys("j o s e Tab t dead_acute e c n i c o") << Typed::AtOnce
        << QStringList{shown(name, "JOSE"), shown(post, "TÉCNICO")} << post;
    QTest::newRow("Tab into a date picker before the dead key")
        << post << keys("t dead_acute e c n i c o Tab 1 2 dead_acute e") << Typed::AtOnce
        << QStringList{shown(post, "TÉCNICO"), shown(date, "12é")} << date;
    QTest::newRow("the accented letter's key still down, nothing after it")
        << name << keys("j dead_acute e") << Typed::LastHeld << QStringList{shown(name, "JÉ")} << name;
    // A dead key before a key with Ctrl makes no letter: the keys around
    // them keep their order, and the next dead key accents its letter.
    QTest::newRow("a dead key before Ctrl+U")
        << name << keys("j o dead_acute ctrl+u s dead_acute e") << Typed::AtOnce << QStringList{shown(name, "JOSÉ")}
        << name;
    QTest::newRow("a dead key before Ctrl+Shift+U, then Tab and the accented letter in the next box")
        << name << keys("j dead_circumflex ctrl+shift+u o Tab t dead_acute e") << Typed::AtOnce
        << QStringList{shown(name, "JO"), shown(post, "TÉ")} << post;
    QTest::newRow("typed slowly") << name << keys("j o s dead_acute e Tab t dead_acute e c n i c o") << Typed::Slowly
                                  << QStringList{shown(name, "JOSÉ"), shown(post, "TÉCNICO")} << post;
}

void TestComposedOrder::composedLetterKeepsItsPlace()
{
    QFETCH(QString, start);
    QFETCH(QStringList, keys);
    QFETCH(Typed, typed);
    QFETCH(QStringList, shown);
    QFETCH(QString, focus);

    frame::Form* form = m_desk.open(QStringLiteral("2008"), QString::fromLatin1(kAdministrative.node),
                                    QString::fromLatin1(kAdministrative.name));
    QVERIFY(form);
    testing::showPageOf(form, qobject_cast<QWidget*>(testing::controlNamed(form, start)));
    QVERIFY(testing::actOnX(form, {QStringLiteral("click ") + start}));
    QList<std::pair<QWidget*, QString>> boxes;
    for (const QString& box : shown) {
        auto* control = qobject_cast<QWidget*>(testing::controlNamed(form, box.section(u'=', 0, 0)));
        QVERIFY2(control, qPrintable(box));
        boxes.append({control, box.section(u'=', 1)});
    }
    switch (typed) {
    case Typed::AtOnce:
        QVERIFY(testing::pressKeys(keys));
        break;
    case Typed::Slowly:
        for (const QString& key : keys)
            QVERIFY(testing::actOnX(form, {QStringLiteral("keys ") + key}));
        break;
    case Typed::LastHeld: {
        // Held, the key sends no repeats (the display repeats no key); it
        // is let go however the row ends, so that no key stays down.
        const auto letGo =
            qScopeGuard([&] { testing::xdotool({QStringLiteral("keyup"), keys.constLast()}); });
        QVERIFY(testing::keysThereFor(keys.join(u' ')));
        QVERIFY(testing::xdotool(QStringList{QStringLiteral("key")} + keys.mid(0, keys.size() - 1)
                                 + QStringList{QStringLiteral("keydown"), keys.constLast()}));
        // Nothing comes after the letter: it is shown all the same.
        for (const auto& [control, text] : boxes) {
            testing::waitFor([&] { return shownIn(control) == text; }, testing::kWindowDeadline);
            QCOMPARE(shownIn(control), text);
        }
        break;
    }
    }
    QVERIFY(testing::inputSettled());
    for (const auto& [control, text] : boxes)
        QCOMPARE(shownIn(control), text);
    const QWidget* focused = QApplication::focusWidget();
    QCOMPARE(focused ? focused->objectName() : QString(), focus);
    QVERIFY2(m_desk.boxes().isEmpty(), qPrintable(m_desk.boxes().join(u'\n')));
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, QSize(1280, 800)))
        return 1;
    QApplication app(argc, argv);
    TestComposedOrder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_composedorder.moc"
