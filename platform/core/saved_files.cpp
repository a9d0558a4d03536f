#include "platform/core/saved_files.h"

namespace zf {

// Saved files are on the disk already.
void keepSavedFiles() {}

}  // namespace zf
