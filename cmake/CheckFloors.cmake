# cmake -DSOURCE_DIR=<checkout> -P CheckFloors.cmake
cmake_minimum_required(VERSION 3.25)
#
# The floors of the two programs, from the bottom up. A folder may include and link what lies
# on its own floor or below it, never what lies above: an include or a link that runs upward
# fails the check, and since every link runs downward no two libraries can link each other in
# a cycle. Durnix and Sefrin (patcher/) are two houses: neither includes or links anything of
# the other. The help viewer reaches only the framework and the shared window pieces.
#
# Each entry is "folder:floor"; a folder that is not listed (tests, bench, fuzz) is not checked.
set(floors
  framework/text:0
  engine:1
  framework:2
  windowkit:3
  help:4
  modelwindow:5
  plot:6
  shell:7
  app:8
)
# Sefrin: the Linux stand-ins for the platform's services at the bottom, the headless applier
# and the helper programs on them, the window above them, the program on top. Anything else
# below patcher/ counts as its top floor.
set(sefrin_floors
  patcher/platform:0
  patcher/core:1
  patcher/tools:1
  patcher/ui:2
  patcher/app:3
  patcher:3
)
set(help_may_include framework/text framework windowkit help)
# Folders whose headers are included by their path from the checkout ("engine/layer.h"); the
# others are found by bare name through their own include directory.
set(reached_by_path framework/text engine)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckFloors: SOURCE_DIR is not set")
endif()

set(folders "")
foreach(house IN ITEMS durnix sefrin)
  if(house STREQUAL "durnix")
    set(entries ${floors})
  else()
    set(entries ${sefrin_floors})
  endif()
  foreach(entry IN LISTS entries)
    string(REPLACE ":" ";" pair "${entry}")
    list(GET pair 0 folder)
    list(GET pair 1 floor)
    list(APPEND folders ${folder})
    set(floor_of_${folder} ${floor})
    set(house_of_${folder} ${house})
  endforeach()
endforeach()

# The folder a path (relative to SOURCE_DIR) belongs to: the longest listed folder that holds
# it, or empty.
function(folder_of path out)
  set(best "")
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" length)
    string(LENGTH "${best}" bestLength)
    if(path MATCHES "^${folder}/" AND length GREATER bestLength)
      set(best ${folder})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Whether folder `from` may include or link what lies in folder `to`.
function(allowed from to out)
  set(ok FALSE)
  if(NOT house_of_${from} STREQUAL house_of_${to})
    set(ok FALSE)
  elseif(from STREQUAL "help")
    if(to IN_LIST help_may_include)
      set(ok TRUE)
    endif()
  elseif(NOT floor_of_${to} GREATER floor_of_${from})
    set(ok TRUE)
  endif()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

set(violations "")

# ---- Includes

# The files below the checked folders whose names match the patterns, relative to SOURCE_DIR.
function(files_of_folders out)
  set(all "")
  foreach(top IN LISTS folders)
    set(globs "")
    foreach(pattern IN LISTS ARGN)
      list(APPEND globs ${SOURCE_DIR}/${top}/${pattern})
    endforeach()
    file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${globs})
    list(APPEND all ${found})
  endforeach()
  list(REMOVE_DUPLICATES all)
  set(${out} "${all}" PARENT_SCOPE)
endfunction()

files_of_folders(sources *.h *.cpp)
set(checked "")
foreach(source IN LISTS sources)
  folder_of(${source} folder)
  if(folder STREQUAL "" OR source MATCHES "/book/")
    continue()
  endif()
  list(APPEND checked ${source})
  if(source MATCHES "\\.h$" AND NOT folder IN_LIST reached_by_path)
    get_filename_component(base ${source} NAME)
    list(APPEND headers_named_${base} ${source})
  endif()
endforeach()

# A bare name found through the folders' own include directories: the header of that name in
# the including file's folder, else the only other one of that name.
function(resolve_include source name out)
  get_filename_component(dir ${source} DIRECTORY)
  set(found "")
  if(EXISTS ${SOURCE_DIR}/${dir}/${name})
    set(found ${dir}/${name})
  elseif(name MATCHES "/" AND EXISTS ${SOURCE_DIR}/${name})
    set(found ${name})
  elseif(NOT name MATCHES "/")
    set(candidates "${headers_named_${name}}")
    list(LENGTH candidates count)
    if(count EQUAL 1)
      set(found ${candidates})
    elseif(count GREATER 1)
      set(found "ambiguous:${candidates}")
    endif()
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

foreach(source IN LISTS checked)
  folder_of(${source} from)
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
    resolve_include(${source} ${name} target)
    if(target STREQUAL "")
      continue()
    endif()
    if(target MATCHES "^ambiguous:")
      list(APPEND violations "${source}: \"${name}\" names more than one header (${target})")
      continue()
    endif()
    folder_of(${target} to)
    if(to STREQUAL "")
      continue()
    endif()
    allowed(${from} ${to} ok)
    if(NOT ok)
      list(APPEND violations "${source} (${from}) includes ${target} (${to})")
    endif()
  endforeach()
endforeach()

# ---- Links

# The folder of every library target, by its name and its aliases.
files_of_folders(lists CMakeLists.txt)
foreach(list_file IN LISTS lists)
  folder_of(${list_file} folder)
  if(folder STREQUAL "")
    continue()
  endif()
  file(READ ${SOURCE_DIR}/${list_file} text)
  string(REGEX MATCHALL "add_(library|executable)\\([^ \t\n)]+" definitions "${text}")
  foreach(definition IN LISTS definitions)
    string(REGEX REPLACE "add_(library|executable)\\(" "" target "${definition}")
    string(REPLACE ":" "_" key "${target}")
    set(folder_of_target_${key} ${folder})
  endforeach()
endforeach()

foreach(list_file IN LISTS lists)
  folder_of(${list_file} from)
  if(from STREQUAL "")
    continue()
  endif()
  file(READ ${SOURCE_DIR}/${list_file} text)
  string(REGEX MATCHALL "target_link_libraries\\([^)]*\\)" links "${text}")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "target_link_libraries\\(|\\)" "" words "${link}")
    string(REGEX REPLACE "[ \t\n]+" ";" words "${words}")
    list(POP_FRONT words linking)
    foreach(word IN LISTS words)
      string(REPLACE ":" "_" key "${word}")
      if(NOT DEFINED folder_of_target_${key})
        continue()
      endif()
      set(to ${folder_of_target_${key}})
      allowed(${from} ${to} ok)
      if(NOT ok)
        list(APPEND violations "${list_file}: ${linking} (${from}) links ${word} (${to})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes and links that run upward:\n  ${text}")
endif()
list(LENGTH checked count)
message(STATUS "${count} files: every include and link runs to its own floor or below")
