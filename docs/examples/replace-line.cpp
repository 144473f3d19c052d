// replace-line: one line of a text changed by writing a new file, then renaming it over the old.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

void show(const char* name)
{
    std::ifstream in(name);
    for (std::string line; std::getline(in, line);) {
        std::cout << "  " << line << std::endl;
    }
}

int main()
{
    std::ofstream("todo.txt") << "buy milk\ncall Ada\nwater the plants\n";
    std::cout << "todo.txt before:" << std::endl;
    show("todo.txt");

    // Each line copied to a new file, the second one changed. The old file is left as it is
    // until the new one is complete: a failure on the way loses nothing.
    std::ifstream in("todo.txt");
    std::ofstream out("todo.txt.new");
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        out << (++number == 2 ? "call Alan" : line) << '\n';
    }
    in.close();
    out.close();
    if (!out) {
        std::cout << "todo.txt.new could not be written; todo.txt is unchanged" << std::endl;
        return 0;
    }
    // The rename puts the new file in the old one's place in one step.
    std::filesystem::rename("todo.txt.new", "todo.txt");
    std::cout << "todo.txt after:" << std::endl;
    show("todo.txt");
    return 0;
}
