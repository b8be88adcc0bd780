/*
 * Finds content files under one root folder, loads them and caches the outcome by resource path.
 * Each loader looks in its cache, has FileOf check the path and add an extension, reads and
 * converts the file, then stores the result, failures included. Scenes can also be loaded in steps
 * by SceneFilePreparation, which fills the same scene cache that LoadSceneFile reads. All of this
 * shares the one Cache object and uses no lock.
 */
#include "runtime/resources/resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/sound_file.h"
#include "runtime/resources/bounded_file.h"
#include "runtime/resources/content_location.h"
#include "runtime/core/log.h"
#include "runtime/image/texture2d.h"
#include "runtime/scene/runtime.h"

namespace fg {
namespace {

// Holds failures as well as assets, so a missing file is not looked for again until the cache is
// cleared. Templates and scenes are kept apart because they are parsed with different rules on the
// number of roots. The transparent comparator allows lookup by string_view without building a
// string.
struct Cache {
  std::filesystem::path root = DefaultContentRoot();
  std::map<std::string, Result<std::shared_ptr<const Template>>, std::less<>> templates;
  std::map<std::string, Result<std::shared_ptr<const Template>>, std::less<>> scenes;
  std::map<std::string, Result<std::string>, std::less<>> texts;
  std::map<std::string, Result<std::shared_ptr<const Texture2D>>, std::less<>> textures;
  std::map<std::string, Result<std::shared_ptr<AudioClip>>, std::less<>> clips;
};

// Also the order of search for a path without an extension: the first file that exists is used.
constexpr const char* kAudioExtensions[] = {".wav", ".ogg", ".flac", ".mp3"};

// The path must be longer than the extension, so ".wav" alone does not count as having one.
bool HasAudioExtension(std::string_view path) {
  for (std::string_view ext : kAudioExtensions)
    if (path.size() > ext.size() && path.substr(path.size() - ext.size()) == ext) return true;
  return false;
}

// Built on the first call, which is also when the default content root is asked for.
Cache& cache() {
  static Cache c;
  return c;
}

// The file's bytes, at most `limit` of them; else the error, naming `file`.
std::optional<LoadError> ReadFile(const std::filesystem::path& full, const std::string& file,
                                  std::string& out, size_t limit = Resources::kMaxFileBytes) {
  auto bytes = ReadBoundedFile(full, limit);
  // The reader's message has to continue the words "the file".
  if (!bytes) return LoadError{file, "", "the file " + bytes.error().message};
  out = std::move(*bytes);
  return std::nullopt;
}

Result<std::shared_ptr<const Template>> ParseFile(const std::string& file, std::string_view kind,
                                                  std::string_view path, Template::Roots roots) {
  const std::filesystem::path full = cache().root / file;
  // With an error code the check does not throw. A folder, or a path that cannot be examined, is
  // reported like a missing file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec))
    return LoadError{file, "",
                     "no " + std::string(kind) + " at resource path '" + std::string(path) + "'"};
  std::string text;
  if (auto failed = ReadFile(full, file, text)) return *failed;
  return Template::Parse(text, file, roots);
}

// The file a resource path names, relative to the root.
Result<std::string> FileOf(std::string_view path, std::string_view extension) {
  // Built before the checks so that an error can name the file even when the path is refused.
  const std::string file = std::string(path) + std::string(extension);
  auto bad = [&](const char* why) {
    return LoadError{file, "", "invalid resource path '" + std::string(path) + "': " + why};
  };
  if (path.empty()) return bad("empty");
  if (path.front() == '/') return bad("absolute");
  if (path.find('\\') != std::string_view::npos) return bad("backslash");
  if (path.find('\0') != std::string_view::npos) return bad("NUL character");
  size_t start = 0;
  // The loop runs while start is at most the size so that a trailing slash is caught. For "a/" the
  // first part is "a" and start becomes 2, equal to the size; the second part is then empty and
  // the path is refused. For "a" start also becomes 2, which is past the end, and the loop stops.
  while (start <= path.size()) {
    const size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return bad("empty, \".\" or \"..\" part");
    start = slash + 1;
  }
  return file;
}

// Reads a scene file a slice per step, then parses it into the scene cache. Each slice and
// the parse are one unit of work for the progress.
class SceneFilePreparation final : public ScenePreparation {
 public:
  using SceneResult = Result<std::shared_ptr<const Template>>;
  static constexpr size_t kSlice = Resources::kSceneBytesPerFrame;

