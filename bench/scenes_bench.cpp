// Scene loading and unloading against the number of objects: each doubling should double the
// time. Objects of a flat list, objects under parents, objects whose component fields point at
// other objects, and objects with colliders (a level's props), each loaded and then let go, as a
// level is when the next one loads.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/class_info.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_classes.h"
#include "platform/scenes/scene_file.h"
#include "platform/scenes/scene_loader.h"

namespace {

// A component whose only job is to hold a reference, so that loading has to link objects to each
// other.
class Pointer : public zf::ComponentOf<Pointer> {
public:
    static constexpr const char* kClassName = "Pointer";
    // These names are the JSON keys that sceneText writes under "fields", so the two must change
    // together.
    static void describe(zf::ClassBuilder<Pointer>& b) { b.field("target", &Pointer::target).field("amount", &Pointer::amount); }
    zf::Ref<zf::SceneObject> target;
    float amount = 0.0f;
};

enum class Shape { Flat, Parented, Referencing, Colliding };

// One object a line, as a level file is written.
std::string sceneText(int n, Shape shape) {
    std::string text = "{\"objects\": [\n";
    for (int i = 0; i < n; ++i) {
        const std::string id = "o" + std::to_string(i);
        // Objects stand in rows of 100, one unit apart: object 250 gets x 50 and z 2.
        text += "{\"id\": \"" + id + "\", \"name\": \"Object" + std::to_string(i) + "\", \"position\": [" +
                std::to_string(i % 100) + ", 0, " + std::to_string(i / 100) + "]";
        // Groups of ten: o30 is a root and o31 to o39 name it, so a parent comes before its
        // children in the text.
        if (shape == Shape::Parented && i % 10 != 0) text += ", \"parent\": \"o" + std::to_string(i - i % 10) + "\"";
        // The multiplier shares no factor with the sizes run below, so each object is targeted
        // once, by references that run both forward and back. For n = 80,000, object 11 points at
        // 87,109 % 80,000 = o7109. The product passes the 32-bit range at 320,000 objects, hence
        // the LL.
        if (shape == Shape::Referencing)
            text += ", \"components\": [{\"type\": \"Pointer\", \"fields\": {\"target\": {\"ref\": \"o" +
                    std::to_string((i * 7919LL) % n) + "\"}, \"amount\": 1.5}}]";
        if (shape == Shape::Colliding)
            text += ", \"components\": [{\"type\": \"BoxCollider\", \"fields\": {\"size\": [1.8, 1.1, 1.5]}}]";
        // JSON allows no comma after the last element.
        text += i + 1 < n ? "},\n" : "}\n";
    }
    return text + "]}";
}

void BM_LoadScene(benchmark::State& state, Shape shape) {
    const int n = static_cast<int>(state.range(0));
    zf::Engine engine;
    engine.registry().add<Pointer>();
    zf::registerPhysicsClasses(engine.registry());
    // Parsed once outside the loop, so the time is that of building and freeing objects, not of
    // reading text.
    const zf::SceneFile file = zf::SceneFile::parse("bench.json", sceneText(n, shape));
    zf::SceneLoader loader(engine);
    for (auto _ : state) {
        auto scene = loader.load(file, 0, "bench");
        benchmark::DoNotOptimize(scene.get());
        // Freed inside the loop so that unloading is timed too.
        scene.reset();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ParseSceneText(benchmark::State& state) {
    const std::string text = sceneText(static_cast<int>(state.range(0)), Shape::Referencing);
    for (auto _ : state) benchmark::DoNotOptimize(zf::SceneFile::parse("bench.json", text));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

}  // namespace

BENCHMARK_CAPTURE(BM_LoadScene, flat, Shape::Flat)->Arg(80'000)->Arg(160'000)->Arg(320'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadScene, parented, Shape::Parented)->Arg(80'000)->Arg(160'000)->Arg(320'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadScene, referencing, Shape::Referencing)->Arg(80'000)->Arg(160'000)->Arg(320'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadScene, colliding, Shape::Colliding)->Arg(80'000)->Arg(160'000)->Arg(320'000)->Unit(benchmark::kMillisecond)->Iterations(1);
// The size grows fourfold here, so linear parsing shows as four times the time.
BENCHMARK(BM_ParseSceneText)->Arg(80'000)->Arg(320'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
