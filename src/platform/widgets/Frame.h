#pragma once

#include <QGroupBox>

namespace platform {

/// Three-dimensional frame grouping controls under a caption.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr);
    /// Frame with its caption.
    explicit Frame(const QString& caption, QWidget* parent = nullptr);

    /// The caption shown on the frame.
    QString caption() const { return title(); }
    /// Sets the caption.
    void setCaption(const QString& caption) { setTitle(caption); }
};

}  // namespace platform