  explicit SceneFilePreparation(std::string name) : name_(std::move(name)) {}

  // Does one piece of work per call: opening with the first slice, one further slice, or the
  // parse. The caller repeats it until the progress reports finished or an error. Once an outcome
  // is cached, further calls return that same outcome.
  Progress Step() override {
    if (name_.empty()) return Finished(nullptr);  // the empty scene
    auto& scenes = cache().scenes;
    // Looked up on each step, because a direct LoadSceneFile between two steps may already have
    // cached this scene.
    if (auto it = scenes.find(name_); it != scenes.end()) return Finished(&it->second);
    if (!in_.is_open()) {
      if (std::optional<SceneResult> failed = Open()) return Finished(Keep(std::move(*failed)));
    } else if (!read_all_) {
      ReadSlice();
      // The size was checked on opening, but the file may have been written to since, so the bytes
      // actually read are counted too.
      if (text_.size() > Resources::kMaxFileBytes) return Finished(Keep(TooLarge()));  // it grew
    } else {
      return Finished(Keep(Template::Parse(text_, file_, Template::Roots::Any)));
    }
    // Tests bad() and not the stream as a whole, because a normal short read at the end of the
    // file sets the fail bit as well.
    if (in_.bad()) return Finished(Keep(LoadError{file_, "", "the file cannot be read"}));
    Progress p;
    // Rounded up, with at least one slice for an empty file. A file of two and a half slices
    // counts as 3, so the reads report 1/4, 2/4 and 3/4 and the parse is the last quarter. The min
    // below is needed when the size is an exact multiple, as one more read is then made to meet
    // the end of the file.
    const size_t slices = std::max<size_t>((size_ + kSlice - 1) / kSlice, 1);
    p.fraction = static_cast<float>(std::min(slices_read_, slices)) / static_cast<float>(slices + 1);
    return p;
  }

 private:
  // Opens the file and reads its first slice; the failure, if any.
  std::optional<SceneResult> Open() {
    Result<std::string> file = FileOf("Scenes/" + name_, ".json");
    if (!file) return SceneResult(file.error());
    file_ = std::move(file.value());
    const std::filesystem::path full = cache().root / file_;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec))
      return SceneResult(LoadError{file_, "", "no scene at resource path '" + name_ + "'"});
    const auto size = std::filesystem::file_size(full, ec);
    // An unknown size counts as 0. This affects the progress and the early limit check, but not
    // how much is read, since reading goes on until the end of the file.
    size_ = ec ? 0 : static_cast<size_t>(size);
    if (size_ > Resources::kMaxFileBytes) return SceneResult(TooLarge());
    in_.open(full, std::ios::binary);
    if (!in_) return SceneResult(LoadError{file_, "", "the file cannot be read"});
    ReadSlice();
    return std::nullopt;
  }

  SceneResult TooLarge() const {
    return LoadError{file_, "", "the file is larger than the limit of " +
                                    ByteLimitText(Resources::kMaxFileBytes)};
  }

  // Grows the text by a full slice, then trims it to the bytes that arrived. Reading exactly up to
  // the last byte does not set eof, so such a file takes one more call, which adds nothing and
  // marks it as read.
  void ReadSlice() {
    const size_t at = text_.size();
    text_.resize(at + kSlice);
    in_.read(text_.data() + at, static_cast<std::streamsize>(kSlice));
    text_.resize(at + static_cast<size_t>(in_.gcount()));
    ++slices_read_;
    if (in_.eof()) read_all_ = true;
  }

  // Caches the outcome as LoadSceneFile would.
  const SceneResult* Keep(SceneResult result) {
    // Returns a pointer into the map. Other insertions leave map entries in place, but clearing
    // the cache ends it, so Step uses it at once and does not store it.
    return &cache().scenes.insert_or_assign(name_, std::move(result)).first->second;
  }

