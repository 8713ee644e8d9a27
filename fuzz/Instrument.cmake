# The fuzz build: every library is compiled with libFuzzer's coverage hooks and the address and
# undefined-behaviour sanitizers, so that the targets of fuzz/ see into the code they feed. The targets
# themselves add -fsanitize=fuzzer, which brings libFuzzer's main. Undefined behaviour aborts instead of
# printing and going on, so that libFuzzer keeps the input that caused it.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "KIV_BUILD_FUZZ needs clang (libFuzzer), not ${CMAKE_CXX_COMPILER_ID}: configure with CXX=clang++")
endif()
if(NOT KIV_SANITIZE STREQUAL "")
  message(FATAL_ERROR "KIV_BUILD_FUZZ brings its own sanitizers: leave KIV_SANITIZE empty")
endif()
set(kiv_fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
add_compile_options(${kiv_fuzz_flags})
add_link_options(${kiv_fuzz_flags})
