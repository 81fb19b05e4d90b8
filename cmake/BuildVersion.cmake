# Run at every build (cmake -P): writes OUTPUT with the version, the source's commit and how it was
# compiled (COMPILATION), touching the file only when they change, so a build at the same commit
# recompiles nothing.
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
endif()
set(text "#pragma once\n// Written by cmake/BuildVersion.cmake at every build.\n#define BRIMHOLLOW_BUILD_VERSION \"${VERSION} ${commit} (${COMPILATION})\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" before)
endif()
if(NOT before STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
