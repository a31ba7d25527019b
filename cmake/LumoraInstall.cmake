# Where the driver goes on the system (`cmake --install`), and the Debian
# package made from the same rules (CPack, see scripts/package.sh).
#
# The paths are the ones CUPS and the driver read, absolute, so that a
# staging install (DESTDIR) and the package hold the same tree:
#   LUMORA_CUPS_SERVERBIN/filter/psfilter       root, 0755
#   LUMORA_PPD_DIR/lumora/lumora_PRO_480.ppd    0644 (lpinfo -m: lumora/lumora_PRO_480.ppd)
#   LUMORA_SITE_DIR/site.conf                   root, group lp, 0640; never overwritten
#   LUMORA_PDE_DIR/dialogext.plugin/...         the print dialog extension's bundle with
#                                               the settings dialog library, 0644
#   LUMORA_PDE_DIR/pde-host                     the print dialog host, 0755
#   LUMORA_DOC_DIR/copyright, changelog.gz      the package's documents, 0644
#
# Every part of the driver is one install component; a deliverable joins the
# install and the package with its own block below, for example
#   if(TARGET lumora_PRO_480)
#     install(TARGETS lumora_PRO_480 LIBRARY DESTINATION ... COMPONENT dialog)
#   endif()
# and its files join the expected tree in tests/install/CMakeLists.txt.

# CUPS runs filters from the server-bin folder libcups was built with.
find_program(CUPS_CONFIG cups-config)
set(lumora_serverbin /usr/lib/cups)
if(CUPS_CONFIG)
  execute_process(COMMAND ${CUPS_CONFIG} --serverbin
                  OUTPUT_VARIABLE lumora_serverbin_reported OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE lumora_serverbin_result)
  if(lumora_serverbin_result EQUAL 0 AND lumora_serverbin_reported)
    set(lumora_serverbin ${lumora_serverbin_reported})
  endif()
endif()
set(LUMORA_CUPS_SERVERBIN ${lumora_serverbin} CACHE PATH "CUPS's server-bin folder (its filters are in filter/)")
set(LUMORA_PPD_DIR /usr/share/ppd CACHE PATH "a folder whose PPD files CUPS lists as models")
# The folder of the file the settings core reads (kPDSiteSettingsDefaultPath),
# and the group of the user CUPS runs filters as, who must read it.
set(LUMORA_SITE_DIR /etc/lumora-pro-480)
set(LUMORA_SITE_GROUP lp)