  // Null stands for the empty scene, which is complete with nothing loaded. For a failure the
  // error text is set and the progress is not marked finished.
  static Progress Finished(const SceneResult* result) {
    Progress p;
    if (result && !*result) {
      p.error = result->error().ToString();
    } else {
      p.fraction = 1.0f;
      p.finished = true;
    }
    return p;
  }

  std::string name_;
  std::string file_;  // relative to the content root
  std::ifstream in_;
  size_t size_ = 0;  // as the file system reported it when opened
  size_t slices_read_ = 0;
  std::string text_;
  bool read_all_ = false;
};

}  // namespace

std::string LoadError::ToString() const {
  std::string text;
  for (const std::string* part : {&file, &field}) {
    if (!part->empty()) text += *part + ": ";
  }
  return text + message;
}

const std::filesystem::path& Resources::contentRoot() { return cache().root; }

void Resources::set_contentRoot(std::filesystem::path root) {
  cache().root = std::move(root);
  // Cached entries are keyed by path relative to the root, so after a change of root they would
  // answer for files of the old one.
  ClearCache();
}

// Keeps the root. Assets already handed out live on through their shared pointers, while the next
// load of the same path reads the file again and makes a separate asset.
void Resources::ClearCache() {
  Cache& c = cache();
  c.templates.clear();
  c.scenes.clear();
  c.texts.clear();
  c.textures.clear();
  c.clips.clear();
}

Result<std::shared_ptr<const Template>> Resources::Load(std::string_view path) {
  auto& templates = cache().templates;
  if (auto it = templates.find(path); it != templates.end()) return it->second;
  Result<std::string> file = FileOf(path, ".json");
  // A template file is parsed as Roots::One, unlike a scene file, which is parsed as Roots::Any.
  auto result = file ? ParseFile(file.value(), "template", path, Template::Roots::One)
                     : Result<std::shared_ptr<const Template>>(file.error());
  templates.emplace(std::string(path), result);
  return result;
}

// The cache key is the bare name, without "Scenes/" or the extension. SceneFilePreparation uses
// the same key, which lets a prepared scene be found here without reading the file again.
Result<std::shared_ptr<const Template>> Resources::LoadSceneFile(std::string_view name) {
  auto& scenes = cache().scenes;
  if (auto it = scenes.find(name); it != scenes.end()) return it->second;
  const std::string path = "Scenes/" + std::string(name);
  Result<std::string> file = FileOf(path, ".json");
  auto result = file ? ParseFile(file.value(), "scene", name, Template::Roots::Any)
                     : Result<std::shared_ptr<const Template>>(file.error());
  scenes.emplace(std::string(name), result);
  return result;
}

Result<std::string> Resources::LoadText(std::string_view path) {
  auto& texts = cache().texts;
  if (auto it = texts.find(path); it != texts.end()) return it->second;
  // Holds the checked file name at first and the text, or an error, in the end. Both are strings,
  // so the name is moved out before the result is overwritten.
  Result<std::string> result = FileOf(path, ".txt");
  if (result) {
    const std::string file = std::move(result.value());
    const std::filesystem::path full = cache().root / file;
    std::error_code ec;
    std::string bytes;
    if (!std::filesystem::is_regular_file(full, ec)) {
      result = LoadError{file, "", "no text asset at resource path '" + std::string(path) + "'"};
    } else if (auto failed = ReadFile(full, file, bytes)) {
      result = std::move(*failed);
    } else {
      result = std::move(bytes);
    }
  }
  texts.emplace(std::string(path), result);
  return result;
}

