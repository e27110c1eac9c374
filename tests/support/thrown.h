// A refusal as a test sees it: the message of the exception a call throws.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tarvin::testing {

// The message of the E that call throws. A call that returns fails the calling test and gives
// an empty message; an exception of another type goes on and fails the test by itself.
template <class E, class F>
std::string ThrownMessage(F&& call) {
  try {
    std::forward<F>(call)();
  } catch (const E& error) {
    return error.what();
  }
  ADD_FAILURE() << "nothing was thrown";
  return {};
}

}  // namespace tarvin::testing
