// SPDX-License-Identifier: MIT
// The translation unit that the shared precompiled header is made with.
