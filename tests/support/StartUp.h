#pragma once

namespace frame {
class FrmApresentacao;
}

namespace testing {

/// The splash form while it is shown; null once it is gone.
frame::FrmApresentacao* shownSplash();

/// What a run of the program left is gone, as when it ends: the splash
/// (a test that failed half-way may leave it shown), the main window and
/// the forms, the socket a later copy asks.
void endRun();

/// Starts the program as the clerk does (its start-up procedure, in the
/// program folder the environment names) and waits until the splash form
/// has gone: the main window shown, or the program ended. False when the
/// start-up stopped before the splash or did not end in time.
bool runStartUp();

}  // namespace testing
