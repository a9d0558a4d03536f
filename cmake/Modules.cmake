# zf_module(NAME DIR DEPS...): a static library from every .cpp under DIR (recursively).
# Each platform service is its own module so that one folder's breakage stays in that folder.
function(zf_module name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  # A build for another host may replace some files by its own (ZF_REPLACED_SOURCES).
  if(sources AND ZF_REPLACED_SOURCES)
    list(REMOVE_ITEM sources ${ZF_REPLACED_SOURCES})
  endif()
  if(NOT sources)
    # A folder still being written: a header-only module for now.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE zf_warnings)
  zf_precompiled_headers(${name} modules)
endfunction()

# zf_test_suite(NAME DIR DEPS...): one GoogleTest executable from every *_test.cpp directly in DIR.
function(zf_test_suite name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} zf_test_support GTest::gtest GTest::gmock GTest::gtest_main zf_warnings)
  zf_precompiled_headers(${name} tests)
  # Under an emulator (the arm64 suite under qemu) a test runs several times slower than natively,
  # under the sanitizers a few times.
  set(timeout 120)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(timeout 900)
  elseif(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    set(timeout 300)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${timeout})
endfunction()
