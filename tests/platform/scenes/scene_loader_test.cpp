/*
 * Loads scenes from JSON text held in memory and checks the object tree, the field values, the
 * references and the errors that come out. The fixture's load() builds a SceneLoader from the
 * engine, a template lookup over kTemplates and a clip lookup over the fixture's clips, and
 * returns the finished Scene. Broken inputs are run from one table that compares the file, place
 * and problem of each SceneLoadError. The good scenes cover plain values, references, placed
 * templates with overrides, and templates held as patterns for spawning. Probe's shared creation
 * count shows whether and when hooks ran.
 */
#include "platform/scenes/scene_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/scenes/scene_load_error.h"
#include "tests/platform/scenes/scene_test_classes.h"

namespace zf {
namespace {

using scenetest::Ball;
using scenetest::Box;
using scenetest::Health;
using scenetest::Mode;
using scenetest::Probe;
using testing::HasSubstr;

// Templates every case can place, kept in memory as a content folder would hold them.
const std::map<std::string, std::string> kTemplates = {
    {"zombie", R"({"objects": [
        {"id": "root", "name": "Zombie", "tag": "Enemy", "components": [
            {"type": "Probe", "fields": {"count": 1, "target": {"ref": "head"}, "health": {"ref": "head"},
                                         "pattern": {"template": "blood"}}}]},
        {"id": "head", "position": [0, 1.5, 0], "components": [{"type": "Health", "fields": {"hp": 30}}]},
        {"id": "eye", "parent": "head", "components": [{"type": "Probe", "fields": {"target": {"ref": "root"}}}]}
    ]})"},
    {"blood", R"({"objects": [
        {"id": "splat", "components": [{"type": "Probe", "fields": {"target": {"ref": "drop"},
                                                                     "pattern": {"template": "blood"}}}]},
        {"id": "drop", "position": [0, 0.5, 0]}
    ]})"},
    {"horde", R"({"objects": [
        {"id": "leader"},
        {"id": "a", "template": "zombie", "overrides": {"head": {"Health": {"hp": 70}}}},
        {"id": "b", "template": "zombie", "parent": "a", "overrides": {"head": {"Health": {"hp": 80}}}}
    ]})"},
    {"badfield", R"({"objects": [{"id": "r", "components": [{"type": "Health", "fields": {"hp": "lots"}}]}]})"},
    {"loop_a", R"({"objects": [{"id": "r"}, {"id": "inner", "template": "loop_b"}]})"},
    {"loop_b", R"({"objects": [{"id": "r"}, {"id": "inner", "template": "loop_a"}]})"},
    {"rooted", R"({"objects": [{"id": "r", "parent": "x"}, {"id": "x"}]})"},
    {"empty", R"({"objects": []})"},
    {"syntax", "{\"objects\": [\n  {\"id\": \"r\",}\n]}"},
};

// Holds what a load needs besides its text. Scenes are locals of the tests, so they are destroyed
// before the engine they were loaded into.
class SceneLoaderTest : public testing::Test {
protected:
    SceneLoaderTest() {
        scenetest::registerSceneTestClasses(engine.registry());
        // The count is shared between tests, and several of them compare it with an exact number,
        // so it has to start at zero.
        Probe::createdCount() = 0;
    }

    // Returns a fresh loader with both lookups attached. The clip lookup captures this, so a
    // loader must not outlive the fixture, while the template lookup needs only the constant map.
    SceneLoader loader() {
        return SceneLoader(
            engine,
            [](const std::string& name) -> std::optional<SceneFile> {
                auto it = kTemplates.find(name);
                // An empty result means that there is no such template. Names are matched whole,
                // so "../zombie" is simply not found and no path is ever formed from it.
                if (it == kTemplates.end()) return std::nullopt;
                // The label given here is the file name that errors inside a template report, as
                // in "templates/badfield.json". The text is parsed at each request, so the syntax
                // error in "syntax" appears only when a scene places that template.
                return SceneFile::parse("templates/" + name + ".json", it->second);
            },
            [this](std::string_view name) -> AudioClipPtr {
                for (auto& c : clips)
                    if (c->name() == name) return c;
                // Null tells the loader that the name is unknown, which it reports as an error at
                // the field.
                return nullptr;
            });
    }

    // The label "level.json" is the file expected in most error cases, and 3 is the build index
    // that the good scene is checked for. The loader is a temporary that is gone once this
    // returns, so the scene has to stand without it.
    std::unique_ptr<Scene> load(const std::string& text) { return loader().loadText(text, "level.json", 3); }

    Engine engine;
    // The tests compare by position: clips[0] is "shot" and clips[1] is "groan".
    std::vector<AudioClipPtr> clips = {AudioClip::silent("shot", 0.2f), AudioClip::silent("groan", 1.0f)};
};

