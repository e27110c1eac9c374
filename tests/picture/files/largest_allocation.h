// The largest single operator new of this test program since the last Reset: the hostile files
// must be refused without a buffer of the size their headers claim.
#pragma once

#include <cstddef>

namespace tarvin::testing {

void ResetLargestAllocation();
std::size_t LargestAllocation();

}  // namespace tarvin::testing
