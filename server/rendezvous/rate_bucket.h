// A token bucket per key (what was asked, from which address): full at
// `per_minute` calls, refilled at that many a minute.
#pragma once
#include <chrono>
#include <string>
#include <unordered_map>

namespace rdv {

class RateBuckets {
public:
  using Clock = std::chrono::steady_clock;
  explicit RateBuckets(int per_minute, size_t max_keys = 100000)
      : per_minute_(per_minute), max_keys_(max_keys) {}
  // Takes one call from the key's bucket; false when it is empty, or when
  // too many keys are remembered even after forgetting the full buckets.
  bool take(const std::string& key, Clock::time_point now);
  size_t keys() const { return buckets_.size(); }

private:
  struct Bucket {
    double calls;
    Clock::time_point at;
  };
  double refilled(const Bucket& b, Clock::time_point now) const;
  int per_minute_;
  size_t max_keys_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace rdv
