# Read by cpack at packaging time (CPACK_PROJECT_CONFIG_FILE).
if(CPACK_TRACKDESK_TEST_HOOKS)
  message(FATAL_ERROR
    "This build has the tests, and with them a test hook in the library: build the packages from a build "
    "without tests, as scripts/package does (-DTRACKDESK_BUILD_TESTS=OFF).")
endif()
