/*
 * Guards what scene files depend on in the render components: the registered class and field
 * names, the camera's defaults, the errors for bad values and the fallback for an unknown shape
 * name. The registry test only looks names up, while the field checks build real objects in a test
 * world and read the captured log after each one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/registry.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_classes.h"
#include "platform/render/shape_renderer.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

// Scene files name these classes and fields; renaming one breaks every level that uses it.
TEST(RenderClassesTest, TheClassesAndFieldsScenesUse) {
    Registry registry;
    registerRenderClasses(registry);
    struct Case {
        const char* className;
        std::vector<const char*> fields;
    };
    const std::vector<Case> cases{
        {"Camera", {"fieldOfView", "near", "far", "cullingMask", "overlay"}},
        {"Light", {"kind", "intensity", "color", "range"}},
        {"ShapeRenderer", {"shape", "size", "color", "offset", "material"}},
        {"ParticleEmitter", {"burst", "rate", "duration", "lifetime", "speed", "spread", "direction", "gravity",
                             "sizeStart", "sizeEnd", "colorStart", "colorEnd", "additive", "look", "destroyWhenDone"}},
    };
    for (const Case& c : cases) {
        // A missing class ends the test, since the pointer is used next; missing fields are only
        // noted, so one run lists them all.
        const ClassInfo* info = registry.findClass(c.className);
        ASSERT_NE(info, nullptr) << c.className;
        for (const char* f : c.fields) EXPECT_NE(info->field(f), nullptr) << c.className << "." << f;
    }
    const Camera camera;
    EXPECT_EQ(camera.fieldOfView, 60.0f);
    EXPECT_EQ(camera.near, 0.1f);
    EXPECT_EQ(camera.far, 1000.0f);
}

// Bad values from a scene file are reported once, naming the object, the field and the value.
TEST(RenderFieldCheckTest, BadShapeAndLightFieldsAreReported) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> add;  // sets the fields before the component is created
        std::vector<std::string> mentions;      // empty: no error
    };
    // Each object is named after its case, so its name in the message shows which one was meant.
    // The light kind 7 is cast from a number, and the message must print that number.
    const std::vector<Case> cases{
        {"crate", [](SceneObject& o) { o.add<ShapeRenderer>().shape = "cube"; }, {"crate", "\"cube\"", "box"}},
        {"slab", [](SceneObject& o) { o.add<ShapeRenderer>().size = {1, -2, 1}; }, {"slab", "negative"}},
        {"fine", [](SceneObject& o) { o.add<ShapeRenderer>().shape = "capsule"; }, {}},
        {"lamp", [](SceneObject& o) { o.add<Light>().kind = static_cast<LightKind>(7); }, {"lamp", "kind 7"}},
        {"bulb",
         [](SceneObject& o) {
             Light& l = o.add<Light>();
             l.kind = LightKind::Point;
             l.range = 0.0f;
         },
         {"bulb", "range"}},
        {"dim", [](SceneObject& o) { o.add<Light>().intensity = -1.0f; }, {"dim", "intensity"}},
    };
    test::LogCapture logs;
    test::TestWorld world;
    for (const Case& c : cases) {
        // The log and the world are shared by all the cases. Without clearing, the second bad case
        // would count two errors; as earlier bad objects stay in the scene, the count of one also
        // shows they are not reported again.
        logs.clear();
        // The component is added with its defaults and then changed, so both must happen before
        // construction ends; the errors are read only after that.
        world.scene().beginConstruction();
        c.add(world.object(c.name));
        world.scene().endConstruction();
        if (c.mentions.empty()) {
            EXPECT_TRUE(logs.errors().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(logs.errors().size(), 1u) << c.name;
        for (const std::string& m : c.mentions) EXPECT_NE(logs.errors()[0].find(m), std::string::npos) << logs.errors()[0];
    }
}

TEST(ShapeRendererTest, AnUnknownShapeDrawsABox) {
    ShapeRenderer s;
    s.shape = "sphere";
    EXPECT_EQ(s.kind(), ShapeKind::Sphere);
    // The same object is asked again after its name changes, so the kind has to follow the current
    // text and not the sphere found before.
    s.shape = "teapot";
    EXPECT_EQ(s.kind(), ShapeKind::Box);
}

}  // namespace
}  // namespace zf
