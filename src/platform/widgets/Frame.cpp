/*
 * Both constructors only forward to QGroupBox; the caption maps onto its title.
 */
#include "platform/widgets/Frame.h"

namespace platform {

Frame::Frame(QWidget* parent)
    : QGroupBox(parent)
{
}

Frame::Frame(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent)
{
}

}  // namespace platform
