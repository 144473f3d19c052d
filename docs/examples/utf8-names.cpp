// utf8-names: a typed file name beyond ASCII, UTF-8 bytes in a std::string, made a path two ways.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

// The path of a UTF-8 name: from a std::u8string since C++20, where u8path is deprecated.
std::filesystem::path fromUtf8(const std::string& name)
{
#if defined(__cpp_lib_char8_t)
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
#else
    return std::filesystem::u8path(name);
#endif
}

// The name that the path holds, as UTF-8, and whether a file of that name is there.
void describe(const char* how, const std::filesystem::path& path)
{
    const auto utf8 = path.u8string();
    std::cout << how << "\"" << std::string(utf8.begin(), utf8.end()) << "\", exists: " << std::boolalpha
              << std::filesystem::exists(path) << std::endl;
}

int main()
{
    // What the user typed, as std::getline gives it: the UTF-8 bytes of the name.
    const std::string name = "café.txt";
    std::ofstream(fromUtf8(name)) << "notes\n";

    describe("std::filesystem::path(name):        ", std::filesystem::path(name));
    describe("u8path(name), or from u8string:     ", fromUtf8(name));
    const std::ifstream file(name);
    std::cout << "std::ifstream file(name), by bytes: " << (file.is_open() ? "opens" : "not found")
              << std::endl;
    return 0;
}
