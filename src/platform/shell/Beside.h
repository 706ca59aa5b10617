#pragma once
// Work run on a thread of its own, or, where no thread can be had, when its
// result is asked for: the caller's results are the same either way.

#include <future>
#include <system_error>

namespace shell {

template <class Work>
auto Beside(Work work) {
  try {
    return std::async(std::launch::async, std::move(work));
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, std::move(work));
  }
}

}  // namespace shell
