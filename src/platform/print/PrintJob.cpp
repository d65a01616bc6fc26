#include "platform/print/PrintJob.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>

namespace platform {

namespace {

/// Whether the device is a printer that would write PDF into no file. A
/// preview paints the printer through an engine of its own, not a PDF one.
bool pdfWithoutFile(const QPagedPaintDevice& device)
{
    const auto* printer = dynamic_cast<const QPrinter*>(&device);
    if (!printer || printer->outputFormat() != QPrinter::PdfFormat || !printer->outputFileName().isEmpty())
        return false;
    const QPaintEngine* engine = printer->paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

}  // namespace

bool beginPrintJob(QPainter& painter, QPagedPaintDevice& device)
{
    if (pdfWithoutFile(device))
        return false;
    return painter.begin(&device);
}

}  // namespace platform
