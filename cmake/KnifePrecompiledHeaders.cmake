# Precompiled headers: the standard library and, for the tests, nlohmann/json and GoogleTest
# are parsed once per target instead of once per object. Only headers from outside the project
# go in, so touching one of ours rebuilds what includes it and nothing more. The engine and the
# game leave JSON out: the few files that work with it include engine/core/Json.h, and a
# missing include shows in their build.
option(KNIFE_PCH "Precompile the heavy common headers" ON)

set(KNIFE_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <functional> <map> <memory> <optional>
  <set> <string> <string_view> <tuple> <type_traits> <typeindex> <unordered_map> <unordered_set>
  <utility> <variant> <vector>)
set(KNIFE_TEST_PCH_HEADERS ${KNIFE_PCH_HEADERS} <filesystem> <fstream> <sstream> <thread>
  <nlohmann/json.hpp> <gtest/gtest.h> <gmock/gmock.h>)

if(KNIFE_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false array-bounds, stringop-overflow and stringop-overread warnings in
  # inlined standard-library code when it comes from a precompiled header.
  target_compile_options(knife_warnings INTERFACE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()
if(KNIFE_PCH AND CCACHE_PROGRAM)
  # ccache caches objects built with a precompiled header only in this mode (with the
  # pch_defines and time_macros sloppiness of the launcher).
  add_compile_options(-fpch-preprocess)
endif()

# knife_precompile(target [TESTS]): the target's objects use the precompiled headers.
function(knife_precompile target)
  if(NOT KNIFE_PCH)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "TESTS" "" "")
  if(arg_TESTS)
    target_precompile_headers(${target} PRIVATE ${KNIFE_TEST_PCH_HEADERS})
  else()
    target_precompile_headers(${target} PRIVATE ${KNIFE_PCH_HEADERS})
  endif()
endfunction()
