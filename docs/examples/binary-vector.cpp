// binary-vector: a binary file read into a std::vector<char> of its size in one read, in either mode.
#include <fstream>
#include <iomanip>
#include <iostream>
#include <vector>

// Reads the whole file in the mode given into a vector as large as the file, and shows what arrived.
void readInto(const char* how, std::ios::openmode mode)
{
    std::ifstream file("data.bin", mode);
    file.seekg(0, std::ios::end);
    const std::streamsize size = file.tellg();
    file.seekg(0);
    std::vector<char> bytes(static_cast<std::size_t>(size));
    file.read(bytes.data(), size);
    std::cout << how << ": the file is " << size << " bytes, read " << file.gcount() << ":";
    for (std::streamsize i = 0; i < file.gcount(); ++i) {
        std::cout << ' ' << std::uppercase << std::hex << std::setw(2) << std::setfill('0')
                  << static_cast<int>(static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]));
    }
    std::cout << std::dec << std::endl;
}

int main()
{
    const char data[] = {'\x00', '\x0D', '\x0A', '\x1A', '\xFF'};
    std::ofstream("data.bin", std::ios::binary).write(data, sizeof data);

    readInto("binary mode", std::ios::binary);
    readInto("text mode  ", std::ios::in);
    return 0;
}