// One object with one Probe whose fields are `fields`, plus helpers to point at.
std::string probeScene(const std::string& fields) {
    // The Probe stays the first component of the first object, because the error cases expect
    // paths under /objects/0/components/0/fields. The text is pasted in unchecked, so a case can
    // also pass something that is no object, such as []. Among the helpers, "plain" fits no
    // component reference, "shapes" has two components that fit a Shape field, "vital" has a
    // single Health, and "box" has a Health and one shape.
    return R"({"objects": [
        {"id": "p", "components": [{"type": "Probe", "fields": )" + fields + R"(}]},
        {"id": "plain"},
        {"id": "shapes", "components": [{"type": "Box"}, {"type": "Ball"}]},
        {"id": "vital", "components": [{"type": "Health"}]},
        {"id": "box", "components": [{"type": "Health"}, {"type": "Box"}]}
    ]})";
}

// One bad input and the error it must give. The file, place and problem are kept apart because the
// loader reports them apart and what() joins them.
struct BrokenCase {
    const char* name;
    std::string text;
    // The file the fault is in, which is a template's own file when the fault lies inside the
    // template and not in the scene that places it.
    std::string file;
    std::string path;
    // Matched as a substring, while file and path must be equal.
    std::string problem;
};

TEST_F(SceneLoaderTest, EachBrokenInputNamesTheFileThePlaceAndWhatWasExpected) {
    // Where probeScene puts the Probe's fields. A key is escaped when it joins the path: JSON
    // Pointer writes "/" as "~1", so the key "a/b" ends the path as "/a~1b".
    const std::string f = "/objects/0/components/0/fields";
    // The number cases sit just past a limit or well beyond it: -2147483649 is one below the
    // smallest 32-bit integer, and 1e300 fits a double but not a float. In "cycle through a
    // template", a hangs under z/eye, eye under head, head under the root z, and z under a again.
    // In the loop of templates the scene places loop_a, which places loop_b, whose second entry
    // asks for loop_a again, so the error lies in loop_b.json at /objects/1/template. An
    // override's references use the ids of the placing file, so a bare "eye" is unknown there.
    const std::vector<BrokenCase> cases = {
        {"syntax error", "{\"objects\": [\n  {\"id\": \"a\"\n  ]\n}", "level.json", "line 3, column 3", "syntax error"},
        {"repeated key", R"({"objects": [{"id": "a"}, {"id": "b", "components": [], "position": [0, 0, 0],
                                                       "position": [1, 1, 1]}]})",
         "level.json", "/objects/1/position", "duplicate key"},
        {"repeated key in a nested list", R"({"objects": [{"id": "a", "components": [{"type": "Probe",
             "fields": {"offset": [1, [2], 3], "waypoints": [null, {"ref": "a", "ref": "a"}]}}]}]})",
         "level.json", "/objects/0/components/0/fields/waypoints/1/ref", "duplicate key"},
        {"not an object", "[1, 2]", "level.json", "", "expected an object {\"objects\": [...]}, got [1,2]"},
        {"no object list", R"({"name": "x"})", "level.json", "", "missing \"objects\""},
        {"unknown top key", R"({"objects": [], "objets": []})", "level.json", "/objets", "unknown key \"objets\""},
        {"entry not an object", R"({"objects": [3]})", "level.json", "/objects/0", "expected an object entry, got 3"},
        {"missing id", R"({"objects": [{"name": "a"}]})", "level.json", "/objects/0", "missing \"id\""},
        {"bad id", R"({"objects": [{"id": "a b"}]})", "level.json", "/objects/0/id", "id \"a b\" may use only"},
        // The message goes on past the NUL instead of ending at "id \"a".
        {"an id with a NUL", R"({"objects": [{"id": "a\u0000b"}]})", "level.json", "/objects/0/id",
         "id \"a\\x00b\" may use only letters, digits"},
        {"duplicate id", R"({"objects": [{"id": "a"}, {"id": "a"}]})", "level.json", "/objects/1/id",
         "duplicate id \"a\" (also at /objects/0)"},
        {"duplicate of a placement", R"({"objects": [{"id": "z", "template": "zombie"}, {"id": "z"}]})", "level.json",
         "/objects/1/id", "duplicate id \"z\" (also at /objects/0)"},
        {"unknown key", R"({"objects": [{"id": "a", "positon": [0, 0, 0]}]})", "level.json", "/objects/0/positon",
         "unknown key \"positon\" in an object entry"},
        {"unknown parent", R"({"objects": [{"id": "a", "parent": "nobody"}]})", "level.json", "/objects/0/parent",
         "reference to unknown id \"nobody\""},
        {"parent cycle", R"({"objects": [{"id": "a", "parent": "b"}, {"id": "b", "parent": "a"}]})", "level.json",
         "/objects/0/parent", "a cycle of parents: \"a\" -> \"b\" -> \"a\""},
        {"own parent", R"({"objects": [{"id": "a", "parent": "a"}]})", "level.json", "/objects/0/parent",
         "a cycle of parents: \"a\" -> \"a\""},
        {"cycle through a template", R"({"objects": [{"id": "a", "parent": "z/eye"},
                                                    {"id": "z", "template": "zombie", "parent": "a"}]})",
         "level.json", "/objects/0/parent", "a cycle of parents"},
        {"layer out of range", R"({"objects": [{"id": "a", "layer": 32}]})", "level.json", "/objects/0/layer",
         "expected a layer from 0 to 31, got 32"},
        {"short position", R"({"objects": [{"id": "a", "position": [1, 2]}]})", "level.json", "/objects/0/position",
         "expected an array of 3 numbers, got [1,2]"},
        {"tag not a string", R"({"objects": [{"id": "a", "tag": 5}]})", "level.json", "/objects/0/tag",
         "expected a tag string, got 5"},
        {"active not a boolean", R"({"objects": [{"id": "a", "active": "yes"}]})", "level.json", "/objects/0/active",
         "expected a boolean, got \"yes\""},
        {"components not a list", R"({"objects": [{"id": "a", "components": {}}]})", "level.json",
         "/objects/0/components", "expected an array of components"},
        {"component without type", R"({"objects": [{"id": "a", "components": [{"fields": {}}]}]})", "level.json",
         "/objects/0/components/0", "missing \"type\""},
        {"unknown class", R"({"objects": [{"id": "a", "components": [{"type": "GamPlay"}]}]})", "level.json",
         "/objects/0/components/0/type", "unknown component class \"GamPlay\""},
        {"abstract class", R"({"objects": [{"id": "a", "components": [{"type": "Shape"}]}]})", "level.json",
         "/objects/0/components/0/type", "\"Shape\" is abstract"},
        {"unknown field", probeScene(R"({"totl": 3})"), "level.json", f + "/totl", "no field \"totl\" on Probe"},
        {"field key escaped", probeScene(R"({"a/b": 3})"), "level.json", f + "/a~1b", "no field \"a/b\""},
        {"fields not an object", probeScene("[]"), "level.json", f, "expected an object of field values"},
        {"int from text", probeScene(R"({"count": "ten"})"), "level.json", f + "/count",
         "expected an integer, got \"ten\""},
        {"int from fraction", probeScene(R"({"count": 2.5})"), "level.json", f + "/count", "expected an integer, got 2.5"},
        {"int too large", probeScene(R"({"count": 3000000000})"), "level.json", f + "/count",
         "expected an integer from -2147483648 to 2147483647, got 3000000000"},
        {"int too small", probeScene(R"({"count": -2147483649})"), "level.json", f + "/count",
         "expected an integer from -2147483648"},
        {"enum from text", probeScene(R"({"mode": "Chase"})"), "level.json", f + "/mode", "expected an integer"},
        {"float from text", probeScene(R"({"speed": "fast"})"), "level.json", f + "/speed",
         "expected a number, got \"fast\""},
        {"float too large", probeScene(R"({"speed": 1e300})"), "level.json", f + "/speed", "out of range for a float"},
        {"bool from number", probeScene(R"({"flag": 1})"), "level.json", f + "/flag", "expected a boolean, got 1"},
        {"string from number", probeScene(R"({"label": 7})"), "level.json", f + "/label", "expected a string, got 7"},
        {"vec3 with text", probeScene(R"({"offset": [1, "x", 3]})"), "level.json", f + "/offset",
         "expected an array of 3 numbers"},
        {"vec4 too short", probeScene(R"({"tint": [1, 1, 1]})"), "level.json", f + "/tint",
         "expected an array of 4 numbers"},
        {"object ref as bare id", probeScene(R"({"target": "plain"})"), "level.json", f + "/target",
         "expected an object reference"},
        {"object ref to unknown id", probeScene(R"({"target": {"ref": "playr"}})"), "level.json", f + "/target/ref",
         "reference to unknown id \"playr\""},
        {"object ref with both forms", probeScene(R"({"target": {"ref": "plain", "template": "blood"}})"), "level.json",
         f + "/target", "exactly one of \"ref\" and \"template\""},
        {"object ref with unknown key", probeScene(R"({"target": {"id": "plain"}})"), "level.json", f + "/target/id",
         "unknown key"},
        {"object list element", probeScene(R"({"waypoints": [{"ref": "plain"}, {"ref": "gone"}]})"), "level.json",
         f + "/waypoints/1/ref", "reference to unknown id \"gone\""},
        {"ref into a held pattern", probeScene(R"({"pattern": {"template": "blood"}, "target": {"ref": "@blood"}})"),
         "level.json", f + "/target/ref", "reference to unknown id \"@blood\""},
        {"missing held template", probeScene(R"({"pattern": {"template": "nope"}})"), "level.json",
         f + "/pattern/template", "no template \"nope\""},
        {"component ref without fitting component", probeScene(R"({"health": {"ref": "plain"}})"), "level.json",
         f + "/health", "object \"plain\" has no component that fits this field (the field needs a Health)"},
        {"component ref naming an absent class", probeScene(R"({"health": {"ref": "shapes", "component": "Health"}})"),
         "level.json", f + "/health/component", "object \"shapes\" has no Health component"},
        {"component ref naming an unfitting class", probeScene(R"({"health": {"ref": "shapes", "component": "Ball"}})"),
         "level.json", f + "/health/component", "Ball does not fit this field"},
        {"component ref naming an unknown class", probeScene(R"({"health": {"ref": "vital", "component": "Helth"}})"),
         "level.json", f + "/health/component", "unknown component class \"Helth\""},
        {"ambiguous abstract component ref", probeScene(R"({"shape": {"ref": "shapes"}})"), "level.json", f + "/shape",
         "has 2 components that fit this field; name one with \"component\""},
        {"component list element", probeScene(R"({"healths": [{"ref": "vital"}, {"ref": "plain"}]})"), "level.json",
         f + "/healths/1", "object \"plain\" has no component that fits"},
        {"unknown audio clip", probeScene(R"({"sound": "bang"})"), "level.json", f + "/sound",
         "unknown audio clip \"bang\""},
        {"audio clip list element", probeScene(R"({"sounds": ["shot", "bang"]})"), "level.json", f + "/sounds/1",
         "unknown audio clip \"bang\""},
        {"anim clip from number", probeScene(R"({"anim": 4})"), "level.json", f + "/anim",
         "expected an animation clip name, got 4"},
        {"texture from list", probeScene(R"({"icon": ["a"]})"), "level.json", f + "/icon", "expected a texture name"},
        {"missing template", R"({"objects": [{"id": "z", "template": "zombi"}]})", "level.json",
         "/objects/0/template", "no template \"zombi\" (its file is missing)"},
        {"template name leaving the folder", R"({"objects": [{"id": "z", "template": "../zombie"}]})", "level.json",
         "/objects/0/template", "no template \"../zombie\""},
        {"placement with components", R"({"objects": [{"id": "z", "template": "zombie", "components": []}]})",
         "level.json", "/objects/0/components", "unknown key \"components\" in a template placement"},
        {"error inside a template copy", R"({"objects": [{"id": "a"}, {"id": "z", "template": "badfield"}]})",
         "templates/badfield.json", "/objects/0/components/0/fields/hp",
         "expected an integer, got \"lots\" (in template \"badfield\" placed at level.json: /objects/1)"},
        {"syntax error in a template", R"({"objects": [{"id": "z", "template": "syntax"}]})", "templates/syntax.json",
         "line 2, column 14", "syntax error"},
        {"template placing itself", R"({"objects": [{"id": "z", "template": "loop_a"}]})", "templates/loop_b.json",
         "/objects/1/template", "template \"loop_a\" places itself: loop_a -> loop_b -> loop_a"},
        {"template root with a parent", R"({"objects": [{"id": "z", "template": "rooted"}]})", "templates/rooted.json",
         "/objects/0/parent", "the root of a template has no parent"},
        {"empty template", R"({"objects": [{"id": "z", "template": "empty"}]})", "templates/empty.json", "/objects",
         "a template needs at least one object"},
        {"override of an unknown object", R"({"objects": [{"id": "z", "template": "zombie",
                                                           "overrides": {"haed": {"Health": {"hp": 1}}}}]})",
         "level.json", "/objects/0/overrides/haed", "no object \"haed\" in template \"zombie\""},
        {"override of an absent component", R"({"objects": [{"id": "z", "template": "zombie",
                                                             "overrides": {"head": {"Probe": {"count": 1}}}}]})",
         "level.json", "/objects/0/overrides/head/Probe", "\"head\" of template \"zombie\" has no Probe component"},
        {"override of an unknown field", R"({"objects": [{"id": "z", "template": "zombie",
                                                          "overrides": {"head": {"Health": {"hpp": 1}}}}]})",
         "level.json", "/objects/0/overrides/head/Health/hpp", "no field \"hpp\" on Health (fields: hp)"},
        {"override referring to an unknown scene id", R"({"objects": [{"id": "z", "template": "zombie",
             "overrides": {"root": {"Probe": {"target": {"ref": "player"}}}}}]})",
         "level.json", "/objects/0/overrides/root/Probe/target/ref", "reference to unknown id \"player\""},
        {"override cannot use the copy's own local ids", R"({"objects": [{"id": "z", "template": "zombie",
             "overrides": {"root": {"Probe": {"target": {"ref": "eye"}}}}}]})",
         "level.json", "/objects/0/overrides/root/Probe/target/ref", "reference to unknown id \"eye\""},
    };
    for (const BrokenCase& c : cases) {
        // Adds the case's name to any failure below, since all cases share the same checks.
        SCOPED_TRACE(c.name);
        try {
            load(c.text);
            // A non-fatal failure, so one input that wrongly loads does not hide the results of
            // the cases after it.
            ADD_FAILURE() << "loaded without an error";
        } catch (const SceneLoadError& e) {
            EXPECT_EQ(e.file(), c.file);
            EXPECT_EQ(e.path(), c.path);
            EXPECT_THAT(e.problem(), HasSubstr(c.problem));
            // The full message is the file, then the path if there is one, then the problem. A
            // duplicate id gives "level.json: /objects/1/id: " and so on, while an empty path
            // leaves out its part and its colon.
            EXPECT_THAT(std::string(e.what()), testing::StartsWith(c.file + ": " + (c.path.empty() ? "" : c.path + ": ")));
            EXPECT_EQ(std::strlen(e.what()), std::string(e.what()).size()) << "no NUL inside the message";
        }
    }
    // Checked once after all the cases, as the count only matters if it has left zero. Many of the
    // inputs hold a valid Probe beside the fault, so hooks run while loading would show here.
    EXPECT_EQ(Probe::createdCount(), 0) << "a failed load must not run any hook";
}

