# Sources compiled in batches: the files of one folder (with its subfolders), up to a batch size,
# included by one generated unit, so that the headers they share are parsed and their inline code
# compiled once per batch rather than once per file. The files of a batch share a translation
# unit, so their names at file scope (anonymous namespaces included) differ; a test keeps that
# (tools/check_unit_names.py). Not installed.

# fg_batched_units(OUT batch_size depth FILES file... [ALONE file...]): OUT gets the units that
# compile the files (paths relative to the source root). A folder is a file's first `depth` path
# components; a folder of one file, every file when batch_size is 1, and the ALONE files (those
# with compile flags of their own) compile on their own. Units are written under
# build/batched_units/ and need the source root as an include directory.
function(fg_batched_units out batch_size depth)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "FILES;ALONE")
  string(REPEAT "[^/]+/" ${depth} folder_pattern)
  set(units)
  set(folders)
  foreach(rel ${arg_FILES})
    string(REGEX MATCH "^${folder_pattern}" folder ${rel})
    if(folder STREQUAL "" OR rel IN_LIST arg_ALONE)
      set(folder ${rel})
    endif()
    string(MAKE_C_IDENTIFIER ${folder} key)
    list(APPEND files_${key} ${rel})
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(folder ${folders})
    string(MAKE_C_IDENTIFIER ${folder} key)
    set(files ${files_${key}})
    list(SORT files)
    list(LENGTH files count)
    if(batch_size LESS_EQUAL 1 OR count EQUAL 1)
      list(TRANSFORM files PREPEND ${CMAKE_SOURCE_DIR}/)
      list(APPEND units ${files})
      continue()
    endif()
    # Batches of even size: 14 files in batches of 12 compile as 7 + 7.
    math(EXPR batches "(${count} + ${batch_size} - 1) / ${batch_size}")
    math(EXPR last "${batches} - 1")
    foreach(b RANGE ${last})
      math(EXPR first "${b} * ${count} / ${batches}")
      math(EXPR end "(${b} + 1) * ${count} / ${batches}")
      math(EXPR length "${end} - ${first}")
      list(SUBLIST files ${first} ${length} batch)
      # Paths relative to the source root, so that the unit's text is the same in every checkout
      # and ccache shares its object.
      list(TRANSFORM batch REPLACE "(.+)" "#include \"\\1\"\n")
      string(JOIN "" content ${batch})
      string(REGEX REPLACE "_$" "" name ${key})
      set(unit ${CMAKE_BINARY_DIR}/batched_units/${name}_${b}.cpp)
      file(GENERATE OUTPUT ${unit} CONTENT "${content}")
      list(APPEND units ${unit})
    endforeach()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY FG_BATCHED_UNITS ${units})
  set(${out} ${units} PARENT_SCOPE)
endfunction()

# Removes the units of earlier runs that no target compiles any more (after a batch size or a
# folder changed). Call once, after every fg_batched_units.
function(fg_remove_stale_units)
  get_property(units GLOBAL PROPERTY FG_BATCHED_UNITS)
  file(GLOB stale ${CMAKE_BINARY_DIR}/batched_units/*.cpp)
  if(units)
    list(REMOVE_ITEM stale ${units})
  endif()
  if(stale)
    file(REMOVE ${stale})
  endif()
endfunction()
