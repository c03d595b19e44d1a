// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QImage>
#include <QVariantMap>

#include <optional>

namespace eyedropper {

/// The picture that the desktop portal wrote for a Screenshot request, whose answer names
/// it by its "uri": read once and deleted, so that nothing of it stays behind. None where
/// the answer names no file of the user's own, a plain file written since the request was
/// made, or the file holds no picture; a file that is not such is left as it is.
std::optional<QImage> TakePortalPicture(const QVariantMap& results, const QDateTime& asked);

}  // namespace eyedropper