// The object whose name is `name` among the children of `parent` (depth first), or null.
SceneObject* child(SceneObject* parent, const std::string& name) { return parent ? parent->findChild(name) : nullptr; }

// Compares by distance, because rotations and parent transforms leave small rounding errors that
// an exact comparison would reject.
bool near(Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-4f; }

// Writes one value of each kind of field and reads it back from the loaded scene. The file order
// is deliberate in effect: "probe" comes before "shapes", "two" and "late", so its references
// point to entries further down.
TEST_F(SceneLoaderTest, AGoodSceneKeepsEveryValueItWrites) {
    auto scene = load(R"({"name": "yard", "objects": [
        {"id": "base", "name": "Base", "tag": "Ground", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "scale": [2, 2, 2]},
        {"id": "arm", "parent": "base", "position": [0, 0, 1], "active": false},
        {"id": "probe", "name": "The Probe", "components": [
            {"type": "Probe", "fields": {
                "flag": true, "count": -7, "mode": 2, "speed": 2.5, "label": "hello", "offset": [1, -2, 3.5],
                "tint": [0.1, 0.2, 0.3, 1], "target": {"ref": "arm"}, "waypoints": [{"ref": "base"}, null, {"ref": "arm"}],
                "health": {"ref": "late"}, "healths": [{"ref": "late"}, {"ref": "two", "component": "Health"}],
                "shape": {"ref": "shapes", "component": "Ball"}, "sound": "shot", "sounds": ["groan", "shot"],
                "anim": "walk", "anims": ["idle", "run"], "icon": "skull"}},
            {"type": "Health", "enabled": false, "fields": {"hp": 5}}]},
        {"id": "shapes", "components": [{"type": "Box", "fields": {"size": 3}}, {"type": "Ball"}]},
        {"id": "two", "components": [{"type": "Health", "fields": {"hp": 1}}, {"type": "Health", "fields": {"hp": 2}}]},
        {"id": "late", "parent": "arm", "components": [{"type": "Health", "fields": {"hp": 42}}]}
    ]})");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->name(), "yard");
    EXPECT_EQ(scene->buildIndex(), 3);
    // All six entries count, including "arm", which is inactive, and "late", which is inactive
    // through it.
    EXPECT_EQ(scene->objectCount(), 6u);

    SceneObject* base = scene->findAny("Base");
    ASSERT_TRUE(base);
    EXPECT_EQ(base->tag(), "Ground");
    EXPECT_EQ(base->layer(), 8);
    EXPECT_TRUE(near(base->localPosition(), {1, 2, 3}));
    EXPECT_TRUE(near(base->localScale(), {2, 2, 2}));
    // Rotations in the file are in degrees, given as angles about x, y and z.
    EXPECT_TRUE(near(base->forward(), {1, 0, 0})) << "90 degrees of yaw turns +z onto +x";

    SceneObject* arm = child(base, "arm");
    ASSERT_TRUE(arm) << "name defaults to the id, and the parent holds the child";
    EXPECT_EQ(arm->parent(), base);
    EXPECT_EQ(arm->tag(), "Untagged");
    EXPECT_EQ(arm->layer(), 0);
    EXPECT_FALSE(arm->activeSelf());
    // The local (0, 0, 1) is doubled by the parent's scale to (0, 0, 2), turned by its yaw to (2,
    // 0, 0), and added to (1, 2, 3), giving (3, 2, 3).
    EXPECT_TRUE(near(arm->position(), {1 + 2, 2, 3})) << "the position is local to the parent";
    SceneObject* late = child(arm, "late");
    ASSERT_TRUE(late);
    // The entry "late" says nothing about being active; it is off in the scene because its parent
    // "arm" is.
    EXPECT_FALSE(late->activeInScene());

    SceneObject* probeObject = scene->findAny("The Probe");
    ASSERT_TRUE(probeObject);
    EXPECT_TRUE(near(probeObject->localScale(), {1, 1, 1}));
    Probe* p = probeObject->get<Probe>();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -7);
    // The file writes an enum as its integer, here 2. The name as text is refused, as the "enum
    // from text" case shows.
    EXPECT_EQ(p->mode, Mode::Flee);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "hello");
    EXPECT_TRUE(near(p->offset, {1, -2, 3.5f}));
    EXPECT_FLOAT_EQ(p->tint.w, 1.0f);
    EXPECT_FLOAT_EQ(p->tint.y, 0.2f);
    EXPECT_EQ(p->target.get(), arm);
    ASSERT_EQ(p->waypoints.size(), 3u);
    EXPECT_EQ(p->waypoints[0].get(), base);
    // A null in a list keeps its place as an empty reference, so the list still has three elements
    // and the later ones do not move up.
    EXPECT_FALSE(p->waypoints[1]);
    EXPECT_EQ(p->waypoints[2].get(), arm);
    EXPECT_EQ(p->health.get(), late->get<Health>()) << "a reference to an object further down the file";
    ASSERT_EQ(p->healths.size(), 2u);
    EXPECT_EQ(p->healths[0].get(), late->get<Health>());
    EXPECT_EQ(p->healths[1]->hp, 1) << "with two of a concrete class, the first is meant";
    SceneObject* shapes = scene->findAny("shapes");
    // Both Box and Ball on this object fit the field, so the file has to name the class; without
    // it the load fails as ambiguous.
    EXPECT_EQ(p->shape.get(), shapes->get<Ball>());
    EXPECT_FLOAT_EQ(shapes->get<Box>()->size, 3.0f) << "an inherited field";
    // The very clip that the fixture's lookup returned, not another one of the same name.
    EXPECT_EQ(p->sound, clips[0]);
    ASSERT_EQ(p->sounds.size(), 2u);
    EXPECT_EQ(p->sounds[0], clips[1]);
    // Animation clips and textures are kept as names. The fixture gives the loader no lookup for
    // them, so nothing here checks that "walk" or "skull" exists.
    EXPECT_EQ(p->anim, AnimClipRef{"walk"});
    EXPECT_EQ(p->anims, (std::vector<AnimClipRef>{{"idle"}, {"run"}}));
    EXPECT_EQ(p->icon, TextureRef{"skull"});

    Health* disabled = probeObject->get<Health>();
    ASSERT_TRUE(disabled);
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_FALSE(disabled->isLive());
    // A disabled component still gets its fields. Its state is its own: the Probe on the same
    // object stays live.
    EXPECT_EQ(disabled->hp, 5);
    EXPECT_TRUE(p->isLive());
}

