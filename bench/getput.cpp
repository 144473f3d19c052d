// getput: the benchmark's peer of filecopy on the same standard library, the bare loop of the
// stream-level get() and put(), one byte each, on streams with their default buffers and no
// checks around them. bench/run builds it. Usage: getput SOURCE DESTINATION
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: getput SOURCE DESTINATION\n";
        return 2;
    }
    std::fstream source(argv[1], std::ios::in | std::ios::binary);
    std::fstream destination(argv[2], std::ios::out | std::ios::binary);
    char byte = 0;
    while (source.get(byte)) {
        destination.put(byte);
    }
    return 0;
}
