# Hardening, as Debian builds its own packages: strong stack protector,
# fortified libc calls, read-only relocations bound at start-up, a position
# independent executable, stack clash and control-flow protection (branch
# protection on 64-bit ARM).
#
# Where dpkg-buildflags is there, its hardening flags are taken (with every
# feature it knows, immediate binding included); a feature it does not know,
# or all of them where it is missing, is spelled here. A feature already in
# the packager's own CMAKE_CXX_FLAGS or CMAKE_EXE_LINKER_FLAGS is left to
# them, and a flag the compiler or the linker refuses is left out, so that
# clang and other targets stay clean. Only Linux builds with GCC or clang
# are hardened here: Windows and other systems build as before. The
# sanitizer and fuzzing builds are instruments, not releases: they go
# without.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

option(QUIRSEL_HARDENING "Build with the hardening flags of Debian's packages" ON)
if(NOT QUIRSEL_HARDENING OR QUIRSEL_SANITIZE OR QUIRSEL_LIBFUZZER)
    return()
endif()
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
endif()

# _FORTIFY_SOURCE needs optimisation: without it glibc only warns.
set(quirsel_user_optimises 0)
if(CMAKE_CXX_FLAGS MATCHES "(^| )-O([1-9sz]|fast)")
    set(quirsel_user_optimises 1)
endif()
set(quirsel_optimised
    "$<OR:$<CONFIG:Release,RelWithDebInfo,MinSizeRel>,$<AND:$<BOOL:${quirsel_user_optimises}>,$<NOT:$<CONFIG:Debug>>>>")

set(quirsel_dpkg_compile)
set(quirsel_dpkg_link)
find_program(QUIRSEL_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(QUIRSEL_DPKG_BUILDFLAGS)
# A cross build for another Debian architecture (cmake/debian/) asks for the
# flags of that architecture: Debian hardens each one its own way (branch
# protection on arm64, control-flow protection on amd64).
set(quirsel_dpkg_for)
if(CMAKE_CROSSCOMPILING AND QUIRSEL_DEB_HOST_ARCH)
    find_program(QUIRSEL_DPKG_ARCHITECTURE dpkg-architecture)
    mark_as_advanced(QUIRSEL_DPKG_ARCHITECTURE)
    if(QUIRSEL_DPKG_ARCHITECTURE)
        set(quirsel_dpkg_for ${QUIRSEL_DPKG_ARCHITECTURE} -a${QUIRSEL_DEB_HOST_ARCH} -c)
    endif()
endif()
if(QUIRSEL_DPKG_BUILDFLAGS AND (NOT CMAKE_CROSSCOMPILING OR quirsel_dpkg_for))
    # The packager's own DEB_BUILD_MAINT_OPTIONS come last and win.
    set(maint_options "hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}")
    foreach(variable CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maint_options}"
                    ${quirsel_dpkg_for} ${QUIRSEL_DPKG_BUILDFLAGS} --get ${variable}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE status ERROR_QUIET)
        if(NOT status EQUAL 0)
            continue()
        endif()
        separate_arguments(flags UNIX_COMMAND "${flags}")
        # Only the hardening: optimisation, debug information and path maps
        # belong to the build type and to reproducible.cmake.
        foreach(flag IN LISTS flags)
            if(variable STREQUAL "LDFLAGS")
                if(flag MATCHES "^-Wl,-z,(relro|now)$")
                    list(APPEND quirsel_dpkg_link ${flag})
                endif()
            elseif(flag MATCHES "^-(D_FORTIFY_SOURCE=.*|fstack-protector.*|fstack-clash-protection|fcf-protection.*|mbranch-protection=.*|Wformat|Werror=format-security)$")
                list(APPEND quirsel_dpkg_compile ${flag})
            endif()
        endforeach()
    endforeach()
endif()

# Each feature: the pattern that recognises its flags, and its spelling
# without dpkg.
set(quirsel_compile_features stackprotector fortify stackclash cfprotection format formatsecurity)
set(quirsel_pattern_stackprotector "^-fstack-protector")
set(quirsel_spelling_stackprotector -fstack-protector-strong)
set(quirsel_pattern_fortify "^-[DU]_FORTIFY_SOURCE")
set(quirsel_spelling_fortify -D_FORTIFY_SOURCE=2)
set(quirsel_pattern_stackclash "^-fstack-clash-protection")
set(quirsel_spelling_stackclash -fstack-clash-protection)
# Control-flow protection is -fcf-protection on x86 and branch protection
# (pointer authentication and branch targets) on 64-bit ARM, what Debian 13's
# dpkg-buildflags gives there and Debian 12's does not yet.
set(quirsel_pattern_cfprotection "^-(fcf-protection|mbranch-protection)")
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
    set(quirsel_spelling_cfprotection -mbranch-protection=standard)
