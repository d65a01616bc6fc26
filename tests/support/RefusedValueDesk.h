#pragma once

#include "support/RefusalDesk.h"

#include <initializer_list>

namespace testing {

/// The refusal desk (RefusalDesk.h) where a value a box refuses meets a
/// door that ends its form.
class RefusedValueDesk : protected RefusalDesk {
protected:
    /// The rows of refusedValueKeepsTheForm(): every refusing box through
    /// each of the doors, mended through half of them and emptied through
    /// the others (by the door's place among every door, so that a door
    /// sees both), tagged "box, door, then mended".
    static void refusedValueRows(std::initializer_list<Door> doors);
    /// The row's value typed into its box, the form ended through its door:
    /// the box tells her once and keeps her; she mends or empties it and
    /// ends the form again the same way, and what she gave is stored.
    void refusedValueKeepsTheForm();
};

}  // namespace testing
