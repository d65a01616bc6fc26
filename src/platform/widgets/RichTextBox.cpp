/*
 * Read-only, unwrapped, fixed-pitch text viewer; loadFile replaces the contents with the file's
 * lines joined by newlines.
 */
#include "platform/widgets/RichTextBox.h"

#include "platform/files/TextFile.h"
#include "platform/widgets/Fonts.h"

namespace platform {

RichTextBox::RichTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setFont(fixedPitchFont());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setReadOnly(true);
}

void RichTextBox::loadFile(const QString& path)
{
    setPlainText(TextFile::readLines(path).join(QLatin1Char('\n')));
}

}  // namespace platform
