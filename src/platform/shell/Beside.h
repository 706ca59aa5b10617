#pragma once
// Work run on a thread of its own, or, where no thread can be had, when its
// result is asked for: the caller's results are the same either way.

#include <algorithm>
#include <cstddef>
#include <future>
#include <system_error>
#include <thread>
#include <type_traits>

namespace shell {

template <class Work>
auto Beside(Work work) {
  try {
    return std::async(std::launch::async, std::move(work));
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, std::move(work));
  }
}

// The threads work is shared out over: one a processor, at most a few.
// Asked once, and only for work large enough to share out.
inline size_t Threads() {
  constexpr size_t kMostThreads = 8;
  static const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
  return threads;
}

// The pieces count items are shared out in, a thread each: none smaller
// than least (one piece for fewer than two such), at most Threads().
inline size_t Pieces(size_t count, size_t least) {
  const size_t wanted = count / least;
  if (wanted < 2) return 1;
  return std::min(wanted, Threads());
}

// Runs run(context, piece) for every piece of [0, pieces): the caller takes
// pieces too, and any no kept thread is free for, so that it never waits on
// work not yet begun; back once all are done, with the first exception any
// piece threw.
void RunPieces(size_t pieces, void (*run)(void* context, size_t piece), void* context);

// work(piece) for every piece of [0, pieces), side by side on threads kept
// for it (starting a thread costs more than a small piece).
template <class Work>
void SideBySide(size_t pieces, Work&& work) {
  if (pieces < 2) {
    if (pieces == 1) work(size_t(0));
    return;
  }
  using W = std::remove_reference_t<Work>;
  RunPieces(pieces, [](void* context, size_t piece) { (*static_cast<W*>(context))(piece); },
            const_cast<void*>(static_cast<const void*>(&work)));
}

}  // namespace shell
