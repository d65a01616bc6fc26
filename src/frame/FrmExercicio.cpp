#include "frame/FrmExercicio.h"

#include "frame/PickerButtons.h"

#include "frame/Globals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace frame {

FrmExercicio::FrmExercicio(QWidget* parent) : Form(QStringLiteral("frmExercicio"), parent)
{
    setWindowTitle(QStringLiteral("Escolha do ano do exercício"));
    setWindowFlags(Qt::Dialog);

    Label1 = new QLabel(QStringLiteral("Informe o ano do exercício:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    // The year box only shows the value of the arrows beside it.
    txtAnoExercicio = new QLineEdit(this);
    txtAnoExercicio->setObjectName(QStringLiteral("txtAnoExercicio"));
    txtAnoExercicio->setEnabled(false);
    txtAnoExercicio->setMaximumWidth(60);

    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setFixedWidth(22);
    UpDown1->setWrapping(false);

    const PickerButtons row = makePickerButtons(this);
    sscmdOk = row.sscmdOk;
    sscmdCancelar = row.sscmdCancelar;
    Picture2 = row.Picture2;
    sscmdOk->setDefault(true);

    auto* year = new QHBoxLayout;
    year->addWidget(Label1);
    year->addWidget(txtAnoExercicio);
    year->addWidget(UpDown1);
    year->setSpacing(0);
    year->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(year);
    layout->addLayout(row.row);
    connectHandlers();
}

void FrmExercicio::connectHandlers()
{
    connect(UpDown1, &QSpinBox::valueChanged, this, &FrmExercicio::UpDown1_Change);
    connect(sscmdOk, &QPushButton::clicked, this, &FrmExercicio::sscmdOk_Click);
    connect(sscmdCancelar, &QPushButton::clicked, this, &FrmExercicio::sscmdCancelar_Click);
}

void FrmExercicio::formLoad()
{
    const int currentYear = today().year();
    UpDown1->setRange(1997, currentYear - 1);
    UpDown1->setValue(currentYear - 1);
    UpDown1_Change(UpDown1->value());
}

void FrmExercicio::UpDown1_Change(int value)
{
    txtAnoExercicio->setText(QString::number(value));
}

void FrmExercicio::sscmdOk_Click()
{
    g().gAnoExercicio = txtAnoExercicio->text();
    sscmdCancelar_Click();
}

void FrmExercicio::sscmdCancelar_Click()
{
    unloadForm();
}

}  // namespace frame
