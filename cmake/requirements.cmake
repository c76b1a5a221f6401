# Stops at once where the driver cannot be built. The compiler is asked, since flags can change its
# target.
include(CheckCXXSourceCompiles)

check_cxx_source_compiles([[
    typedef int Quad __attribute__((vector_size(16)));
    int main() { Quad quad = {0, 1, 2, 3}; return (quad + quad)[0]; }
]] ZBUFFER_HAS_VECTOR_EXTENSIONS)
if(NOT ZBUFFER_HAS_VECTOR_EXTENSIONS)
    message(FATAL_ERROR "Software Z-Buffer needs GCC or Clang, for their vector extensions.")
endif()

check_cxx_source_compiles([[
    #ifndef __x86_64__
    #error another processor
    #endif
    int main() {}
]] ZBUFFER_TARGETS_X86_64)
if(NOT ZBUFFER_TARGETS_X86_64)
    message(FATAL_ERROR "Software Z-Buffer needs an x86-64 processor as its target.")
endif()
