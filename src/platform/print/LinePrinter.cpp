/*
 * LinePrinter prints lines of text on a paged device, keeping the print position in twips and
 * turning it into device dots only when it draws. ensurePage starts the painter's job lazily on
 * the first printLine, so setPaperA4 and the font setters must come before it. newPage only marks
 * a page as pending, and the next printLine puts it out. endDoc closes the job. When a printer
 * rejects the job at its start or its end, the failure is thrown as RunTimeError PrinterError,
 * naming the output file or the printer. Each drawn text can also be appended to a recording list.
 */
#include "platform/print/LinePrinter.h"

#include "platform/errors/RunTimeError.h"
#include "platform/print/PrintJob.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Twips.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPrinter>

#include <cmath>

namespace platform {

LinePrinter::LinePrinter(QPagedPaintDevice& device) : m_device(device), m_font(fixedPitchFont(8))
{
}

LinePrinter::~LinePrinter()
{
    // A painter left active, from a document never ended, is closed here so the device is not left
    // mid-job.
    if (m_painter.isActive())
        m_painter.end();
}

void LinePrinter::setPaperA4()
{
    m_device.setPageSize(QPageSize(QPageSize::A4));
}

void LinePrinter::setFontName(const QString& name)
{
    // The listings ask for "Courier New" by name: they get this machine's
    // fixed-pitch font, so that their columns stay aligned.
    m_font.setFamily(isFixedPitchName(name) ? fixedPitchFamily() : name);
}

void LinePrinter::setFontSize(double points)
{
    m_font.setPointSizeF(points);
}

void LinePrinter::setBold(bool bold)
{
    m_font.setBold(bold);
}

QPointF LinePrinter::toDevice(double xTwips, double yTwips) const
{
    // Each axis uses its own logical DPI, as a printer may differ horizontally and vertically.
    return {twipsToDots(xTwips, m_device.logicalDpiX()), twipsToDots(yTwips, m_device.logicalDpiY())};
}

double LinePrinter::cellWidth() const
{
    const QFontMetricsF metrics(m_font, &m_device);
    // The font is fixed-pitch, so the advance of one 'M' is the width of every character cell.
    return dotsToTwips(metrics.horizontalAdvance(QLatin1Char('M')), m_device.logicalDpiX());
}

double LinePrinter::lineHeight() const
{
    const QFontMetricsF metrics(m_font, &m_device);
    return dotsToTwips(metrics.height(), m_device.logicalDpiY());
}

namespace {

/// Whether the device is a printer that gave up on its job.
bool printerFailed(QPagedPaintDevice& device)
{
    const auto* printer = dynamic_cast<QPrinter*>(&device);
    return printer && (printer->printerState() == QPrinter::Error || printer->printerState() == QPrinter::Aborted);
}

QString deviceName(QPagedPaintDevice& device)
{
    const auto* printer = dynamic_cast<QPrinter*>(&device);
    if (!printer)
        return {};
    return printer->outputFileName().isEmpty() ? printer->printerName() : printer->outputFileName();
}

}  // namespace

void LinePrinter::ensurePage()
{
    if (!m_painter.isActive()) {
        // Checking the printer state as well catches a begin that reported success while the
        // printer had already gone to Error or Aborted.
        if (!beginPrintJob(m_painter, m_device) || printerFailed(m_device))
            throw RunTimeError(RunTimeError::PrinterError, deviceName(m_device));
        m_pages = 1;
        m_pagePending = false;
    } else if (m_pagePending) {
        m_device.newPage();
        ++m_pages;
        m_pagePending = false;
    }
}

void LinePrinter::moveToColumn(int column)
{
    const double cell = cellWidth();
    const int target = std::max(column, 1);
    // The column the position stands in, from 1.
    const int current = int(std::floor(m_x / cell + 1e-9)) + 1;
    // A target column left of the current one can only be reached on the next line.
    if (current > target) {
        m_y += lineHeight();
        m_x = 0;
    }
    m_x = (target - 1) * cell;
}

void LinePrinter::printLine(const QList<Piece>& pieces)
{
    ensurePage();
    m_painter.setFont(m_font);
    // Metrics for this device are needed because drawText places text by its baseline, while m_y
    // is the top of the line.
    const QFontMetricsF metrics(m_font, &m_device);
    for (const Piece& piece : pieces) {
        if (piece.column)
            moveToColumn(*piece.column);
        if (piece.text.isEmpty())
            continue;
        m_painter.drawText(toDevice(m_x, m_y) + QPointF(0, metrics.ascent()), piece.text);
        if (m_recording)
            m_recording->append({m_pages, m_x, m_y, m_font.pointSizeF(), m_font.bold(), piece.text});
        // The position advances by cells, so it agrees with moveToColumn's column arithmetic; for
        // example, 5 characters in 120-twip cells move it 600 twips.
        m_x += piece.text.size() * cellWidth();
    }
    m_x = 0;
    m_y += lineHeight();
}

void LinePrinter::newPage()
{
    // Nothing printed yet: the first page is still to come.
    if (m_painter.isActive())
        m_pagePending = true;
    // The position resets even before the first page, so a newPage at the start simply returns to
    // the top left.
    m_x = 0;
    m_y = 0;
}

void LinePrinter::endDoc()
{
    // Both a failed end() and a printer that has ended in Error or Aborted count as a failed job.
    if (m_painter.isActive() && (!m_painter.end() || printerFailed(m_device)))
        throw RunTimeError(RunTimeError::PrinterError, deviceName(m_device));
    m_pagePending = false;
    m_x = 0;
    m_y = 0;
}

}  // namespace platform
