#pragma once

#include <QFont>

namespace platform {

/// The fixed-pitch list font of the forms, "Courier New" (any fixed-pitch
/// font where it is missing), at a point size (8.25 by default).
QFont courierNew(double pointSize = 8.25);

}  // namespace platform
