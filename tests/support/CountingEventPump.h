#pragma once

#include "platform/widgets/Events.h"

#include <functional>

namespace testing {

/// While it lives, every platform::doEvents() is counted, calls onPump
/// (when given) and then runs the real event processing; the pump in place
/// before comes back at its end.
class CountingEventPump {
public:
    explicit CountingEventPump(std::function<void()> onPump = {});
    ~CountingEventPump();
    CountingEventPump(const CountingEventPump&) = delete;
    CountingEventPump& operator=(const CountingEventPump&) = delete;

    int count() const { return m_count; }

private:
    platform::EventPump m_previous;
    int m_count = 0;
};

}  // namespace testing
