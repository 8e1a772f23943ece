#pragma once
// Every deployment setting the game reads (Config), so that a mistyped key can be reported.
#include <span>
#include <string_view>

std::span<const std::string_view> KnownSettingKeys();
