/*
 * These helpers turn the forms' colour values into QColors and apply them to widget palettes.
 * setBackColor records the raw value on the widget as a dynamic property, so backColor can return
 * it later. sharedPalette keeps a small static list of palettes keyed by their colours, so that
 * equal looks paint with one palette identity. setEnabledLook ties the enabled state to one of two
 * fixed background values.
 */
#include "platform/widgets/Colors.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <deque>

namespace platform {

namespace {

constexpr char kBackColorProperty[] = "platformBackColor";

// Controls whose field (not their surroundings) takes the background colour.
bool hasField(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control)
        || qobject_cast<const QAbstractSpinBox*>(control)
        || qobject_cast<const QAbstractScrollArea*>(control);
}

}  // namespace

QColor colorOf(quint32 value)
{
    // With the high bit set, the low byte selects a fixed colour, and any index not listed falls
    // back to white.
    if (value & 0x80000000u) {
        switch (value & 0xFF) {
        case 5: return QColor(255, 255, 255);
        case 8: return QColor(0, 0, 0);
        case 15: return QColor(240, 240, 240);
        case 16: return QColor(160, 160, 160);  // button shadow
        case 17: return QColor(109, 109, 109);  // grey text
        case 18: return QColor(0, 0, 0);        // button text
        case 20: return QColor(255, 255, 255);  // button highlight
        case 22: return QColor(227, 227, 227);
        default: return QColor(255, 255, 255);
        }
    }
    // The value is read as 0x00BBGGRR, so red comes from the low byte; 0x00FF0000, for example, is
    // pure blue.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void setBackColor(QWidget* control, quint32 value)
{
    if (!control)
        return;
    // The raw value is stored rather than the QColor, so backColor returns exactly what was given,
    // system colours included.
    control->setProperty(kBackColorProperty, QVariant::fromValue(value));
    QPalette palette = control->palette();
    const QColor color = colorOf(value);
    if (hasField(control)) {
        // All colour groups: a disabled field shows its own background too.
        palette.setColor(QPalette::Base, color);
    } else {
        // Other controls paint their own surface, which only shows the Window colour once
        // autoFillBackground is on.
        palette.setColor(QPalette::Window, color);
        control->setAutoFillBackground(true);
    }
    control->setPalette(palette);
}

quint32 backColor(const QWidget* control)
{
    const QVariant value = control ? control->property(kBackColorProperty) : QVariant();
    // A control never given a background reads as kColorWindow.
    return value.isValid() ? value.value<quint32>() : kColorWindow;
}

void setForeColor(QWidget* control, quint32 value)
{
    if (!control)
        return;
    QPalette palette = control->palette();
    const QColor color = colorOf(value);
    // The Disabled group is left as it is, so a disabled control keeps the palette's disabled text
    // colour.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, color);
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::ButtonText, color);
    }
    control->setPalette(palette);
}

QPalette sharedPalette(const QPalette& palette)
{
    // A few looks are painted (open and closed fields, the default); the
    // oldest gives way should the colours ever change more than that.
    constexpr std::size_t kLooks = 16;
    static std::deque<QPalette> looks;
    // Palettes are compared by their colours, so two independently built palettes with the same
    // colours find the same stored copy.
    auto known = std::find(looks.begin(), looks.end(), palette);
    if (known == looks.end()) {
        // With 16 looks stored, the oldest is dropped before a new one is added.
        if (looks.size() == kLooks)
            looks.pop_front();
        known = looks.insert(looks.end(), palette);
    }
    QPalette shared = *known;
    // The stored copy may carry another control's current group, so the caller's group is put
    // back.
    shared.setCurrentColorGroup(palette.currentColorGroup());
    return shared;
}

void setEnabledLook(QWidget* control, bool enabled)
{
    if (!control)
        return;
    control->setEnabled(enabled);
    setBackColor(control, enabled ? kColorWindow : kColor3DLight);
}

}  // namespace platform