// A hook may follow a reference and read the other object's fields, so the loader has to finish
// writing before it runs the first hook. Here p comes before h in the file, and a loader that ran
// hooks entry by entry would let p read h's hp too early.
TEST_F(SceneLoaderTest, HooksRunOnlyAfterEveryFieldOfEveryObjectIsSet) {
    auto scene = load(R"({"objects": [
        {"id": "p", "components": [{"type": "Probe", "fields": {"count": 9, "health": {"ref": "h"}}}]},
        {"id": "h", "components": [{"type": "Health", "fields": {"hp": 12}}]}
    ]})");
    Probe* p = scene->findAny("p")->get<Probe>();
    // Only the Probe adds to this count; the Health on "h" does not.
    EXPECT_EQ(Probe::createdCount(), 1);
    // The Probe keeps what it saw in its creation hook, so the test can look at that moment after
    // the load has ended.
    EXPECT_EQ(p->countAtCreation, 9);
    EXPECT_EQ(p->hpAtCreation, 12) << "the creation hook saw the other object's field already written";
}

// Null is a valid value for references and assets and must load without an error, unlike a name
// that cannot be found.
TEST_F(SceneLoaderTest, NullsAndEmptyNamesClearReferencesAndAssets) {
    auto scene = load(probeScene(
        R"({"target": null, "health": null, "sound": null, "anim": null, "icon": null, "waypoints": [], "sounds": []})"));
    Probe* p = scene->findAny("p")->get<Probe>();
    EXPECT_FALSE(p->target);
    EXPECT_FALSE(p->health);
    EXPECT_FALSE(p->sound);
    // An animation reference is a name and not a pointer, so null becomes an empty name.
    EXPECT_TRUE(p->anim.name.empty());
    EXPECT_TRUE(p->waypoints.empty());
}

