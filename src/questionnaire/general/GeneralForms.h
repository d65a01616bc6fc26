#pragma once

namespace general {

/// Makes the general-information forms known to the form manager.
void registerForms();

}  // namespace general
