// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QTranslator;

namespace frame {

/// Qt's own texts, such as the fields' standard context menus, in Swedish like the rest.
bool LoadQtTranslation(QTranslator& translator);

/// Starts the toolkit, runs the start-up (which creates and shows the first window) and
/// then the event loop until the last window is unloaded. The command line is not read.
int Run(char* program, const std::function<void()>& startUp);

}  // namespace frame
