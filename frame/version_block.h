// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

namespace frame {

/// The executable's version block, kept as data of its own since an ELF file has no
/// version resource. Its values come from the project's version in CMakeLists.txt.
struct VersionBlock
{
    std::array<int, 4> fileVersion;  // 1.1.0.2
    std::array<int, 4> productVersion;
    std::string_view Comments;
    std::string_view CompanyName;
    std::string_view LegalCopyright;
    std::string_view LegalTrademarks;
    std::string_view ProductName;
    std::string_view FileVersion;  // the text form, "1.01.0002"
    std::string_view ProductVersion;
    std::string_view InternalName;
    std::string_view OriginalFilename;
};

extern const VersionBlock kVersionBlock;

}  // namespace frame
