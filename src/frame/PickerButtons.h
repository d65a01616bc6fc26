#pragma once

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace frame {

/// The bottom row of the pickers: the picture, then "&OK" and "&Cancelar".
struct PickerButtons {
    QPushButton* sscmdOk = nullptr;
    QPushButton* sscmdCancelar = nullptr;
    QLabel* Picture2 = nullptr;
    QHBoxLayout* row = nullptr;
};

/// Makes the row's controls (named as designed) on parent. Escape in the
/// picker does what "Cancelar" does, and Enter what "OK" does (see
/// platform::cancelOnEscape and platform::confirmOnEnter).
PickerButtons makePickerButtons(QWidget* parent);

}  // namespace frame
