// fast-read: a whole file read three ways, a byte at a time with get(), in one read() into a
// buffer of its size, and through rdbuf(); all three give the same bytes.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main()
{
    {
        std::ofstream out("data.bin", std::ios::binary);
        for (int i = 0; i < 100000; ++i) {
            out << "0123456789";
        }
    }

    // A byte at a time: each get() checks the stream, so this is the slowest way.
    std::ifstream bytes("data.bin", std::ios::binary);
    std::string byByte;
    for (char c = 0; bytes.get(c);) {
        byByte += c;
    }

    // One read() of the file's size, found by seeking to its end.
    std::ifstream whole("data.bin", std::ios::binary);
    whole.seekg(0, std::ios::end);
    std::string byRead(static_cast<std::string::size_type>(whole.tellg()), '\0');
    whole.seekg(0);
    whole.read(&byRead[0], static_cast<std::streamsize>(byRead.size()));

    // The stream's buffer handed to another stream, which copies it in large pieces.
    std::ifstream buffered("data.bin", std::ios::binary);
    std::ostringstream copy;
    copy << buffered.rdbuf();
    const std::string byRdbuf = copy.str();

    std::cout << "get(): " << byByte.size() << " bytes" << std::endl;
    std::cout << "read(): " << byRead.size() << " bytes, " << (whole ? "read whole" : "cut short")
              << (byRead == byByte ? ", the same" : ", not the same") << std::endl;
    std::cout << "rdbuf(): " << byRdbuf.size() << " bytes"
              << (byRdbuf == byByte ? ", the same" : ", not the same") << std::endl;
    return 0;
}
