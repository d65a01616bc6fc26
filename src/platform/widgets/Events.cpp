#include "platform/widgets/Events.h"

#include <QCoreApplication>

namespace platform {

void doEvents()
{
    QCoreApplication::processEvents();
}

}  // namespace platform
