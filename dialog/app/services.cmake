# The application's services: installed options and their allowed
# combinations, the configuration file, the keychain, weight texts and
# other platform services, the custom paper list, the application settings
# and paper lists, the global settings.
target_sources(lumora_dialog_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app-installed-options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app-settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/configuration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/global-settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/installable-options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keychain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paper-lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform-services.cpp)
target_include_directories(lumora_dialog_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(lumora_dialog_app PUBLIC lumora_keychain)
