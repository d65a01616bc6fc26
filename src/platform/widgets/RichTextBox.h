#pragma once

#include <QPlainTextEdit>

namespace platform {

/// The report viewer's text box: shows a code page 1252 text file, loaded
/// by its path, in the fixed-pitch report font, lines unwrapped.
class RichTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    /// Shows the file's lines; throws FileError (53 when it is missing).
    void loadFile(const QString& path);
};

}  // namespace platform
