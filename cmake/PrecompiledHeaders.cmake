# Precompiled headers: the standard, GLM and JSON headers nearly every source reads, compiled once
# per build instead of once per file (GoogleTest as well for the test suites). One target of each
# kind makes the header and the others reuse it, so a build compiles two. ZF_PCH=OFF builds
# without them, which shows a file that leaves out an include it needs; the browser build has none.
if(EMSCRIPTEN)
  set(zf_pch_default OFF)
else()
  set(zf_pch_default ON)
endif()
option(ZF_PCH "Precompile the headers most sources include" ${zf_pch_default})

# platform/core/math.h configures GLM before it is read, so GLM comes in only through it.
set(ZF_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <stdexcept> <string> <string_view> <vector>
  <nlohmann/json.hpp>
  "${PROJECT_SOURCE_DIR}/platform/core/math.h")

# zf_precompiled_headers(TARGET modules|tests): TARGET compiles with the precompiled headers of its
# kind; the first target of a kind makes them. The first must be one every later one links (its
# compile definitions are part of the header): platform_core for modules, the test support for tests.
function(zf_precompiled_headers target kind)
  if(NOT ZF_PCH)
    return()
  endif()
  get_property(maker GLOBAL PROPERTY zf_pch_maker_${kind})
  if(maker)
    target_precompile_headers(${target} REUSE_FROM ${maker})
    return()
  endif()
  set(headers ${ZF_PCH_HEADERS})
  if(kind STREQUAL "tests")
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  set_property(GLOBAL PROPERTY zf_pch_maker_${kind} ${target})
endfunction()
