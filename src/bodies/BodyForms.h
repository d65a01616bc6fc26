#pragma once

namespace bodies {

/// Registers the forms of the bodies with the form manager.
void registerForms();

}  // namespace bodies
