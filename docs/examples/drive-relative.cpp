// drive-relative: on Windows "C:notes.txt" is in drive C:'s current folder, not in the current folder.
#include <filesystem>
#include <iostream>

void describe(const std::filesystem::path& name)
{
    const std::filesystem::path full = std::filesystem::absolute(name);
    std::cout << std::boolalpha << '"' << name.string() << "\": drive \"" << name.root_name().string()
              << "\", absolute: " << name.is_absolute()
              << ", in the current folder: " << (full.parent_path() == std::filesystem::current_path())
              << std::endl;
}

int main()
{
    describe("notes.txt");
    describe("C:notes.txt");
    describe("C:\\notes.txt");
    return 0;
}
