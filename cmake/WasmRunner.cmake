# The wasm build beside a native one, for the test that plays the same scripts
# on both (tests/cli/wasm_runner.sh): build-folder/wasm, built with the
# native build by the snakegrid-wasm target when clang-19, lld-19, the wasm
# libc++ and node are installed. SNAKEGRID_WASM_PROGRAM is then its
# snakegrid.wasm, else empty.
set(SNAKEGRID_WASM_PROGRAM "")
find_program(SNAKEGRID_NODE node)
find_program(SNAKEGRID_WASM_CLANG clang++-19)
find_program(SNAKEGRID_WASM_LINKER wasm-ld-19)
find_file(SNAKEGRID_WASM_LIBCXX libc++.a PATHS /usr/lib/wasm32-wasi NO_DEFAULT_PATH)
set(SNAKEGRID_WASM_JOBS 4 CACHE STRING "Compile jobs of the wasm build beside the native one")
if(SNAKEGRID_NODE AND SNAKEGRID_WASM_CLANG AND SNAKEGRID_WASM_LINKER AND SNAKEGRID_WASM_LIBCXX)
  include(ExternalProject)
  ExternalProject_Add(snakegrid-wasm
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${PROJECT_BINARY_DIR}/wasm
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/wasm32-wasi.cmake
               -DCMAKE_BUILD_TYPE=Release -DSNAKEGRID_WERROR=${SNAKEGRID_WERROR}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> -j ${SNAKEGRID_WASM_JOBS}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
  set(SNAKEGRID_WASM_PROGRAM ${PROJECT_BINARY_DIR}/wasm/snakegrid.wasm)
endif()
