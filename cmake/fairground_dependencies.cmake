# The outside libraries the game's libraries link, all Debian packages (tools/install.sh). The
# build includes this file, and so does the installed package's FairgroundConfig.cmake, so a
# program that links Fairground::game finds them the same way.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(tsl-ordered-map REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Boost REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# Cairo draws the tools' pictures: `fairground render`'s park and the report's chart.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo fontconfig)
# Recast and Detour ship no CMake package on Debian: one target for the three libraries and the
# folder of their headers (crowd_config.h includes DetourCrowd.h).
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
find_path(RECAST_INCLUDE Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
if(NOT TARGET Fairground::recast)
  add_library(Fairground::recast INTERFACE IMPORTED)
  set_target_properties(Fairground::recast PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE}"
    INTERFACE_LINK_LIBRARIES "${DETOUR_CROWD_LIB};${DETOUR_LIB};${RECAST_LIB}")
endif()
