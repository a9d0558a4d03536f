#include "platform/device/program_launch.h"

#include <emscripten.h>

namespace zf {

// A page starts no programs: the browser is the one launcher, and the address opens in a new tab
// that cannot reach back into the game's page. Browsers allow that only shortly after a tap or a
// click, as when the player pressed a button.
LaunchResult launchProgram(const std::string&, const std::string& argument) {
    const int opened = EM_ASM_INT(
        {
            const tab = window.open(UTF8ToString($0), '_blank');
            if (!tab) return 0;
            tab.opener = null;
            return 1;
        },
        argument.c_str());
    if (!opened) return {false, 0, "the browser refused to open a new tab"};
    return {true, 0, {}};
}

}  // namespace zf
