// The naive pointreadback, kept to show its fault: the file read back before it is closed.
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
    // naive: input opens the file while the record is still in output's buffer, not yet in the file

    std::fstream input("point.txt", std::ios::in | std::ios::binary);
    input.read(reinterpret_cast<char*>(&readBack), sizeof(Point));
    input.close();

    readBack.print();
    return 0;
}
