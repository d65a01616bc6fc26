#include "questionnaire/general/FrmBancos.h"

#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace general {

namespace {

// Twips of the original layout to pixels (15 twips per pixel).
int twips(int value)
{
    return value / 15;
}

}  // namespace

FrmBancos::FrmBancos(QWidget* parent) : frame::Form(QStringLiteral("frmBancos"), parent)
{
    setWindowTitle(QStringLiteral("Relação de Bancos"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Selecione o Banco"), this));
    lstvwBancos = new QTreeWidget(this);
    lstvwBancos->setObjectName(QStringLiteral("lstvwBancos"));
    lstvwBancos->setRootIsDecorated(false);
    lstvwBancos->setAllColumnsShowFocus(true);
    lstvwBancos->setSelectionMode(QAbstractItemView::SingleSelection);
    lstvwBancos->header()->setSectionsClickable(true);
    lstvwBancos->header()->setSortIndicatorShown(false);
    layout->addWidget(lstvwBancos, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    sscmdOk = new QPushButton(QStringLiteral("&OK"), this);
    sscmdOk->setObjectName(QStringLiteral("sscmdOk"));
    sscmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    sscmdCancelar->setObjectName(QStringLiteral("sscmdCancelar"));
    for (QPushButton* b : {sscmdOk, sscmdCancelar}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // Wider than the two columns, so that the long bank names show whole.
    resize(520, 400);
    connectHandlers();
}

void FrmBancos::connectHandlers()
{
    connect(lstvwBancos->header(), &QHeaderView::sectionClicked, this, &FrmBancos::lstvwBancos_ColumnClick);
    connect(lstvwBancos, &QTreeWidget::itemDoubleClicked, this, [this] { sscmdOk_Click(); });
    connect(sscmdOk, &QPushButton::clicked, this, &FrmBancos::sscmdOk_Click);
    connect(sscmdCancelar, &QPushButton::clicked, this, &FrmBancos::sscmdCancelar_Click);
}

void FrmBancos::formActivate()
{
    lstvwBancos->clear();
    lstvwBancos->setColumnCount(2);
    lstvwBancos->setHeaderLabels({QStringLiteral("Nº do Banco"), QStringLiteral("Nome do Banco")});
    lstvwBancos->setColumnWidth(0, twips(1200));
    lstvwBancos->setColumnWidth(1, twips(3500));
    frame::Procedure proc(QStringLiteral("frmBancos"));
    proc.run([&] {
        platform::RecordSet rs = frame::db().query(QStringLiteral("SELECT * FROM Bancos ORDER BY NomeBanco"));
        for (; !rs.eof(); rs.moveNext()) {
            const qlonglong code = rs.value(QStringLiteral("CodigoBanco")).toLongLong();
            auto* line = new QTreeWidgetItem(lstvwBancos);
            line->setText(0, QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0')));
            line->setText(1, rs.text(QStringLiteral("NomeBanco")));
            line->setData(0, Qt::UserRole, QStringLiteral("X%1").arg(code));
        }
    });
}

void FrmBancos::lstvwBancos_ColumnClick(int column)
{
    // Both columns sort as text, always in the same direction.
    lstvwBancos->sortItems(column, Qt::AscendingOrder);
}

void FrmBancos::sscmdOk_Click()
{
    const QTreeWidgetItem* line = lstvwBancos->currentItem();
    if (!line || !line->isSelected())
        return;  // nothing chosen yet: the picker stays open
    emit bancoEscolhido(line->text(0), line->text(1));
    unloadForm();
}

void FrmBancos::sscmdCancelar_Click()
{
    unloadForm();
}

}  // namespace general
