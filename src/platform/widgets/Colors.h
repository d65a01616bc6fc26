#pragma once

#include <QtGlobal>

class QColor;
class QPalette;
class QWidget;

namespace platform {

/// Colour values as the forms write them: the high bit marks a system
/// colour whose index is the low byte, any other value is 0x00BBGGRR.
constexpr quint32 kColorWindow = 0x80000005;     // window background
constexpr quint32 kColorWindowText = 0x80000008; // window text
constexpr quint32 kColorButtonFace = 0x8000000F; // button face
constexpr quint32 kColor3DLight = 0x80000016;    // three-dimensional light

/// The colour a colour value stands for (system colours in one fixed light
/// scheme, the same on every desktop).
QColor colorOf(quint32 value);

/// Gives a control its background colour; boxes, lists and combos colour their field.
void setBackColor(QWidget* control, quint32 value);
/// The background colour value last given to the control (window background by default).
quint32 backColor(const QWidget* control);
/// Gives a control its text colour.
void setForeColor(QWidget* control, quint32 value);

/// The palette to paint a control with: a copy of the first palette seen
/// with the same colours, so that every control of the same look paints
/// with one palette identity (cacheKey). Qt's style keeps the pictures it
/// draws of a combo in the pixmap cache under that identity, and a control
/// given colours of its own (setBackColor) gets an identity of its own:
/// painted with it, every form opened would add new pictures to the cache,
/// until the cache holds its 10 MB. The colour group to paint in is kept.
QPalette sharedPalette(const QPalette& palette);

/// Opens or closes an entry field, so that a closed one looks closed: Enabled, then the window
/// background when enabled or the three-dimensional light when disabled.
/// The text stays as it is.
void setEnabledLook(QWidget* control, bool enabled);

}  // namespace platform