# Folders the install makes are everyone's to read whatever the umask: CUPS
# reads the PPD and runs the filter as user lp.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(lumora_exec_mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# lumora_install_site_file(SOURCE DESTINATION COMPONENT) installs a file that
# the site edits: owned by root, group LUMORA_SITE_GROUP, mode 0640 (the
# ownership only when the install runs as root), and kept as it is when the
# destination already holds it.
function(lumora_install_site_file source destination component)
  get_filename_component(name ${source} NAME)
  install(CODE "
    set(target \"\$ENV{DESTDIR}${destination}/${name}\")
    if(EXISTS \"\${target}\")
      message(STATUS \"Kept (the site's own): \${target}\")
    else()
      file(INSTALL DESTINATION \"${destination}\" TYPE FILE
           FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ
           FILES \"${source}\")
      execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(uid STREQUAL \"0\")
        execute_process(COMMAND chown root:${LUMORA_SITE_GROUP} \"\${target}\" RESULT_VARIABLE failed)
        if(failed)
          message(FATAL_ERROR \"cannot give \${target} to root:${LUMORA_SITE_GROUP}\")
        endif()
      endif()
    endif()"
    COMPONENT ${component})
endfunction()

# psfilter: the filter the PPD's *cupsFilter line names.
if(TARGET psfilter)
  install(TARGETS psfilter
          RUNTIME DESTINATION ${LUMORA_CUPS_SERVERBIN}/filter
          PERMISSIONS ${lumora_exec_mode}
          COMPONENT filter)
endif()

# The PPD, below a folder of its own: its model name is lumora/lumora_PRO_480.ppd.
install(FILES ${PROJECT_SOURCE_DIR}/resources/ppd/lumora_PRO_480.ppd
        DESTINATION ${LUMORA_PPD_DIR}/lumora
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        COMPONENT ppd)

# The site settings the administrator fills in.
lumora_install_site_file(${PROJECT_SOURCE_DIR}/resources/site.conf ${LUMORA_SITE_DIR} site)

# The print dialog extension's bundle as it is assembled in the build
# (Info.plist, the extension, its nib, strings and custom paper template,
# and the settings dialog library), and beside it the host that plays the
# print dialog. The two shared objects are stripped like the programs when
# the install strips.
set(LUMORA_PDE_DIR /usr/lib/lumora-pro-480)
set(lumora_file_mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
if(TARGET dialogext AND TARGET pde-host AND TARGET lumora_PRO_480)
  set(lumora_bundle ${LUMORA_PDE_DIR}/dialogext.plugin/Contents)
  list(GET LUMORA_PDE_BUNDLE_FILES 0 lumora_info)
  list(GET LUMORA_PDE_BUNDLE_FILES 1 lumora_nib)
  list(GET LUMORA_PDE_BUNDLE_FILES 2 lumora_strings)
  list(GET LUMORA_PDE_BUNDLE_FILES 3 lumora_papers)
  install(FILES ${lumora_info} DESTINATION ${lumora_bundle} PERMISSIONS ${lumora_file_mode} COMPONENT dialog)
  install(FILES ${lumora_nib} ${lumora_papers} DESTINATION ${lumora_bundle}/Resources
          PERMISSIONS ${lumora_file_mode} COMPONENT dialog)
  install(FILES ${lumora_strings} DESTINATION ${lumora_bundle}/Resources/en.lproj
          PERMISSIONS ${lumora_file_mode} COMPONENT dialog)
  install(FILES $<TARGET_FILE:dialogext> DESTINATION ${lumora_bundle}/MacOS
          RENAME dialogext PERMISSIONS ${lumora_file_mode} COMPONENT dialog)
  install(FILES $<TARGET_FILE:lumora_PRO_480> DESTINATION ${lumora_bundle}/Resources
          RENAME lumora_PRO_480.dylib PERMISSIONS ${lumora_file_mode} COMPONENT dialog)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(object MacOS/dialogext Resources/lumora_PRO_480.dylib)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                        \"\$ENV{DESTDIR}${lumora_bundle}/\${object}\")
      endforeach()
    endif()"
    COMPONENT dialog)
  install(TARGETS pde-host RUNTIME DESTINATION ${LUMORA_PDE_DIR}
          PERMISSIONS ${lumora_exec_mode} COMPONENT dialog)
endif()

# The package's copyright (machine-readable) and changelog, where Debian
# looks for them. The version has no Debian revision, so the changelog is the
# native package's changelog.gz, compressed as policy asks (gzip -9n: no name,
# no time stamp, the same bytes on every build).
set(LUMORA_DOC_DIR /usr/share/doc/lumora-pro-480)
set(lumora_package_files ${CMAKE_CURRENT_BINARY_DIR}/package)
set(lumora_changelog ${CMAKE_CURRENT_LIST_DIR}/package/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lumora_changelog})
file(MAKE_DIRECTORY ${lumora_package_files})
execute_process(COMMAND gzip -9n -c ${lumora_changelog}
                OUTPUT_FILE ${lumora_package_files}/changelog.gz RESULT_VARIABLE lumora_gzip_failed)
if(lumora_gzip_failed)
  message(FATAL_ERROR "gzip could not compress ${lumora_changelog}")
endif()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/package/copyright ${lumora_package_files}/changelog.gz
        DESTINATION ${LUMORA_DOC_DIR}
        PERMISSIONS ${lumora_file_mode}
        COMPONENT doc)

# The Debian package: every component in one package.
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/postinst.in ${lumora_package_files}/postinst @ONLY)
file(WRITE ${lumora_package_files}/conffiles "${LUMORA_SITE_DIR}/site.conf\n")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumora-pro-480)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "lumora PRO 480 driver developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "print driver of the lumora PRO 480 production printer")
set(CPACK_PACKAGE_DESCRIPTION
    "The CUPS filter psfilter, the printer's PPD file, the site settings, the print dialog extension with the settings dialog and its host pde-host.")
# The paths above are absolute: the package holds them as they stand.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "lumora PRO 480 driver developers <printing@example.org>"
    CACHE STRING "the Maintainer field of the Debian package")
# The libraries from a scan of the installed programs; the scheduler and the
# filter that makes the PostScript psfilter reads are programs, named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "cups-daemon, cups-core-drivers")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${lumora_package_files}/conffiles ${lumora_package_files}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