// When the file gives no "component", the field's type decides. "box" carries a Health and a Box:
// for the abstract shape field just the Box fits, and for the health field just the Health does.
// The "shapes" helper, with two shapes, gives the error for the same kind of reference.
TEST_F(SceneLoaderTest, AnOmittedComponentClassIsSettledByTheFieldOrTheOnlyFit) {
    auto scene = load(probeScene(R"({"shape": {"ref": "box"}, "health": {"ref": "box"},
                                     "healths": [{"ref": "vital"}, {"ref": "box", "component": "Health"}]})"));
    Probe* p = scene->findAny("p")->get<Probe>();
    SceneObject* box = scene->findAny("box");
    EXPECT_EQ(p->shape.get(), box->get<Box>()) << "the one component deriving from the abstract class";
    EXPECT_EQ(p->health.get(), box->get<Health>());
    ASSERT_EQ(p->healths.size(), 2u);
    EXPECT_EQ(p->healths[0].get(), scene->findAny("vital")->get<Health>());
    // Naming the class outright gives the same component as leaving it out does for the health
    // field above.
    EXPECT_EQ(p->healths[1].get(), box->get<Health>());
}

TEST_F(SceneLoaderTest, WithoutAClipResolverEveryClipNameIsAnError) {
    // Made with the engine alone, so there is neither a template lookup nor a clip lookup.
    SceneLoader bare(engine);
    try {
        bare.loadText(probeScene(R"({"sound": "shot"})"), "level.json");
        FAIL() << "loaded";
    } catch (const SceneLoadError& e) {
        // The same message as for a name that a lookup does not know, so a missing lookup is an
        // ordinary load error and not a crash or a silently empty field.
        EXPECT_THAT(e.problem(), HasSubstr("unknown audio clip \"shot\""));
    }
}

