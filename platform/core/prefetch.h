#pragma once

namespace zf {

// Asks the processor to start loading the memory at `address` into the cache, without waiting
// for it. The frame's passes walk thousands of separately allocated components and bodies, more
// than the cache holds: fetching the next ones while the current one runs hides most of the wait
// that each would otherwise cost on its first read. A hint only: it never faults and changes no
// result.
inline void prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// How many entries ahead of the current one a pass asks for: far enough for the memory to arrive
// before it is reached, near enough that it is still in the cache then.
inline constexpr unsigned kPrefetchAhead = 4;

}  // namespace zf
