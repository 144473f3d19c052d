// append-file: one file appended to another in binary mode with binary | app, and a file refused as its own
// source.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

std::string contentOf(const char* name)
{
    std::ifstream file(name, std::ios::binary);
    std::ostringstream copy;
    copy << file.rdbuf();
    const std::string bytes = copy.str();
    std::string shown;
    for (const char c : bytes) {
        shown += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
    }
    return '"' + shown + "\", " + std::to_string(bytes.size()) + " bytes";
}

// Appends the source's bytes to the end of the destination, a file that is not the source.
void append(const char* sourceName, const char* destinationName)
{
    std::error_code unknown;
    if (std::filesystem::equivalent(sourceName, destinationName, unknown)) {
        std::cout << "  refused: " << destinationName
                  << " is the source itself, which would grow as it is read" << std::endl;
        return;
    }
    std::ifstream source(sourceName, std::ios::binary);
    // app: every write goes to the end, and the file is made if it is missing; binary: the
    // bytes go as they are, CR LF and all.
    std::ofstream destination(destinationName, std::ios::binary | std::ios::app);
    destination << source.rdbuf();
    destination.close();
    std::cout << "  " << destinationName << " now holds " << contentOf(destinationName) << std::endl;
}

int main()
{
    std::ofstream("log.txt", std::ios::binary) << "monday\r\n";
    std::ofstream("more.txt", std::ios::binary) << "tuesday\r\nwednesday\r\n";
    std::cout << "log.txt holds " << contentOf("log.txt") << "; more.txt holds " << contentOf("more.txt")
              << std::endl;
    std::cout << "more.txt appended to log.txt:" << std::endl;
    append("more.txt", "log.txt");
    std::cout << "more.txt appended to new.txt, not there yet:" << std::endl;
    append("more.txt", "new.txt");
    std::cout << "log.txt appended to log.txt:" << std::endl;
    append("log.txt", "log.txt");
    return 0;
}
