// SPDX-License-Identifier: MIT
#pragma once

#include "frame/form.h"

/// The about window: passive, shown beside the main window, never modal.
class Form4 final : public frame::Form
{
public:
    Form4();
};
