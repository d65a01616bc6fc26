#pragma once

#include <functional>

namespace platform {

/// Lets the pending window events run (repaints, queued keystrokes), then
/// returns to the caller. Every part of the program that yields to the
/// window system while it works goes through here.
void doEvents();

/// What doEvents runs.
using EventPump = std::function<void()>;

/// Puts pump in place of the real event processing (tests count or follow
/// the pumps); an empty pump brings the real processing back. Returns the
/// pump that was in place, empty for the real one.
EventPump setEventPump(EventPump pump);

}  // namespace platform
