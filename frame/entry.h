// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QTranslator;

namespace frame {

/// Qt's own texts, such as the fields' standard context menus, in Swedish like the rest.
bool LoadQtTranslation(QTranslator& translator);

/// Starts the toolkit, runs the start-up (which creates and shows the first window) and
/// then the event loop until the last window is unloaded. The toolkit reads no command
/// line. Without a display that can be opened it says so and gives the failure status, as
/// it does after an untrapped error.
int Run(char* program, const std::function<void()>& startUp, int failure);

}  // namespace frame
