# Compiler flags shared by every configuration.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Narrow literals are written in UTF-8 and stored as code page 932 bytes.
  add_compile_options(-finput-charset=UTF-8 -fexec-charset=CP932)
endif()
add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(WIN32)
  add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX STRICT)
  add_link_options(-static -static-libgcc -static-libstdc++)
else()
  # 64-bit file sizes and inode numbers in 32-bit code too: without them stat and readdir fail
  # with EOVERFLOW on large files and on file systems with large inode numbers.
  add_compile_definitions(_FILE_OFFSET_BITS=64)
endif()

if(VELIN_SANITIZE)
  # Every report ends the run with an error, so a test that triggers one fails.
  add_compile_options(-fsanitize=${VELIN_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VELIN_SANITIZE})
endif()

if(VELIN_FUZZ)
  # Fatal reports: clang's UBSan would otherwise log and go on, and the target would exit 0.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
  set(VELIN_TEST_DATA_DIR "Z:${CMAKE_SOURCE_DIR}/tests/data")
else()
  set(VELIN_TEST_DATA_DIR "${CMAKE_SOURCE_DIR}/tests/data")
endif()
