// flush-close: a second stream finds nothing of what the first wrote until flush() or close().
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

// What a fresh stream reads from the file now.
void showFile(const char* when)
{
    std::ifstream file("log.txt", std::ios::binary);
    std::string content;
    std::getline(file, content, '\0');
    std::cout << std::left << std::setw(18) << when << " the file holds \"" << content << "\"" << std::endl;
}

int main()
{
    std::ofstream log("log.txt", std::ios::binary);
    log << "first ";
    showFile("after << \"first \":");
    // flush() hands the stream's buffer to the system; the stream stays open.
    log.flush();
    showFile("after flush():");
    log << "second";
    showFile("after << \"second\":");
    // close() flushes too, then lets the file go; a stream's destructor closes it the same way.
    log.close();
    showFile("after close():");
    return 0;
}
