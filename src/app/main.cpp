// Entry point of the snakegrid program.
#include "app/Launcher.h"

int main(int argc, char** argv) {
    return app::Launcher::main(argc, argv);
}
