// Cost of the audio layer: decoding a music file through SoundFile beside bare libsndfile on
// the same bytes, playing an effect through the sound manager's pool, and one frame of the
// audio clock with the pool and the music source playing.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fairground.h"
#include "fg_build_paths.h"

namespace {

std::string MusicBytes() {
  std::ifstream in(std::string(FG_CONTENT_DIR) + "/music/park_theme_a.wav", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

void BM_SoundFileDecode(benchmark::State& state) {
  const std::string bytes = MusicBytes();
  std::vector<float> samples;
  for (auto _ : state) {
    if (!fg::SoundFile::Decode(bytes, samples)) state.SkipWithError("no decode");
    benchmark::DoNotOptimize(samples.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SoundFileDecode);

// The bare library: the same virtual-IO read of every frame in one call, no checks.
struct Mem {
  const std::string* bytes;
  sf_count_t pos;
};
void BM_BareLibsndfileDecode(benchmark::State& state) {
  const std::string bytes = MusicBytes();
  SF_VIRTUAL_IO io{
      [](void* u) { return static_cast<sf_count_t>(static_cast<Mem*>(u)->bytes->size()); },
      [](sf_count_t off, int whence, void* u) {
        auto* m = static_cast<Mem*>(u);
        const auto size = static_cast<sf_count_t>(m->bytes->size());
        m->pos = (whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : size) + off;
        return m->pos;
      },
      [](void* out, sf_count_t n, void* u) {
        auto* m = static_cast<Mem*>(u);
        const sf_count_t left = static_cast<sf_count_t>(m->bytes->size()) - m->pos;
        const sf_count_t k = n < left ? n : left;
        std::memcpy(out, m->bytes->data() + m->pos, static_cast<size_t>(k));
        m->pos += k;
        return k;
      },
      [](const void*, sf_count_t, void*) -> sf_count_t { return 0; },
      [](void* u) { return static_cast<Mem*>(u)->pos; }};
  std::vector<float> samples;
  for (auto _ : state) {
    Mem mem{&bytes, 0};
    SF_INFO info{};
    SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &mem);
    samples.resize(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(f, samples.data(), info.frames);
    sf_close(f);
    benchmark::DoNotOptimize(samples.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_BareLibsndfileDecode);

// One effect through the pool, and one frame of the audio clock with all ten pool sources and
// the music playing.
void BM_PlayEffectAndStepAudio(benchmark::State& state) {
  auto store = fg::PreferenceStore::OpenInMemory();
  fg::PreferenceStore::SetCurrent(store.get());
  fg::Log::SetMinLevel(fg::LogLevel::Error);
  {
    fg::Runtime runtime;
    auto* manager = fg::GameObject::Create("SoundManager")->AddComponent<fg::SoundClipManager>();
    auto* music = fg::GameObject::Create("BGM")->AddComponent<fg::BGMPlayer>();
    music->PlayType = fg::AudioPlayType::SinglePlay_Loop;
    music->SingleClip = fg::Resources::LoadAudioClip("music/park_theme_a").value();
    runtime.Step(1.0f / 60.0f);
    for (auto _ : state) {
      manager->playGameSoundEffect(fg::SoundConfig::eat, 1.0f, false);
      runtime.Step(1.0f / 60.0f);
    }
  }
  fg::PreferenceStore::SetCurrent(nullptr);
}
BENCHMARK(BM_PlayEffectAndStepAudio);

}  // namespace
