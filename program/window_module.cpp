// SPDX-License-Identifier: MIT
#include "window_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace window_module {

namespace {

// Beside the program in the build, in ../lib/kromalo once installed. Looked up by the
// program's own place rather than a run path, which dlopen reads from its caller (under the
// sanitizers, their runtime).
void* Load()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = program.parent_path();
    for (const std::filesystem::path& module :
         {folder / "libkromalo-window.so", folder / ".." / "lib" / "kromalo" / "libkromalo-window.so"})
        if (std::filesystem::exists(module, error))
            return dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    return nullptr;
}

}  // namespace

void* Function(const char* name)
{
    static void* const module = Load();
    void* function = module ? dlsym(module, name) : nullptr;
    if (!function) {
        const char* why = dlerror();
        std::fprintf(stderr, "kromalo: fönstrets del av programmet saknas (libkromalo-window.so)%s%s\n",
                     why ? ": " : ".", why ? why : "");
    }
    return function;
}

}  // namespace window_module
