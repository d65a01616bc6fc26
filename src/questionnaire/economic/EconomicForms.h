#pragma once

namespace economic {

/// Registers the economic-financial form from 2009 and the administrative
/// aspects form with the form manager.
void registerForms();

}  // namespace economic
