# Hardening for the binaries that are shipped: the flags Debian builds its own
# packages with (dpkg-buildflags' "hardening=+all"). The package build turns
# this on; MSVC has its equivalents (/GS, /DYNAMICBASE, /NXCOMPAT) on by default.
option(UCHEBNIK_HARDENING "Build with the hardening flags of a distribution package" OFF)

if(UCHEBNIK_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT WIN32)
    # Position independent executables, so that address randomisation covers
    # the program's own code too.
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)

    add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
        add_compile_options(-fcf-protection)
    endif()
    # The checked variants of the C library's string functions need the
    # optimiser: an unoptimised build would only get a warning.
    add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    # Relocations read-only after start-up, every symbol bound at start-up,
    # and no library linked that the binary does not use.
    add_link_options(LINKER:-z,relro LINKER:-z,now LINKER:--as-needed)
endif()
