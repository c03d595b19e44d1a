// SPDX-License-Identifier: MIT
#pragma once

/// What the program tells its caller as it ends, in the window and on the command line alike.
namespace exit_status {

inline constexpr int kDone = 0;
/// A pick the user cancelled; also a window that could not open on the display named.
inline constexpr int kCancelled = 1;
inline constexpr int kNoWindow = 1;
/// An audited style sheet with a text and background pair below AA for normal text.
inline constexpr int kPairFails = 1;
/// Anything it could not do: a colour it cannot read, an unknown option, no way to pick.
inline constexpr int kFailed = 2;

}  // namespace exit_status
