// Work shared out side by side: every piece runs once whatever the count,
// pieces shared out from inside a piece and from two callers at once all
// finish, and a piece's exception reaches the caller once all are done.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/shell/Beside.h"

namespace {

TEST(BesideTest, EveryPieceRunsOnceAndTheCallerWaitsForAll) {
  for (size_t pieces : {0, 1, 2, 7, 8, 9, 64}) {
    SCOPED_TRACE(pieces);
    std::vector<std::atomic<int>> runs(pieces);
    shell::SideBySide(pieces, [&](size_t piece) {
      std::this_thread::yield();
      ++runs[piece];
    });
    for (size_t i = 0; i < pieces; ++i) EXPECT_EQ(runs[i].load(), 1) << "piece " << i;
  }
}

TEST(BesideTest, PiecesSharedOutWithinPiecesAndFromTwoCallersFinish) {
  std::atomic<int> inner{0};
  auto nested = [&] {
    shell::SideBySide(8, [&](size_t) { shell::SideBySide(8, [&](size_t) { ++inner; }); });
  };
  std::thread other(nested);
  nested();
  other.join();
  EXPECT_EQ(inner.load(), 2 * 8 * 8);
}

TEST(BesideTest, APiecesExceptionReachesTheCallerAfterTheOthersFinish) {
  std::atomic<int> finished{0};
  EXPECT_THROW(shell::SideBySide(8,
                                 [&](size_t piece) {
                                   if (piece == 3) throw std::runtime_error("piece 3");
                                   std::this_thread::yield();
                                   ++finished;
                                 }),
               std::runtime_error);
  EXPECT_EQ(finished.load(), 7);
}

}  // namespace
