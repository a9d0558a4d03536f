#pragma once

namespace zf {

// What an explodable reports to its completion callback.
enum class ExplosionState {
    // The fragments are out; the model is hidden.
    Exploded,
};

}  // namespace zf
