#pragma once
// Work run on a thread of its own, or, where no thread can be had, when its
// result is asked for: the caller's results are the same either way.

#include <algorithm>
#include <cstddef>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

namespace shell {

template <class Work>
auto Beside(Work work) {
  try {
    return std::async(std::launch::async, std::move(work));
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, std::move(work));
  }
}

// The pieces count items are shared out in, a thread each: none smaller
// than least (one piece for fewer than two such), at most a few.
inline size_t Pieces(size_t count, size_t least) {
  constexpr size_t kMostThreads = 8;
  const size_t wanted = count / least;
  if (wanted < 2) return 1;
  // Asked once, and only for work large enough to share out.
  static const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
  return std::min(wanted, threads);
}

// work(piece) for every piece of [0, pieces), the first on the caller's
// thread and the others beside it; back once all are done.
template <class Work>
void SideBySide(size_t pieces, Work&& work) {
  std::vector<std::future<void>> beside;
  for (size_t piece = 1; piece < pieces; ++piece) beside.push_back(Beside([&work, piece] { work(piece); }));
  work(0);
  for (auto& done : beside) done.get();
}

}  // namespace shell
