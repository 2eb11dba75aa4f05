// The bundle's own copy of libjpeg reaches the C library's stderr through this variable: a shared
// object cannot take the archive's direct reference to it, which the build renames to this one
// (cmake/StaticLibjpeg.cmake). Hidden, so that nothing outside the bundle sees it.

#include <cstdio>

extern "C"
{
    __attribute__ ((visibility ("hidden"))) std::FILE* tarvelJpegStderr = stderr;
}
