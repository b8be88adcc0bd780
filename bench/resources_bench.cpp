// Cost of making objects from a 20-object template: from a parsed file, by cloning a live
// instance, and of parsing the file itself.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fairground.h"

namespace {

// A component with the kinds of fields game components carry.
class BenchLink : public fg::Component {
 public:
  float speed = 1.0f;
  int32_t count = 0;
  std::string label;
  fg::Ref<fg::GameObject> target;
  fg::Ref<BenchLink> next;
  std::vector<fg::Vector3> points;
  void VisitFields(fg::FieldVisitor& v) override {
    FG_FIELD(v, speed);
    FG_FIELD(v, count);
    FG_FIELD(v, label);
    FG_FIELD(v, target);
    FG_FIELD(v, next);
    FG_FIELD(v, points);
  }
};

// A root with four children and 15 grandchildren under them: 20 objects, each with a
// BenchLink referring to its parent and one framework component.
std::string Object(const std::string& name, const std::string& parentPath,
                   const std::string& children) {
  std::string link = R"({"type": "BenchLink", "fields": {"speed": 2.5, "count": 7, "label": ")" +
                     name + R"(", "points": [[1, 0, 0], [0, 1, 0], [0, 0, 1]])";
  if (!parentPath.empty())
    link += R"(, "target": ")" + parentPath + R"(", "next": ")" + parentPath + R"(")";
  link += "}}";
  return R"({"name": ")" + name + R"(", "transform": {"position": [1, 2, 3]}, "components": [)" +
         link + R"(, {"type": "TemplatePathData", "fields": {"templatePath": "Bench/Rig"}}])" +
         (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

std::string TwentyObjectTemplate() {
  static const bool registered = fg::ComponentRegistry::Add<BenchLink>("BenchLink");
  (void)registered;
  const int grandchildren[] = {4, 4, 4, 3};
  std::string kids;
  for (int c = 0; c < 4; ++c) {
    std::string child = "c";
    child += std::to_string(c);  // not `"c" + to_string(c)`: a false -Wrestrict in GCC 12 -O3
    std::string grandkids;
    for (int g = 0; g < grandchildren[c]; ++g)
      grandkids += (g ? ", " : "") + Object(child + "g" + std::to_string(g), "Root/" + child, "");
    kids += (c ? ", " : "") + Object(child, "Root", grandkids);
  }
  return R"({"objects": [)" + Object("Root", "", kids) + "]}";
}

std::shared_ptr<const fg::Template> Parsed() {
  auto parsed = fg::Template::Parse(TwentyObjectTemplate(), "Bench/Rig.json");
  if (!parsed) {
    fprintf(stderr, "%s\n", parsed.error().ToString().c_str());
    std::abort();
  }
  if (parsed.value()->nodes().size() != 20) {
    fprintf(stderr, "bench template has %zu objects\n", parsed.value()->nodes().size());
    std::abort();
  }
  return parsed.value();
}

// Destroys the made objects every 256 iterations, outside the timing.
template <typename Make>
void MakeLoop(benchmark::State& state, Make make) {
  std::vector<fg::GameObject*> made;
  made.reserve(256);
  for (auto _ : state) {
    made.push_back(make());
    if (made.size() == 256) {
      state.PauseTiming();
      for (fg::GameObject* go : made) fg::DestroyNow(go);
      made.clear();
      state.ResumeTiming();
    }
  }
  state.counters["objects_per_instance"] = 20;
}

void BM_InstantiateTemplate(benchmark::State& state) {
  fg::Runtime runtime;
  std::shared_ptr<const fg::Template> rig = Parsed();
  MakeLoop(state, [&] { return rig->Instantiate(); });
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

void BM_CloneLiveObject(benchmark::State& state) {
  fg::Runtime runtime;
  fg::GameObject* original = Parsed()->Instantiate();
  MakeLoop(state, [&] { return fg::Instantiate(*original); });
}
BENCHMARK(BM_CloneLiveObject)->Unit(benchmark::kMicrosecond);

void BM_ParseTemplate(benchmark::State& state) {
  const std::string text = TwentyObjectTemplate();
  for (auto _ : state) benchmark::DoNotOptimize(fg::Template::Parse(text, "Bench/Rig.json"));
}
BENCHMARK(BM_ParseTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
