// Entry point of snakegrid.wasm, the headless game under a WASI host (the
// node runner, tools/wasi-run.mjs). WASI starts every program in "/": the host
// passes its working folder as $PWD, so relative paths on the command line
// mean what they mean natively.
#include <unistd.h>

#include <cstdlib>

#include "app/Launcher.h"

int main(int argc, char** argv) {
    if (const char* folder = std::getenv("PWD"); folder && *folder) ::chdir(folder);
    return app::Launcher::main(argc, argv);
}
