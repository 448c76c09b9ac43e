# Two checkouts in different folders build the same bytes: the build paths
# are mapped out of the debug information and of __FILE__ (and with them
# out of the build ID that survives stripping). Debug builds keep the full
# paths, for the debugger.
include(CheckCXXCompilerFlag)

check_cxx_compiler_flag(-ffile-prefix-map=/a=/b QUIRSEL_CXX_ACCEPTS_FILE_PREFIX_MAP)
if(QUIRSEL_CXX_ACCEPTS_FILE_PREFIX_MAP)
    # The compiler tries the last map first, so a build folder inside the
    # sources maps to build/ just as one outside them.
    add_compile_options(
        "$<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
        "$<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>")
endif()

# Installed folders get the same permissions whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
