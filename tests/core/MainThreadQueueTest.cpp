// Work handed to the main thread from other threads: it runs there, in posting order, during a
// frame, and outlives scene loads; a failing action does not stop the others.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace bh {
namespace {

// Posts actions to the engine's main-thread queue and runs frames by hand to see when they are
// carried out. post() only stores an action; a later frame calls it, so the cases look at their
// results after world.frame(). The actions write to locals captured by reference, which works
// because those frames run before the case returns.
TEST(MainThreadQueue, ActionsPostedFromAnotherThreadRunOnTheMainThreadInOrder) {
  test::TestWorld world;
  MainThreadQueue& queue = world.engine().mainThreadQueue();
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  std::thread poster([&] {
    // The index is captured by copy, since the loop is over before an action runs.
    for (int i = 0; i < 100; ++i)
      queue.post([&, i] {
        ran.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
  });
  // Posting is complete before the frame begins, so the order is fixed and `ran` is touched by one
  // thread only.
  poster.join();
  EXPECT_TRUE(ran.empty());
  world.frame();
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
  for (const auto& thread : threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST(MainThreadQueue, AnActionPostedByAnActionWaitsForTheNextFrame) {
  test::TestWorld world;
  MainThreadQueue& queue = world.engine().mainThreadQueue();
  int frameOfSecond = 0;
  queue.post([&] { queue.post([&] { frameOfSecond = Time::frameCount(); }); });
  world.frame();
  EXPECT_EQ(frameOfSecond, 0);
  world.frame();
  // Frame 1 runs the outer action, which posts the inner one; that runs in frame 2 and stores the
  // count 2.
  EXPECT_EQ(frameOfSecond, 2);
}

TEST(MainThreadQueue, AFailingActionIsLoggedAndTheOthersRun) {
  test::TestWorld world;
  MainThreadQueue& queue = world.engine().mainThreadQueue();
  bool after = false;
  queue.post([] { throw std::runtime_error("broken"); });
  queue.post([&] { after = true; });
  world.frame();
  EXPECT_TRUE(after);
  EXPECT_EQ(world.log().errors(),
            (std::vector<std::string>{"Exception in an action posted to the main thread: broken"}));
}

TEST(MainThreadQueue, ActionsOutliveASceneLoadAndAClosedQueueTakesNoMore) {
  test::TestWorld world({"Demo"});
  MainThreadQueue& queue = world.engine().mainThreadQueue();
  int runs = 0;
  queue.post([&] { ++runs; });
  ASSERT_TRUE(world.scenes().loadNow("Demo"));
  world.frame();
  EXPECT_EQ(runs, 1);
  queue.close();
  // Dropped on a closed queue: it neither runs nor counts in size().
  queue.post([&] { ++runs; });
  world.frame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(queue.size(), 0u);
}

}  // namespace
}  // namespace bh
