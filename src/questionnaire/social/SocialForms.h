#pragma once

namespace social {

/// Registers the education and health forms with the form manager.
void registerForms();

}  // namespace social
