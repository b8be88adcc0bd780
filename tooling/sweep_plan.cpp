/*
 * Lists a sweep's runs in a fixed order and hashes their text, so machines given the same tuning
 * ids, levels, seeds and time arrive at the same fingerprint. A run's position in `runs` is the
 * index that shards are dealt by.
 */
#include "tooling/sweep_plan.h"

#include <cstdio>

namespace fg {
namespace {

// FNV-1a, 64 bits: the same on every machine that runs a shard.
uint64_t Fnv1a(std::string_view text, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace

std::string LineOf(const SweepPlan::Run& run) {
  return std::to_string(run.level) + " " + std::to_string(run.seed) + " " + run.tuning;
}

SweepPlan SweepPlan::Make(const std::vector<std::string>& tuningIds, int32_t levels, int32_t seeds,
                          double seconds) {
  SweepPlan plan;
  plan.seconds = seconds;
  for (const std::string& id : tuningIds)
    for (int32_t level = 1; level <= levels; ++level)
      for (int32_t seed = 1; seed <= seeds; ++seed)
        plan.runs.push_back({level, static_cast<uint64_t>(seed), id});
  return plan;
}

std::string SweepPlan::Text() const {
  std::string out;
  for (const Run& run : runs) out += LineOf(run) + "\n";
  return out;
}

uint64_t SweepPlan::Fingerprint() const {
  char buf[64];
  // The time is hashed first and seeds the hash of the runs. Three decimals are what a shard file
  // keeps, so a time read back gives the same fingerprint.
  std::snprintf(buf, sizeof buf, "seconds %.3f\n", seconds);
  return Fnv1a(Text(), Fnv1a(buf));
}

std::vector<size_t> SweepPlan::Shard(size_t index, size_t count) const {
  std::vector<size_t> out;
  if (index < 1 || index > count) return out;
  for (size_t i = index - 1; i < runs.size(); i += count) out.push_back(i);
  return out;
}

}  // namespace fg
