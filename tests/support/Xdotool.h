#pragma once

#include <QString>
#include <QStringList>

namespace testing {

/// xdotool's commands, carried out by one xdotool that this process keeps
/// running (`xdotool -`, reading its commands from its standard input as
/// they come), rather than by an xdotool started for each: the keys and
/// clicks are xdotool's own, through the X server (tools/install-deps.sh
/// installs it).

/// Carries out xdotool's commands, chained as on its command line ("key",
/// "ctrl+F4"; "keydown", "0", "key", "Tab", "keyup", "0"; "mousemove",
/// "10", "20", "click", "1"), each argument a single word; true once the
/// X server has had all of them. False when xdotool failed or said
/// anything (an error), which goes to the error output.
bool xdotool(const QStringList& arguments);

/// Types a text as xdotool's "type" does, each character its key (the
/// text handed over as a file, so that no character of it is read as
/// xdotool's own syntax).
bool xdotoolType(const QString& text);

/// The keyboard's mapping changed (another layout): the next command is
/// carried out by a new xdotool, which reads the keyboard as it is now
/// (one reads it once, as it starts).
void xdotoolKeyboardChanged();

}  // namespace testing
