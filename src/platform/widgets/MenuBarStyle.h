#pragma once

#include <QProxyStyle>

class QMenuBar;

namespace platform {

/// The style of a window's menu bar: the application's, but the title that
/// has the keys is lit while the bar has them (Alt pressed and released
/// alone, F10), as the title of an open menu is. Some styles (Fusion) light
/// a title only while its menu is open: the bar would take her next keys
/// with nothing to show her where they went. Escape or Alt again gives the
/// keys back to the control she was in, as before.
class MenuBarStyle final : public QProxyStyle {
    Q_OBJECT
public:
    /// Gives `bar` this style, which the bar owns.
    static void apply(QMenuBar& bar);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    MenuBarStyle() = default;
};

}  // namespace platform
