// varying-records: names of any length saved as a count, then each name's length and its bytes; read back,
// and from a file cut short.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

void writeNumber(std::ostream& out, std::uint32_t number)
{
    out.write(reinterpret_cast<const char*>(&number), sizeof number);
}

bool readNumber(std::istream& in, std::uint32_t& number)
{
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&number), sizeof number));
}

void save(const char* fileName, const std::vector<std::string>& names)
{
    std::ofstream out(fileName, std::ios::binary);
    writeNumber(out, static_cast<std::uint32_t>(names.size()));
    for (const std::string& name : names) {
        writeNumber(out, static_cast<std::uint32_t>(name.size()));
        out.write(name.data(), static_cast<std::streamsize>(name.size()));
    }
}

// Reads the names back. A length is checked against the bytes the file has left before a
// string of that length is made, so a damaged length asks for no gigabytes.
void load(const char* fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0);
    std::uint32_t count = 0;
    if (!readNumber(in, count)) {
        std::cout << "  no count: the file is cut short" << std::endl;
        return;
    }
    std::cout << "  " << fileName << ", " << size << " bytes: " << count << " names" << std::endl;
    for (std::uint32_t at = 0; at < count; ++at) {
        std::uint32_t length = 0;
        if (!readNumber(in, length)) {
            std::cout << "  name " << at << ": no length: the file is cut short" << std::endl;
            return;
        }
        const std::streamoff left = size - in.tellg();
        if (length > left) {
            std::cout << "  name " << at << ": its length says " << length << " bytes, the file has " << left
                      << " left: cut short" << std::endl;
            return;
        }
        std::string name(length, '\0');
        in.read(&name[0], static_cast<std::streamsize>(length));
        std::cout << "  name " << at << ": " << length << " bytes, \""
                  << (length > 20 ? name.substr(0, 10) + "..." : name) << "\"" << std::endl;
    }
}

int main()
{
    const std::vector<std::string> names = {"Ada", "", std::string(1000, 'x'), "Grace Hopper"};
    save("names.dat", names);
    std::cout << "names.dat, written:" << std::endl;
    load("names.dat");

    // The same file with its last 20 bytes gone.
    std::ifstream whole("names.dat", std::ios::binary);
    std::ostringstream copy;
    copy << whole.rdbuf();
    const std::string bytes = copy.str();
    std::ofstream("short.dat", std::ios::binary) << bytes.substr(0, bytes.size() - 20);
    std::cout << "short.dat, the same less its last 20 bytes:" << std::endl;
    load("short.dat");
    return 0;
}
