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

/// Makes the row's controls (named as designed) on parent.
PickerButtons makePickerButtons(QWidget* parent);

}  // namespace frame
