#pragma once

namespace submission {

/// Registers the submission form and installs the open-issue listing that
/// the main window's menu runs.
void registerForms();

}  // namespace submission
