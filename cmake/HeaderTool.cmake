# Runs the header tool over a module's marked headers before its sources compile.
# tolvane_reflect(<target> MODULE <name> PACKAGE <"/Script/Name"> ROOT <folder includes are relative to> HEADERS <files...>)
# Adds the generated include folder and the module's generated source to <target>.
set(TOLVANE_HEADER_TOOL ${CMAKE_SOURCE_DIR}/engine/tools/header_tool.py)
file(GLOB TOLVANE_HEADER_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/tools/headertool/*.py)

function(tolvane_reflect target)
  cmake_parse_arguments(R "" "MODULE;PACKAGE;ROOT" "HEADERS" ${ARGN})
  set(gen_dir ${CMAKE_CURRENT_BINARY_DIR}/generated/${R_MODULE})
  set(marked)
  set(outputs ${gen_dir}/${R_MODULE}.gen.cpp)
  foreach(h ${R_HEADERS})
    # Chosen by the markers, not by GENERATED_BODY, so that a class missing its body is reported, not skipped.
    file(STRINGS ${h} markers REGEX "^[ \t]*(UCLASS|USTRUCT|UENUM)[ \t]*\\(")
    if(markers)
      list(APPEND marked ${h})
      get_filename_component(stem ${h} NAME_WE)
      list(APPEND outputs ${gen_dir}/${stem}.generated.h)
    endif()
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    # -B: no bytecode cache written into the source tree.
    COMMAND ${Python3_EXECUTABLE} -B ${TOLVANE_HEADER_TOOL}
            --module ${R_MODULE} --package ${R_PACKAGE} --root ${R_ROOT}
            --out ${gen_dir} ${marked}
    DEPENDS ${TOLVANE_HEADER_TOOL} ${TOLVANE_HEADER_TOOL_SOURCES} ${marked}
    COMMENT "Header tool: ${R_MODULE}"
    VERBATIM)
  target_sources(${target} PRIVATE ${gen_dir}/${R_MODULE}.gen.cpp)
  target_include_directories(${target} PUBLIC ${gen_dir})
endfunction()
