/*
 * Puts up a level's opening labels before its first frame and takes them down once a deadline on
 * the clock has passed. Showing and hiding both go through show(), which switches each label
 * together with its panel. The keysShown flag belongs to the class, so it outlives one level and
 * keeps the hint from returning at the next start.
 */
#include "game/flow/level_start_notes.h"

#include "game/flow/game_play.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace game {

void LevelStartNotes::describe(zf::ClassBuilder<LevelStartNotes>& b) {
    b.field("level", &LevelStartNotes::level)
        .field("objective", &LevelStartNotes::objective)
        .field("objectivePanel", &LevelStartNotes::objectivePanel)
        .field("keys", &LevelStartNotes::keys)
        .field("keysPanel", &LevelStartNotes::keysPanel)
        .field("showFor", &LevelStartNotes::showFor)
        .field("keysText", &LevelStartNotes::keysText);
}

std::string LevelStartNotes::objectiveText(int killTarget) {
    return "Kill " + std::to_string(killTarget) + (killTarget == 1 ? " zombie" : " zombies");
}

void LevelStartNotes::show(bool objectiveOn, bool keysOn) {
    auto set = [](const zf::Ref<zf::TextLabel>& label, const zf::Ref<zf::SceneObject>& panel, bool on) {
        if (label) label->object().setActive(on);
        if (panel) panel->setActive(on);
    };
    set(objective, objectivePanel, objectiveOn);
    set(keys, keysPanel, keysOn);
}

void LevelStartNotes::beforeFirstFrame() {
    until_ = clock().time() + showFor;
    if (objective && level) objective->setText(objectiveText(level->total));
    const zf::Input* input = engine().find<zf::Input>();
    // A start with touch controls leaves keysShown unset, so the hint is still due at a later
    // start without them.
    keysNow_ = !keysShown && !(input && input->touchControlsWanted());
    if (keysNow_) {
        keysShown = true;
        if (keys) keys->setText(keysText);
    }
    show(true, keysNow_);
}

void LevelStartNotes::everyFrame() {
    // Starting at time 12 with showFor 5, the notes stay up until 17; every later frame switches
    // them off again.
    if (clock().time() < until_) return;
    show(false, false);
}

}  // namespace game
