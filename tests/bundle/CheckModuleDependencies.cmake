# Fails when the plug-in's module needs a shared library that not every Linux desktop has (a
# codec library, libjpeg, or the C++ runtime of the build machine), exports the symbols of the
# libjpeg inside it, has text relocations, or does not export the VST3 entry points a host looks up.
#
#     cmake -DREADELF=/usr/bin/readelf -DMODULE=.../Tarvel.so -P CheckModuleDependencies.cmake

cmake_minimum_required(VERSION 3.22)

set(allowed_libraries
    # the C library family
    "libc\\.so\\..*" "libm\\.so\\..*" "libdl\\.so\\..*" "libpthread\\.so\\..*" "librt\\.so\\..*"
    "ld-linux.*\\.so\\..*"
    # what the framework draws and decodes images with
    "libfreetype\\.so\\..*" "libpng16\\.so\\..*" "libz\\.so\\..*")
set(entry_points GetPluginFactory ModuleEntry ModuleExit)

function(read_module what out)
    execute_process(COMMAND "${READELF}" --wide ${what} "${MODULE}"
        OUTPUT_VARIABLE text RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${READELF} ${what} ${MODULE} failed")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

read_module(--dynamic dynamic_section)
string(REGEX MATCHALL "\\(NEEDED\\)[^[\n]*\\[[^]\n]+\\]" needed_lines "${dynamic_section}")
set(needed "")
foreach(line IN LISTS needed_lines)
    string(REGEX REPLACE ".*\\[(.+)\\]" "\\1" library "${line}")
    list(APPEND needed "${library}")
endforeach()
message(STATUS "${MODULE} needs: ${needed}")

# Every module needs the C library; not finding it means the dynamic section was misread.
set(c_library ${needed})
list(FILTER c_library INCLUDE REGEX "^libc\\.so\\.")
if(NOT c_library)
    message(FATAL_ERROR "no C library among the needed libraries: cannot read the dynamic section")
endif()

set(failures "")
foreach(library IN LISTS needed)
    set(known FALSE)
    foreach(pattern IN LISTS allowed_libraries)
        if(library MATCHES "^${pattern}$")
            set(known TRUE)
        endif()
    endforeach()
    if(NOT known)
        list(APPEND failures "needs ${library}, which is not among the libraries every Linux desktop has")
    endif()
endforeach()

read_module(--dyn-syms dynamic_symbols)
# For information: the oldest C library the module loads with.
string(REGEX MATCHALL "@GLIBC_[0-9.]+" glibc_versions "${dynamic_symbols}")
if(glibc_versions)
    list(TRANSFORM glibc_versions REPLACE "@GLIBC_" "")
    list(SORT glibc_versions COMPARE NATURAL ORDER DESCENDING)
    list(GET glibc_versions 0 newest_glibc)
    message(STATUS "needs glibc ${newest_glibc} or later")
endif()

# The libjpeg linked into the module stays inside it: a host that has another libjpeg loaded must
# not have its calls bound to ours, nor ours to its.
string(REGEX MATCHALL "(GLOBAL|WEAK) +DEFAULT +[0-9]+ +j(peg|init|simd)_[^\n]*" libjpeg_exports "${dynamic_symbols}")
foreach(export IN LISTS libjpeg_exports)
    string(REGEX REPLACE ".* " "" export "${export}")
    list(APPEND failures "exports ${export}, a symbol of its own libjpeg")
endforeach()

# Code that is not position-independent leaves text relocations, which hardened systems refuse to load.
if(dynamic_section MATCHES "TEXTREL")
    list(APPEND failures "has text relocations")
endif()

foreach(symbol IN LISTS entry_points)
    # A defined (section number, not UND), global, visible function.
    if(NOT dynamic_symbols MATCHES "FUNC +GLOBAL +DEFAULT +[0-9]+ +${symbol}\n")
        list(APPEND failures "does not export ${symbol}")
    endif()
endforeach()

if(failures)
    foreach(failure IN LISTS failures)
        message("  ${failure}")
    endforeach()
    message(FATAL_ERROR "${MODULE} cannot be shipped as it is")
endif()
