#pragma once

#include <functional>

namespace frame {

/// Registers every form of the program with the form manager: the frame's
/// own (pickers, sub-menus) and those of each subsystem. Called once at
/// start-up, and by tests that need the navigation.
void registerAllForms();

/// Procedures of other subsystems that the main window calls; each
/// subsystem installs its own when it registers its forms.
struct FrameProcedures {
    /// Lists the forms never opened and shows the open-issue report.
    std::function<void()> VisualizaPendencias;
};
FrameProcedures& procedures();

}  // namespace frame
