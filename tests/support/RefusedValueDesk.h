#pragma once

#include "support/RefusalDesk.h"

namespace testing {

/// The refusal desk (RefusalDesk.h) where a value a box refuses meets a
/// door that ends its form.
class RefusedValueDesk : protected RefusalDesk {
protected:
    /// The columns of refusedValueKeepsTheForm(), and a row of them: a box
    /// of refusals(), a door, and whether she mends the value (else she
    /// empties the box); tagged "box, door, then mended".
    static void refusedValueColumns();
    static void refusedValueRow(int refusal, Door door, bool mends);
    /// The row's value typed into its box, the form ended through its door:
    /// the box tells her once and keeps her; she mends or empties it and
    /// ends the form again the same way, and what she gave is stored.
    void refusedValueKeepsTheForm();
};

}  // namespace testing
