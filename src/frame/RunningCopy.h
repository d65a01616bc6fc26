#pragma once

#include <QString>

#include <optional>

namespace frame {

/// A copy of the program already running for the same user and program
/// folder is asked, through a local socket, to bring its main window
/// forward; the new copy then goes on with its own start-up.
class RunningCopy {
public:
    /// Name of the local socket of this user and program folder.
    static QString serverName();
    /// Asks a running copy to bring its main window forward and waits until
    /// it has done so. Returns that window's title ("" while the copy has
    /// no main window yet), or no value when no copy answered.
    static std::optional<QString> activateRunningCopy();
    /// Starts answering the copies started later (once per run).
    static void listen();
    /// Stops answering and removes the socket file from the temporary
    /// folder; every end of the program calls it.
    static void stop();
    /// The socket file while this copy answers, else empty.
    static QString socketFile();
};

}  // namespace frame