else()
    set(quirsel_spelling_cfprotection -fcf-protection)
endif()
set(quirsel_pattern_format "^-Wformat$")
set(quirsel_spelling_format -Wformat)
set(quirsel_pattern_formatsecurity "^-Werror=format-security$")
set(quirsel_spelling_formatsecurity -Werror=format-security)
set(quirsel_link_features relro bindnow)
set(quirsel_pattern_relro "^-Wl,-z,relro$")
set(quirsel_spelling_relro -Wl,-z,relro)
set(quirsel_pattern_bindnow "^-Wl,-z,now$")
set(quirsel_spelling_bindnow -Wl,-z,now)

# The flags of one feature: the packager's own (nothing to add), dpkg's, or
# the spelling above.
function(quirsel_feature_flags feature user_flags dpkg_flags out)
    separate_arguments(user_flags UNIX_COMMAND "${user_flags}")
    foreach(flag IN LISTS user_flags)
        if(flag MATCHES "${quirsel_pattern_${feature}}")
            set(${out} "" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(chosen)
    foreach(flag IN LISTS dpkg_flags)
        if(flag MATCHES "${quirsel_pattern_${feature}}")
            list(APPEND chosen ${flag})
        endif()
    endforeach()
    if(NOT chosen)
        set(chosen ${quirsel_spelling_${feature}})
    endif()
    set(${out} ${chosen} PARENT_SCOPE)
endfunction()

set(quirsel_hardening_compile)
set(quirsel_hardening_shown)
# Each flag is tried with those accepted before it: -Werror=format-security
# means nothing without -Wformat.
set(quirsel_hardening_checked)
foreach(feature IN LISTS quirsel_compile_features)
    quirsel_feature_flags(${feature} "${CMAKE_CXX_FLAGS}" "${quirsel_dpkg_compile}" flags)
    foreach(flag IN LISTS flags)
        if(feature STREQUAL "fortify")
            # A define: every compiler takes it, and only optimised code uses it.
            list(APPEND quirsel_hardening_compile "$<${quirsel_optimised}:${flag}>")
            list(APPEND quirsel_hardening_shown "${flag} (when optimised)")
            continue()
        endif()
        string(MAKE_C_IDENTIFIER "QUIRSEL_CXX_ACCEPTS${flag}" accepted)
        list(JOIN quirsel_hardening_checked " " CMAKE_REQUIRED_FLAGS)
        check_cxx_compiler_flag(${flag} ${accepted})
        unset(CMAKE_REQUIRED_FLAGS)
        if(${accepted})
            list(APPEND quirsel_hardening_compile ${flag})
            list(APPEND quirsel_hardening_checked ${flag})
            list(APPEND quirsel_hardening_shown ${flag})
        endif()
    endforeach()
endforeach()

set(quirsel_hardening_link)
foreach(feature IN LISTS quirsel_link_features)
    quirsel_feature_flags(${feature} "${CMAKE_EXE_LINKER_FLAGS}" "${quirsel_dpkg_link}" flags)
    foreach(flag IN LISTS flags)
        string(MAKE_C_IDENTIFIER "QUIRSEL_LINKER_ACCEPTS${flag}" accepted)
        check_linker_flag(CXX "${flag}" ${accepted})
        if(${accepted})
            list(APPEND quirsel_hardening_link ${flag})
        endif()
    endforeach()
endforeach()

add_compile_options(${quirsel_hardening_compile})
add_link_options(${quirsel_hardening_link})

# Position independent executables: Debian's compilers make them by default,
# others are asked to.
check_pie_supported(OUTPUT_VARIABLE pie_output LANGUAGES CXX)
if(CMAKE_CXX_LINK_PIE_SUPPORTED)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

list(JOIN quirsel_hardening_shown " " shown_compile)
list(JOIN quirsel_hardening_link " " shown_link)
message(STATUS "Hardening: ${shown_compile} ${shown_link}")
