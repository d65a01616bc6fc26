/*
 * Modal picker of the exercise year. formLoad bounds the arrows from 1997 to the year before
 * today's and starts them at that last year; the disabled buddy box displays the value. OK copies
 * the box's text into gAnoExercicio, calls selectionChanged only when that text differs from the
 * year held before, and then closes as Cancel does.
 */
#include "frame/FrmExercicio.h"

#include "frame/FrameForms.h"
#include "frame/Globals.h"
#include "frame/PickerButtons.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/UpDown.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace frame {

FrmExercicio::FrmExercicio(QWidget* parent) : Form(QStringLiteral("frmExercicio"), parent)
{
    setWindowTitle(QStringLiteral("Escolha do ano do exercício"));
    setWindowFlags(Qt::Dialog);

    Label1 = new QLabel(QStringLiteral("Informe o ano do exercício:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    // The year box only shows the value of the arrows beside it.
    txtAnoExercicio = new platform::TextBox(this);
    txtAnoExercicio->setObjectName(QStringLiteral("txtAnoExercicio"));
    txtAnoExercicio->setEnabled(false);
    txtAnoExercicio->setMaximumWidth(60);

    UpDown1 = new platform::UpDown(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    // OK reads the buddy box's text, not the up-down's value, so this link is what carries the
    // chosen year.
    UpDown1->setBuddy(txtAnoExercicio);

    const PickerButtons row = makePickerButtons(this);
    sscmdOk = row.sscmdOk;
    sscmdCancelar = row.sscmdCancelar;
    Picture2 = row.Picture2;

    // The up-down rides against the box; the caption stands clear of it.
    auto* year = new QHBoxLayout;
    year->addWidget(Label1);
    year->addSpacing(platform::kCaptionGap);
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
    connect(sscmdOk, &QPushButton::clicked, this, &FrmExercicio::sscmdOk_Click);
    connect(sscmdCancelar, &QPushButton::clicked, this, &FrmExercicio::sscmdCancelar_Click);
}

void FrmExercicio::formLoad()
{
    const int currentYear = today().year();
    UpDown1->setRange(1997, currentYear - 1);
    UpDown1->setValue(currentYear - 1);
    // The arrows take the keys from the start: the year box takes no focus.
    UpDown1->setFocus(Qt::OtherFocusReason);
}

void FrmExercicio::sscmdOk_Click()
{
    const QString chosen = txtAnoExercicio->text();
    // std::exchange stores the new year and returns the old one, and the comparison is made on the
    // old one. Picking the same year again keeps the open-issue report open and leaves the general
    // information's flag as it was.
    if (std::exchange(g().gAnoExercicio, chosen) != chosen)
        selectionChanged();
    // Reuses Cancel's handler, so both buttons close the form by the same path.
    sscmdCancelar_Click();
}

void FrmExercicio::sscmdCancelar_Click()
{
    unloadForm();
}

}  // namespace frame
