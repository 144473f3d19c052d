// change-record: one record of a point file changed in place, and the open that empties the file instead.
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

#include "point.h"

void writeThreePoints()
{
    const Point points[3] = {Point(1, 1), Point(2, 2), Point(3, 3)};
    std::ofstream("points.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(points), sizeof(points));
}

void showFile()
{
    std::ifstream file("points.dat", std::ios::binary);
    std::ostringstream copy;
    copy << file.rdbuf();
    const std::string bytes = copy.str();
    std::cout << "  points.dat, " << bytes.size() << " bytes:";
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::cout << (at % 8 == 0 && at > 0 ? " |" : "") << ' ' << std::hex << std::uppercase << std::setw(2)
                  << std::setfill('0') << static_cast<int>(static_cast<unsigned char>(bytes[at])) << std::dec;
    }
    std::cout << std::endl;
}

void changeRecordOne(std::ios::openmode mode)
{
    const Point changed(7, 7);
    std::fstream file("points.dat", mode);
    file.seekp(1 * static_cast<std::streamoff>(sizeof(Point)));  // record 1, the second
    file.write(reinterpret_cast<const char*>(&changed), sizeof(Point));
}

int main()
{
    writeThreePoints();
    std::cout << "three records, (1, 1), (2, 2), (3, 3):" << std::endl;
    showFile();
    // in keeps the file and its bytes; out lets the stream write; a seek and one write replace 8 bytes.
    changeRecordOne(std::ios::in | std::ios::out | std::ios::binary);
    std::cout << "in | out | binary, seekp(8), write (7, 7):" << std::endl;
    showFile();
    writeThreePoints();
    // out without in empties the file at the open: the seek then lands past its end, and the
    // bytes before the record read as zeros.
    changeRecordOne(std::ios::out | std::ios::binary);
    std::cout << "out | binary alone, the same seekp(8) and write:" << std::endl;
    showFile();
    return 0;
}
