# The header-only libraries of a wasm32-wasi build: glm and nlohmann/json as
# Debian installs them. clang-19 for wasm32-wasi looks in /usr/include after
# the target's own /usr/include/wasm32-wasi, so the targets carry no folder.
add_library(glm::glm INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set(SNAKEGRID_STB_IMAGE_DIR /usr/include)
