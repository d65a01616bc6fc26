#include "support/KeyboardLayout.h"

#include "support/WindowManager.h"
#include "support/XConnection.h"
#include "support/Xdotool.h"

#include <QProcess>
#include <QStringList>

#include <optional>
#include <tuple>
#include <utility>

namespace testing {

namespace {

/// Runs setxkbmap; false when it failed.
bool setxkbmap(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("setxkbmap"), arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

/// The keyboard's layout and variant as the X server keeps their names
/// (the root window's _XKB_RULES_NAMES, which `setxkbmap -query` prints:
/// rules, model, layout, variant and options); no value when it keeps none.
std::optional<std::pair<QString, QString>> layoutNow()
{
    const std::optional<xserver::Property> names = xserver::property(0, QStringLiteral("_XKB_RULES_NAMES"));
    if (!names || names->format != 8)
        return std::nullopt;
    const QList<QByteArray> parts = names->data.split('\0');
    if (parts.size() < 4)
        return std::nullopt;
    return std::pair{QString::fromLatin1(parts.at(2)), QString::fromLatin1(parts.at(3))};
}

/// Once a window manager on the display has taken the new keyboard: it
/// binds its keys again on the change, and the requests of a window shown
/// next (its size, its place) wait behind that, so that a click aimed at
/// the window as the program placed it would land where it was before.
/// True at once when no window manager runs.
bool takenByTheWindowManager()
{
    return !WindowManager::running() || WindowManager::settle();
}

}  // namespace

KeyboardLayout::KeyboardLayout(const QString& layout, const QString& variant)
{
    const std::optional<std::pair<QString, QString>> before = layoutNow();
    if (!before) {
        m_failure = QStringLiteral("the X server keeps no keyboard layout (_XKB_RULES_NAMES)");
        return;
    }
    std::tie(m_layout, m_variant) = *before;
    const bool set = setxkbmap({QStringLiteral("-layout"), layout, QStringLiteral("-variant"), variant});
    // xdotool reads the keyboard as it starts: the next key is sent by one
    // that knows this layout.
    xdotoolKeyboardChanged();
    if (!set || layoutNow() != std::pair{layout, variant}) {
        m_failure = QStringLiteral("setxkbmap did not set the layout %1(%2) (tools/install-deps.sh installs "
                                   "x11-xkb-utils)")
                        .arg(layout, variant);
    } else if (!takenByTheWindowManager()) {
        m_failure = QStringLiteral("the window manager did not answer after the layout %1(%2) was set").arg(layout, variant);
    }
}

KeyboardLayout::~KeyboardLayout()
{
    if (!m_layout.isEmpty()) {
        setxkbmap({QStringLiteral("-layout"), m_layout, QStringLiteral("-variant"), m_variant});
        xdotoolKeyboardChanged();
        takenByTheWindowManager();
    }
}

}  // namespace testing
