# Builds Snake Grid for wasm32-wasi with Debian's clang-19 and lld-19: the
# libc++ and wasi-libc of the libc++-19-dev-wasm32, libc++abi-19-dev-wasm32,
# libclang-rt-19-dev-wasm32 and wasi-libc packages are found by the target
# alone, with no sysroot. Use:
#   cmake -S . -B build-wasm -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

find_program(SNAKEGRID_WASM_CXX NAMES clang++-19 REQUIRED)
find_program(SNAKEGRID_WASM_CC NAMES clang-19 REQUIRED)
find_program(SNAKEGRID_WASM_LD NAMES wasm-ld-19 REQUIRED)
find_program(SNAKEGRID_WASM_AR NAMES llvm-ar-19 llvm-ar REQUIRED)
set(CMAKE_C_COMPILER ${SNAKEGRID_WASM_CC})
set(CMAKE_CXX_COMPILER ${SNAKEGRID_WASM_CXX})
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_AR ${SNAKEGRID_WASM_AR})

# Exceptions compile (the game's throwing paths stay as they are); a throw
# reaches src/engine/core/wasm/CxxRuntimeHooks.cpp, which runs the handling
# the catching code registered (engine/core/ThrowHandler), or prints its
# message and aborts. Linked with lld-19; the archives are made by llvm-ar
# (llvm-ar-19, or the llvm package's), which indexes wasm objects.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=${SNAKEGRID_WASM_LD}")

# Nothing of the build machine's libraries: headers come from the target's
# own folders and from the header-only libraries the build links in by hand.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(SNAKEGRID_WASM ON CACHE BOOL "Build for wasm32-wasi" FORCE)
