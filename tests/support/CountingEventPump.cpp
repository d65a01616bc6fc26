/*
 * Counts each platform event pump call while the object lives: the constructor installs a counting
 * pump and keeps the previous one, and the destructor restores it.
 */
#include "support/CountingEventPump.h"

#include <QCoreApplication>

namespace testing {

CountingEventPump::CountingEventPump(std::function<void()> onPump)
{
    m_previous = platform::setEventPump([this, onPump = std::move(onPump)] {
        ++m_count;
        if (onPump)
            onPump();
        QCoreApplication::processEvents();
    });
}

CountingEventPump::~CountingEventPump()
{
    platform::setEventPump(std::move(m_previous));
}

}  // namespace testing
