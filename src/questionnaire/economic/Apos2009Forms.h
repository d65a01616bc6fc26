#pragma once

namespace economic {

/// Registers the economic-financial form from 2009 with the form manager.
void registerApos2009Forms();

}  // namespace economic
