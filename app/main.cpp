/*
 * Hands the command line to app::Project2, whose result becomes the exit status.
 */
#include "Project2.h"

int main(int argc, char** argv) {
    return app::Project2(argc, argv);
}
