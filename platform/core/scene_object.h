#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace zf {

class Scene;
class ClassInfo;

enum class Space { Local, World };

// A node of the scene: a name, a tag, a layer, an active flag, a place in the hierarchy, a
// transform and its components. Objects are made and destroyed only through their Scene.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Scene& scene() const { return *scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // --- activation --------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool activeInScene() const { return activeInScene_; }
    // Runs the enable or disable hooks of every component whose state changes, at once.
    void setActive(bool active);
    // Marked by Scene::destroy; it still exists until the end of the frame.
    bool isDestroyed() const { return destroyed_; }

    // --- hierarchy ---------------------------------------------------------------------------
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    // Moves under `parent` (null: a root). With keepWorld the world transform is kept.
    void setParent(SceneObject* parent, bool keepWorld = true);
    // The first descendant (depth first) of that name, or null.
    SceneObject* findChild(std::string_view name) const;
    bool isDescendantOf(const SceneObject& other) const;

    // --- transform ---------------------------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = glm::normalize(q); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);

    // Inline for the usual root object: a thousand zombies read these a dozen times a frame.
    Vec3 position() const { return parent_ ? parentPosition() : localPosition_; }
    void setPosition(Vec3 world);
    Quat rotation() const { return parent_ ? parentRotation() : localRotation_; }
    void setRotation(Quat world);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    // Turns the object so that its forward axis points along `direction`; a zero-length
    // direction leaves the rotation as it was.
    void setForward(Vec3 direction);
    // Turns the object to look at a world point; at the point itself nothing changes.
    void lookAt(Vec3 worldPoint, Vec3 up = kUp);

    // Local to world and back, for directions (rotation only) and points (full transform).
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // Moves by `delta` along local axes (Space::Local) or world axes.
    void translate(Vec3 delta, Space space = Space::Local);
    // Rotates by Euler degrees about local or world axes.
    void rotate(Vec3 degrees, Space space = Space::Local);

    // --- components --------------------------------------------------------------------------
    // Creates a component of class T on this object; its creation and enable hooks run at once
    // when the object is active (or when the scene under construction is finished).
    template <class T>
    T& add() {
        auto c = std::make_shared<T>();
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // Adds a component made elsewhere (by the registry, or a copy).
    Component& attach(std::shared_ptr<Component> component);

    // The first component of class T (or derived), or null.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Every component of class T (or derived).
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // The first component of class T here or in a descendant (depth first).
    template <class T>
    T* getInChildren() const {
        if (T* t = get<T>()) return t;
        for (SceneObject* child : children_)
            if (T* t = child->getInChildren<T>()) return t;
        return nullptr;
    }
    // The first component of class T here or in a parent.
    template <class T>
    T* getInParents() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    Component* getByClass(const ClassInfo& info) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

private:
    // World position and rotation of an object with a parent.
    Vec3 parentPosition() const;
    Quat parentRotation() const;
    friend class Scene;

    void refreshActivation(bool parentActive, std::vector<Component*>& changed);

    // What the frame's passes read of every object comes first, side by side: a zombie's
    // object is read several times a frame, its name and tag hardly ever.
    SceneObject* parent_ = nullptr;
    bool activeSelf_ = true;
    bool activeInScene_ = false;
    bool destroyed_ = false;
    bool isTemplate_ = false;
    int layer_ = 0;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    std::vector<std::shared_ptr<Component>> components_;
    Scene* scene_;
    std::vector<SceneObject*> children_;
    std::size_t index_ = 0;  // place in the scene's object list
    std::string name_;
    std::string tag_ = "Untagged";
};

}  // namespace zf
