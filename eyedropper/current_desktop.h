// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>

namespace eyedropper {

/// Whether the session names that desktop (in lower case) among those it says it is.
inline bool CurrentDesktopIs(const QByteArray& name)
{
    return qgetenv("XDG_CURRENT_DESKTOP").toLower().split(':').contains(name);
}

}  // namespace eyedropper
