# The application's services: the installed options as the application
# holds and stores them, the configuration file, the keychain, weight texts and
# other platform services, the custom paper list, the application settings
# and paper lists.
target_sources(lumora_dialog_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app-installed-options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app-settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/configuration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keychain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paper-lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform-services.cpp)
target_link_libraries(lumora_dialog_app PUBLIC lumora_keychain)
