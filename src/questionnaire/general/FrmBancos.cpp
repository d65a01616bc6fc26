/*
 * A modal bank picker: a two-column list of four-digit code and bank name, refilled from the store
 * each time the form is activated, with OK and Cancel buttons. OK (also a double-click or Enter)
 * emits bancoEscolhido with the selected row's two texts and then unloads the form. Cancel (or
 * Escape) only unloads it, so a listener hears nothing. A click on a column header sorts by that
 * column.
 */
#include "questionnaire/general/FrmBancos.h"

#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WindowButtons.h"
#include "questionnaire/general/GeneralStore.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace general {

FrmBancos::FrmBancos(QWidget* parent) : frame::Form(QStringLiteral("frmBancos"), parent)
{
    setWindowTitle(QStringLiteral("Relação de Bancos"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new platform::Label(QStringLiteral("Selecione o Banco"), this));
    lstvwBancos = new platform::ListView(this);
    lstvwBancos->setObjectName(QStringLiteral("lstvwBancos"));
    lstvwBancos->setAllColumnsShowFocus(true);
    // Header clicks reach lstvwBancos_ColumnClick. The sort indicator stays hidden because the
    // sort always runs the same way.
    lstvwBancos->header()->setSectionsClickable(true);
    lstvwBancos->header()->setStretchLastSection(true);
    lstvwBancos->header()->setSortIndicatorShown(false);
    layout->addWidget(lstvwBancos, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    sscmdOk = new platform::CommandButton(QStringLiteral("&OK"), this);
    sscmdOk->setObjectName(QStringLiteral("sscmdOk"));
    sscmdCancelar = new platform::CommandButton(QStringLiteral("&Cancelar"), this);
    sscmdCancelar->setObjectName(QStringLiteral("sscmdCancelar"));
    for (platform::CommandButton* b : {sscmdOk, sscmdCancelar}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // Enter on the chosen bank confirms it as OK does; Escape cancels.
    platform::confirmOnEnter(*this, sscmdOk);
    platform::cancelOnEscape(*this, sscmdCancelar);
    // Wider than the two columns, so that the long bank names show whole.
    resize(520, 400);
    connectHandlers();
}

void FrmBancos::connectHandlers()
{
    connect(lstvwBancos->header(), &QHeaderView::sectionClicked, this, &FrmBancos::lstvwBancos_ColumnClick);
    connect(lstvwBancos, &QTreeWidget::itemDoubleClicked, this, &FrmBancos::lstvwBancos_DblClick);
    connect(sscmdOk, &platform::CommandButton::clicked, this, &FrmBancos::sscmdOk_Click);
    connect(sscmdCancelar, &platform::CommandButton::clicked, this, &FrmBancos::sscmdCancelar_Click);
}

void FrmBancos::formActivate()
{
    // Rows and columns are rebuilt on every activation, so opening the picker again does not
    // repeat the two columns and rows are never doubled.
    lstvwBancos->clear();
    lstvwBancos->setColumnCount(0);
    // Widths are given in twips and converted to pixels.
    lstvwBancos->addColumn(QStringLiteral("Nº do Banco"), platform::twipsToPixels(1200));
    lstvwBancos->addColumn(QStringLiteral("Nome do Banco"), platform::twipsToPixels(3500));
    frame::Procedure proc(QStringLiteral("frmBancos"));
    QList<store::CodedText> bancos;
    // On a failure the banks read so far are listed.
    store::leBancos(proc, bancos);
    for (const store::CodedText& banco : bancos) {
        // The code is shown zero-padded to four digits (7 becomes "0007"), and this padded text is
        // what bancoEscolhido passes on as the code. Each row's key is "X" followed by the
        // unpadded code.
        lstvwBancos->add({QStringLiteral("%1").arg(banco.code, 4, 10, QLatin1Char('0')), banco.text},
                         QStringLiteral("X%1").arg(banco.code));
    }
}

void FrmBancos::lstvwBancos_ColumnClick(int column)
{
    // Both columns sort as text, always in the same direction.
    lstvwBancos->sortItems(column, Qt::AscendingOrder);
}

void FrmBancos::lstvwBancos_DblClick()
{
    sscmdOk_Click();
}

void FrmBancos::sscmdOk_Click()
{
    // A value below 0 means no row is selected.
    const int row = lstvwBancos->selectedIndex();
    if (row < 0)
        return;  // nothing chosen yet: the picker stays open
    // Both texts are read before unloadForm, in column order: code first, then name.
    emit bancoEscolhido(lstvwBancos->text(row, 0), lstvwBancos->text(row, 1));
    unloadForm();
}

void FrmBancos::sscmdCancelar_Click()
{
    unloadForm();
}

}  // namespace general
