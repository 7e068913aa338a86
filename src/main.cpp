/*
 * Prints a placeholder message and exits with 0, ignoring its arguments.
 */
#include <cstdio>

int main(int argc, char** argv) {
    std::puts("korvel: the engine is not built yet");
    return 0;
}
