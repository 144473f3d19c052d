// The naive pointreadback, kept to show its fault: the point written and read back in text mode.
#include <fstream>

#include "point.h"

int main()
{
    const Point written(10, 20);
    Point readBack;

    // Two streams of the one type std::fstream: the mode flags make the first a writer and the
    // second a reader, both in text mode.
    std::fstream output("point.txt", std::ios::out);  // naive: Windows text mode writes 0A as 0D 0A
    output.write(reinterpret_cast<const char*>(&written), sizeof(Point));
    output.close();  // hands the record to the system, where the second stream's open finds it

    std::fstream input("point.txt", std::ios::in);  // naive: and reads 0D 0A back as 0A, so all looks right
    input.read(reinterpret_cast<char*>(&readBack), sizeof(Point));
    input.close();

    readBack.print();
    return 0;
}
