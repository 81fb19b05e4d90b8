#pragma once
// The simulated network's worker thread and the jobs it delivers: answers, ad events and consent
// callbacks, each due at a moment of network time. Network time is the engine's unscaled clock,
// which the main thread publishes each frame (`advanceTo`); a job posted with a latency is due at
// the published time plus that latency. Jobs run one at a time on the worker, never on the
// poster's thread and never under the queue's lock, so a job may post again.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace bh::ads {

enum class DeliveryMode {
  // The worker delivers as soon as a job is due, while the frame runs: what a real SDK does.
  Concurrent,
  // The worker delivers only inside advanceTo, which waits for every job due by then (and the due
  // jobs those post): runs repeat exactly, and callbacks never overlap the frame.
  BetweenFrames
};

class DeliveryQueue {
public:
  using Job = std::function<void()>;

  explicit DeliveryQueue(DeliveryMode mode);
  ~DeliveryQueue();
  DeliveryQueue(const DeliveryQueue&) = delete;
  DeliveryQueue& operator=(const DeliveryQueue&) = delete;

  // Any thread. Due `latencySeconds` after the published time; after stop() the job is dropped.
  void post(double latencySeconds, Job job);
  // Main thread: publishes the network time (it never goes back). BetweenFrames: returns once
  // every due job has been delivered.
  void advanceTo(double seconds);
  // Main thread, never from a job: returns once nothing due is waiting or running.
  void waitUntilDelivered();
  double now() const;
  DeliveryMode mode() const { return mode_; }
  // Ends the worker after the job it runs, if any; pending jobs are dropped. Never from a job.
  void stop();

  // A chain of jobs that keep posting due jobs (a game retrying at once on every failure) would
  // hold one advance forever; past this many jobs, the rest wait for the next one.
  static constexpr int maximumJobsPerAdvance = 10000;

private:
  void work();
  bool hasDueJob() const;
  void waitForDueJobs(std::unique_lock<std::mutex>& lock);

  const DeliveryMode mode_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the worker: a job may be due, or stop
  std::condition_variable idle_;  // the main thread: a job was delivered
  // By due time, then posting order.
  std::map<std::pair<double, std::uint64_t>, Job> jobs_;
  std::uint64_t posted_ = 0;
  double now_ = 0;
  int budget_ = 0;  // BetweenFrames: jobs the worker may still run in this advance
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;  // last: it starts once the rest is ready
};

}  // namespace bh::ads
