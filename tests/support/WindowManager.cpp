#include "support/WindowManager.h"

#include <QPoint>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

namespace testing {

namespace {

QList<quint64> windowIds(const QString& text)
{
    QList<quint64> windows;
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch& match : id.globalMatch(text))
        windows << match.captured().toULongLong(nullptr, 16);
    return windows;
}

bool xdotool(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

}  // namespace

WindowManager::~WindowManager()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

bool WindowManager::start()
{
    [&] {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        QVERIFY2(!openbox.isEmpty(), "openbox is not installed (tools/install-deps.sh installs it)");
        for (const char* tool : {"xprop", "xdotool"}) {
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is not installed (tools/install-deps.sh installs it)")
                                    .arg(QString::fromLatin1(tool))));
        }
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(openbox, {QStringLiteral("--sm-disable")});
        QVERIFY2(m_process.waitForStarted(), qPrintable(m_process.errorString()));
        // The window manager announces itself on the root window once it
        // manages the display.
        QTRY_VERIFY_WITH_TIMEOUT(rootProperty(QStringLiteral("_NET_SUPPORTING_WM_CHECK")).contains(u"window id"),
                                 20000);
    }();
    return !QTest::currentTestFailed();
}

QString WindowManager::rootProperty(const QString& name)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), name});
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

QList<quint64> WindowManager::stacking()
{
    return windowIds(rootProperty(QStringLiteral("_NET_CLIENT_LIST_STACKING")));
}

quint64 WindowManager::activeWindow()
{
    return windowIds(rootProperty(QStringLiteral("_NET_ACTIVE_WINDOW"))).value(0);
}

bool WindowManager::settle()
{
    auto desktops = [] {
        static const QRegularExpression count(QStringLiteral("= (\\d+)"));
        return count.match(rootProperty(QStringLiteral("_NET_NUMBER_OF_DESKTOPS"))).captured(1).toInt();
    };
    const int before = desktops();
    if (before < 1)
        return false;
    for (const int wanted : {before + 1, before}) {
        if (!xdotool({QStringLiteral("set_num_desktops"), QString::number(wanted)})
            || !QTest::qWaitFor([&] { return desktops() == wanted; }, 10000)) {
            return false;
        }
    }
    return true;
}

quint64 windowId(const QWidget& window)
{
    return quint64(window.window()->winId());
}

bool clickOnScreen(const QPoint& global)
{
    // (Not "mousemove --sync": it waits for ever when the pointer is there
    // already.)
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

bool pressKey(const QString& key)
{
    return xdotool({QStringLiteral("key"), key});
}

}  // namespace testing
