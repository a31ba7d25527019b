# The dialog's feature logic that needs no window: the availability rules,
# the installed-option tests, the dialog's own constrained setters, the
# Base64 adapters and the text validators' conversions.
add_library(lumora_dialog_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/availability-rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog-constraints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/feature-setters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/locale-text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/missing-options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text-validation.cpp)
set_target_properties(lumora_dialog_logic PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(lumora_dialog_logic PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(lumora_dialog_logic PUBLIC lumora_core ${wxWidgets_LIBRARIES})
