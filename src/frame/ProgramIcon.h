#pragma once

class QIcon;

namespace frame {

/// The program's icon: a navy "Z" on an amber rounded square, painted here
/// at the sizes title bars, task bars and window lists ask for. The main
/// window, the windows of the forms inside it and every other window of the
/// program show it. Made once: every window shares the same icon (and the
/// same scaled copies in the pixmap cache).
const QIcon& programIcon();

}  // namespace frame