// A template placed twice: each copy's references point into that copy, overrides touch only
// their copy, and override references reach scene objects and the copy's objects by "id/local".
TEST_F(SceneLoaderTest, EachPlacedCopyOfATemplateIsItsOwn) {
    // Both copies come from "zombie", whose root points to head, and whose eye, under head, points
    // back to the root. Only z1 has overrides, and z2 differs in parent, rotation, tag and active
    // state, so anything shared between the copies would show in one of them.
    auto scene = load(R"({"objects": [
        {"id": "player", "tag": "Player"},
        {"id": "z1", "template": "zombie", "name": "Zombie1", "position": [5, 0, 0],
         "overrides": {"head": {"Health": {"hp": 50}},
                       "root": {"Probe": {"waypoints": [{"ref": "player"}, {"ref": "z1/eye"}]}}}},
        {"id": "z2", "template": "zombie", "parent": "player", "position": [-5, 0, 0], "rotation": [0, 180, 0],
         "active": false, "tag": "Sleeper"},
        {"id": "watcher", "components": [{"type": "Probe", "fields": {
            "target": {"ref": "z2/head"}, "health": {"ref": "z1/head"}, "waypoints": [{"ref": "z1"}]}}]}
    ]})");
    SceneObject* player = scene->findAny("player");
    SceneObject* z1 = scene->findAny("Zombie1");
    ASSERT_TRUE(z1);
    ASSERT_EQ(player->children().size(), 1u);
    // Taken by position, because z2 has no name of its own to search for: it is called "Zombie",
    // like its template's root.
    SceneObject* z2 = player->children()[0];
    EXPECT_EQ(z2->name(), "Zombie") << "without a name in the placement the template's name stays";
    // The placement of z1 gives no tag, so the template's "Enemy" stays; z2 gives one, and it
    // replaces the template's.
    EXPECT_EQ(z1->tag(), "Enemy");
    EXPECT_EQ(z2->tag(), "Sleeper");
    EXPECT_TRUE(near(z1->position(), {5, 0, 0}));
    // Half a turn of yaw takes +z to -z. The parent "player" has no rotation, so nothing is added
    // to it.
    EXPECT_TRUE(near(z2->forward(), {0, 0, -1}));
    EXPECT_FALSE(z2->activeSelf());
    EXPECT_TRUE(z1->activeInScene());

    // The same checks run on both copies. Were a reference still tied to the template or to the
    // first copy, z2's target would not be the head found under z2.
    for (SceneObject* z : {z1, z2}) {
        SCOPED_TRACE(z->name());
        SceneObject* head = child(z, "head");
        SceneObject* eye = child(head, "eye");
        ASSERT_TRUE(eye);
        EXPECT_EQ(head->parent(), z) << "objects without a parent go under the template's root";
        EXPECT_TRUE(near(head->localPosition(), {0, 1.5f, 0}));
        Probe* root = z->get<Probe>();
        EXPECT_EQ(root->target.get(), head);
        EXPECT_EQ(root->health.get(), head->get<Health>());
        EXPECT_EQ(eye->get<Probe>()->target.get(), z);
    }
    EXPECT_EQ(child(z1, "head")->get<Health>()->hp, 50);
    EXPECT_EQ(child(z2, "head")->get<Health>()->hp, 30) << "an override touches only its own copy";
    const auto& way = z1->get<Probe>()->waypoints;
    ASSERT_EQ(way.size(), 2u);
    EXPECT_EQ(way[0].get(), player);
    // "z1/eye" is the placement's id followed by the local id in the template. That is how the
    // scene, and even the placement's own override, reaches an object inside a copy.
    EXPECT_EQ(way[1].get(), child(z1, "eye"));
    // The template sets no waypoints, so the list stays empty unless the override meant for z1
    // reached this copy.
    EXPECT_TRUE(z2->get<Probe>()->waypoints.empty());

    Probe* watcher = scene->findAny("watcher")->get<Probe>();
    // The watcher reaches into both copies at once: z2's head as an object and z1's head for its
    // Health.
    EXPECT_EQ(watcher->target.get(), child(z2, "head"));
    EXPECT_EQ(watcher->health.get(), child(z1, "head")->get<Health>());
    // A placement's id alone stands for the root of its copy.
    EXPECT_EQ(watcher->waypoints[0].get(), z1);
}

