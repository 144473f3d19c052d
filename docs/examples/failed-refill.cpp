// failed-refill: a file that opens but refuses every read, read through its stream buffer and its stream.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>

int main()
{
    // The process's own memory: it opens, but a read at offset 0 fails, as a disk error would.
    const char* const name = "/proc/self/mem";
    std::ifstream file(name, std::ios::binary);
    if (!file.is_open()) {
        std::cout << name << " does not open on this system" << std::endl;
        return 0;
    }
    // The buffer alone: its refill either throws or answers EOF, as at the end of a file.
    try {
        const int byte = file.rdbuf()->sbumpc();
        std::cout << "sbumpc() returns " << (byte == EOF ? "EOF" : "a byte") << std::endl;
    } catch (const std::exception& error) {
        std::cout << "sbumpc() throws: " << error.what() << std::endl;
    }
    // The stream's own read catches what its buffer throws and sets badbit instead.
    char c = 0;
    file.get(c);
    std::cout << "get(): eof=" << file.eof() << " fail=" << file.fail() << " bad=" << file.bad() << std::endl;
    return 0;
}
