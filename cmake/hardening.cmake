# Hardened code, as Debian builds its packages: fortified libc calls, stack protector,
# format checks, position-independent executables and a read-only GOT bound at start
# (full RELRO). ENTROPY_HARDENING=OFF leaves the compiler's defaults; the browser
# edition's WebAssembly has none of these.
option(ENTROPY_HARDENING "Build with the hardening flags of Debian packages" ON)
if(NOT ENTROPY_HARDENING OR EMSCRIPTEN)
  return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# _FORTIFY_SOURCE needs the optimiser; a Debug build would only warn.
add_compile_options(
  -fstack-protector-strong -Wformat -Werror=format-security
  "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(LINKER:-z,relro LINKER:-z,now)