// "horde" places two zombies and sets their heads to 70 and 80. The scene places "horde" as h1 and
// sets a/head to 99, so a's head is written by two levels of override and the outer one has to win
// over 70.
TEST_F(SceneLoaderTest, NestedPlacementsApplyTheOuterOverrideLast) {
    auto scene = load(R"({"objects": [
        {"id": "h1", "template": "horde", "overrides": {"a/head": {"Health": {"hp": 99}}}}
    ]})");
    SceneObject* leader = scene->findAny("h1");
    ASSERT_TRUE(leader) << "a placed root named nowhere takes the id of its placement";
    // In "horde", a has no parent and so goes under the root, while b names a as its parent. The
    // root therefore has one child and not two.
    ASSERT_EQ(leader->children().size(), 1u);
    SceneObject* a = leader->children()[0];
    SceneObject* aHead = nullptr;
    SceneObject* b = nullptr;
    // The children of a are its own head and the placed b. As b carries the template's name
    // "Zombie", whatever is not called "head" is taken to be b, in either order.
    for (SceneObject* c : a->children()) (c->name() == "head" ? aHead : b) = c;
    ASSERT_TRUE(aHead && b);
    EXPECT_EQ(aHead->get<Health>()->hp, 99) << "the scene's override beats the template's own";
    // The path "a/head" reaches one copy; b's head keeps the 80 that "horde" gave it.
    EXPECT_EQ(child(b, "head")->get<Health>()->hp, 80);
    EXPECT_EQ(a->get<Probe>()->target.get(), aHead);
    // References stay inside the innermost copy, even though b hangs under a and both contain a
    // "head".
    EXPECT_EQ(b->get<Probe>()->target.get(), child(b, "head"));
}

