# The application's services without a display (app_services_tests), and
# those that need a keyring against a private gnome-keyring
# (app_keyring_tests, never the user's own keyring). The freed-memory watch
# of the passwords needs the library's application: see tests/dialog/shell.
file(GLOB services_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/services/*_test.cpp)
add_executable(app_services_tests ${services_sources} ${PROJECT_SOURCE_DIR}/tests/dialog/support/console-toolkit-main.cpp)
target_link_libraries(app_services_tests PRIVATE lumora_dialog_app GTest::gtest GTest::gmock)
target_include_directories(app_services_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
target_compile_definitions(app_services_tests PRIVATE LUMORA_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
  LUMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
gtest_discover_tests(app_services_tests PROPERTIES LABELS dialog DISCOVERY_TIMEOUT 60)

find_package(PkgConfig REQUIRED)
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
file(GLOB keyring_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/keyring/*_test.cpp)
add_executable(app_keyring_tests ${keyring_sources} ${PROJECT_SOURCE_DIR}/tests/dialog/support/console-toolkit-main.cpp)
target_link_libraries(app_keyring_tests PRIVATE lumora_dialog_app PkgConfig::SECRET GTest::gtest GTest::gmock)
target_include_directories(app_keyring_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
add_test(NAME app.keyring COMMAND ${PROJECT_SOURCE_DIR}/tests/common/with-test-keyring.sh $<TARGET_FILE:app_keyring_tests>)
set_tests_properties(app.keyring PROPERTIES LABELS dialog TIMEOUT 60)