Result<std::shared_ptr<const Texture2D>> Resources::LoadTexture(std::string_view path) {
  auto& textures = cache().textures;
  if (auto it = textures.find(path); it != textures.end()) return it->second;
  Result<std::string> file = FileOf(path, ".png");
  // Result has no default constructor for a value type, so a null texture fills the place. When
  // the path is valid, each branch below replaces it.
  Result<std::shared_ptr<const Texture2D>> result =
      file.ok() ? Result<std::shared_ptr<const Texture2D>>(nullptr)
                : Result<std::shared_ptr<const Texture2D>>(file.error());
  if (file) {
    const std::filesystem::path full = cache().root / file.value();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
      result =
          LoadError{file.value(), "", "no texture at resource path '" + std::string(path) + "'"};
    } else if (auto image = Texture2D::LoadPng(full.string())) {
      result = std::make_shared<const Texture2D>(std::move(*image));
    } else {
      result = LoadError{file.value(), "", image.error().message};
    }
  }
  textures.emplace(std::string(path), result);
  return result;
}

// Callers asking for the same path share one clip object, and it is not const, so a change made
// through one pointer is seen by all of them. "Audio/shoot" and "Audio/shoot.wav" are separate
// cache entries with separate clips.
Result<std::shared_ptr<AudioClip>> Resources::LoadAudioClip(std::string_view path) {
  auto& clips = cache().clips;
  if (auto it = clips.find(path); it != clips.end()) return it->second;
  Result<std::shared_ptr<AudioClip>> result = [&]() -> Result<std::shared_ptr<AudioClip>> {
    // With an empty extension this serves to check the path; the file names to try are built
    // below.
    Result<std::string> checked = FileOf(path, "");
    if (!checked) return checked.error();
    std::vector<std::string> candidates;
    if (HasAudioExtension(path)) {
      candidates.push_back(std::string(path));
    } else {
      for (const char* ext : kAudioExtensions) candidates.push_back(std::string(path) + ext);
    }
    // For "Audio/shoot" this tries shoot.wav, shoot.ogg, shoot.flac and shoot.mp3 in that order.
    // The first file that exists decides the outcome: if it cannot be read or decoded, its error
    // is returned and the remaining names are not tried.
    for (const std::string& file : candidates) {
      const std::filesystem::path full = cache().root / file;
      std::error_code ec;
      if (!std::filesystem::is_regular_file(full, ec)) continue;
      std::string bytes;
      if (auto failed = ReadFile(full, file, bytes, SoundFile::kMaxFileBytes)) return *failed;
      const std::string stem = std::filesystem::path(file).stem().string();
      auto clip = AudioClip::FromFile(std::move(bytes), stem, file);
      // The path as it was requested, without the extension that the search added.
      if (clip) clip.value()->set_resourcePath(std::string(path));
      return clip;
    }
    // Names the first candidate, so a miss for "Audio/shoot" reports "Audio/shoot.wav". The log
    // check below recognises a plain miss by the opening words of this message, so the two must
    // change together.
    return LoadError{candidates.front(), "",
                     "no audio clip at resource path '" + std::string(path) + "'"};
  }();
  // A missing sound is a quiet miss (the caller plays nothing); a file that is there but
  // cannot be used is worth a line.
  if (!result && result.error().message.rfind("no audio clip", 0) != 0)
    Log::Error(result.error().ToString());
  // Stored after the log line, so later calls return the cached failure without logging it again.
  clips.emplace(std::string(path), result);
  return result;
}

// Each call makes new objects from the cached template. The empty name stands for an empty scene
// and gives an empty list, not an error.
Result<std::vector<GameObject*>> Resources::LoadScene(const std::string& name) {
  if (name.empty()) return std::vector<GameObject*>{};
  auto scene = LoadSceneFile(name);
  if (!scene) return scene.error();
  return scene.value()->InstantiateAll();
}

std::unique_ptr<ScenePreparation> Resources::PrepareScene(const std::string& name) {
  return std::make_unique<SceneFilePreparation>(name);
}

// Connects both halves of scene loading to the runtime. If a scene has been prepared and the cache
// not cleared since, the loader finds its template there and has just the objects left to make;
// otherwise it reads and parses the file in one go. The loader reports success as a bool, so the
// error text is logged here.
void Resources::InstallSceneLoader(Runtime& runtime) {
  runtime.set_scenePreparer(&Resources::PrepareScene);
  runtime.set_sceneLoader([](Runtime&, const std::string& name) {
    auto loaded = LoadScene(name);
    if (!loaded) Log::Error(loaded.error().ToString());
    return loaded.ok();
  });
}

}  // namespace fg
