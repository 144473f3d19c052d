// folders: folders made, listed and removed, and a file removed, with std::filesystem.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// The folder's entries by name, sorted, as the system lists them in no set order.
void list(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
    }
    std::sort(names.begin(), names.end());
    std::cout << "  " << folder.generic_string() << " holds:";
    for (const std::string& name : names) {
        std::cout << ' ' << name;
    }
    std::cout << std::endl;
}

int main()
{
    // create_directories makes each missing folder of the path; create_directory only the last.
    std::cout << "create_directories(\"class/week1\"): " << fs::create_directories("class/week1")
              << std::endl;
    std::cout << "again, now that it is there:        " << fs::create_directories("class/week1") << std::endl;
    std::ofstream("class/week1/notes.txt") << "notes\n";
    std::ofstream("class/week1/draft.txt") << "draft\n";
    fs::create_directory("class/week2");
    list("class");
    list("class/week1");

    // remove says whether there was a file to remove; a missing one is no error.
    std::cout << "remove(\"class/week1/draft.txt\"): " << fs::remove("class/week1/draft.txt") << std::endl;
    std::cout << "remove it again:                  " << fs::remove("class/week1/draft.txt") << std::endl;
    list("class/week1");
    // remove refuses a folder that is not empty; remove_all takes it and all it holds.
    std::error_code error;
    fs::remove("class", error);
    std::cout << "remove(\"class\"), not empty: fails: " << static_cast<bool>(error) << std::endl;
    std::cout << "remove_all(\"class\"): " << fs::remove_all("class") << " removed" << std::endl;
    std::cout << "exists(\"class\"): " << fs::exists("class") << std::endl;
    return 0;
}
