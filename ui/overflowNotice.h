// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// The texts of the warning box by which the window tells that a numeric overflow stopped a
// calculation run.
inline constexpr std::u16string_view kOverflowTitle = u"计算错误";
inline constexpr std::u16string_view kOverflowPrompt = u"数值溢出，计算已停止。请检查输入的数据。";
