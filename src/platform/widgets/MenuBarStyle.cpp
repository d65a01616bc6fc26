#include "platform/widgets/MenuBarStyle.h"

#include <QMenuBar>
#include <QStyleOptionMenuItem>

namespace platform {

void MenuBarStyle::apply(QMenuBar& bar)
{
    auto* style = new MenuBarStyle;
    style->setParent(&bar);
    bar.setStyle(style);
}

void MenuBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    // The bar has the focus only while it has the keys; its current title is
    // then the one they are on.
    const auto* title = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && title && widget && widget->hasFocus() && (title->state & State_Selected)) {
        QStyleOptionMenuItem lit = *title;
        lit.state |= State_Sunken;
        QProxyStyle::drawControl(element, &lit, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace platform
