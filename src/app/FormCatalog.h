#pragma once

namespace app {

/// Registers every form of the program with the form manager: the frame's
/// own (pickers, sub-menus) and those of each subsystem. Called once at
/// start-up, and by tests that need the navigation.
void registerAllForms();

}  // namespace app
