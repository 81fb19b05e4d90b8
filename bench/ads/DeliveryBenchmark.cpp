// What the ad network costs a frame: publishing the time with nothing due, and delivering one
// answer on the worker between frames, against the bare handoff of one job to a waiting thread
// and back through a mutex and two condition variables.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/ads/DeliveryQueue.h"

namespace {

using bh::ads::DeliveryMode;
using bh::ads::DeliveryQueue;

constexpr double frameTime = 1.0 / 60.0;

void IdleFrame(benchmark::State& state) {
  DeliveryQueue queue(DeliveryMode::BetweenFrames);
  double now = 0;
  for (auto _ : state) queue.advanceTo(now += frameTime);
}
BENCHMARK(IdleFrame);

void OneAnswerPerFrame(benchmark::State& state) {
  DeliveryQueue queue(DeliveryMode::BetweenFrames);
  double now = 0;
  int delivered = 0;
  for (auto _ : state) {
    queue.post(0, [&delivered] { ++delivered; });
    queue.advanceTo(now += frameTime);
  }
  benchmark::DoNotOptimize(delivered);
}
BENCHMARK(OneAnswerPerFrame);

// The same work by hand: one job handed to a waiting thread, and the wait for it to finish.
void BareHandoff(benchmark::State& state) {
  std::mutex mutex;
  std::condition_variable wake, done;
  bool pending = false, stopping = false;
  int delivered = 0;
  std::thread worker([&] {
    std::unique_lock lock(mutex);
    while (true) {
      wake.wait(lock, [&] { return pending || stopping; });
      if (stopping) return;
      lock.unlock();
      ++delivered;
      lock.lock();
      pending = false;
      done.notify_all();
    }
  });
  for (auto _ : state) {
    std::unique_lock lock(mutex);
    pending = true;
    wake.notify_one();
    done.wait(lock, [&] { return !pending; });
  }
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  worker.join();
  benchmark::DoNotOptimize(delivered);
}
BENCHMARK(BareHandoff);

}  // namespace
