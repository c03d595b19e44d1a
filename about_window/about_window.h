// SPDX-License-Identifier: MIT
#pragma once

#include "frame/form.h"

/// The about window: passive, shown beside the main window, never modal.
class AboutWindow final : public frame::Form
{
    Q_OBJECT

public:
    AboutWindow();
};
