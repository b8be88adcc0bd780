// Reassembling response frames from reads, beside copying the same bytes (the floor any reader
// pays once per read).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "net/frame_reader.h"

namespace {

// 64 KiB reads of back-to-back frames whose messages are `message` bytes long.
std::vector<uint8_t> Stream(size_t message, size_t total) {
  // Each frame is a lead byte, four ints and the message. The first int counts everything after
  // the lead byte, itself included: a 16-byte message gives 32 in a 33-byte frame.
  std::vector<uint8_t> out;
  // Stops only after a whole frame, so the stream may run past total: four frames with 1 MiB
  // messages end 68 bytes over 4 MiB.
  while (out.size() < total) {
    out.push_back(1);
    fg::AppendBigEndianInt(out, static_cast<int32_t>(16 + message));
    fg::AppendBigEndianInt(out, 2);
    fg::AppendBigEndianInt(out, 0);
    fg::AppendBigEndianInt(out, static_cast<int32_t>(message));
    out.insert(out.end(), message, 'x');
  }
  return out;
}

constexpr size_t kRead = 64 * 1024;
constexpr size_t kTotal = 4 * 1024 * 1024;

void BM_FrameReaderFeed(benchmark::State& state) {
  const std::vector<uint8_t> stream = Stream(static_cast<size_t>(state.range(0)), kTotal);
  size_t frames = 0;
  for (auto _ : state) {
    // A new reader for each pass, so no partial frame carries over.
    fg::FrameReader reader;
    for (size_t at = 0; at < stream.size(); at += kRead) {
      // The last read is cut to what remains, 68 bytes in the 1 MiB case.
      const size_t n = std::min(kRead, stream.size() - at);
      // Reads ignore frame borders, so with 1 MiB messages most calls complete no frame and add 0.
      frames += reader.Feed(std::span(stream).subspan(at, n)).frames.size();
    }
    benchmark::DoNotOptimize(frames);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameReaderFeed)->Arg(16)->Arg(1024)->Arg(1024 * 1024);

void BM_CopyReads(benchmark::State& state) {
  const std::vector<uint8_t> stream = Stream(static_cast<size_t>(state.range(0)), kTotal);
  // One buffer reused for all reads keeps allocation out of the timed copy.
  std::vector<uint8_t> copy(kRead);
  for (auto _ : state) {
    for (size_t at = 0; at < stream.size(); at += kRead) {
      const size_t n = std::min(kRead, stream.size() - at);
      std::memcpy(copy.data(), stream.data() + at, n);
      benchmark::DoNotOptimize(copy.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_CopyReads)->Arg(16)->Arg(1024)->Arg(1024 * 1024);

}  // namespace
