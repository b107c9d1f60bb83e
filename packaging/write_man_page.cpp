// Writes the manual page: the configured page with the lists of the
// program's tables (rules, colourings, presets, keys) where it marks them.
// Usage: write_man_page CONFIGURED.6 OUT.6
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/help.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::ifstream in(argv[1]);
    std::ostringstream page;
    bool marked = false;
    for (std::string line; std::getline(in, line);) {
        if (line == ".\\\" The lists of the program's tables go here.") {
            page << manual_lists();
            marked = true;
        } else {
            page << line << '\n';
        }
    }
    if (!in.eof() || !marked) {
        std::cerr << "write_man_page: " << argv[1] << " cannot be read, or marks no place for the lists\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page.str();
    return out.flush() ? 0 : 1;
}
