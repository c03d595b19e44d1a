// SPDX-License-Identifier: MIT
#pragma once

// Readable failure messages for the standard types that the colour tests compare.

#include "colour/channel_codes.h"

#include <QTest>

#include <optional>
#include <string>
#include <vector>

namespace QTest {

template <>
inline char* toString(const std::string& text)
{
    return QTest::toPrettyUnicode(QString::fromStdString(text));
}

template <>
inline char* toString(const std::optional<colour::Channel>& channel)
{
    return qstrdup(channel ? std::to_string(*channel).c_str() : "no value");
}

template <>
inline char* toString(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines)
        joined += "\n    " + line;
    return qstrdup(joined.c_str());
}

}  // namespace QTest
