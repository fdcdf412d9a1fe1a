# Windows programs carry a version resource with the project's version, and the desktop
# program its icon, which Explorer, the task bar and the Start menu show.
enable_language(RC)

# The maker and the rights, as the Linux package states them.
set(zwirnel_rc_company "Q57")
set(zwirnel_rc_copyright "© 2008 Q57")

# zwirnel_program_resources(TARGET DESCRIPTION [ICON FILE]): DESCRIPTION is the text
# Explorer shows for the file; FILE an .ico made by the build (its target must come first).
function(zwirnel_program_resources target description)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "ICON" "")
  set(zwirnel_rc_description ${description})
  get_target_property(zwirnel_rc_name ${target} OUTPUT_NAME)
  if(NOT zwirnel_rc_name)
    set(zwirnel_rc_name ${target})
  endif()
  if(arg_ICON)
    set(zwirnel_rc_icon "ZWIRNEL ICON \"${arg_ICON}\"")
  else()
    set(zwirnel_rc_icon "")
  endif()
  set(rc_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_program.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/program.rc.in ${rc_file} @ONLY)
  target_sources(${target} PRIVATE ${rc_file})
  if(arg_ICON)
    set_source_files_properties(${rc_file} PROPERTIES OBJECT_DEPENDS ${arg_ICON})
    add_dependencies(${target} zwirnel_icons)
  endif()
endfunction()
