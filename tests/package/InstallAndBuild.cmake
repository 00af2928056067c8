# Builds the library alone, installs it into a scratch prefix, checks that
# the include tree holds only public headers, builds and runs an outside
# program with find_package and with pkg-config, and checks that a parent
# project's install leaves this project out.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

# The outside program and the headers build with warnings as errors: a
# result the program drops must be dropped on purpose.
set(warnings -Wall -Wextra -Werror)
string(JOIN " " warning_flags ${warnings})

set(launcher "")
if(LAUNCHER)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()

# 1. Library-only build and install, with the options the README names.
run("configuring the library alone"
    ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/library -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DCMAKE_CXX_COMPILER=${CXX} ${launcher}
    -DTRACKDESK_BUILD_APP=OFF -DTRACKDESK_BUILD_TESTS=OFF -DTRACKDESK_BUILD_BENCH=OFF
    -DTRACKDESK_BUILD_EXAMPLES=OFF -DTRACKDESK_BUILD_CLI=OFF)
run("building the library alone" ${CMAKE_COMMAND} --build ${WORK_DIR}/library -j 2)
run("installing the library" ${CMAKE_COMMAND} --install ${WORK_DIR}/library --prefix ${prefix})

# 2. Only public headers, and they stand on their own: one file including
# every installed header compiles with nothing but the install tree, and
# without a warning (a user may build with -Werror).
file(GLOB_RECURSE headers RELATIVE ${prefix}/include/trackdesk ${prefix}/include/trackdesk/*)
set(all "")
foreach(h IN LISTS headers)
  if(h MATCHES "^soap/(xml|codec|transport)/" OR h MATCHES
     "(Operations|Operation|ArrayTypes|ProxyCall|MantisConnectProxy|TypeRegistry|InterfaceRegistry|DestroyObserver)\\.h$")
    message(FATAL_ERROR "private header installed: ${h}")
  endif()
  string(APPEND all "#include <${h}>\n")
endforeach()
if(NOT "mantisconnect/binding/mantisconnect.h" IN_LIST headers)
  message(FATAL_ERROR "mantisconnect.h is not installed: ${headers}")
endif()
file(WRITE ${WORK_DIR}/all_headers.cpp "${all}")
run("compiling every installed header with only the install tree"
    ${CXX} -std=c++20 ${warnings} -fsyntax-only -I${prefix}/include/trackdesk ${WORK_DIR}/all_headers.cpp)
file(GLOB libraries RELATIVE ${prefix} ${prefix}/lib*/libtrackdesk-*.a)
list(LENGTH libraries count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "expected libtrackdesk-soap.a and libtrackdesk-mantisconnect.a: ${libraries}")
endif()

# 3. An outside program with find_package.
run("configuring the outside program"
    ${CMAKE_COMMAND} -S ${OUTSIDE_SOURCE} -B ${WORK_DIR}/outside -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_PREFIX_PATH=${prefix} "-DCMAKE_CXX_FLAGS=${warning_flags}")
run("building the outside program" ${CMAKE_COMMAND} --build ${WORK_DIR}/outside)
run("running the outside program (find_package)" ${WORK_DIR}/outside/outside)
message(STATUS "find_package: ${run_output}")

# 4. The same program with pkg-config.
file(GLOB pc_dirs ${prefix}/lib*/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "${pc_dirs}")
run("pkg-config" pkg-config --cflags --libs mantisconnect)
string(STRIP "${run_output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run("building the outside program with pkg-config"
    ${CXX} -std=c++20 ${warnings} ${OUTSIDE_SOURCE}/main.cpp ${flags} -o ${WORK_DIR}/outside-pc)
run("running the outside program (pkg-config)" ${WORK_DIR}/outside-pc)
message(STATUS "pkg-config: ${run_output}")

# 5. Added with add_subdirectory, the project installs nothing of its own:
# the parent's install (of a tree never built) holds only the parent's file.
run("configuring a parent project"
    ${CMAKE_COMMAND} -S ${PARENT_SOURCE} -B ${WORK_DIR}/parent -DCMAKE_CXX_COMPILER=${CXX}
    -DTRACKDESK_SOURCE=${SOURCE_DIR})
run("installing the parent project" ${CMAKE_COMMAND} --install ${WORK_DIR}/parent
    --prefix ${WORK_DIR}/parent-prefix)
file(GLOB_RECURSE installed RELATIVE ${WORK_DIR}/parent-prefix ${WORK_DIR}/parent-prefix/*)
if(NOT installed STREQUAL "share/parent/marker.txt")
  message(FATAL_ERROR "the parent's install holds more than its own file: ${installed}")
endif()
