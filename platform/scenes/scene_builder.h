#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scenes/error_site.h"
#include "platform/scenes/scene_loader.h"

namespace zf {

class Component;
class Registry;
class SceneObject;

// The state of one scene load: every file copy, object entry and override read so far. Used
// once by SceneLoader; the scene it makes is handed over only when everything succeeded.
class SceneBuilder {
public:
    SceneBuilder(Engine& engine, const TemplateReader& templates, const AudioClipResolver& clips);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Builds the whole scene inside one construction, so hooks run only after every field is set.
    // With `finish` false the construction stays open: the engine closes it once the scene is current.
    std::unique_ptr<Scene> build(const SceneFile& file, int buildIndex, const std::string& sceneName, bool finish = true);

    // The root of the held pattern of template `name`, made on first use; null if no such file.
    SceneObject* heldTemplate(const std::string& name);
    // The object of a full id, or null.
    SceneObject* objectById(const std::string& fullId) const;
    AudioClipPtr clip(const std::string& name) const { return clips_ ? clips_(name) : nullptr; }

private:
    // One copy of a file: the scene itself, a placed template or a held pattern.
    struct Copy {
        ErrorSite site;
        std::string prefix;  // turns the file's ids into scene-wide ids ("", "z1/", "@blood/")
    };
    // Where a parent is named: the entry's "parent", or a placement's for a template root.
    struct ParentSpec {
        const Copy* scope = nullptr;
        std::string path;
        std::string id;  // as written
    };
    struct Node {
        Node(std::string id_, std::string ownId_, const Copy* copy_, const nlohmann::json* entry_, std::string path_)
            : id(std::move(id_)), ownId(std::move(ownId_)), copy(copy_), entry(entry_), path(std::move(path_)) {}
        std::string id;       // scene-wide
        std::string ownId;    // as written in the entry that made it
        const Copy* copy;
        const nlohmann::json* entry;
        std::string path;
        const nlohmann::json* placement = nullptr;  // for a placed template's root
        const Copy* placedBy = nullptr;
        std::string placementPath;
        std::optional<ParentSpec> parentSpec;
        Node* parent = nullptr;
        bool underHolder = false;
        int walk = 0;  // parent-cycle check: 0 new, 1 on the current walk, 2 done
        SceneObject* object = nullptr;
        std::vector<Component*> components;  // in entry order
    };
    struct Override {
        const Copy* scope;  // where the values are read (the placing file)
        const Copy* copy;   // the placed copy the keys name objects of
        std::string templateName;
        std::string key;
        const nlohmann::json* value;
        std::string path;
    };
    struct Property {
        const nlohmann::json* value = nullptr;
        const ErrorSite* site = nullptr;
        std::string path;
    };

    // The checked "objects" array of a copy's file.
    const nlohmann::json& objectList(const Copy& copy) const;
    // Adds nodes for entries from `first` on; entries without a parent go under `defaultParent`.
    void expandEntries(const Copy& copy, std::size_t first, Node* defaultParent);
    // Adds a template copy's nodes; its root answers to `rootId` and to its own local id.
    Node& expandTemplate(const Copy& copy, const std::string& rootId);
    // Adds a placement's copy and queues its overrides after those of templates it places.
    Node& place(const Copy& copy, const nlohmann::json& entry, const std::string& path, const std::string& id);
    Node& addNode(const Copy& copy, const nlohmann::json& entry, const std::string& path, const std::string& id,
                  const std::string& ownId);
    // Throws at `path` when a scene-wide id is taken already.
    void checkIdFree(const std::string& id, const std::string& ownId, const ErrorSite& site,
                     const std::string& path) const;
    // A template file, read once per load; null when there is none.
    const SceneFile* findTemplate(const std::string& name);

    // Parents, objects, properties and components of the nodes from `first` on (not fields).
    void buildNodes(std::size_t first);
    // Resolves parent ids and rejects cycles before any object is made.
    void linkParents(std::size_t first);
    // Makes the node's object, its parent's first.
    void createObject(Node& node);
    void applyProperties(Node& node);
    void createComponents(Node& node);
    void writeFields(Node& node);
    void applyOverride(const Override& o);
    // A key of the node: the placement's value wins over the template root's.
    Property property(const Node& node, const char* key) const;

    Engine& engine_;
    const Registry& registry_;
    const TemplateReader& templates_;
    const AudioClipResolver& clips_;
    std::unique_ptr<Scene> scene_;
    std::deque<Copy> copies_;  // deques: nodes point at copies and at each other while both grow
    std::deque<Node> nodes_;
    std::vector<Override> overrides_;
    std::unordered_map<std::string, Node*> ids_;
    std::map<std::string, SceneFile, std::less<>> templateFiles_;
    std::map<std::string, Node*, std::less<>> held_;
    // Templates inside templates: each level copies the ones below it, so depth is what costs.
    static constexpr std::size_t kMaxTemplateDepth = 16;
    std::vector<std::string> placing_;  // templates being expanded, to catch one that places itself
};

}  // namespace zf
