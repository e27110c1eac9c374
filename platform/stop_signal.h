// StopSignal: whether the caller of a long piece of work has asked it to stop. A worker thread's
// std::stop_token converts to it as it stands, so the core itself needs no thread library (the
// page's WebAssembly build has none); a default StopSignal never asks to stop.
#pragma once

#include <atomic>
#include <concepts>
#include <functional>
#include <utility>

namespace tarvin {

class StopSignal {
 public:
  StopSignal() = default;
  template <typename Token>
  requires requires(const Token& token) {
    { token.stop_requested() } -> std::convertible_to<bool>;
  }
  StopSignal(Token token) : requested_([token = std::move(token)] { return token.stop_requested(); }) {}

  // A flag set from another thread; it must outlive the work.
  explicit StopSignal(const std::atomic<bool>& flag) : requested_([&flag] { return flag.load(); }) {}

  bool Requested() const { return requested_ && requested_(); }

 private:
  std::function<bool()> requested_;
};

}  // namespace tarvin
