# COIN-OR CLP, which solves the cutting plan's linear programmes, and CBC
# (with its cut generators Cgl and the solver interfaces Osi), which solves
# them in whole numbers, linked statically with the LAPACK, BLAS and Fortran runtime it calls. As shared
# libraries they were all loaded at start, before any plan is computed, and
# cost the program about a tenth of its start-up time and 2 MiB; linked in,
# only the pages a plan runs are ever read. The archives come from the same
# Debian packages (coinor-libcbc-dev, coinor-libclp-dev and their
# dependencies, gfortran for the runtime).
pkg_check_modules(CLP REQUIRED clp)
pkg_check_modules(CBC REQUIRED cbc)
find_package(Threads REQUIRED)

set(CADRAXIS_SOLVEUR_ARCHIVES)
foreach(nom Cbc Cgl OsiClp Clp Osi CoinUtils lapack blas)
  find_library(CADRAXIS_ARCHIVE_${nom} NAMES lib${nom}.a HINTS ${CBC_LIBRARY_DIRS} ${CLP_LIBRARY_DIRS})
  if(NOT CADRAXIS_ARCHIVE_${nom})
    message(FATAL_ERROR "lib${nom}.a introuvable : installez coinor-libcbc-dev, coinor-libclp-dev, liblapack-dev et libblas-dev")
  endif()
  list(APPEND CADRAXIS_SOLVEUR_ARCHIVES ${CADRAXIS_ARCHIVE_${nom}})
endforeach()
foreach(nom gfortran quadmath)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${nom}.a
                  OUTPUT_VARIABLE archive OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${archive}" OR NOT EXISTS "${archive}")
    message(FATAL_ERROR "lib${nom}.a introuvable : installez gfortran")
  endif()
  list(APPEND CADRAXIS_SOLVEUR_ARCHIVES ${archive})
endforeach()

add_library(cadraxis_solveur INTERFACE)
target_include_directories(cadraxis_solveur SYSTEM INTERFACE ${CBC_INCLUDE_DIRS} ${CLP_INCLUDE_DIRS})
target_link_libraries(cadraxis_solveur INTERFACE ${CADRAXIS_SOLVEUR_ARCHIVES} z bz2 m Threads::Threads)
