// SPDX-License-Identifier: MIT
#pragma once

/// Whether the tests run under the sanitizers, which slow each step and keep what is freed:
/// figures of time and memory are not checked there.
inline constexpr bool kSanitized =
#ifdef __SANITIZE_ADDRESS__
    true;
#else
    false;
#endif
