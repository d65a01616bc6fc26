#pragma once

namespace platform {

/// Lets the pending window events run (repaints, queued keystrokes), as the
/// original's event pump does, then returns to the caller.
void doEvents();

}  // namespace platform
