// open-failed: why an open failed: errno, which the C library under the stream sets, and std::filesystem.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

// The stream says only that the open failed; errno and the file system say why.
void tryOpen(const char* name, std::ios::openmode mode)
{
    errno = 0;
    std::fstream file(name, mode);
    const int error = errno;
    std::cout << name << (mode & std::ios::out ? ", for writing: " : ", for reading: ");
    if (file.is_open()) {
        std::cout << "opened" << std::endl;
        return;
    }
    std::cout << "fails; errno says \"" << std::error_code(error, std::generic_category()).message() << "\""
              << std::endl;
    const std::filesystem::path path(name);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ignored;
    std::cout << std::boolalpha << "  exists: " << std::filesystem::exists(path, ignored)
              << ", is a folder: " << std::filesystem::is_directory(path, ignored)
              << ", its folder exists: " << std::filesystem::exists(folder, ignored) << std::endl;
}

int main()
{
    std::filesystem::create_directory("folder");
    tryOpen("missing.txt", std::ios::in);
    tryOpen("no-such-folder/notes.txt", std::ios::out);
    tryOpen("folder", std::ios::out);
    tryOpen("folder", std::ios::in);
    return 0;
}