// A template named by a field is not placed in the scene. It is loaded once, kept under the
// scene's template holder, and copied when something spawns it.
TEST_F(SceneLoaderTest, ATemplateFieldHoldsOnePatternPerSceneThatNeverRunsButSpawns) {
    auto scene = load(R"({"objects": [
        {"id": "z1", "template": "zombie"},
        {"id": "z2", "template": "zombie"},
        {"id": "gun", "components": [{"type": "Probe", "fields": {"pattern": {"template": "blood"}}}]}
    ]})");
    SceneObject& holder = scene->templateHolder();
    ASSERT_EQ(holder.children().size(), 1u) << "three fields name \"blood\"; it is loaded once";
    SceneObject* pattern = holder.children()[0];
    EXPECT_EQ(pattern->name(), "splat");
    // Nothing under the holder is active in the scene, which keeps the pattern's own components
    // from running.
    EXPECT_FALSE(pattern->activeInScene());
    EXPECT_EQ(scene->findAny("gun")->get<Probe>()->pattern.get(), pattern);
    // The tag comes from the zombie template's root, so this visits the two placed zombies.
    for (SceneObject* z : scene->findAllWithTag("Enemy")) EXPECT_EQ(z->get<Probe>()->pattern.get(), pattern);
    Probe* held = pattern->get<Probe>();
    // The field inside "blood" that names "blood" gets the pattern already held, so loading does
    // not go round for ever. Placing a template inside itself is an error instead, as the loop_a
    // case shows.
    EXPECT_EQ(held->pattern.get(), pattern) << "a pattern may name its own template";
    EXPECT_EQ(held->target.get(), child(pattern, "drop"));
    // Each zombie has a Probe on its root and one on its eye, and the gun has one: 2 * 2 + 1 = 5.
    // The pattern's own Probe would make it 6.
    EXPECT_EQ(Probe::createdCount(), 2 * 2 + 1) << "the pattern's components never run";
    // Two zombies of three objects each and the gun make 7; the pattern's "splat" and "drop" are
    // left out.
    EXPECT_EQ(scene->objectCount(), 2u * 3 + 1) << "patterns are not scene objects";

    // Quat takes w first, so (1, 0, 0, 0) is no rotation. The pattern is inactive where it is
    // held, yet its copy is active in the scene.
    SceneObject& copy = scene->spawn(*pattern, {0, 0, 4}, Quat(1, 0, 0, 0));
    EXPECT_TRUE(copy.activeInScene());
    EXPECT_EQ(copy.get<Probe>()->target.get(), child(&copy, "drop")) << "references inside move to the copy";
    // One more than the 5 before: of the two copied objects just "splat" has a Probe, and its hook
    // runs during the spawn, with no frame needed.
    EXPECT_EQ(Probe::createdCount(), 2 * 2 + 2);
}

}  // namespace
}  // namespace zf
