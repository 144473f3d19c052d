// string-member: a struct that holds a std::string, written as its bytes, and written field by field.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

struct Contact {
    std::int32_t id;
    std::string name;
};

int main()
{
    const Contact contact{7, "a name too long to be kept inside the string"};

    // The object's bytes: the id, padding, and the std::string's own members, which point to
    // the text elsewhere in memory.
    std::ofstream("whole.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(&contact), sizeof contact);
    std::ifstream whole("whole.bin", std::ios::binary);
    std::ostringstream copy;
    copy << whole.rdbuf();
    const std::string bytes = copy.str();
    std::cout << "sizeof(Contact) = " << sizeof(Contact) << ", sizeof(std::string) = " << sizeof(std::string)
              << std::endl;
    std::cout << "whole.bin: " << bytes.size() << " bytes, the name's text in it: " << std::boolalpha
              << (bytes.find(contact.name) != std::string::npos) << std::endl;

    // Field by field: the id, the name's length, then its characters.
    {
        std::ofstream out("fields.bin", std::ios::binary);
        const auto length = static_cast<std::uint32_t>(contact.name.size());
        out.write(reinterpret_cast<const char*>(&contact.id), sizeof contact.id);
        out.write(reinterpret_cast<const char*>(&length), sizeof length);
        out.write(contact.name.data(), static_cast<std::streamsize>(length));
    }
    std::ifstream in("fields.bin", std::ios::binary);
    Contact back{};
    std::uint32_t length = 0;
    in.read(reinterpret_cast<char*>(&back.id), sizeof back.id);
    in.read(reinterpret_cast<char*>(&length), sizeof length);
    back.name.resize(length);
    in.read(&back.name[0], static_cast<std::streamsize>(length));
    std::cout << "fields.bin: 4 + 4 + " << length << " bytes, read back: " << back.id << ", \"" << back.name
              << "\"" << std::endl;
    return 0;
}
