/*
 * Runs either the pump installed through setEventPump or Qt's own event processing; one
 * function-local pump is shared by both calls.
 */
#include "platform/widgets/Events.h"

#include <QCoreApplication>

#include <utility>

namespace platform {

namespace {

EventPump& installedPump()
{
    static EventPump pump;
    return pump;
}

}  // namespace

void doEvents()
{
    if (const EventPump& pump = installedPump())
        pump();
    else
        QCoreApplication::processEvents();
}

EventPump setEventPump(EventPump pump)
{
    // Returns the previous pump so a caller can put it back later.
    return std::exchange(installedPump(), std::move(pump));
}

}  // namespace platform
