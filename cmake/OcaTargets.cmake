# One static library per subsystem folder. Sources are collected from the
# folders so that adding a class never needs a build-file edit.
# DIRS are globbed; EXCLUDE names files of them built elsewhere, SOURCES
# files of other folders built here (paths from the project's root).
function(oca_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;EXCLUDE;SOURCES" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         "${PROJECT_SOURCE_DIR}/${dir}/*.cpp" "${PROJECT_SOURCE_DIR}/${dir}/*.c")
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${PROJECT_SOURCE_DIR}/${file}")
  endforeach()
  foreach(file IN LISTS ARG_SOURCES)
    list(APPEND sources "${PROJECT_SOURCE_DIR}/${file}")
  endforeach()
  if(NOT sources)
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    if(NOT EXISTS "${stub}")
      file(WRITE "${stub}" "// ${name} has no sources yet\n")
    endif()
    set(sources "${stub}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/Src")
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(OCA_FUZZ)
    # Coverage for the fuzzer; the programs that link the library without
    # it find the sanitizer runtime's empty hooks.
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# The test folders whose programs run threads (a network's or the
# simulator's event loop, the controller's passes, DNS-SD reply threads,
# threads of the tests' own); a ThreadSanitizer build makes only these.
set(OCA_THREADED_TEST_FOLDERS
    RazAvevivAdudovurov
    common/HostInterface/OCA/OCF
    common/HostInterface/OCA/OCP.1
    common/OCA/OCC/ControlClassProxies
    common/OCA/OCC/ControlClassProxies/Simulator
    common/OCA/OCC/ControlClasses/Managers
    common/OCA/OCF
    common/OCA/OCP.1
    korvell/ZavEduziveAgents
    platform/Linux/HostInterface/OCA/OCF
    platform/Linux/HostInterface/OCA/OCP.1
    tools/simulator)

# CTest runs each test program as one process: starting a program that
# links the whole stack costs more than most of its tests, so a process per
# test case spends most of the run starting programs. A program whose tests
# take long is split into this many shares (googletest's sharding), which
# CTest runs side by side; every test runs in exactly one share. Tests that
# need a process of their own start it themselves: the controller scenarios
# and the two-process test start the program again for that one test, and
# death tests run in a child by googletest.
set(OCA_TEST_SHARDS
    RazAvevivAdudovurov=16
    common/OCA/OCP.1=3
    common/OCA/OCF=3
    common/OCA/OCC/ControlDataTypes=4
    platform/Linux/HostInterface/OCA/OCP.1=2)

# How long CTest lets one program or share run, in seconds. A test that
# stops getting what it waits for fails within seconds by itself; this only
# ends one that hangs all the same. On two cores with CTest running two at a
# time the slowest share takes about 25 s under the sanitizers; the
# controller program's console test can wait twice for a minute under
# ThreadSanitizer for DNS-SD to name the controller, so its shares get more.
set(OCA_TEST_TIMEOUT 120)
set(OCA_TEST_TIMEOUTS
    RazAvevivAdudovurov=300)

# The number a list of folder=number entries (the arguments after default)
# gives the folder, or default.
function(oca_folder_number out folder default)
  set(number ${default})
  foreach(entry IN LISTS ARGN)
    if(entry MATCHES "^(.*)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL folder)
      set(number ${CMAKE_MATCH_2})
    endif()
  endforeach()
  set(${out} ${number} PARENT_SCOPE)
endfunction()

function(oca_add_program_test exe folder)
  oca_folder_number(shards "${folder}" 1 ${OCA_TEST_SHARDS})
  oca_folder_number(timeout "${folder}" ${OCA_TEST_TIMEOUT} ${OCA_TEST_TIMEOUTS})
  if(shards EQUAL 1)
    add_test(NAME ${exe} COMMAND ${exe})
    set_tests_properties(${exe} PROPERTIES TIMEOUT ${timeout})
    return()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    add_test(NAME ${exe}.${index} COMMAND ${exe})
    set_tests_properties(${exe}.${index} PROPERTIES TIMEOUT ${timeout}
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# Test folders whose sub-folders belong to the folder's own program: the
# controller application's tests are laid out by its layers, but stay one
# program (one start of the stack, one set of shares).
set(OCA_TEST_TREES
    RazAvevivAdudovurov)

# One test program per folder under tests/ holding *_test.cpp files; every
# program links the whole stack and the shared test support.
function(oca_add_test_folders)
  file(GLOB_RECURSE test_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/*_test.cpp")
  set(dirs "")
  foreach(f IN LISTS test_files)
    get_filename_component(d "${f}" DIRECTORY)
    foreach(tree IN LISTS OCA_TEST_TREES)
      if(d MATCHES "^${PROJECT_SOURCE_DIR}/tests/${tree}/")
        set(d "${PROJECT_SOURCE_DIR}/tests/${tree}")
      endif()
    endforeach()
    list(APPEND dirs "${d}")
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d IN LISTS dirs)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/tests" "${d}")
    if(OCA_TSAN AND NOT rel IN_LIST OCA_THREADED_TEST_FOLDERS)
      continue()
    endif()
    string(REGEX REPLACE "[/.]" "_" exe "test_${rel}")
    if(rel IN_LIST OCA_TEST_TREES)
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${d}/*.cpp")
    else()
      file(GLOB srcs CONFIGURE_DEPENDS "${d}/*.cpp")
    endif()
    add_executable(${exe} ${srcs})
    target_link_libraries(${exe} PRIVATE oca_test_support oca_stack GTest::gmock)
    oca_add_program_test(${exe} "${rel}")
  endforeach()
endfunction()
