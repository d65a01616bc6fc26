#pragma once

#include <QFont>
#include <QString>

namespace platform {

/// The family of the fixed-pitch font of lists, report boxes and printed
/// listings on this machine: "Courier New" where it is installed, else
/// Liberation Mono (same letter widths), else any other family that really
/// is fixed pitch. Chosen once per run, from the family each candidate
/// resolves to, so that a proportional font standing in for a missing one
/// (Noto Sans Mono is not fixed pitch to Qt) is never taken.
QString fixedPitchFamily();

/// The fixed-pitch font at a point size (8.25 by default, the forms' lists).
QFont fixedPitchFont(double pointSize = 8.25);

/// Whether a font name asks for the fixed-pitch font ("Courier New", in any
/// letter case), as the printed listings name it.
bool isFixedPitchName(const QString& family);

}  // namespace platform
