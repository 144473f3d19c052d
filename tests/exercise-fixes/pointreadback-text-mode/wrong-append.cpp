// Wrong: appends to an older point.txt, whose first record is then the one read back.

// pointreadback: writes one point to "point.txt", reads it back through a second stream, prints it.
#include <fstream>

#include "point.h"

int main()
{
    const Point written(10, 20);
    Point readBack;

    // Two streams of the one type std::fstream: the mode flags make the first a writer and the
    // second a reader, both in text mode.
    std::fstream output("point.txt", std::ios::out | std::ios::app | std::ios::binary);
    output.write(reinterpret_cast<const char*>(&written), sizeof(Point));
    output.close();  // hands the record to the system, where the second stream's open finds it

    std::fstream input("point.txt", std::ios::in | std::ios::binary);
    input.read(reinterpret_cast<char*>(&readBack), sizeof(Point));
    input.close();

    readBack.print();
    return 0;
}
