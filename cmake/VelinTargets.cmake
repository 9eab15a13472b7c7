# How the tree becomes targets. Sources are found by folder, so adding a file needs no edit here:
#   <dir>/**/*.cpp            portable code (no <windows.h>)
#   base/win32, base/posix    the OS seams, one implementation per platform
#   <dir>/win32/**            Win32-only code of the shell, document and language layers
#   tests/<area>/**/*_test.cpp and tests/<area>/win32/**/*_test.cpp, tests/fuzz/*_fuzz.cpp, bench/*_bench.cpp

set(VELIN_PROGRAM_SOURCES app/win32/WinMain.cpp language/win32/ProgramExports.cpp)

function(velin_glob out)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(velin_library name)
  velin_glob(sources ${ARGN})
  list(FILTER sources EXCLUDE REGEX "/(win32|posix)/")
  if("${ARGN}" STREQUAL "base")
    if(WIN32)
      velin_glob(seams base/win32)
    else()
      velin_glob(seams base/posix)
    endif()
    list(APPEND sources ${seams})
  endif()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

function(velin_win32_library name)
  set(sources)
  foreach(dir ${ARGN})
    if(dir STREQUAL "framework")
      velin_glob(found ${dir})
    else()
      velin_glob(found ${dir}/win32)
    endif()
    list(APPEND sources ${found})
  endforeach()
  foreach(program_source ${VELIN_PROGRAM_SOURCES})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${program_source})
  endforeach()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  # Every file of the Win32 side includes it; read once for the target.
  target_precompile_headers(${name} PRIVATE <windows.h>)
endfunction()

# Writes a module-definition file that exports each name under its stdcall-decorated name.
# MinGW decorates stdcall as name@N on i686 and not at all on x86_64.
function(velin_def_file out library)
  set(text "")
  if(library)
    string(APPEND text "LIBRARY ${library}\n")
  endif()
  string(APPEND text "EXPORTS\n")
  foreach(entry ${ARGN})
    string(REPLACE "@" ";" parts ${entry})
    list(GET parts 0 symbol)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      string(APPEND text "  _${entry} = ${entry}\n")
    else()
      string(APPEND text "  _${entry} = ${symbol}\n")
    endif()
  endforeach()
  # Written only when it changes: a newer file would link its library again at every configure.
  set(old "")
  if(EXISTS ${out})
    file(READ ${out} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${out} "${text}")
  endif()
endfunction()

function(velin_plugin plugin)
  set(dir plugins/${plugin})
  velin_glob(sources ${dir})
  list(FILTER sources EXCLUDE REGEX "/win32/")
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(lx_${plugin}_static STATIC ${sources})
  target_include_directories(lx_${plugin}_static PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(lx_${plugin}_static PUBLIC velin_plugin_common)
  if(WIN32)
    velin_glob(exports plugins/common/win32 ${dir}/win32)
    set(def ${CMAKE_BINARY_DIR}/lx_${plugin}.def)
    velin_def_file(${def} lx_${plugin}.dll
      LxCreateTextScanner@4 LxGetLangTable@0 LxGetTagPattern@0 LxGetVersion@0)
    add_library(lx_${plugin} SHARED ${exports} ${def})
    set_target_properties(lx_${plugin} PROPERTIES PREFIX "" OUTPUT_NAME lx_${plugin}
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/unstripped/share)
    velin_deliverable(lx_${plugin} share)
    target_compile_definitions(lx_${plugin} PRIVATE VELIN_PLUGIN_NAMESPACE=lx_${plugin})
    target_link_libraries(lx_${plugin} PRIVATE lx_${plugin}_static)
    velin_export_test(lx_${plugin} ${CMAKE_BINARY_DIR}/dist/share/lx_${plugin}.dll
      _LxCreateTextScanner@4 _LxGetLangTable@0 _LxGetTagPattern@0 _LxGetVersion@0)
  endif()
endfunction()

# A file users get: the linker's output stays in unstripped/ (a runnable tree like dist/), its
# debug information goes to debug/NAME.debug, and dist/ gets the file without its debug sections,
# linked to that debug file by name and checksum.
function(velin_deliverable target folder)
  set(debug ${CMAKE_BINARY_DIR}/debug/$<TARGET_FILE_NAME:${target}>.debug)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debug ${CMAKE_BINARY_DIR}/dist/${folder}
    COMMAND ${VELIN_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${debug}
    COMMAND ${VELIN_OBJCOPY} --strip-debug --add-gnu-debuglink=${debug}
      $<TARGET_FILE:${target}> ${CMAKE_BINARY_DIR}/dist/${folder}/$<TARGET_FILE_NAME:${target}>
    VERBATIM)
endfunction()

# No file of dist/ carries debug sections, and each names its debug file, which is there with
# that checksum; the unstripped tree proves the check can fail.
function(velin_stripped_tests)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME stripped_deliverables COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check-stripped
    ${VELIN_OBJDUMP} ${CMAKE_BINARY_DIR}/dist ${CMAKE_BINARY_DIR}/debug)
  add_test(NAME stripped_deliverables_fixture COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check-stripped
    ${VELIN_OBJDUMP} ${CMAKE_BINARY_DIR}/unstripped ${CMAKE_BINARY_DIR}/debug)
  set_tests_properties(stripped_deliverables_fixture PROPERTIES
    PASS_REGULAR_EXPRESSION "bin/VelinPad.exe carries [^\n]*\\.debug_info.*share/lx_batch.dll carries [^\n]*\\.debug_info"
    FAIL_REGULAR_EXPRESSION "every file is stripped")
