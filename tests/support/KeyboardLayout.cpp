#include "support/KeyboardLayout.h"

#include "support/WindowManager.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace testing {

namespace {

/// What `setxkbmap` printed; no value when it failed.
std::optional<QString> setxkbmap(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("setxkbmap"), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

/// A value of `setxkbmap -query` ("layout", "variant"); empty when none.
QString queried(const QString& said, const QString& name)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(\\S*)\\s*$").arg(name),
                                  QRegularExpression::MultilineOption);
    return line.match(said).captured(1);
}

/// Once a window manager on the display has taken the new keyboard: it
/// binds its keys again on the change, and the requests of a window shown
/// next (its size, its place) wait behind that, so that a click aimed at
/// the window as the program placed it would land where it was before.
/// True at once when no window manager runs.
bool takenByTheWindowManager()
{
    if (windowNamed(0, QStringLiteral("_NET_SUPPORTING_WM_CHECK")) == 0)
        return true;
    return WindowManager::settle();
}

}  // namespace

KeyboardLayout::KeyboardLayout(const QString& layout, const QString& variant)
{
    const std::optional<QString> before = setxkbmap({QStringLiteral("-query")});
    if (!before) {
        m_failure = QStringLiteral("setxkbmap -query failed (tools/install-deps.sh installs x11-xkb-utils)");
        return;
    }
    m_layout = queried(*before, QStringLiteral("layout"));
    m_variant = queried(*before, QStringLiteral("variant"));
    const bool set = setxkbmap({QStringLiteral("-layout"), layout, QStringLiteral("-variant"), variant}).has_value();
    const std::optional<QString> now = setxkbmap({QStringLiteral("-query")});
    if (!set || !now || queried(*now, QStringLiteral("layout")) != layout
        || queried(*now, QStringLiteral("variant")) != variant)
        m_failure = QStringLiteral("setxkbmap did not set the layout %1(%2)").arg(layout, variant);
    else if (!takenByTheWindowManager())
        m_failure = QStringLiteral("the window manager did not answer after the layout %1(%2) was set").arg(layout, variant);
}

KeyboardLayout::~KeyboardLayout()
{
    if (!m_layout.isEmpty()) {
        setxkbmap({QStringLiteral("-layout"), m_layout, QStringLiteral("-variant"), m_variant});
        takenByTheWindowManager();
    }
}

}  // namespace testing
