/*
 * Turns a parsed scene file into a live Scene in stages: entries are expanded into a flat list of
 * nodes, with placed templates copied in, then nodes get parents, objects, properties and
 * components, and fields and overrides come last. References are ids that may point forward, so
 * objects and components must exist before a field can name them. Nodes hold pointers into the
 * parsed json and into copies_, so the file passed to build must outlive the call. Writing a field
 * can ask for a held template, which appends nodes while the main loop runs. Nothing is cleared
 * between builds.
 */
#include "platform/scenes/scene_builder.h"

#include <algorithm>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/core/class_info.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/scenes/field_targets.h"
#include "platform/scenes/field_writer.h"
#include "platform/scenes/json_support.h"

namespace zf {

namespace {

using nlohmann::json;
using Keys = std::initializer_list<const char*>;

// A key that property() is to read from an object must be listed here, and also in kPlacementKeys
// if a placement may replace it; checkKeys refuses the rest.
constexpr Keys kObjectKeys = {"id", "name", "tag", "layer", "active", "parent", "position", "rotation", "scale",
                              "components"};
// "components" is absent, so a placement can change the components of its copy only through
// "overrides".
constexpr Keys kPlacementKeys = {"id",     "template", "name",     "tag",   "layer",    "active",
                                 "parent", "position", "rotation", "scale", "overrides"};
constexpr Keys kComponentKeys = {"type", "enabled", "fields"};

// Leaving out "/" and "@" keeps ids written in entries apart from composed ones such as "z1/hand"
// and "@blood".
bool validName(const std::string& id) {
    if (id.empty()) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        // Plain ranges keep the answer independent of the locale, and bytes of non-ASCII letters
        // fail.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

// The entry must already be known to be an object, because it.key() throws on other json values.
void checkKeys(const ErrorSite& site, const json& entry, const std::string& path, Keys keys, const char* what) {
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
            site.fail(jsonPathKey(path, it.key()), "unknown key \"" + it.key() + "\" in " + what);
}

// Returns the id as written; the caller adds the copy's prefix.
std::string readId(const ErrorSite& site, const json& entry, const std::string& path) {
    auto it = entry.find("id");
    if (it == entry.end()) site.fail(path, "missing \"id\"");
    const std::string at = jsonPathKey(path, "id");
    if (!it->is_string()) site.fail(at, "expected an id string, got " + describeJson(*it));
    std::string id = it->get<std::string>();
    if (!validName(id))
        site.fail(at, "id \"" + id + "\" may use only letters, digits, \"_\", \"-\" and \".\"");
    return id;
}

// Resolves the ids written in one file copy: its own ids get the copy's prefix.
class CopyTargets : public FieldTargets {
public:
    CopyTargets(SceneBuilder& builder, const std::string& prefix) : builder_(builder), prefix_(prefix) {}
    SceneObject* object(const std::string& id) override {
        // "@..." are the ids of held patterns, which no file may point into.
        if (id.empty() || id.front() == '@') return nullptr;
        // With prefix "z1/", the id "hand" looks up "z1/hand", so a template reaches only its own
        // copy. The scene's prefix is empty, so there "z1/hand" reaches into a placed copy.
        return builder_.objectById(prefix_ + id);
    }
    // May add a copy and nodes to the builder in the middle of a field write.
    SceneObject* templateRoot(const std::string& name) override { return builder_.heldTemplate(name); }
    AudioClipPtr clip(const std::string& name) override { return builder_.clip(name); }

private:
    SceneBuilder& builder_;
    // Refers to the prefix of a Copy in copies_, which stays in place when a held template adds
    // another copy.
    const std::string& prefix_;
};

}  // namespace

// The template reader and clip resolver are kept by reference, so both must outlive the builder.
SceneBuilder::SceneBuilder(Engine& engine, const TemplateReader& templates, const AudioClipResolver& clips)
    : engine_(engine), registry_(engine.registry()), templates_(templates), clips_(clips) {}

// Defined here, where Scene is a complete type, as destroying scene_ requires.
SceneBuilder::~SceneBuilder() = default;

std::unique_ptr<Scene> SceneBuilder::build(const SceneFile& file, int buildIndex, const std::string& sceneName, bool finish) {
    // The empty prefix leaves the scene's ids as written, and the empty context marks the file as
    // not placed by another.
    const Copy& top = copies_.emplace_back(Copy{ErrorSite{&file, ""}, ""});
    objectList(top);  // checks the top level before anything is made
    std::string name = sceneName;
    if (auto it = file.root().find("name"); it != file.root().end()) {
        if (!sceneName.empty() && *it != sceneName)
            file.fail("/name", "the build table names this scene \"" + sceneName + "\", not " + describeJson(*it));
        // objectList has already made sure that "name" is a string.
        name = it->get<std::string>();
    }
    // Reached when neither the caller nor the file gives a name: "level1.json" becomes "level1".
    if (name.empty()) name = std::filesystem::path(file.displayName()).stem().string();

    scene_ = std::make_unique<Scene>(engine_, name, buildIndex);
    // A throw below drops the scene with its construction still open: no hook of it ever ran.
    scene_->beginConstruction();
    // With no default parent, entries without a "parent" become roots of the scene.
    expandEntries(top, 0, nullptr);
    buildNodes(0);
    // Held patterns found while writing fields add nodes; overrides go after the fields of
    // every node made so far, so an override always wins over its template's own value.
    std::size_t written = 0, overridden = 0;
    // Walked by index because nodes_ can grow in the body. With 5 nodes and 2 overrides, fields 0
    // to 4 are written, then override 0; if that one pulls in a held template of 3 nodes, nodes 5
    // to 7 get their fields before override 1 runs.
    while (written < nodes_.size() || overridden < overrides_.size()) {
        if (written < nodes_.size()) writeFields(nodes_[written++]);
        else applyOverride(overrides_[overridden++]);
    }
    if (finish) scene_->endConstruction();
    // scene_ is null afterwards, so the builder can make no more objects.
    return std::move(scene_);
}

// Checks again for each copy, so an error in a template is reported with the context of the
// placement that led to it. The result points into the parsed file, which copies of one template
// share.
const json& SceneBuilder::objectList(const Copy& copy) const {
    const json& root = copy.site.file->root();
    if (!root.is_object()) copy.site.fail("", "expected an object {\"objects\": [...]}, got " + describeJson(root));
    checkKeys(copy.site, root, "", {"name", "objects"}, "a scene file (expected \"name\" and \"objects\")");
    if (auto it = root.find("name"); it != root.end() && !it->is_string())
        copy.site.fail("/name", "expected a string, got " + describeJson(*it));
    auto list = root.find("objects");
    if (list == root.end()) copy.site.fail("", "missing \"objects\"");
    if (!list->is_array()) copy.site.fail("/objects", "expected an array of objects, got " + describeJson(*list));
    return *list;
}

// Appends nodes in file order and recurses through place, so a placed template's nodes come before
// those of the entries that follow it. Templates pass 1 as `first`, their root being added
// already.
void SceneBuilder::expandEntries(const Copy& copy, std::size_t first, Node* defaultParent) {
    const json& list = objectList(copy);
    for (std::size_t i = first; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string path = jsonPathIndex("/objects", i);
        if (!entry.is_object()) copy.site.fail(path, "expected an object entry, got " + describeJson(entry));
        const std::string id = readId(copy.site, entry, path);
        Node* node = nullptr;
        if (entry.contains("template")) {
            node = &place(copy, entry, path, id);
        } else {
            checkKeys(copy.site, entry, path, kObjectKeys, "an object entry");
            node = &addNode(copy, entry, path, copy.prefix + id, id);
        }
        // An explicit parent is still only an id here; linkParents fills in the pointer. The node
        // may be a placed root, whose spec comes from the placement.
        if (!node->parentSpec) node->parent = defaultParent;
    }
}

// `id` is scene-wide and `ownId` is as written: the entry "hand" in the copy "z1/" gets "z1/hand"
// and "hand".
SceneBuilder::Node& SceneBuilder::addNode(const Copy& copy, const json& entry, const std::string& path,
                                          const std::string& id, const std::string& ownId) {
    // Must come before the assignment to ids_, which would silently replace the earlier node.
    checkIdFree(id, ownId, copy.site, jsonPathKey(path, "id"));
    Node& node = nodes_.emplace_back(id, ownId, &copy, &entry, path);
    ids_[id] = &node;
    // Only recorded, since the parent may stand later in the file.
    if (auto parent = entry.find("parent"); parent != entry.end()) {
        const std::string at = jsonPathKey(path, "parent");
        if (!parent->is_string()) copy.site.fail(at, "expected the id of the parent, got " + describeJson(*parent));
        node.parentSpec = ParentSpec{&copy, at, parent->get<std::string>()};
    }
    return node;
}

void SceneBuilder::checkIdFree(const std::string& id, const std::string& ownId, const ErrorSite& site,
                              const std::string& path) const {
    if (auto it = ids_.find(id); it != ids_.end()) {
        const Node& other = *it->second;
        // A placed root's own path is "/objects/0" of the template file, so the placement's path
        // is reported instead.
        site.fail(path, "duplicate id \"" + ownId + "\" (also at " + (other.placement ? other.placementPath : other.path) + ")");
    }
}

// Adds the root by hand instead of through addNode, because it answers to two ids. Placing the
// template with root "body" as "z1" registers both "z1" and "z1/body" for one node. The caller
// must have made sure that `rootId` is free and that the copy's prefix is `rootId` plus "/".
SceneBuilder::Node& SceneBuilder::expandTemplate(const Copy& copy, const std::string& rootId) {
    const json& list = objectList(copy);
    if (list.empty()) copy.site.fail("/objects", "a template needs at least one object: its root");
    const json& entry = list[0];
    const std::string path = "/objects/0";
    if (!entry.is_object()) copy.site.fail(path, "expected an object entry, got " + describeJson(entry));
    const std::string localId = readId(copy.site, entry, path);
    if (entry.contains("template"))
        copy.site.fail(jsonPathKey(path, "template"), "the root of a template cannot itself be a placed template");
    // kObjectKeys admits "parent", so without this test a parent on the root would be accepted and
    // then ignored.
    if (entry.contains("parent"))
        copy.site.fail(jsonPathKey(path, "parent"), "the root of a template has no parent");
    checkKeys(copy.site, entry, path, kObjectKeys, "an object entry");
    Node& root = nodes_.emplace_back(rootId, localId, &copy, &entry, path);
    ids_[rootId] = &root;
    // Inside the template its root keeps its own id, so the template's references to it work.
    ids_[copy.prefix + localId] = &root;
    // Starts after the root; an entry reusing the root's local id is caught as a duplicate through
    // the alias above.
    expandEntries(copy, 1, &root);
    return root;
}

// Expands the template first, then lays the placement's data over the returned root. The id, name
// and depth checks come before any node is added, so they are reported at the placement itself.
SceneBuilder::Node& SceneBuilder::place(const Copy& copy, const json& entry, const std::string& path,
                                        const std::string& id) {
    checkKeys(copy.site, entry, path, kPlacementKeys, "a template placement");
    const std::string at = jsonPathKey(path, "template");
    const json& nameValue = entry["template"];
    if (!nameValue.is_string()) copy.site.fail(at, "expected a template name, got " + describeJson(nameValue));
    const std::string name = nameValue.get<std::string>();
    // placing_ holds the templates now open, outermost first. If "a" places "b" and "b" places
    // "a", the message reads "a -> b -> a".
    if (std::find(placing_.begin(), placing_.end(), name) != placing_.end()) {
        std::string chain;
        for (const std::string& t : placing_) chain += t + " -> ";
        copy.site.fail(at, "template \"" + name + "\" places itself: " + chain + name);
    }
    // With 16 templates open, a 17th inside them is refused.
    if (placing_.size() >= kMaxTemplateDepth)
        copy.site.fail(at, "templates placed more than " + std::to_string(kMaxTemplateDepth) +
                               " deep (inside one another); template \"" + name + "\" is one too many");
    // A name with other characters is reported as missing without asking the template reader.
    const SceneFile* file = validName(name) ? findTemplate(name) : nullptr;
    if (!file) copy.site.fail(at, "no template \"" + name + "\" (its file is missing)");
    const std::string fullId = copy.prefix + id;
    checkIdFree(fullId, id, copy.site, jsonPathKey(path, "id"));

    // Contexts nest, so an error deep in a template lists each placement on the way out to the
    // scene file.
    std::string context = "template \"" + name + "\" placed at " + copy.site.file->displayName() + ": " + path;
    if (!copy.site.context.empty()) context += ", in " + copy.site.context;
    const Copy& sub = copies_.emplace_back(Copy{ErrorSite{file, context}, fullId + "/"});
    // On the list only while its contents expand, so the same template may be placed twice side by
    // side.
    placing_.push_back(name);
    Node& root = expandTemplate(sub, fullId);
    placing_.pop_back();
    // expandTemplate set the template's local id; the placement's id replaces it, because
    // createObject uses ownId as the default name.
    root.ownId = id;
    root.placement = &entry;
    root.placedBy = &copy;
    root.placementPath = path;
    if (auto parent = entry.find("parent"); parent != entry.end()) {
        const std::string parentAt = jsonPathKey(path, "parent");
        if (!parent->is_string()) copy.site.fail(parentAt, "expected the id of the parent, got " + describeJson(*parent));
        // Scoped to the placing copy, since the id was written there and not in the template.
        root.parentSpec = ParentSpec{&copy, parentAt, parent->get<std::string>()};
    }

    // Registered after the template's own nested overrides, so the outer ones are applied later and win.
    if (auto overrides = entry.find("overrides"); overrides != entry.end()) {
        const std::string overridesAt = jsonPathKey(path, "overrides");
        if (!overrides->is_object())
            copy.site.fail(overridesAt, "expected an object {\"<template-local id>\": {\"ClassName\": {...}}}, got " +
                                            describeJson(*overrides));
        for (auto it = overrides->begin(); it != overrides->end(); ++it)
            overrides_.push_back(Override{&copy, &sub, name, it.key(), &it.value(), jsonPathKey(overridesAt, it.key())});
    }
    return root;
}

// Nodes and error sites point into the stored file, so it must stay put; map elements do when
// others are added. A miss is not remembered, so the reader is asked again next time.
const SceneFile* SceneBuilder::findTemplate(const std::string& name) {
    if (auto it = templateFiles_.find(name); it != templateFiles_.end()) return &it->second;
    if (!templates_) return nullptr;
    std::optional<SceneFile> file = templates_(name);
    if (!file) return nullptr;
    return &templateFiles_.emplace(name, std::move(*file)).first->second;
}

// Called while fields are written, when scene_ exists. The returned object has its components but
// not yet its field values: the loop in build reaches the new nodes later. For "blood" the root is
// "@blood" and the prefix "@blood/".
SceneObject* SceneBuilder::heldTemplate(const std::string& name) {
    if (auto it = held_.find(name); it != held_.end()) return it->second->object;
    const SceneFile* file = validName(name) ? findTemplate(name) : nullptr;
    if (!file) return nullptr;
    const std::string rootId = "@" + name;
    const Copy& sub =
        copies_.emplace_back(Copy{ErrorSite{file, "template \"" + name + "\" held as a pattern"}, rootId + "/"});
    const std::size_t first = nodes_.size();
    Node& root = expandTemplate(sub, rootId);
    // Must be set before buildNodes, where createObject reads it to pick the holder as parent.
    root.underHolder = true;
    // A later request, even from the template's own fields, finds this entry instead of making a
    // second pattern.
    held_.emplace(name, &root);
    buildNodes(first);
    return root.object;
}

SceneObject* SceneBuilder::objectById(const std::string& fullId) const {
    auto it = ids_.find(fullId);
    return it == ids_.end() ? nullptr : it->second->object;
}

// Runs each step over the whole range before the next. Called once for the scene and once per held
// template, with `first` skipping the nodes already built.
void SceneBuilder::buildNodes(std::size_t first) {
    linkParents(first);
    for (std::size_t i = first; i < nodes_.size(); ++i) createObject(nodes_[i]);
    for (std::size_t i = first; i < nodes_.size(); ++i) applyProperties(nodes_[i]);
    for (std::size_t i = first; i < nodes_.size(); ++i) createComponents(nodes_[i]);
}

void SceneBuilder::linkParents(std::size_t first) {
    for (std::size_t i = first; i < nodes_.size(); ++i) {
        Node& node = nodes_[i];
        if (!node.parentSpec) continue;
        const ParentSpec& spec = *node.parentSpec;
        // Looked up in the scope that wrote it: "house" written in the copy "z1/" means
        // "z1/house".
        auto it = spec.id.empty() || spec.id.front() == '@' ? ids_.end() : ids_.find(spec.scope->prefix + spec.id);
        if (it == ids_.end()) spec.scope->site.fail(spec.path, "reference to unknown id \"" + spec.id + "\"");
        node.parent = it->second;
    }
    // Follows parents upward from each node. Reaching a node marked 1 means the walk has met
    // itself; reaching one marked 2, or null, ends it well. Finished nodes are not walked again,
    // so the cost stays linear.
    for (std::size_t i = first; i < nodes_.size(); ++i) {
        std::vector<Node*> chain;
        Node* p = &nodes_[i];
        for (; p && p->walk == 0; p = p->parent) {
            p->walk = 1;
            chain.push_back(p);
        }
        if (p && p->walk == 1) {
            // Drops the nodes leading into the cycle: with d under a, a under b and b under a, the
            // chain is d, a, b and the message shows only a, b, a.
            auto start = std::find(chain.begin(), chain.end(), p);
            std::string cycle;
            for (auto it = start; it != chain.end(); ++it) cycle += "\"" + (*it)->id + "\" -> ";
            cycle += "\"" + p->id + "\"";
            // A template's implicit "under the root" link has no place in a file; report an explicit one.
            auto named = std::find_if(start, chain.end(), [](Node* n) { return n->parentSpec.has_value(); });
            // One is sure to be found: implicit links lead only to the root of an enclosing
            // template, so they cannot close a cycle by themselves.
            const ParentSpec& spec = *(*named)->parentSpec;
            spec.scope->site.fail(spec.path, "a cycle of parents: " + cycle);
        }
        for (Node* n : chain) n->walk = 2;
    }
}

// Parents may come later in nodes_, so they are made on demand and skipped when their turn comes.
// The recursion ends because linkParents has refused cycles.
void SceneBuilder::createObject(Node& node) {
    if (node.object) return;
    if (node.parent) createObject(*node.parent);
    std::string name = node.ownId;
    if (Property p = property(node, "name"); p.value) {
        if (!p.value->is_string()) p.site->fail(p.path, "expected a string, got " + describeJson(*p.value));
        name = p.value->get<std::string>();
    }
    // A held root has no parent and goes under the template holder; another node without a parent
    // goes to the top of the scene.
    SceneObject* parent = node.parent ? node.parent->object : node.underHolder ? &scene_->templateHolder() : nullptr;
    node.object = &scene_->createObject(std::move(name), parent);
}

// Needs node.object. A key given in neither the placement nor the entry leaves the object's own
// default.
void SceneBuilder::applyProperties(Node& node) {
    SceneObject& o = *node.object;
    if (Property p = property(node, "tag"); p.value) {
        if (!p.value->is_string()) p.site->fail(p.path, "expected a tag string, got " + describeJson(*p.value));
        o.setTag(p.value->get<std::string>());
    }
    if (Property p = property(node, "layer"); p.value) {
        // The type test comes first, so a string gets this located error and not the json
        // library's. Reading 64 bits keeps 4294967297 from narrowing to 1 and passing; 5.0 is
        // refused as not an integer.
        bool ok = p.value->is_number_integer() && p.value->get<std::int64_t>() >= 0 && p.value->get<std::int64_t>() <= 31;
        if (!ok) p.site->fail(p.path, "expected a layer from 0 to 31, got " + describeJson(*p.value));
        o.setLayer(p.value->get<int>());
    }
    // A placement's vector replaces the template root's as a whole; the two are not added.
    auto vec3 = [&](const char* key, auto set) {
        if (Property p = property(node, key); p.value) {
            auto v = jsonVec3(*p.value);
            if (!v) p.site->fail(p.path, "expected an array of 3 numbers, got " + describeJson(*p.value));
            set(*v);
        }
    };
    vec3("position", [&](Vec3 v) { o.setLocalPosition(v); });
    vec3("rotation", [&](Vec3 v) { o.setLocalEulerAngles(v); });
    vec3("scale", [&](Vec3 v) { o.setLocalScale(v); });
    if (Property p = property(node, "active"); p.value) {
        if (!p.value->is_boolean()) p.site->fail(p.path, "expected a boolean, got " + describeJson(*p.value));
        o.setActive(p.value->get<bool>());
    }
}

void SceneBuilder::createComponents(Node& node) {
    const ErrorSite& site = node.copy->site;
    auto list = node.entry->find("components");
    if (list == node.entry->end()) return;
    const std::string path = jsonPathKey(node.path, "components");
    if (!list->is_array()) site.fail(path, "expected an array of components, got " + describeJson(*list));
    for (std::size_t k = 0; k < list->size(); ++k) {
        const json& entry = (*list)[k];
        const std::string at = jsonPathIndex(path, k);
        if (!entry.is_object())
            site.fail(at, "expected a component entry {\"type\": CLASS, \"fields\": {...}}, got " + describeJson(entry));
        checkKeys(site, entry, at, kComponentKeys, "a component entry");
        auto type = entry.find("type");
        if (type == entry.end()) site.fail(at, "missing \"type\"");
        const std::string typeAt = jsonPathKey(at, "type");
        if (!type->is_string()) site.fail(typeAt, "expected a component class name, got " + describeJson(*type));
        const std::string& className = type->get_ref<const std::string&>();
        const ClassInfo* info = registry_.findClass(className);
        if (!info) site.fail(typeAt, "unknown component class \"" + className + "\"");
        // A class without a create function cannot be instantiated.
        if (!info->create) site.fail(typeAt, "component class \"" + className + "\" is abstract and cannot be added");
        bool enabled = true;
        if (auto e = entry.find("enabled"); e != entry.end()) {
            if (!e->is_boolean()) site.fail(jsonPathKey(at, "enabled"), "expected a boolean, got " + describeJson(*e));
            enabled = e->get<bool>();
        }
        std::shared_ptr<Component> component = info->create();
        // Set before attach, so the component already has its state when it joins the object.
        component->setEnabled(enabled);
        // No entry is skipped without an error, so components[k] belongs to entry k, which
        // writeFields relies on.
        node.components.push_back(&node.object->attach(std::move(component)));
    }
}

// Runs after the components of all nodes made so far exist, so references can be resolved in any
// direction. A field may append nodes, but `node` stays valid because nodes_ is a deque.
void SceneBuilder::writeFields(Node& node) {
    auto list = node.entry->find("components");
    if (list == node.entry->end()) return;
    CopyTargets targets(*this, node.copy->prefix);
    FieldWriter writer(registry_, targets, node.copy->site);
    const std::string path = jsonPathKey(node.path, "components");
    for (std::size_t k = 0; k < node.components.size(); ++k) {
        const json& entry = (*list)[k];
        if (auto fields = entry.find("fields"); fields != entry.end())
            writer.writeAll(*node.components[k], *fields, jsonPathKey(jsonPathIndex(path, k), "fields"));
    }
}

void SceneBuilder::applyOverride(const Override& o) {
    const ErrorSite& site = o.scope->site;
    // Keys are looked up in the placed copy: for "z1/", "hand" means "z1/hand" and "arm/hand"
    // reaches a nested placement. The template root is named by its local id.
    auto it = o.key.empty() || o.key.front() == '@' ? ids_.end() : ids_.find(o.copy->prefix + o.key);
    if (it == ids_.end()) site.fail(o.path, "no object \"" + o.key + "\" in template \"" + o.templateName + "\"");
    SceneObject& target = *it->second->object;
    if (!o.value->is_object())
        site.fail(o.path, "expected an object {\"ClassName\": {\"field\": value}}, got " + describeJson(*o.value));
    // Values use the placing file's prefix, unlike the key: a reference to "door" written in the
    // scene means the scene's "door", not "z1/door".
    CopyTargets targets(*this, o.scope->prefix);
    FieldWriter writer(registry_, targets, site);
    for (auto c = o.value->begin(); c != o.value->end(); ++c) {
        const std::string at = jsonPathKey(o.path, c.key());
        const ClassInfo* info = registry_.findClass(c.key());
        if (!info) site.fail(at, "unknown component class \"" + c.key() + "\"");
        Component* component = target.getByClass(*info);
        // An override changes a component that is there; it does not add one.
        if (!component)
            site.fail(at, "\"" + o.key + "\" of template \"" + o.templateName + "\" has no " + c.key() + " component");
        writer.writeAll(*component, c.value(), at);
    }
}

// Returns the site and path of the place the value came from, so an error names the right file. A
// null `value` means the key is absent; a json null in the file gives a non-null pointer and fails
// the caller's type check.
SceneBuilder::Property SceneBuilder::property(const Node& node, const char* key) const {
    if (node.placement)
        if (auto it = node.placement->find(key); it != node.placement->end())
            return {&*it, &node.placedBy->site, jsonPathKey(node.placementPath, key)};
    if (auto it = node.entry->find(key); it != node.entry->end())
        return {&*it, &node.copy->site, jsonPathKey(node.path, key)};
    return {};
}

}  // namespace zf
