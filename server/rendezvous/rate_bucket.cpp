/*
 * Refills a key's bucket from the time passed whenever that key makes a call, so no timer is
 * needed.
 */
#include "rate_bucket.h"

#include <algorithm>

namespace rdv {

double RateBuckets::refilled(const Bucket& b, Clock::time_point now) const {
  double seconds = std::chrono::duration<double>(now - b.at).count();
  // At 60 a minute, an empty bucket holds 30 calls after 30 seconds.
  return std::min<double>(per_minute_, b.calls + seconds * per_minute_ / 60.0);
}

bool RateBuckets::take(const std::string& key, Clock::time_point now) {
  auto it = buckets_.find(key);
  if (it == buckets_.end()) {
    if (buckets_.size() >= max_keys_) {
      // A full bucket is the same as none: forget those.
      std::erase_if(buckets_, [&](const auto& kv) { return refilled(kv.second, now) >= per_minute_; });
      if (buckets_.size() >= max_keys_) return false;
    }
    it = buckets_.emplace(key, Bucket{double(per_minute_), now}).first;
  }
  Bucket& b = it->second;
  b.calls = refilled(b, now);
  // Stored on a refusal as well, so the same stretch of time is not refilled twice.
  b.at = now;
  if (b.calls < 1.0) return false;
  b.calls -= 1.0;
  return true;
}

}  // namespace rdv
