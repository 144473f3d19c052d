// padding: a struct of a char and a 32-bit integer takes 8 bytes, 3 of them padding, in memory and in a file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>

struct Tagged {
    char tag;
    std::int32_t value;
};

void showFile(const char* name)
{
    std::ifstream file(name, std::ios::binary);
    std::cout << name << ":";
    char byte = 0;
    while (file.get(byte)) {
        std::cout << ' ' << std::uppercase << std::hex << std::setw(2) << std::setfill('0')
                  << static_cast<int>(static_cast<unsigned char>(byte));
    }
    std::cout << std::dec << std::endl;
}

int main()
{
    std::cout << "sizeof(char) + sizeof(std::int32_t) = " << sizeof(char) + sizeof(std::int32_t) << std::endl;
    std::cout << "sizeof(Tagged) = " << sizeof(Tagged) << ", value at offset " << offsetof(Tagged, value)
              << std::endl;

    // The padding bytes hold whatever the memory held; the object is filled with zeros first so
    // that the file below is the same on every run.
    Tagged record;
    std::memset(&record, 0, sizeof record);
    record.tag = 'A';
    record.value = 7;

    // The whole object: the padding goes to the file too.
    std::ofstream("whole.bin", std::ios::binary).write(reinterpret_cast<const char*>(&record), sizeof record);
    // Field by field: only the bytes of the fields.
    std::ofstream fields("fields.bin", std::ios::binary);
    fields.write(&record.tag, sizeof record.tag);
    fields.write(reinterpret_cast<const char*>(&record.value), sizeof record.value);
    fields.close();

    showFile("whole.bin");
    showFile("fields.bin");
    return 0;
}
