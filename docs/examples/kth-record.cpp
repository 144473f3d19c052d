// kth-record: the count of records from a point file's size, and the K-th record read by a seek.
#include <fstream>
#include <iostream>

#include "point.h"

// Reads record K, 0 first, if the file holds it whole.
void readRecord(std::ifstream& file, std::streamoff records, std::streamoff k)
{
    if (k < 0 || k >= records) {
        std::cout << "record " << k << ": refused, the file holds records 0 to " << records - 1 << std::endl;
        return;
    }
    Point point;
    file.seekg(k * static_cast<std::streamoff>(sizeof(Point)));
    file.read(reinterpret_cast<char*>(&point), sizeof(Point));
    std::cout << "record " << k << ": seekg(" << k << " * 8), read: (" << point.x << ", " << point.y << ")"
              << std::endl;
}

int main()
{
    {
        const Point points[3] = {Point(1, 2), Point(30, 40), Point(500, 600)};
        std::ofstream out("points.dat", std::ios::binary);
        out.write(reinterpret_cast<const char*>(points), sizeof(points));
        out.write("\x07\x00\x00", 3);  // three bytes of a fourth record: a file cut short
    }
    std::ifstream file("points.dat", std::ios::binary);
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    const std::streamoff records = size / static_cast<std::streamoff>(sizeof(Point));
    std::cout << "points.dat: " << size << " bytes, so " << records << " whole records of 8, and "
              << size % static_cast<std::streamoff>(sizeof(Point)) << " bytes of a short last one"
              << std::endl;
    readRecord(file, records, 1);
    readRecord(file, records, 2);
    readRecord(file, records, 0);
    readRecord(file, records, 3);

    // Read with no check, the short record fills 3 bytes and sets eof and fail.
    Point point;
    file.seekg(3 * static_cast<std::streamoff>(sizeof(Point)));
    file.read(reinterpret_cast<char*>(&point), sizeof(Point));
    std::cout << "record 3 read anyway: gcount() = " << file.gcount() << ", eof=" << file.eof()
              << " fail=" << file.fail() << ", x = " << point.x << std::endl;
    return 0;
}
