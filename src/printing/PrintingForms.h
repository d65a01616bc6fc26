#pragma once

namespace printing {

/// Registers the print menu with the form catalogue: the main window's
/// print entry opens it by name.
void registerForms();

}  // namespace printing
