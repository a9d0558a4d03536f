#pragma once

namespace zf {

// Tells the device that files in the game's folders were just saved and must outlive the program.
// Where those folders are on a disk (a desktop, a phone) the file system already keeps them and
// this does nothing; a browser page keeps its folders in memory and copies them to the browser's
// own database here. Cheap to call after every save; never fails (a copy that fails is logged).
void keepSavedFiles();

}  // namespace zf
