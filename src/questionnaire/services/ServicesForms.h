#pragma once

namespace services {

/// Registers the public-services form with the form manager.
void registerForms();

}  // namespace services
