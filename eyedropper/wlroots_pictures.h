// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QStringList>

#include <optional>
#include <vector>

namespace eyedropper {

/// Whether the compositor offers the screencopy protocol of wlroots compositors (sway,
/// Hyprland, river, labwc, wayfire…); asked once a run.
bool WlrootsGivesPictures();

/// A picture of each output, named as the toolkit names them, in its own device pixels and
/// without the pointer, through that protocol, on a connection of its own to the compositor. None
/// where the compositor does not offer it, an output has no such name there, or a picture
/// fails or takes over a second: the compositor draws each within a frame.
std::optional<std::vector<QImage>> WlrootsPictures(const QStringList& outputs);

}  // namespace eyedropper
