// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

/// The window and the eyedropper live in a module of their own, loaded only when they are
/// wanted, so that the command line's other options start with Qt Core alone.
namespace window_module {

/// Runs the main window until it is unloaded; gives the process's exit status.
using RunWindow = int(char* program);
inline constexpr char kRunWindow[] = "kromalo_run_window";

/// Takes a colour from the screen without the window: kDone with the colour in *taken,
/// kCancelled, or kFailed having said why on standard error (exit_status.h).
using Pick = int(char* program, std::uint32_t* taken);
inline constexpr char kPick[] = "kromalo_pick";

/// The module's function of that name, the module loaded the first time; null, having said
/// why on standard error, where it cannot be loaded.
void* Function(const char* name);

template <class Signature>
Signature* Get(const char* name)
{
    return reinterpret_cast<Signature*>(Function(name));
}

}  // namespace window_module
