/*
 * Builds the bottom row the pickers share: a label at the left, a stretch, then the OK and
 * Cancelar buttons, all made on the given parent. The caller must install the returned horizontal
 * layout. Escape and Enter on the parent are routed to Cancelar and OK.
 */
#include "frame/PickerButtons.h"

#include "platform/widgets/FocusFrame.h"
#include "platform/widgets/WindowButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace frame {

PickerButtons makePickerButtons(QWidget* parent)
{
    PickerButtons buttons;
    buttons.sscmdOk = new QPushButton(QStringLiteral("&OK"), parent);
    buttons.sscmdOk->setObjectName(QStringLiteral("sscmdOk"));
    buttons.sscmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), parent);
    buttons.sscmdCancelar->setObjectName(QStringLiteral("sscmdCancelar"));
    buttons.Picture2 = new QLabel(parent);
    buttons.Picture2->setObjectName(QStringLiteral("Picture2"));
    // The layout has no parent here. Qt gives it one only when the caller adds it to another
    // layout or sets it on a widget.
    buttons.row = new QHBoxLayout;
    buttons.row->addWidget(buttons.Picture2);
    // The stretch takes the spare width, so the label stays at the left edge and both buttons at
    // the right.
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.sscmdOk);
    buttons.row->addWidget(buttons.sscmdCancelar);
    // The button that has the focus shows it, the default one too, so the
    // clerk sees which one Enter presses.
    platform::showFocusFrame(*buttons.sscmdOk);
    platform::showFocusFrame(*buttons.sscmdCancelar);
    platform::cancelOnEscape(*parent, buttons.sscmdCancelar);
    platform::confirmOnEnter(*parent, buttons.sscmdOk);
    return buttons;
}

}  // namespace frame
