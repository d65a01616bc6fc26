#pragma once

#include "printing/BandedReport.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace printing {

/// The preview window of a banded report, with its own print button. It
/// opens with the page's width fitted to the window. It is a window of its
/// own beside the main window, not kept above it: whatever the clerk opens
/// next in the main window comes in front of it, and a click on either
/// brings that one forward. Given a parent, it goes away with it.
class ReportPreview final : public QDialog {
    Q_OBJECT

public:
    ReportPreview(BandedReport report, const QString& caption, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const BandedReport& report() const { return m_report; }
    /// The printer the print button prints on (tests point it at a file).
    QPrinter& printer() { return *m_printer; }
    /// Draws the report on a printer; the number of pages printed.
    int printTo(QPrinter& printer) const;

    void cmdImprimir_Click();
    void cmdFechar_Click();

private:
    void connectHandlers();
    void updatePageCount();

    BandedReport m_report;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* prvwRelatorio = nullptr;
    QPushButton* cmdImprimir = nullptr;
    QPushButton* cmdAumentar = nullptr;
    QPushButton* cmdDiminuir = nullptr;
    QLabel* lblPaginas = nullptr;
    QPushButton* cmdFechar = nullptr;
};

}  // namespace printing
