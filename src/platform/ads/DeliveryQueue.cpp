#include "platform/ads/DeliveryQueue.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace bh::ads {
namespace {

// A callback that throws must not end the worker (nor the process): it is logged, the next job runs.
void runGuarded(const DeliveryQueue::Job& job) {
  try {
    job();
  } catch (const std::exception& failure) {
    log::error(std::string("Exception in an ad network callback: ") + failure.what());
  } catch (...) {
    log::error("Exception in an ad network callback: not a std::exception");
  }
}

}  // namespace

DeliveryQueue::DeliveryQueue(DeliveryMode mode) : mode_(mode) {
  worker_ = std::thread([this] { work(); });
}

DeliveryQueue::~DeliveryQueue() { stop(); }

void DeliveryQueue::post(double latencySeconds, Job job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;  // the job is destroyed unlocked, on the way out
    jobs_.emplace(std::make_pair(now_ + std::max(latencySeconds, 0.0), posted_++), std::move(job));
  }
  wake_.notify_one();
}

void DeliveryQueue::advanceTo(double seconds) {
  std::unique_lock lock(mutex_);
  now_ = std::max(now_, seconds);
  if (mode_ == DeliveryMode::BetweenFrames) return waitForDueJobs(lock);
  const bool due = hasDueJob();
  lock.unlock();
  if (due) wake_.notify_one();
}

void DeliveryQueue::waitUntilDelivered() {
  std::unique_lock lock(mutex_);
  waitForDueJobs(lock);
}

void DeliveryQueue::waitForDueJobs(std::unique_lock<std::mutex>& lock) {
  budget_ = maximumJobsPerAdvance;
  // Most frames have nothing due: the worker is left asleep.
  if (hasDueJob()) wake_.notify_one();
  idle_.wait(lock, [this] { return stopping_ || (!busy_ && !hasDueJob()); });
  budget_ = 0;
}

double DeliveryQueue::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

bool DeliveryQueue::hasDueJob() const {
  if (jobs_.empty() || jobs_.begin()->first.first > now_) return false;
  return mode_ == DeliveryMode::Concurrent || budget_ > 0;
}

void DeliveryQueue::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || hasDueJob(); });
    if (stopping_) return;
    auto next = jobs_.extract(jobs_.begin());
    busy_ = true;
    if (mode_ == DeliveryMode::BetweenFrames) --budget_;
    lock.unlock();
    runGuarded(next.mapped());
    next = {};  // the job's captures go unlocked too: a handle's destructor may call the network
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

void DeliveryQueue::stop() {
  std::map<std::pair<double, std::uint64_t>, Job> dropped;
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !worker_.joinable()) return;
    stopping_ = true;
    dropped.swap(jobs_);
  }
  wake_.notify_all();
  idle_.notify_all();
  if (worker_.joinable()) worker_.join();
  // Dropped jobs are destroyed here, unlocked and after the worker has gone.
}

}  // namespace bh::ads
