#pragma once

#include <functional>

namespace frame {

/// Registers the frame's own forms with the form manager: the municipality
/// and exercise pickers and the sub-menus. The program's start registers
/// them together with the forms of every subsystem.
void registerFrameForms();

/// Procedures of other subsystems that the main window calls; each
/// subsystem installs its own when it registers its forms.
struct FrameProcedures {
    /// Lists the forms never opened and shows the open-issue report.
    std::function<void()> VisualizaPendencias;
    /// Closes the open-issue report if it is open.
    std::function<void()> FechaRelatorioPendencias;
};
FrameProcedures& procedures();

/// The municipality or the exercise in force was changed: what shows the
/// one before (the open-issue report) closes, as the questionnaire's forms
/// were closed before the change, and the general information counts as
/// not stored until it is read for the new one.
void selectionChanged();

}  // namespace frame
