// wholefile: reads a whole file into a string one of three ways and prints its size, for
// bench/run to time them beside each other. Usage: wholefile get|read|rdbuf FILE
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    const std::string way = argc == 3 ? argv[1] : "";
    if (way != "get" && way != "read" && way != "rdbuf") {
        std::cerr << "usage: wholefile get|read|rdbuf FILE\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    std::string bytes;
    if (way == "get") {
        for (char c = 0; in.get(c);) {
            bytes += c;
        }
    } else if (way == "read") {
        in.seekg(0, std::ios::end);
        bytes.resize(static_cast<std::string::size_type>(in.tellg()));
        in.seekg(0);
        in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    } else {
        std::ostringstream copy;
        copy << in.rdbuf();
        bytes = copy.str();
    }
    std::cout << bytes.size() << "\n";
    return 0;
}
