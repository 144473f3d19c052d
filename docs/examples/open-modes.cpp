// open-modes: what each open mode does to a file that holds 0123456789, and to a file that is not there.
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

// The file's content in quotes, or that there is none.
std::string contentOf(const char* name)
{
    if (!std::filesystem::exists(name)) {
        return "no file";
    }
    std::ifstream file(name, std::ios::binary);
    std::string content;
    std::getline(file, content, '\0');
    return '"' + content + '"';
}

// Opens data.txt in the mode, writes "ab", moves back to the start and writes "C"; returns what
// the file then holds.
std::string writeThrough(bool fileThere, std::ios::openmode mode)
{
    std::filesystem::remove("data.txt");
    if (fileThere) {
        std::ofstream("data.txt") << "0123456789";
    }
    std::fstream file("data.txt", mode);
    if (!file.is_open()) {
        return "open fails, " + contentOf("data.txt");
    }
    file << "ab";
    file.seekp(0);
    file << "C";
    file.close();
    return contentOf("data.txt");
}

void row(const char* modeText, std::ios::openmode mode)
{
    std::cout << std::left << std::setw(34) << modeText << std::setw(28) << writeThrough(true, mode)
              << writeThrough(false, mode) << std::endl;
}

int main()
{
    using std::ios;
    std::cout << std::left << std::setw(34) << "mode" << std::setw(28) << "on \"0123456789\""
              << "on no file" << std::endl;
    row("ios::out", ios::out);
    row("ios::out | ios::trunc", ios::out | ios::trunc);
    row("ios::out | ios::app", ios::out | ios::app);
    row("ios::app", ios::app);
    row("ios::out | ios::ate", ios::out | ios::ate);
    row("ios::in | ios::out", ios::in | ios::out);
    row("ios::in | ios::out | ios::trunc", ios::in | ios::out | ios::trunc);
    row("ios::in | ios::out | ios::ate", ios::in | ios::out | ios::ate);
    row("ios::in | ios::out | ios::app", ios::in | ios::out | ios::app);
    row("ios::in | ios::app", ios::in | ios::app);
    // The modes that C's fopen has no mode for: the open fails, whatever the file.
    row("ios::in | ios::trunc", ios::in | ios::trunc);
    row("ios::out | ios::trunc | ios::app", ios::out | ios::trunc | ios::app);
    row("ios::trunc", ios::trunc);
    return 0;
}
