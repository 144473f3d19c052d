// Wrong: clear() resets the writer's state flags only: the record stays in its buffer.

// pointreadback: writes one point to "point.txt", reads it back through a second stream, prints it.
#include <fstream>

#include "point.h"

int main()
{
    const Point written(10, 20);
    Point readBack;

    // Two streams of the one type std::fstream: the mode flags make the first a writer and the
    // second a reader, both in binary mode so the record's bytes pass unchanged.
    std::fstream output("point.txt", std::ios::out | std::ios::binary);
    output.write(reinterpret_cast<const char*>(&written), sizeof(Point));
    output.clear();

    std::fstream input("point.txt", std::ios::in | std::ios::binary);
    input.read(reinterpret_cast<char*>(&readBack), sizeof(Point));
    input.close();

    readBack.print();
    return 0;
}
