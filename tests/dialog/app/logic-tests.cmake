# dialog_logic_tests (label "dialog_logic"): the availability rules, the
# option tests, the dialog's constrained setters, Base64 and the text
# conversions, headless (the toolkit is started without a display).
file(GLOB logic_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/logic/*_test.cpp)
add_executable(dialog_logic_tests ${logic_test_sources})
target_link_libraries(dialog_logic_tests PRIVATE lumora_dialog_logic GTest::gtest GTest::gtest_main GTest::gmock)
gtest_discover_tests(dialog_logic_tests PROPERTIES LABELS dialog_logic DISCOVERY_TIMEOUT 60)
