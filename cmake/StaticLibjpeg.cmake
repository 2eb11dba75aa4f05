# Debian's JUCE package has the image decoders link the system's libjpeg, whose soname
# (libjpeg.so.62) some distributions, Ubuntu's desktop among them, do not ship. The plug-in links
# Debian's static archive instead (libjpeg62-turbo-dev), and the bundle keeps its symbols inside,
# as it does the C++ runtime's, so that a host with another libjpeg loaded is not disturbed.
#
# The archive is not compiled position-independent. Its one reference that a shared object cannot
# take is the error module's to the C library's stderr; a build-tree copy of the archive has it
# renamed to a hidden variable of ours (compat/JpegStderr.cpp), and links without text relocations.
#
# A JUCE source checkout compiles its own libjpeg into the framework: then there is nothing to do.

if(NOT TARGET pkgconfig_JUCE_IMG_LINUX_DEPS)
    return()
endif()
get_target_property(image_libraries pkgconfig_JUCE_IMG_LINUX_DEPS INTERFACE_LINK_LIBRARIES)
set(shared_libjpeg ${image_libraries})
list(FILTER shared_libjpeg INCLUDE REGEX "/libjpeg\\.so$")
if(NOT shared_libjpeg)
    return()
endif()

get_filename_component(libjpeg_directory "${shared_libjpeg}" DIRECTORY)
set(libjpeg_archive "${libjpeg_directory}/libjpeg.a")
if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "objcopy (binutils) is needed to link libjpeg into the bundle")
endif()
if(NOT EXISTS "${libjpeg_archive}")
    message(FATAL_ERROR "${libjpeg_archive} is missing: install libjpeg62-turbo-dev (scripts/setup.sh)")
endif()

set(tarvel_libjpeg_archive "${CMAKE_BINARY_DIR}/libjpeg/libtarvel_jpeg.a")
add_custom_command(OUTPUT "${tarvel_libjpeg_archive}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/libjpeg"
    COMMAND "${CMAKE_OBJCOPY}" --redefine-sym stderr=tarvelJpegStderr "${libjpeg_archive}" "${tarvel_libjpeg_archive}"
    DEPENDS "${libjpeg_archive}"
    COMMENT "Copying libjpeg.a with its stderr reference bound to the bundle"
    VERBATIM)
add_custom_target(tarvel_jpeg_archive DEPENDS "${tarvel_libjpeg_archive}")

add_library(tarvel_jpeg_stderr STATIC "${PROJECT_SOURCE_DIR}/compat/JpegStderr.cpp")
add_library(tarvel_jpeg STATIC IMPORTED)
set_target_properties(tarvel_jpeg PROPERTIES IMPORTED_LOCATION "${tarvel_libjpeg_archive}")
# Listed after the archive, so that the linker still looks for the variable when it has read it.
target_link_libraries(tarvel_jpeg INTERFACE tarvel_jpeg_stderr)
add_dependencies(tarvel_jpeg tarvel_jpeg_archive)

list(TRANSFORM image_libraries REPLACE "^.*/libjpeg\\.so$" tarvel_jpeg)
set_target_properties(pkgconfig_JUCE_IMG_LINUX_DEPS PROPERTIES INTERFACE_LINK_LIBRARIES "${image_libraries}")

target_link_options(Tarvel_VST3 PRIVATE "LINKER:--exclude-libs,libtarvel_jpeg.a")
