// relative-name: a relative name is looked up in the current folder, not in the folder of the program.
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

// Whether the name opens, and which file it names, from the folder the program started in.
void tryOpen(const fs::path& name, const fs::path& start)
{
    const std::ifstream file(name);
    std::cout << "  \"" << name.string() << "\" names "
              << fs::absolute(name).lexically_relative(start).string() << ": "
              << (file.is_open() ? "opens" : "not found") << std::endl;
}

int main(int, char* argv[])
{
    const fs::path start = fs::current_path();
    std::cout << std::boolalpha
              << "the program is in the current folder: " << (fs::absolute(argv[0]).parent_path() == start)
              << std::endl;
    fs::create_directory("data");
    std::ofstream("data/notes.txt") << "notes\n";

    std::cout << "in the folder it started in:" << std::endl;
    tryOpen("notes.txt", start);
    tryOpen("data/notes.txt", start);

    fs::current_path("data");
    std::cout << "after current_path(\"data\"):" << std::endl;
    tryOpen("notes.txt", start);
    return 0;
}
