#pragma once

#include "frame/Form.h"

class QLabel;
class QPushButton;

namespace platform {
class TextBox;
class UpDown;
}

namespace frame {

/// Exercise picker (modal): OK sets gAnoExercicio to the year shown, from
/// 1997 to the year before the current one; Cancel leaves it as it was.
class FrmExercicio final : public Form {
    Q_OBJECT

public:
    explicit FrmExercicio(QWidget* parent = nullptr);

protected:
    void formLoad() override;

private:
    void connectHandlers();
    void sscmdOk_Click();
    void sscmdCancelar_Click();

    QLabel* Label1 = nullptr;
    platform::TextBox* txtAnoExercicio = nullptr;
    platform::UpDown* UpDown1 = nullptr;
    QPushButton* sscmdOk = nullptr;
    QPushButton* sscmdCancelar = nullptr;
    QLabel* Picture2 = nullptr;  // decoration
};

}  // namespace frame
