# Debian packages with CPack (`cpack -G DEB`, or the target `package`), one
# per install component:
#   app -> trackdesk         the window, its desktop file, icon and man page
#   cli -> trackdesk-cli     the tool, its man page and bash, zsh and fish completions
#   dev -> libtrackdesk-dev  the static libraries, headers, CMake package and pkg-config file
# The programs' dependencies come from what they link (dpkg-shlibdeps).
# Build them from a build without tests (scripts/package does), since a
# test build compiles a test hook into the library.
include(GNUInstallDirs)

set(TRACKDESK_PACKAGE_CONTACT "trackdesk maintainers <maintainers@trackdesk.example>"
    CACHE STRING "Maintainer field of the Debian packages")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trackdesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the trackdesk authors")
set(CPACK_PACKAGE_CONTACT "${TRACKDESK_PACKAGE_CONTACT}")
# Each package's summary is the first line of its description below; an
# empty project summary keeps CPack from putting its own line before it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL dev)
if(TRACKDESK_BUILD_CLI)
  list(PREPEND CPACK_COMPONENTS_ALL cli)
  if(TRACKDESK_BUILD_APP)  # its man page is written with the tool's
    list(PREPEND CPACK_COMPONENTS_ALL app)
  endif()
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_APP_PACKAGE_NAME trackdesk)
set(CPACK_DEBIAN_APP_PACKAGE_SECTION net)
set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS libsecret-1-0)
set(CPACK_DEBIAN_APP_DESCRIPTION
    "desktop client of an issue tracker's SOAP service
The window shows the service's version, loads the issue statuses and
resolutions, and changes an issue's status and resolution. Service calls
run off the window's thread, so the window keeps painting while they run.")

set(CPACK_DEBIAN_CLI_PACKAGE_NAME trackdesk-cli)
set(CPACK_DEBIAN_CLI_PACKAGE_SECTION net)
set(CPACK_DEBIAN_CLI_PACKAGE_SUGGESTS jq)
# Loaded when the keyring is first used, so not found by dpkg-shlibdeps.
set(CPACK_DEBIAN_CLI_PACKAGE_DEPENDS libsecret-1-0)
set(CPACK_DEBIAN_CLI_DESCRIPTION
    "command-line tool for an issue tracker's SOAP service
trackdesk-cli calls every operation of the service from the shell, with
records as JSON both ways, and exit statuses that tell a refusal of the
service from a transport failure. It comes with a man page and bash, zsh
and fish completions.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libtrackdesk-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libcurl4-openssl-dev | libcurl-dev, libpugixml-dev")
set(CPACK_DEBIAN_DEV_DESCRIPTION
    "C++ binding of an issue tracker's SOAP service (development files)
A C++20 library that speaks the whole interface of the service, over a
SOAP 1.1 RPC/encoded runtime of its own (libcurl for HTTP, a streaming
reader for responses). This package holds the static libraries, the
headers, a CMake package (find_package(mantisconnect)) and a pkg-config
file (mantisconnect.pc).")

# Every package carries the copyright file and a changelog in its doc folder,
# and tells lintian that it is not an upload to Debian (which would close the
# bug that asked for the package).
string(TIMESTAMP TRACKDESK_DEB_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(TRACKDESK_DEB_SOURCE trackdesk)
set(TRACKDESK_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in
               ${PROJECT_BINARY_DIR}/packaging/changelog.Debian @ONLY)
execute_process(COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/packaging/changelog.Debian
                RESULT_VARIABLE gzip_failed)
if(gzip_failed)
  message(FATAL_ERROR "gzip failed on packaging/changelog.Debian")
endif()
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  file(WRITE ${PROJECT_BINARY_DIR}/packaging/lintian/${package}
       "# Built from the sources, not uploaded to Debian: no bug to close.\n"
       "${package}: initial-upload-closes-no-bugs\n")
  install(FILES ${PROJECT_BINARY_DIR}/packaging/lintian/${package}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT ${component})
endforeach()

# cpack reads this file when it runs: it refuses a build with the test hook.
set(CPACK_TRACKDESK_TEST_HOOKS ${TRACKDESK_BUILD_TESTS})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackagingCheck.cmake)

include(CPack)
