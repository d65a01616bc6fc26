/*
 * A modal picker that fills a list with the municipalities of the Municipios table, sorted by
 * name. Each row shows the name and keeps the municipality's code in the item's user data, behind
 * a one-letter prefix. formActivate rebuilds the list on every activation and makes the first row
 * current. A double-click or OK asks the user to confirm the choice. On Yes, the name and code go
 * into the globals, and selectionChanged runs only when the code actually changed. Every path
 * through OK closes the form the same way Cancel does.
 */
#include "frame/FrmMunicipios.h"

#include "frame/PickerButtons.h"

#include "frame/ErrorClassifier.h"
#include "frame/FrameForms.h"
#include "frame/Globals.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/Twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace frame {

namespace {

// Width of the single column, written in twips and converted to pixels once, at compile time.
constexpr int kColumnWidth = platform::twipsToPixels(3150);

}  // namespace

FrmMunicipios::FrmMunicipios(QWidget* parent) : Form(QStringLiteral("frmMunicipios"), parent)
{
    setWindowTitle(QStringLiteral("Escolha do Município"));
    setWindowFlags(Qt::Dialog);

    Label1 = new QLabel(QStringLiteral("Selecione o Município"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    lstvwMunicipios = new QTreeWidget(this);
    lstvwMunicipios->setObjectName(QStringLiteral("lstvwMunicipios"));
    lstvwMunicipios->setRootIsDecorated(false);
    lstvwMunicipios->setSelectionMode(QAbstractItemView::SingleSelection);
    lstvwMunicipios->setColumnCount(1);

    // The shared OK/Cancel row is built elsewhere. The form keeps its button pointers so
    // connectHandlers can wire them, and its layout is added below the list.
    const PickerButtons row = makePickerButtons(this);
    sscmdOk = row.sscmdOk;
    sscmdCancelar = row.sscmdCancelar;
    Picture2 = row.Picture2;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lstvwMunicipios);
    layout->addLayout(row.row);
    resize(300, 360);
    // This must run after the list and buttons exist, because it connects to them.
    connectHandlers();
}

void FrmMunicipios::connectHandlers()
{
    connect(lstvwMunicipios, &QTreeWidget::itemDoubleClicked, this,
            &FrmMunicipios::lstvwMunicipios_DblClick);
    connect(sscmdOk, &QPushButton::clicked, this, &FrmMunicipios::sscmdOk_Click);
    connect(sscmdCancelar, &QPushButton::clicked, this, &FrmMunicipios::sscmdCancelar_Click);
}

void FrmMunicipios::formActivate()
{
    // Clearing first stops rows from piling up when the form is activated more than once.
    lstvwMunicipios->clear();
    lstvwMunicipios->setHeaderLabels({QStringLiteral("Município")});
    lstvwMunicipios->header()->resizeSection(0, kColumnWidth);
    Procedure proc(objectName());
    proc.run([&] {
        platform::RecordSet rs = db().query(QStringLiteral("SELECT CodigoMunicipio, NomeMunicipio "
                                                           "FROM Municipios "
                                                           "ORDER BY NomeMunicipio COLLATE PTBR"));
        for (; !rs.eof(); rs.moveNext()) {
            auto* item = new QTreeWidgetItem(lstvwMunicipios, {rs.text(QStringLiteral("NomeMunicipio"))});
            // The code is stored as "X" plus the code, for example "X3550". sscmdOk_Click removes
            // the first character again with mid(1).
            item->setData(0, Qt::UserRole, QStringLiteral("X") + rs.text(QStringLiteral("CodigoMunicipio")));
        }
    });
    // As in a list view, the first item is the selected one until the user
    // picks another.
    if (QTreeWidgetItem* first = lstvwMunicipios->topLevelItem(0))
        lstvwMunicipios->setCurrentItem(first);
}

void FrmMunicipios::lstvwMunicipios_DblClick()
{
    // A double-click takes the same confirm-and-close path as the OK button.
    sscmdOk_Click();
}

void FrmMunicipios::sscmdOk_Click()
{
    // With nothing selected there is nothing to confirm (an empty list).
    QTreeWidgetItem* selected = lstvwMunicipios->currentItem();
    // When the list is empty there is no current item, so the form just closes.
    if (selected) {
        const QString name = selected->text(0);
        const QString question = QStringLiteral("Foi escolhido o Município de\r\r") + name
            + QStringLiteral("\r\rConfirma?");
        if (dialogs().message(question, platform::MsgButtons::YesNo, platform::MsgIcon::None,
                              platform::applicationTitle(), 2)
            == platform::MsgResult::Yes) {
            // The name is stored on every confirmation, even when the same municipality is chosen
            // again.
            g().gNomeMunicipio = name;
            const QString chosen = selected->data(0, Qt::UserRole).toString().mid(1);
            // std::exchange stores the new code and returns the old one. Re-confirming the current
            // municipality therefore updates the name but does not call selectionChanged.
            if (std::exchange(g().gCodigoMunicipio, chosen) != chosen)
                selectionChanged();
        }
    }
    // Reached on Yes, on No and with nothing selected, so OK always ends by unloading the form.
    sscmdCancelar_Click();
}

void FrmMunicipios::sscmdCancelar_Click()
{
    unloadForm();
}

}  // namespace frame
