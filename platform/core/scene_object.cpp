/*
 * Keeps a tree of nodes consistent: activation spreads down from parent to child, while world
 * transforms are worked out on demand by climbing from child to parent. Only local position,
 * rotation and scale are stored, so moving a parent carries its subtree along with nothing to
 * update. World setters convert back into local values through the current parent. The scene is
 * told of a new active flag, parent or component only after the node's own fields are set.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/class_info.h"
#include "platform/core/scene.h"

namespace zf {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->activationChanged(*this);
}

// Flags are written top-down, since a child's result depends on its parent's. Every component of
// the subtree is collected, changed or not, and no hook runs during the walk.
void SceneObject::refreshActivation(bool parentActive, std::vector<Component*>& changed) {
    bool now = parentActive && activeSelf_ && !isTemplate_;
    activeInScene_ = now;
    for (auto& c : components_) changed.push_back(c.get());
    for (SceneObject* child : children_) child->refreshActivation(now, changed);
}

// World values are read before the links change, because they are computed through the old parent.
// Moving under itself or a descendant is refused: the upward walks would never end.
void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // World scale 6 under a parent scale of 2 stores 3; a zero parent axis stores 0 instead of
        // dividing by zero.
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0);
    }
    isTemplate_ = parent_ ? parent_->isTemplate_ : false;
    scene_->activationChanged(*this);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (SceneObject* child : children_) {
        if (child->name_ == name) return child;
        if (SceneObject* deeper = child->findChild(name)) return deeper;
    }
    return nullptr;
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

Vec3 SceneObject::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void SceneObject::setLocalEulerAngles(Vec3 degrees) { localRotation_ = quatFromEuler(degrees); }

Vec3 SceneObject::parentPosition() const { return parent_->transformPoint(localPosition_); }

void SceneObject::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

Quat SceneObject::parentRotation() const { return parent_->rotation() * localRotation_; }

void SceneObject::setRotation(Quat world) {
    // Cancels the parent's rotation, so that parentRotation() multiplies back to `world`.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vec3 SceneObject::eulerAngles() const { return eulerFromQuat(rotation()); }
void SceneObject::setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }

Vec3 SceneObject::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void SceneObject::setForward(Vec3 direction) { setRotation(lookRotationOr(direction, rotation())); }

void SceneObject::lookAt(Vec3 worldPoint, Vec3 up) {
    setRotation(lookRotationOr(worldPoint - position(), rotation(), up));
}

Vec3 SceneObject::transformPoint(Vec3 local) const {
    Vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint in reverse, outermost parent first. On an unrotated root with scale 2 and
// position 5, x = 1 maps to 7, and back (7 - 5) / 2 = 1. An axis of zero scale gives 0.
Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec3 unrotated = glm::inverse(localRotation_) * (p - localPosition_);
    return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0.0f,
            localScale_.y != 0 ? unrotated.y / localScale_.y : 0.0f,
            localScale_.z != 0 ? unrotated.z / localScale_.z : 0.0f};
}

void SceneObject::translate(Vec3 delta, Space space) {
    Vec3 worldDelta = space == Space::Local ? rotation() * delta : delta;
    setPosition(position() + worldDelta);
}

void SceneObject::rotate(Vec3 degrees, Space space) {
    Quat q = quatFromEuler(degrees);
    if (space == Space::Local) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left.
        localRotation_ = glm::normalize(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

Component& SceneObject::attach(std::shared_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    c.hooks_ = c.classInfo().hooks;
    components_.push_back(std::move(component));
    scene_->componentAttached(c);
    return c;
}

// Compares ClassInfo by address, whereas get<T>() also accepts derived classes.
Component* SceneObject::getByClass(const ClassInfo& info) const {
    for (auto& c : components_)
        if (!c->isDestroyed() && &c->classInfo() == &info) return c.get();
    return nullptr;
}

}  // namespace zf
