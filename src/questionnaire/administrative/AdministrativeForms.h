#pragma once

namespace administrative {

/// Registers the administrative aspects form with the form manager.
void registerForms();

}  // namespace administrative
