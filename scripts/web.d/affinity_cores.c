// Preloaded into chromium by scripts/web-bench (CORES_SHIM=1): the processor count a program asks
// for is the count of processors it may run on, as on a machine that has only those. Chromium's
// software rasteriser starts one worker per processor it is told of; pinned to two of this machine's
// many cores it would otherwise start one per core of the machine and share two among them all.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sched.h>
#include <unistd.h>

long sysconf(int name) {
    static long (*real)(int);
    if (!real) real = (long (*)(int))dlsym(RTLD_NEXT, "sysconf");
    if (name == _SC_NPROCESSORS_ONLN || name == _SC_NPROCESSORS_CONF) {
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    }
    return real(name);
}
