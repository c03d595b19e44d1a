// SPDX-License-Identifier: MIT
#include "window_module.h"

#include <dlfcn.h>

#include <cstdio>

namespace window_module {

void* Function(const char* name)
{
    // Found by the program's run path: beside it in the build, in ../lib/kromalo installed.
    static void* const module = dlopen("libkromalo-window.so", RTLD_LAZY | RTLD_LOCAL);
    void* function = module ? dlsym(module, name) : nullptr;
    if (!function)
        std::fprintf(stderr, "kromalo: fönstrets del av programmet saknas: %s\n", dlerror());
    return function;
}

}  // namespace window_module
