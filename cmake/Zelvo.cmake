# Shared build rules: the toolkit, libpq, libharu, precompiled headers and one library per source folder.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS html adv xml core base)
find_package(PostgreSQL REQUIRED)
find_package(PkgConfig REQUIRED)
find_library(HPDF_LIBRARY hpdf REQUIRED)
find_path(HPDF_INCLUDE_DIR hpdf.h REQUIRED)
find_library(CUPS_LIBRARY cups REQUIRED)
find_package(Threads REQUIRED)

add_library(zelvo_deps INTERFACE)
target_include_directories(zelvo_deps SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS} ${PostgreSQL_INCLUDE_DIRS} ${HPDF_INCLUDE_DIR})
target_compile_definitions(zelvo_deps INTERFACE ${wxWidgets_DEFINITIONS} $<$<CONFIG:Debug>:${wxWidgets_DEFINITIONS_DEBUG}>)
target_compile_options(zelvo_deps INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(zelvo_deps INTERFACE ${wxWidgets_LIBRARIES} ${PostgreSQL_LIBRARIES} ${HPDF_LIBRARY} ${CUPS_LIBRARY} Threads::Threads)
target_include_directories(zelvo_deps INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(zelvo_deps INTERFACE -Wall -Wextra -Wno-unused-parameter)

# One precompiled header for the toolkit, reused by every target.
add_library(zelvo_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(zelvo_pch PUBLIC zelvo_deps)
target_precompile_headers(zelvo_pch PRIVATE ${PROJECT_SOURCE_DIR}/src/common/pch.h)

set_property(GLOBAL PROPERTY ZELVO_LIBRARIES "")

# zelvo_folder_library(name): a static library from every .cpp of the calling folder
# (sub-folders included), registered for the program and the tests.
function(zelvo_folder_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC zelvo_deps)
  target_precompile_headers(${name} REUSE_FROM zelvo_pch)
  set_property(GLOBAL APPEND PROPERTY ZELVO_LIBRARIES ${name})
endfunction()

# Everything the program is made of, as one link group (folders call each other both ways).
function(zelvo_link_all target)
  get_property(libs GLOBAL PROPERTY ZELVO_LIBRARIES)
  string(REPLACE ";" "," joined "${libs}")
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${joined}>" zelvo_deps)
endfunction()
