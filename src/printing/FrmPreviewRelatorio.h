#pragma once

#include "frame/Form.h"

#include <QString>

class QPrinter;
class QPushButton;

namespace platform {
class RichTextBox;
}

namespace printing {

/// The modal preview of one report file: shows it, prints it from the file
/// as often as asked on the main window's printer, lets the printer be set
/// up, and deletes the file whenever it closes. Given the main window as its
/// parent, it is a window of the main window's own, in front of it.
class FrmPreviewRelatorio final : public frame::Form {
    Q_OBJECT

public:
    explicit FrmPreviewRelatorio(QWidget* parent = nullptr);

    /// Full path of the report file to print and to delete.
    QString CaminhoArquivo;

    platform::RichTextBox* relatorio() const { return rtfRelatorio; }

    /// The printer the reports print on: the main window's, set up from
    /// its menu or from the preview; a printer of the preview's own while
    /// there is no main window.
    static QPrinter& impressora();

    void sscmdOk_Click();
    void sscmdCancelar_Click();
    void sscmdConfigurar_Click();

protected:
    bool usesDatabase() const override { return false; }
    void formUnload() override;

private:
    void connectHandlers();

    platform::RichTextBox* rtfRelatorio = nullptr;
    QPushButton* sscmdOk = nullptr;
    QPushButton* sscmdCancelar = nullptr;
    QPushButton* sscmdConfigurar = nullptr;
};

/// Deletes a report file (nothing when it is gone); throws 70 when it
/// cannot be deleted.
void apagaArquivoRelatorio(const QString& path);

}  // namespace printing
