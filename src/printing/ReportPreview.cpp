#include "printing/ReportPreview.h"

#include "frame/Globals.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/WindowButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace printing {

ReportPreview::ReportPreview(BandedReport report, const QString& caption, QWidget* parent)
    : QDialog(parent), m_report(std::move(report)), m_printer(std::make_unique<QPrinter>())
{
    setObjectName(QStringLiteral("ReportPreview"));
    // A plain window, not a dialog of its parent's: the window manager
    // stacks it as any other window, never above what the main window
    // opens next.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(caption);
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    m_printer->setPageOrientation(QPageLayout::Portrait);

    cmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdAumentar = new QPushButton(QStringLiteral("+"), this);
    cmdAumentar->setObjectName(QStringLiteral("cmdAumentar"));
    cmdDiminuir = new QPushButton(QStringLiteral("-"), this);
    cmdDiminuir->setObjectName(QStringLiteral("cmdDiminuir"));
    lblPaginas = new QLabel(this);
    lblPaginas->setObjectName(QStringLiteral("lblPaginas"));
    cmdFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
    prvwRelatorio = new QPrintPreviewWidget(m_printer.get(), this);
    prvwRelatorio->setObjectName(QStringLiteral("prvwRelatorio"));
    // The page's width fills the view, so its text reads at once; "+" and
    // "-" zoom from there.
    prvwRelatorio->setZoomMode(QPrintPreviewWidget::FitToWidth);

    auto* tools = new QHBoxLayout;
    tools->addWidget(cmdImprimir);
    tools->addWidget(cmdDiminuir);
    tools->addWidget(cmdAumentar);
    tools->addWidget(lblPaginas);
    tools->addStretch();
    tools->addWidget(cmdFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(prvwRelatorio, 1);
    // A good part of a page, with room on the screen for the window's
    // title bar and the desktop's task bar.
    resize(820, std::min(900, screen()->availableGeometry().height() * 5 / 6));

    connectHandlers();
    prvwRelatorio->updatePreview();
    updatePageCount();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::connectHandlers()
{
    connect(prvwRelatorio, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { printTo(*printer); });
    connect(prvwRelatorio, &QPrintPreviewWidget::previewChanged, this,
            &ReportPreview::updatePageCount);
    connect(cmdImprimir, &QPushButton::clicked, this, &ReportPreview::cmdImprimir_Click);
    connect(cmdAumentar, &QPushButton::clicked, prvwRelatorio, [this] { prvwRelatorio->zoomIn(); });
    connect(cmdDiminuir, &QPushButton::clicked, prvwRelatorio, [this] { prvwRelatorio->zoomOut(); });
    connect(cmdFechar, &QPushButton::clicked, this, &ReportPreview::cmdFechar_Click);
    // Escape, Ctrl+F4 and Ctrl+W close through "Fechar", as its click does.
    platform::cancelOnEscape(*this, cmdFechar);
    platform::closeOnKeys(*this, cmdFechar);
}

void ReportPreview::updatePageCount()
{
    lblPaginas->setText(QStringLiteral("%1 página(s)").arg(prvwRelatorio->pageCount()));
}

int ReportPreview::printTo(QPrinter& printer) const
{
    return m_report.render(printer);
}

void ReportPreview::cmdImprimir_Click()
{
    if (frame::dialogs().printDialog(*m_printer))
        printTo(*m_printer);
}

void ReportPreview::cmdFechar_Click()
{
    accept();
}

}  // namespace printing
