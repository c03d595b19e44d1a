// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QClipboard>

#include <optional>

namespace desktop {

/// The text that another program offers on X11's clipboard or primary selection, as UTF-8,
/// read from the server no further than that many bytes: an owner that offers far more is
/// left unread beyond them. None off X11, where the program owns it itself, or where no text
/// comes within a second; Qt's clipboard serves those.
std::optional<QByteArray> ReadX11Text(QClipboard::Mode mode, qsizetype most);

}  // namespace desktop
