# The test build runs under AddressSanitizer and UndefinedBehaviorSanitizer, so a memory error
# or undefined behaviour anywhere a test reaches fails that test. Every executable carries the
# runtime's default options (tools/sanitizers/sanitizer_options.cpp), so a test binary run by
# hand, by ctest or by a test script behaves the same.
option(WRENCHLY_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (the CI test build)" OFF)

if(WRENCHLY_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "WRENCHLY_SANITIZE needs gcc or clang")
  endif()
  # -O1 and line tables only: what the sanitizers' reports need, at two thirds of the compile
  # time of -O2 with full debug information.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -g1)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds the sanitizers' default options to every executable defined so far in `dir` and below.
function(wrenchly_add_sanitizer_options dir)
  if(NOT WRENCHLY_SANITIZE)
    return()
  endif()
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tools/sanitizers/sanitizer_options.cpp")
      target_compile_definitions(${target} PRIVATE
        WRENCHLY_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tools/sanitizers/lsan.supp")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    wrenchly_add_sanitizer_options("${subdir}")
  endforeach()
endfunction()

# gcc 12 under AddressSanitizer takes the std::function inside libstdc++'s <regex> for used
# uninitialised (a false report in the system header). Sources that use <regex> name themselves
# here; every other file, and the release build, keep the warning.
function(wrenchly_sources_use_std_regex)
  if(WRENCHLY_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -Wno-maybe-uninitialized)
  endif()
endfunction()
