#pragma once

#include <QFont>
#include <QList>
#include <QPainter>
#include <QString>

#include <optional>

class QPagedPaintDevice;

namespace platform {

/// The printer as the report preview drives it: a fixed-pitch font, a print
/// position in twips (1/1440 inch) from the top left corner of the
/// printable area, lines made of column moves and texts, pages and the end
/// of the document. Prints on a printer or on a PDF writer. A device that
/// cannot be printed on (no printer, a printer that is not ready, a PDF
/// file that cannot be written) fails with RunTimeError 482 when the first
/// line is printed or when the document ends.
class LinePrinter {
public:
    /// One piece of a printed line: a move to a column (from 1), when
    /// given, followed by a text.
    struct Piece {
        std::optional<int> column;
        QString text;
    };

    /// A text as it was put on paper: page (from 1), position in twips,
    /// font size in points, weight and the text itself.
    struct Printed {
        int page = 0;
        double x = 0;
        double y = 0;
        double size = 0;
        bool bold = false;
        QString text;
    };

    explicit LinePrinter(QPagedPaintDevice& device);
    ~LinePrinter();
    LinePrinter(const LinePrinter&) = delete;
    LinePrinter& operator=(const LinePrinter&) = delete;

    /// A4 paper; before the first line of the document.
    void setPaperA4();
    void setFontName(const QString& name);
    void setFontSize(double points);
    double fontSize() const { return m_font.pointSizeF(); }
    const QFont& font() const { return m_font; }
    void setBold(bool bold);
    bool bold() const { return m_font.bold(); }

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double twips) { m_x = twips; }
    void setCurrentY(double twips) { m_y = twips; }

    /// Prints the pieces from the current position; a move to a column
    /// already passed goes to the next line first, a column below 1 counts
    /// as 1. The position then goes to the start of the next line.
    void printLine(const QList<Piece>& pieces);
    /// Prints a text and goes to the start of the next line.
    void printLine(const QString& text) { printLine({Piece{std::nullopt, text}}); }

    /// Starts a new page. The page is only put out when something is printed
    /// on it, so ending the document right after gives no empty page.
    void newPage();
    /// Ends the document: the job goes to the printer.
    void endDoc();

    /// Width of a character cell and height of a line of the current font, in twips.
    double cellWidth() const;
    double lineHeight() const;
    /// Pages put out so far.
    int pages() const { return m_pages; }

    /// Also records every text printed from now on into `recording`
    /// (nullptr stops recording). The recording outlives no printer.
    void setRecording(QList<Printed>* recording) { m_recording = recording; }

private:
    void ensurePage();
    void moveToColumn(int column);
    QPointF toDevice(double xTwips, double yTwips) const;

    QPagedPaintDevice& m_device;
    QPainter m_painter;
    QFont m_font;
    double m_x = 0;
    double m_y = 0;
    bool m_pagePending = false;
    int m_pages = 0;
    QList<Printed>* m_recording = nullptr;
};

}  // namespace platform
