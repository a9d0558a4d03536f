// Frame-step dispatch, messages by name and delayed calls, each beside the plain C++ it replaces.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/engine.h"
#include "platform/core/messaging.h"
#include "platform/core/scene.h"

namespace {

// The senders and Ticker's receiver share this one declaration, so the message name and its float
// argument are written in a single place.
constexpr zf::MessageDecl kDamage{"Damage", zf::ArgType::Float};

class Ticker : public zf::ComponentOf<Ticker> {
public:
    static constexpr const char* kClassName = "Ticker";
    static void describe(zf::ClassBuilder<Ticker>& b) {
        // The benchmarks below reach Poke by this string, in callLater and in the operation
        // lookup; a rename here has to be made there too.
        b.operation("Poke", &Ticker::Poke).receive(kDamage, &Ticker::Damage);
    }
    float value = 0.0f;
    void everyFrame() override { value += 1.0f; }
    void Poke() { value += 1.0f; }
    void Damage(float amount) { value -= amount; }
};

void BM_FrameStepDispatch(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zf::Engine engine;
    engine.setScene(std::make_unique<zf::Scene>(engine, "bench", 0));
    for (int i = 0; i < n; ++i) engine.scene()->createObject("t").add<Ticker>();
    // Starts run before the timed loop, so that the loop measures frame steps alone.
    engine.scene()->runStarts();
    for (auto _ : state) engine.scene()->runFrameSteps();
    // One item is one component's step: 100 iterations over 10,000 components count as 1,000,000
    // items.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameStepDispatch)->Arg(10000);

// The same components called through a plain loop of virtual calls: the dispatch's own cost is
// the difference.
void BM_PlainVirtualLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zf::Engine engine;
    engine.setScene(std::make_unique<zf::Scene>(engine, "bench", 0));
    std::vector<zf::Component*> list;
    // Held as base pointers, so that each everyFrame below is a virtual call.
    for (int i = 0; i < n; ++i) list.push_back(&engine.scene()->createObject("t").add<Ticker>());
    engine.scene()->runStarts();
    for (auto _ : state) {
        for (zf::Component* c : list) c->everyFrame();
        // Makes the compiler treat the values as read here, so it has to write them out on each
        // pass instead of merging passes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000);

void BM_WholeFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zf::Engine engine;
    engine.setScene(std::make_unique<zf::Scene>(engine, "bench", 0));
    for (int i = 0; i < n; ++i) engine.scene()->createObject("t").add<Ticker>();
    // No runStarts call comes before this loop, so any start work the engine does falls within the
    // timed frames.
    for (auto _ : state) engine.frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WholeFrame)->Arg(10000);

// One Ticker on one object. Both pointers lead into the scene that the engine holds, so they are
// good only while the fixture lives and keeps that scene.
struct Fixture {
    zf::Engine engine;
    zf::SceneObject* object = nullptr;
    Ticker* ticker = nullptr;
    Fixture() {
        engine.setScene(std::make_unique<zf::Scene>(engine, "bench", 0));
        object = &engine.scene()->createObject("t");
        ticker = &object->add<Ticker>();
    }
};

void BM_MessageByName(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) zf::send(*f.object, kDamage, 1.0f);
    benchmark::DoNotOptimize(f.ticker->value);
}
BENCHMARK(BM_MessageByName);

void BM_MessageUpThreeParents(benchmark::State& state) {
    Fixture f;
    zf::SceneObject* leaf = f.object;
    // Each new object becomes the next one's parent, so leaf ends three levels below the object
    // that carries the only Ticker.
    for (int i = 0; i < 3; ++i) leaf = &f.engine.scene()->createObject("c", leaf);
    for (auto _ : state) zf::sendUpwards(*leaf, kDamage, 1.0f);
    benchmark::DoNotOptimize(f.ticker->value);
}
BENCHMARK(BM_MessageUpThreeParents);

void BM_PlainMemberCall(benchmark::State& state) {
    Fixture f;
    // The pointer is volatile, not the Ticker: it is read again on each pass, which keeps the
    // compiler from folding the calls into one.
    Ticker* volatile target = f.ticker;
    for (auto _ : state) target->Damage(1.0f);
    benchmark::DoNotOptimize(f.ticker->value);
}
BENCHMARK(BM_PlainMemberCall);

// Schedule one delayed call and run it: the full round trip of a call by operation name.
void BM_DelayedCallRoundTrip(benchmark::State& state) {
    Fixture f;
    zf::Scene& scene = *f.engine.scene();
    for (auto _ : state) {
        // With a delay of zero the call is due without the clock moving, as no engine frame runs
        // in this loop.
        f.ticker->callLater("Poke", 0.0);
        scene.runScheduled();
    }
    benchmark::DoNotOptimize(f.ticker->value);
}
BENCHMARK(BM_DelayedCallRoundTrip);

void BM_OperationByName(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        // Looked up inside the loop, so that the search by name is timed together with the call.
        const zf::OperationInfo* op = f.ticker->classInfo().operation("Poke");
        op->call(*f.ticker, 0);
    }
    benchmark::DoNotOptimize(f.ticker->value);
}
BENCHMARK(BM_OperationByName);

}  // namespace

BENCHMARK_MAIN();
