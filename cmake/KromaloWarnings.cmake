# SPDX-License-Identifier: MIT
# Compiler settings that every target of the project links: warnings on, Qt's stricter modes.
add_library(kromalo_warnings INTERFACE)
target_compile_options(kromalo_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  # Layout tables name only the settings they give; the rest keep their defaults.
  -Wno-missing-field-initializers
  # A precompiled header that does not fit a target is said, not silently passed over.
  -Winvalid-pch
  $<$<BOOL:${KROMALO_WERROR}>:-Werror>)
target_compile_definitions(kromalo_warnings INTERFACE
  QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
