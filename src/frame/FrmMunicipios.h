#pragma once

#include "frame/Form.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace frame {

/// Municipality picker (modal): a confirmed choice sets gCodigoMunicipio
/// and gNomeMunicipio; any other way of closing leaves them as they were.
class FrmMunicipios final : public Form {
    Q_OBJECT

public:
    explicit FrmMunicipios(QWidget* parent = nullptr);

protected:
    void formActivate() override;

private:
    void connectHandlers();
    void lstvwMunicipios_DblClick();
    void sscmdOk_Click();
    void sscmdCancelar_Click();

    QLabel* Label1 = nullptr;
    QTreeWidget* lstvwMunicipios = nullptr;
    QPushButton* sscmdOk = nullptr;
    QPushButton* sscmdCancelar = nullptr;
    QLabel* Picture2 = nullptr;  // decoration
};

}  // namespace frame
