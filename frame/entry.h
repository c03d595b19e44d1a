// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace frame {

/// Starts the toolkit, runs the start-up (which creates and shows the first window) and
/// then the event loop until the last window is unloaded. The command line is not read.
int Run(char* program, const std::function<void()>& startUp);

}  // namespace frame
