// SPDX-License-Identifier: MIT
// What the window module offers the program.
#include "window_module.h"

#include "exit_status.h"
#include "pick_without_window.h"

#include "about_window/about_window.h"
#include "frame/entry.h"
#include "main_window/main_window.h"

#include <type_traits>

extern "C" {

// C linkage and default visibility let window_module::Function find this by the name kRunWindow
// through dlsym.
__attribute__((visibility("default"))) int kromalo_run_window(char* program)
{
    // This reference lives on this frame for the whole of frame::Run, so every MainWindow made in
    // it can share one about window.
    frame::WindowReference<AboutWindow> aboutWindow;
    return frame::Run(
        program, [&aboutWindow] { (new MainWindow(aboutWindow))->Show(); }, exit_status::kNoWindow);
}

__attribute__((visibility("default"))) int kromalo_pick(char* program, std::uint32_t* taken)
{
    return PickWithoutWindow(program, *taken);
}

}  // extern "C"

// These fail the build if an export's type drifts from the signature Get casts it to.
static_assert(std::is_same_v<decltype(kromalo_run_window), window_module::RunWindow>);
static_assert(std::is_same_v<decltype(kromalo_pick), window_module::Pick>);
