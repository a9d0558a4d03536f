#pragma once

namespace ads {

// Written where a debug line would carry a network identifier from the scene data (a zone):
// identifiers never reach the log.
inline constexpr const char* kHiddenIdentifier = "[hidden]";

}  // namespace ads