endfunction()

# The export table is checked with objdump: it holds exactly the decorated names.
function(velin_export_test name file)
  add_test(NAME exports_${name}
    COMMAND ${CMAKE_SOURCE_DIR}/tools/check-exports ${VELIN_OBJDUMP} ${file} ${ARGN})
endfunction()

function(velin_program)
  set(def ${CMAKE_BINARY_DIR}/VelinPad.def)
  velin_def_file(${def} "" LxCreateTextScanner@4 LxGetVersion@0)
  file(GLOB resources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.rc)
  set(sources)
  foreach(program_source ${VELIN_PROGRAM_SOURCES})
    list(APPEND sources ${CMAKE_SOURCE_DIR}/${program_source})
  endforeach()
  add_executable(VelinPad WIN32 ${sources} ${resources})
  target_link_options(VelinPad PRIVATE ${def})
  set_target_properties(VelinPad PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/unstripped/bin)
  velin_deliverable(VelinPad bin)
  target_link_libraries(VelinPad PRIVATE velin_gui)
  velin_export_test(VelinPad ${CMAKE_BINARY_DIR}/dist/bin/VelinPad.exe _LxCreateTextScanner@4 _LxGetVersion@0)
  # The share folder beside bin/: plug-ins (built there), keyword and word files. Each file is
  # copied when it changes, so an up-to-date tree copies nothing.
  file(GLOB_RECURSE share_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/resources/share
    ${CMAKE_SOURCE_DIR}/resources/share/*)
  set(share_copies)
  foreach(share_file ${share_files})
    foreach(tree dist unstripped)
      set(copy ${CMAKE_BINARY_DIR}/${tree}/share/${share_file})
      add_custom_command(OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/resources/share/${share_file} ${copy}
        DEPENDS ${CMAKE_SOURCE_DIR}/resources/share/${share_file} VERBATIM)
      list(APPEND share_copies ${copy})
    endforeach()
  endforeach()
  add_custom_target(velin_share ALL DEPENDS ${share_copies})
  velin_stripped_tests()
endfunction()

set(VELIN_TEST_AREAS base settings document language app plugins framework view)
# The portable suites that take longest, the real-file peer comparisons above all.
set(VELIN_LONG_TEST_AREAS plugins document language)

# Oniguruma, the pattern engine's peer in native tests and benchmarks only (never shipped).
if(NOT WIN32)
  find_library(ONIG_LIBRARY onig)
endif()
function(velin_link_oniguruma target)
  if(ONIG_LIBRARY)
    target_link_libraries(${target} PRIVATE ${ONIG_LIBRARY})
    target_compile_definitions(${target} PRIVATE VELIN_HAVE_ONIGURUMA)
  endif()
endfunction()

# Test code needs line tables for backtraces, not the optimised code's full debug information,
# whose variable tracking costs more than the rest of the compilation; and it needs no more
# optimisation than -Og, which compiles the test framework's expanded checks in about 60% of the
# time -O2 takes. The code under test keeps the build's own optimisation.
function(velin_test_code)
  if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    foreach(target ${ARGN})
      target_compile_options(${target} PRIVATE -g1 -Og)
    endforeach()
  endif()
endfunction()

function(velin_test_executable name)
  add_executable(${name} ${ARGN})
  velin_test_code(${name})
  # Precompiled, the system's and the test framework's headers cost the Windows builds about half
  # as much; the native debug builds read a precompiled header with full debug information slower
  # than they parse the test framework itself. Every test program compiles with the same flags, so
  # the first one's precompiled header serves them all.
  if(WIN32)
    get_property(pch_owner GLOBAL PROPERTY VELIN_TEST_PCH_OWNER)
    if(pch_owner)
      target_precompile_headers(${name} REUSE_FROM ${pch_owner})
    else()
      target_precompile_headers(${name} PRIVATE <windows.h> <gtest/gtest.h>)
      set_property(GLOBAL PROPERTY VELIN_TEST_PCH_OWNER ${name})
    endif()
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  if(WIN32)
    set(bin_dir "Z:${CMAKE_BINARY_DIR}")
  else()
    set(bin_dir "${CMAKE_BINARY_DIR}")
  endif()
  target_compile_definitions(${name} PRIVATE VELIN_TEST_DATA_DIR="${VELIN_TEST_DATA_DIR}"
    VELIN_BUILD_DIR="${bin_dir}")
endfunction()

# Each folder includes only from the folders it builds on; the fixture proves the check can fail.
function(velin_layer_tests)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME include_layers COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check-layers
    ${CMAKE_SOURCE_DIR})
  add_test(NAME include_layers_fixture COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check-layers
    ${CMAKE_SOURCE_DIR}/tests/data/layers)
  set_tests_properties(include_layers_fixture PROPERTIES
    PASS_REGULAR_EXPRESSION "view/ReachesUp.h:2: view/ does not build on app/.*plugins/ReadsDocument.cpp:4: plugins/ does not build on document/"
    FAIL_REGULAR_EXPRESSION "StaysDown|every include stays")
endfunction()

# Configured and built again, an up-to-date tree builds nothing; the fixture proves the check can
# fail.
function(velin_up_to_date_tests)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME build_up_to_date COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check-up-to-date
    ${CMAKE_COMMAND} ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  add_test(NAME build_up_to_date_fixture COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check-up-to-date
    ${CMAKE_COMMAND} ${CMAKE_SOURCE_DIR}/tests/data/uptodate ${CMAKE_BINARY_DIR}/uptodate-fixture)
  set_tests_properties(build_up_to_date_fixture PROPERTIES
    PASS_REGULAR_EXPRESSION "(rewritten input.*with no output|with no output.*rewritten input)"
    FAIL_REGULAR_EXPRESSION "runs no step")
endfunction()

function(velin_tests)
  # The include check reads the tree, which the native build has already checked; the editor's
  # start script needs no build at all.
  if(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
    velin_layer_tests()
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME run_editor_arguments COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/tools/run_editor_test.py
      ${CMAKE_SOURCE_DIR})
  endif()
  velin_up_to_date_tests()
  velin_glob(support tests/support)
  list(FILTER support EXCLUDE REGEX "/(win32|x11|fuse)/")
  if(NOT support)
    set(support ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(velin_test_support STATIC ${support})
  velin_test_code(velin_test_support)
  target_include_directories(velin_test_support PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(velin_test_support PUBLIC velin_core lx_web_static lx_perl5_static lx_batch_static gmock)
  if(WIN32)
    velin_glob(gui_support tests/support/win32)
    if(NOT gui_support)
      set(gui_support ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    add_library(velin_gui_test_support STATIC ${gui_support})
    velin_test_code(velin_gui_test_support)
    target_precompile_headers(velin_gui_test_support PRIVATE <windows.h>)
    # Winsock's header must come before windows.h.
    set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/win32/XInput.cpp PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    target_link_libraries(velin_gui_test_support PUBLIC velin_gui velin_test_support ws2_32)
    target_compile_definitions(velin_gui_test_support PRIVATE VELIN_BUILD_DIR="Z:${CMAKE_BINARY_DIR}")
    # The X clients that drag onto the program and make real input from outside Wine: programs of
    # the build machine.
    find_program(VELIN_HOST_CXX NAMES c++ g++ REQUIRED)
    set(xdnd_source ${CMAKE_BINARY_DIR}/tests/x11/velin-xdnd-source)
    add_custom_command(OUTPUT ${xdnd_source}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tests/x11
      COMMAND ${VELIN_HOST_CXX} -O1 -o ${xdnd_source}
              ${CMAKE_SOURCE_DIR}/tests/support/x11/XdndDragSource.cpp -lX11
      DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/x11/XdndDragSource.cpp VERBATIM)
    add_custom_target(velin_xdnd_source DEPENDS ${xdnd_source})
    set(xinput_relay ${CMAKE_BINARY_DIR}/tests/x11/velin-xinput)
    add_custom_command(OUTPUT ${xinput_relay}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tests/x11
      COMMAND ${VELIN_HOST_CXX} -O1 -o ${xinput_relay}
              ${CMAKE_SOURCE_DIR}/tests/support/x11/XInputRelay.cpp -lXtst -lX11
      DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/x11/XInputRelay.cpp VERBATIM)
    add_custom_target(velin_xinput_relay DEPENDS ${xinput_relay})
    # The failing disk the save cases run the program on: a FUSE file system of the build machine.
    find_path(VELIN_FUSE3_INCLUDE fuse.h PATHS /usr/include/fuse3 NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
    set(failing_disk ${CMAKE_BINARY_DIR}/tests/fuse/velin-failing-disk)
    add_custom_command(OUTPUT ${failing_disk}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tests/fuse
      COMMAND ${VELIN_HOST_CXX} -std=c++17 -O1 -I${VELIN_FUSE3_INCLUDE} -o ${failing_disk}
              ${CMAKE_SOURCE_DIR}/tests/support/fuse/FailingDisk.cpp -lfuse3 -lpthread
      DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/fuse/FailingDisk.cpp VERBATIM)
    add_custom_target(velin_failing_disk DEPENDS ${failing_disk})
    # Small libraries that tests load for real: tests/testdll/NAME.cpp becomes tests/testdll/NAME.dll.
    file(GLOB test_dll_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/testdll/*.cpp)
    set(test_dlls)
    foreach(source ${test_dll_sources})
      get_filename_component(test_dll ${source} NAME_WE)
      add_library(${test_dll} SHARED ${source})
      set_target_properties(${test_dll} PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/testdll)
      list(APPEND test_dlls ${test_dll})
    endforeach()
  endif()

  foreach(area ${VELIN_TEST_AREAS})
    file(GLOB_RECURSE portable CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${area}/*_test.cpp)
    list(FILTER portable EXCLUDE REGEX "/win32/")
    if(portable)
      velin_test_executable(${area}_tests ${portable})
      target_link_libraries(${area}_tests PRIVATE velin_test_support gmock_main)
      add_test(NAME ${area}_tests COMMAND ${area}_tests --gtest_brief=1)
      # The longest suites start first, so that the others run beside them.
      if(area IN_LIST VELIN_LONG_TEST_AREAS)
        set_tests_properties(${area}_tests PROPERTIES COST 100)
      endif()
      if(test_dlls)
        add_dependencies(${area}_tests ${test_dlls})
      endif()
      if(area STREQUAL "language")
        velin_link_oniguruma(${area}_tests)
      endif()
    endif()
    if(WIN32)
      file(GLOB_RECURSE gui CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${area}/win32/*_test.cpp)
      if(gui)
        velin_test_executable(${area}_win32_tests ${gui})
        target_link_libraries(${area}_win32_tests PRIVATE velin_gui_test_support gmock_main)
        add_dependencies(${area}_win32_tests VelinPad velin_share lx_web lx_perl5 lx_batch velin_xdnd_source
                         velin_xinput_relay velin_failing_disk)
        add_test(NAME ${area}_win32_tests COMMAND ${area}_win32_tests --gtest_brief=1)
        # Window suites share one display, focus and registry: one at a time.
        set_tests_properties(${area}_win32_tests PROPERTIES RESOURCE_LOCK desktop)
      endif()
    endif()
  endforeach()
endfunction()

function(velin_fuzz_targets)
  file(GLOB targets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
  set(VELIN_FUZZ_SECONDS 15 CACHE STRING "Seconds each fuzz target runs under ctest")
  foreach(source ${targets})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE velin_core lx_web_static lx_perl5_static lx_batch_static)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(corpus ${CMAKE_BINARY_DIR}/corpus/${name})
    file(MAKE_DIRECTORY ${corpus})
    set(seeds)
    if(EXISTS ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/${name})
      set(seeds ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/${name})
    endif()
    add_test(NAME ${name} COMMAND ${name} -max_total_time=${VELIN_FUZZ_SECONDS} -rss_limit_mb=4096
      -timeout=10 -print_final_stats=0 ${corpus} ${seeds})
  endforeach()
endfunction()

function(velin_benchmarks)
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
  foreach(source ${benches})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE velin_core lx_web_static lx_perl5_static lx_batch_static)
    velin_link_oniguruma(${name})
  endforeach()
endfunction()

# Benchmarks of the windows under Wine: bench/win32/*_bench.cpp, built with the window tests.
function(velin_win32_benchmarks)
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/win32/*_bench.cpp)
  foreach(source ${benches})
    get_filename_component(name ${source} NAME_WE)
    velin_test_executable(${name} ${source})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    target_link_libraries(${name} PRIVATE velin_gui_test_support)
    add_dependencies(${name} VelinPad)
  endforeach()
endfunction()
