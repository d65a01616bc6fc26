// The clerk's desk as its window manager starts: the window the program
// shows first, right once the desk is up, is framed by the window manager
// and takes the keys, even when the window manager takes its time to start
// (a long menu to read, a loaded machine). The whole run is on a virtual X
// display with a real window manager (openbox).
#include "app/FormCatalog.h"
#include "frame/FormManager.h"
#include "frame/MdiZUVO.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/FramedWindows.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"
#include "support/XDesk.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

const QSize kScreen(1280, 800);

/// The desk the window is shown on.
enum class Desk {
    WindowManager,      // the window manager alone
    KeysThroughXServer  // the window manager, the keys sent through the X server
};
/// How the first window is shown, as the tests show it.
enum class Shown {
    MainWindowAsStarted,    // the main window opened maximized and made active
    MainWindowAtFirstSize,  // restored to its first size and made active
    WindowOfItsOwn          // a plain window shown and made active
};

/// Entries in the desktop's menu: openbox reads them all before it handles
/// any window, which takes it seconds.
constexpr int kMenuEntries = 20000;

/// A configuration folder whose window manager menu is that long (the rest
/// of the configuration is the system's); false when it could not be
/// written.
bool writeLongMenu(const QString& configHome)
{
    if (!QDir().mkpath(configHome + QStringLiteral("/openbox")))
        return false;
    QFile menu(configHome + QStringLiteral("/openbox/menu.xml"));
    if (!menu.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<openbox_menu xmlns=\"http://openbox.org/3.4/menu\">\n"
                      "<menu id=\"root-menu\" label=\"Programas\">\n";
    for (int i = 0; i < kMenuEntries; ++i) {
        text += QByteArrayLiteral("<item label=\"Programa ") + QByteArray::number(i)
            + QByteArrayLiteral("\"><action name=\"Execute\"><command>true</command></action></item>\n");
    }
    text += "</menu>\n</openbox_menu>\n";
    return menu.write(text) == text.size();
}

/// The folder of the user's configuration (XDG_CONFIG_HOME) for as long as
/// it lives, what it was after.
class ConfigHome {
public:
    explicit ConfigHome(const QString& folder)
        : m_wasSet(qEnvironmentVariableIsSet(kName)), m_was(qgetenv(kName))
    {
        qputenv(kName, QFile::encodeName(folder));
    }
    ~ConfigHome()
    {
        if (m_wasSet)
            qputenv(kName, m_was);
        else
            qunsetenv(kName);
    }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

private:
    static constexpr const char* kName = "XDG_CONFIG_HOME";
    const bool m_wasSet;
    const QByteArray m_was;
};

}  // namespace

Q_DECLARE_METATYPE(Desk)
Q_DECLARE_METATYPE(Shown)

class TestDeskStart : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstWindowIsFramedAndTakesTheKeys_data();
    void firstWindowIsFramedAndTakesTheKeys();

private:
    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
    std::unique_ptr<QWidget> m_own;
};

void TestDeskStart::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    app::registerAllForms();
}

void TestDeskStart::cleanup()
{
    m_own.reset();
    m_window.reset();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

void TestDeskStart::firstWindowIsFramedAndTakesTheKeys_data()
{
    QTest::addColumn<Desk>("desk");
    QTest::addColumn<Shown>("shown");
    const std::pair<const char*, Desk> desks[] = {{"window manager", Desk::WindowManager},
                                                  {"keys through the X server", Desk::KeysThroughXServer}};
    const std::pair<const char*, Shown> ways[] = {{"main window as started", Shown::MainWindowAsStarted},
                                                  {"main window at its first size", Shown::MainWindowAtFirstSize},
                                                  {"window of its own", Shown::WindowOfItsOwn}};
    for (const auto& [deskName, desk] : desks) {
        for (const auto& [wayName, way] : ways)
            QTest::addRow("%s, %s", deskName, wayName) << desk << way;
    }
}

void TestDeskStart::firstWindowIsFramedAndTakesTheKeys()
{
    QFETCH(Desk, desk);
    QFETCH(Shown, shown);

    // The window manager starts with a long menu to read.
    const QTemporaryDir config;
    QVERIFY(config.isValid());
    QVERIFY(writeLongMenu(config.path()));
    std::optional<testing::WindowManager> manager;
    std::optional<testing::XDesk> xDesk;
    {
        const ConfigHome longMenu(config.path());
        if (desk == Desk::WindowManager) {
            manager.emplace();
            QVERIFY2(manager->failure().isEmpty(), qPrintable(manager->failure()));
        } else {
            xDesk.emplace();
            QVERIFY2(xDesk->failure().isEmpty(), qPrintable(xDesk->failure()));
        }
    }

    // The first window, shown at once.
    QWidget* window = nullptr;
    switch (shown) {
    case Shown::MainWindowAsStarted:
        m_window = testing::activeMainWindow();
        window = m_window.get();
        break;
    case Shown::MainWindowAtFirstSize:
        m_window = testing::mainWindowAtFirstSize();
        window = m_window.get();
        break;
    case Shown::WindowOfItsOwn:
        m_own = std::make_unique<QWidget>();
        m_own->setWindowTitle(QStringLiteral("Janela"));
        m_own->resize(400, 300);
        QVERIFY(testing::showActive(*m_own));
        window = m_own.get();
        break;
    }
    QVERIFY(window);

    // Framed by the window manager, which sends the keys to it.
    QVERIFY2(testing::waitFor([window] { return testing::keysGoTo(*window); }, testing::kWindowDeadline),
             "the window manager does not send the keys to the window shown");
    const std::optional<QMargins> frame = testing::frameExtents(*window);
    QVERIFY2(frame && frame->top() > 0, "the window manager put no frame around the window shown");
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestDeskStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_deskstart.moc"
