#pragma once

namespace platform {

/// Twips, the unit in which the forms and the printed pages are designed:
/// 1440 to the inch.
constexpr double kTwipsPerInch = 1440.0;
/// The screen resolution the forms are designed for (15 twips a pixel).
constexpr double kDesignDpi = 96.0;

/// Twips to device units of a device with dpi dots per inch.
constexpr double twipsToDots(double twips, double dpi)
{
    return twips * dpi / kTwipsPerInch;
}

/// Device units of a device with dpi dots per inch to twips.
constexpr double dotsToTwips(double dots, double dpi)
{
    return dots * kTwipsPerInch / dpi;
}

/// Twips of a form's design to whole screen pixels (15 twips a pixel; a
/// part of a pixel is dropped).
constexpr int twipsToPixels(int twips)
{
    return static_cast<int>(twipsToDots(twips, kDesignDpi));
}

}  // namespace platform
