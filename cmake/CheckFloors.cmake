# cmake -DSOURCE_DIR=<checkout> -P CheckFloors.cmake
cmake_minimum_required(VERSION 3.25)
#
# The floors of the two programs. Each folder may include and link what lies in itself and in
# the folders of its list, nothing else: an include or a link to any other folder fails the
# check, and since every list names only folders below its own no two libraries can link each
# other in a cycle. Durnix stands on two legs: the number text below the engine, and the number
# text below the framework below the shared window pieces; the engine and the framework never
# reach each other. The help viewer reaches only the framework and the shared window pieces.
# Durnix and Sefrin (patcher/) are two houses: no list names a folder of the other.
#
# Each entry is "folder: the folders it may use"; a folder that is not listed (tests, bench,
# fuzz) is not checked.
set(durnix_floors
  "framework/text:"
  "engine: framework/text"
  "framework: framework/text"
  "windowkit: framework/text engine framework"
  "help: framework/text framework windowkit"
  "modelwindow: framework/text engine framework windowkit help"
  "plot: framework/text engine framework windowkit help modelwindow"
  "shell: framework/text engine framework windowkit help modelwindow plot"
  "app: framework/text engine framework windowkit help modelwindow plot shell"
)
# Sefrin: the Linux stand-ins for the platform's services at the bottom, the headless applier
# and the helper programs side by side on them, the window above the applier, the program on
# top. Anything else below patcher/ counts as the top.
set(sefrin_floors
  "patcher/platform:"
  "patcher/core: patcher/platform"
  "patcher/tools: patcher/platform"
  "patcher/ui: patcher/platform patcher/core"
  "patcher/app: patcher/platform patcher/core patcher/tools patcher/ui"
  "patcher: patcher/platform patcher/core patcher/tools patcher/ui patcher/app"
)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckFloors: SOURCE_DIR is not set")
endif()

set(folders "")
foreach(entry IN LISTS durnix_floors sefrin_floors)
  string(REGEX MATCH "^([^:]+):(.*)$" matched "${entry}")
  set(folder ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" uses)
  string(REGEX REPLACE "[ \t]+" ";" uses "${uses}")
  list(APPEND folders ${folder})
  set(may_use_${folder} ${uses})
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
  if(from STREQUAL to OR to IN_LIST may_use_${from})
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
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
  if(source MATCHES "\\.h$")
    get_filename_component(base ${source} NAME)
    list(APPEND headers_named_${base} ${source})
  endif()
endforeach()

# The file of the checkout that path names (relative to SOURCE_DIR, ".." resolved), or empty.
function(checkout_file path out)
  cmake_path(SET normal NORMALIZE "${path}")
  if(NOT normal MATCHES "^\\.\\./" AND EXISTS ${SOURCE_DIR}/${normal} AND NOT IS_DIRECTORY ${SOURCE_DIR}/${normal})
    set(${out} ${normal} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The header of the checkout that an include names, quoted or in angle brackets: a path from the
# including file's folder; else a path below the checkout or below any folder (each exports its own
# folder); else a bare name, found by its name. Empty for a header that is not the checkout's
# (the system's and the libraries'); "ambiguous:..." for a name that more than one header has.
function(resolve_include source name out)
  get_filename_component(dir ${source} DIRECTORY)
  checkout_file("${dir}/${name}" relative)
  set(found "")
  if(NOT relative STREQUAL "")
    set(found ${relative})
  elseif(name MATCHES "/")
    checkout_file("${name}" candidates)
    foreach(folder IN LISTS folders)
      checkout_file("${folder}/${name}" candidate)
      list(APPEND candidates ${candidate})
    endforeach()
    list(REMOVE_DUPLICATES candidates)
    set(found "${candidates}")
  else()
    set(found "${headers_named_${name}}")
  endif()
  list(LENGTH found count)
  if(count GREATER 1)
    set(found "ambiguous:${found}")
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

foreach(source IN LISTS checked)
  folder_of(${source} from)
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" name "${line}")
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
  message(FATAL_ERROR "Includes and links to folders that the folder may not use:\n  ${text}")
endif()
list(LENGTH checked count)
message(STATUS "${count} files: every include and link stays within the folders each may use")
