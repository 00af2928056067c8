# Installs the library: the two static libraries, the public headers below
# include/trackdesk, the CMake package (find_package(mantisconnect) gives
# mantisconnect::mantisconnect) and a pkg-config file (mantisconnect.pc).
include(CMakePackageConfigHelpers)

install(TARGETS soap mantisconnect EXPORT mantisconnectTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/trackdesk)
install(EXPORT mantisconnectTargets NAMESPACE mantisconnect::
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/mantisconnect)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/mantisconnectConfig.cmake.in
        ${PROJECT_BINARY_DIR}/mantisconnectConfig.cmake
        INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/mantisconnect)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/mantisconnectConfigVersion.cmake
        COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/mantisconnectConfig.cmake
              ${PROJECT_BINARY_DIR}/mantisconnectConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/mantisconnect)

# The .pc file finds its prefix from where it lies, so that an install with
# `cmake --install --prefix` elsewhere than configured still works.
file(RELATIVE_PATH TRACKDESK_PC_TO_PREFIX
     /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/mantisconnect.pc.in
               ${PROJECT_BINARY_DIR}/mantisconnect.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/mantisconnect.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
