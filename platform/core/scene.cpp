/*
 * Owns the objects of one scene and takes their components through creation, enabling, start,
 * per-frame hooks and destruction. Attached components enter pending lists by the hooks they use
 * and are awakened at once, or together when construction ends. Each walk merges its pending list
 * and calls only components that are ticking. Destruction merely marks an object until the flush
 * runs its hooks and removes it, so the raw pointers in the lists stay usable in between.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/class_info.h"
#include "platform/core/engine.h"
#include "platform/core/prefetch.h"

namespace zf {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex), scheduler_(engine.clock()) {
    // The hidden parent for patterns: objects created under it inherit the template mark and so
    // are never active on creation. It is stored like any other object, which is why searches and
    // counts must filter templates out.
    auto holder = std::make_shared<SceneObject>(*this, "(templates)");
    holder->isTemplate_ = true;
    holder->activeSelf_ = false;
    holder->index_ = objects_.size();
    templates_ = holder.get();
    objects_.push_back(std::move(holder));
}

// Disable hooks run for the whole scene before the first destroy hook, so no component is torn
// down while another is still live. The flag set first keeps these hooks from queuing new starts.
// The lists of raw pointers are emptied before the objects they point into.
Scene::~Scene() {
    tearingDown_ = true;
    scheduler_.clear();
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (c->live_) {
                c->live_ = false;
                c->ticking_ = false;
                c->onDisabled();
            }
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (c->created_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->onDestroyed();
            }
    frameList_.clear();
    lateList_.clear();
    physicsList_.clear();
    guiList_.clear();
    objects_.clear();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto o = std::make_shared<SceneObject>(*this, std::move(name));
    SceneObject& ref = *o;
    o->index_ = objects_.size();
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o.get());
        o->isTemplate_ = parent->isTemplate_;
    }
    // A new object is active only if its parent is; without a parent it starts active.
    o->activeInScene_ = !o->isTemplate_ && (parent ? parent->activeInScene_ : true);
    objects_.push_back(std::move(o));
    return ref;
}

// Listing does not depend on the object being active, since the walks check for ticking
// themselves. During construction the component is only remembered, weakly, in case it is gone by
// the end.
void Scene::componentAttached(Component& c) {
    if (c.hooks_ & kHookFrame) frameAdd_.push_back(&c);
    if (c.hooks_ & kHookLateFrame) lateAdd_.push_back(&c);
    if (c.hooks_ & kHookPhysicsStep) physicsAdd_.push_back(&c);
    if (c.hooks_ & kHookGui) guiAdd_.push_back(&c);
    if (constructing_ > 0) {
        constructed_.push_back(c.weak_from_this());
        return;
    }
    std::vector<Component*> one{&c};
    awaken(one);
}

// Constructions nest, and only the outermost end awakens anything: a spawn inside an open
// construction lowers the count from 2 to 1 and returns. The list is emptied before awakening
// because a creation hook may spawn and fill it again.
void Scene::endConstruction() {
    if (constructing_ == 0) throw std::logic_error("endConstruction without beginConstruction");
    if (--constructing_ > 0) return;
    std::vector<Component*> list;
    for (auto& w : constructed_)
        if (auto c = w.lock()) list.push_back(c.get());
    constructed_.clear();
    awaken(list);
}

void Scene::activationChanged(SceneObject& root) {
    std::vector<Component*> changed;
    bool parentActive = root.parent_ ? root.parent_->activeInScene_ : true;
    root.refreshActivation(parentActive, changed);
    awaken(changed);
}

void Scene::awaken(std::vector<Component*>& changed) {
    // Creation hooks first, so that every component of a new subtree exists and has run its
    // creation hook before any enable hook sees it.
    for (Component* c : changed) {
        // The creation hook runs once, the first time the object is active; a component attached
        // to an inactive object waits for activationChanged.
        if (c->created_ || c->destroyed_ || !c->object_->activeInScene_) continue;
        if (constructing_ > 0) continue;
        c->created_ = true;
        c->onCreated();
    }
    for (Component* c : changed)
        if (c->created_) c->refreshLive();
}

// The flag keeps a component from standing in the queue twice; runStarts clears it when it takes
// the entry.
void Scene::queueStart(Component& c) {
    if (c.startQueued_ || tearingDown_) return;
    c.startQueued_ = true;
    startQueue_.push_back(c.weak_from_this());
}

// Without a delay this only marks the object and queues it; hooks and removal wait for
// flushDestroyed. The template holder itself cannot be destroyed.
void Scene::destroy(SceneObject& object, double delay) {
    if (object.isTemplate_ && &object == templates_) return;
    if (delay > 0.0) {
        scheduler_.destroyLater(object, delay);
        return;
    }
    if (object.destroyed_) return;
    object.destroyed_ = true;
    doomed_.push_back(&object);
}

void Scene::flushDestroyed() {
    // Hooks below may destroy more objects, which land in the emptied list and are handled by
    // another round.
    while (!doomed_.empty()) {
        std::vector<SceneObject*> roots;
        roots.swap(doomed_);
        for (SceneObject* root : roots) {
            if (root->scene_ != this || !root->destroyed_) continue;
            // Post-order: children go before their parents.
            std::vector<SceneObject*> subtree;
            // For a root R with children A and B, and A1 under A, the stack yields R, B, A, A1;
            // reversed, that is A1, A, B, R.
            std::vector<SceneObject*> stack{root};
            while (!stack.empty()) {
                SceneObject* o = stack.back();
                stack.pop_back();
                subtree.push_back(o);
                for (SceneObject* child : o->children_) stack.push_back(child);
            }
            std::reverse(subtree.begin(), subtree.end());
            // The whole subtree is disabled before its first destroy hook, with the flags cleared
            // ahead of each call.
            for (SceneObject* o : subtree) {
                o->destroyed_ = true;
                for (auto& c : o->components_)
                    if (c->live_) {
                        c->live_ = false;
                        c->ticking_ = false;
                        c->onDisabled();
                    }
            }
            // A component that was never created gets no destroy hook, but is still marked so that
            // the lists drop it. Systems hear of an object after its own components have.
            for (SceneObject* o : subtree) {
                for (auto& c : o->components_) {
                    if (c->destroyed_) continue;
                    c->destroyed_ = true;
                    if (c->created_) c->onDestroyed();
                }
                for (SceneSystem* s : systemOrder_) s->objectDestroyed(*o);
            }
            if (root->parent_) std::erase(root->parent_->children_, root);
            root->parent_ = nullptr;
            listsDirty_ = true;
            // Keep the objects alive until the lists no longer point into them.
            std::vector<std::shared_ptr<SceneObject>> keep;
            // The index is read afresh each time, because removing one object can move another
            // into its slot.
            for (SceneObject* o : subtree) {
                keep.push_back(objects_[o->index_]);
                removeObject(*o);
            }
            // The pending lists are swept too, since a component may be destroyed before its first
            // walk.
            auto gone = [](Component* c) { return c->destroyed_; };
            for (auto* list : {&frameList_, &lateList_, &physicsList_, &guiList_, &frameAdd_, &lateAdd_,
                               &physicsAdd_, &guiAdd_})
                std::erase_if(*list, gone);
        }
    }
    listsDirty_ = false;
}

// Fills the gap with the last object instead of shifting the rest: removing index 1 of 5 moves
// index 4 to 1 and updates its stored index. Storage order therefore changes as objects go, and so
// can the first match of a search.
void Scene::removeObject(SceneObject& object) {
    std::size_t i = object.index_;
    if (i >= objects_.size() || objects_[i].get() != &object) return;
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->index_ = i;
    }
    objects_.pop_back();
}

// Copies the pattern's settings, components and children depth first, leaving out destroyed ones.
// Both maps record original and copy, which spawn needs to redirect references.
void Scene::copyInto(const SceneObject& from, SceneObject& to,
                     std::vector<std::pair<const SceneObject*, SceneObject*>>& objectMap,
                     std::vector<std::pair<const Component*, Component*>>& componentMap) {
    objectMap.emplace_back(&from, &to);
    to.tag_ = from.tag_;
    to.layer_ = from.layer_;
    to.activeSelf_ = from.activeSelf_;
    to.localPosition_ = from.localPosition_;
    to.localRotation_ = from.localRotation_;
    to.localScale_ = from.localScale_;
    for (auto& c : from.components_) {
        if (c->destroyed_) continue;
        const ClassInfo& info = c->classInfo();
        if (!info.clone) throw std::logic_error(info.name + " cannot be copied");
        auto copy = info.clone(*c);
        Component& added = to.attach(copy);
        componentMap.emplace_back(c.get(), &added);
    }
    for (SceneObject* child : from.children_) {
        if (child->destroyed_) continue;
        SceneObject& childCopy = createObject(child->name_, &to);
        copyInto(*child, childCopy, objectMap, componentMap);
    }
}

// Construction stays open until references, placement and activation are settled, so no creation
// hook sees a half-built copy. If the caller has a construction open, the hooks wait for that one
// to end.
SceneObject& Scene::spawn(const SceneObject& pattern, Vec3 position, Quat rotation) {
    beginConstruction();
    SceneObject& root = createObject(pattern.name_);
    std::vector<std::pair<const SceneObject*, SceneObject*>> objectMap;
    std::vector<std::pair<const Component*, Component*>> componentMap;
    copyInto(pattern, root, objectMap, componentMap);

    // A reference into the pattern is turned to the matching copy; one to an object outside it is
    // left alone. The stored pointer is compared, so identity does not depend on the target being
    // alive.
    auto mapObject = [&](Ref<SceneObject>& ref) {
        SceneObject* target = ref.stored();
        for (auto& [a, b] : objectMap)
            if (a == target) {
                ref = Ref<SceneObject>(b);
                return;
            }
    };
    auto mapComponent = [&](Component* target) -> Component* {
        for (auto& [a, b] : componentMap)
            if (a == target) return b;
        return target;
    };
    for (auto& [original, copy] : componentMap) {
        for (const FieldInfo& f : copy->classInfo().fields) {
            void* at = f.address(*copy);
            switch (f.type) {
                case FieldType::Object: mapObject(*static_cast<Ref<SceneObject>*>(at)); break;
                case FieldType::ObjectList:
                    for (auto& r : *static_cast<std::vector<Ref<SceneObject>>*>(at)) mapObject(r);
                    break;
                case FieldType::Component:
                case FieldType::ComponentList: {
                    // Single references and lists take the same route, read out as plain pointers
                    // and written back together.
                    std::vector<Component*> targets = f.readRefs(*copy);
                    bool moved = false;
                    for (Component*& t : targets) {
                        Component* m = mapComponent(t);
                        moved = moved || m != t;
                        t = m;
                    }
                    // Unmoved references keep their original (possibly expired) state.
                    if (moved) f.writeRefs(*copy, targets);
                    break;
                }
                default: break;
            }
        }
    }
    // The root's position and rotation replace those copied from the pattern; its scale is kept.
    root.activeSelf_ = pattern.activeSelf_;
    root.localPosition_ = position;
    root.localRotation_ = glm::normalize(rotation);
    std::vector<Component*> unused;
    // The collected components are ignored because endConstruction awakens the attached ones.
    root.refreshActivation(true, unused);
    endConstruction();
    return root;
}

SceneObject* Scene::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->activeInScene_ && !o->destroyed_ && o->name_ == name) return o.get();
    return nullptr;
}

// Unlike find, this also returns inactive objects, though not templates.
SceneObject* Scene::findAny(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->isTemplate_ && !o->destroyed_ && o->name_ == name) return o.get();
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->activeInScene_ && !o->destroyed_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->activeInScene_ && !o->destroyed_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

// Inactive objects and those marked destroyed but not yet flushed are included.
std::vector<SceneObject*> Scene::objects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->isTemplate_) out.push_back(o.get());
    return out;
}

std::size_t Scene::objectCount() const {
    std::size_t n = 0;
    for (auto& o : objects_)
        if (!o->isTemplate_) ++n;
    return n;
}

template <class Fn>
void Scene::walk(std::vector<Component*>& list, std::vector<Component*>& pending, Fn&& fn) {
    if (!pending.empty()) {
        list.insert(list.end(), pending.begin(), pending.end());
        pending.clear();
    }
    // Components added during the walk wait in `pending`; destroyed ones stay until the flush.
    // Each component two turns ahead, the object it reads one turn ahead (its own line has
    // arrived by then).
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // With a distance of 4, turn 10 asks for component 18 and for the object of component 14,
        // whose own memory was asked for in turn 6.
        if (i + 2 * kPrefetchAhead < n) prefetch(list[i + 2 * kPrefetchAhead]);
        if (i + kPrefetchAhead < n) prefetch(list[i + kPrefetchAhead]->object_);
        Component* c = list[i];
        // A component that is not ticking keeps its place in the list and is merely skipped.
        if (c->ticking_) fn(c);
    }
}

// Swapping the queue out lets start hooks add entries for the next round. After 16 rounds the rest
// stay queued for the next call, so hooks that keep enabling others cannot hold up the frame
// forever.
void Scene::runStarts() {
    // A start hook may enable further components; they start in the same turn.
    for (int round = 0; round < 16 && !startQueue_.empty(); ++round) {
        std::vector<std::weak_ptr<Component>> queue;
        queue.swap(startQueue_);
        for (auto& w : queue) {
            auto c = w.lock();
            if (!c) continue;
            // Cleared before the checks, so a component that is no longer live can be queued again
            // later.
            c->startQueued_ = false;
            if (!c->live_ || c->started_) continue;
            // Both flags are set before the hook, so nothing here overwrites what the hook itself
            // changes.
            c->started_ = true;
            c->ticking_ = true;
            c->beforeFirstFrame();
        }
    }
}

void Scene::runFrameSteps() {
    walk(frameList_, frameAdd_, [](Component* c) { c->everyFrame(); });
}

void Scene::runLateFrameSteps() {
    walk(lateList_, lateAdd_, [](Component* c) { c->afterEveryFrame(); });
    // Systems run after every late hook and so see the positions those hooks left.
    for (SceneSystem* s : systemOrder_) s->afterFrameSteps();
}

void Scene::runPhysicsSteps() {
    walk(physicsList_, physicsAdd_, [](Component* c) { c->everyPhysicsStep(); });
}

void Scene::runGuiPasses() {
    walk(guiList_, guiAdd_, [](Component* c) { c->onGuiPass(); });
}

// Objects whose delay has run out go through destroy like any other and are removed at the flush.
void Scene::runScheduled() {
    scheduler_.run([this](SceneObject* o) { destroy(*o); });
}

}  // namespace zf
