// Loads the rules file named on the command line and ends: the library's load in a process of
// its own, to tell what starting a program adds to krvn-rules list.
#include "rules/Rules.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const rules::RulesDocument document = rules::loadRulesFile(argv[1]);
    return document.unitCount() > 0 ? 0 : 1;
}
