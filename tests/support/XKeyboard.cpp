#include "support/XKeyboard.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace testing {

namespace {

/// X's key symbol of the right Shift.
constexpr quint32 kShiftRight = 0xffe2;

/// Runs a tool of the X server's; its standard output, or no value when it failed.
std::optional<QString> runX(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

/// Sees the right Shift come back up in a window of the program.
class ShiftUpSeen final : public QObject {
public:
    ShiftUpSeen() { qApp->installEventFilter(this); }
    bool seen = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->isWindowType() && event->type() == QEvent::KeyRelease
            && static_cast<QKeyEvent*>(event)->nativeVirtualKey() == kShiftRight)
            seen = true;
        return false;
    }
};

/// A value of `setxkbmap -query` ("layout", "variant"); empty when none.
QString queried(const QString& said, const QString& name)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(\\S*)\\s*$").arg(name),
                                  QRegularExpression::MultilineOption);
    return line.match(said).captured(1);
}

}  // namespace

bool pressKeysOnX(const QStringList& keys)
{
    const ShiftUpSeen marker;
    if (!runX(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} << keys << QStringLiteral("Shift_R")))
        return false;
    // Keys of one client come to the program in the order they were given.
    return QTest::qWaitFor([&] { return marker.seen; }, 30000);
}

QStringList keyNames(const QString& text)
{
    const QHash<QChar, QString> named{{u'/', QStringLiteral("slash")},
                                      {u'-', QStringLiteral("minus")},
                                      {u'.', QStringLiteral("period")},
                                      {u'\t', QStringLiteral("Tab")}};
    QStringList names;
    for (const QChar ch : text)
        names << named.value(ch, QString(ch));
    return names;
}

KeyboardLayout::KeyboardLayout(const QString& layout, const QString& variant)
{
    const std::optional<QString> before = runX(QStringLiteral("setxkbmap"), {QStringLiteral("-query")});
    if (!before) {
        m_failure = QStringLiteral("setxkbmap -query failed (tools/install-deps.sh installs x11-xkb-utils)");
        return;
    }
    m_layout = queried(*before, QStringLiteral("layout"));
    m_variant = queried(*before, QStringLiteral("variant"));
    const auto set = runX(QStringLiteral("setxkbmap"),
                          {QStringLiteral("-layout"), layout, QStringLiteral("-variant"), variant});
    const auto now = runX(QStringLiteral("setxkbmap"), {QStringLiteral("-query")});
    if (!set || !now || queried(*now, QStringLiteral("layout")) != layout
        || queried(*now, QStringLiteral("variant")) != variant)
        m_failure = QStringLiteral("setxkbmap did not set the layout %1(%2)").arg(layout, variant);
}

KeyboardLayout::~KeyboardLayout()
{
    if (!m_layout.isEmpty())
        runX(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), m_layout, QStringLiteral("-variant"), m_variant});
}

}  // namespace testing
