// change-record: changes the second point record of "points.txt" to (7, 7) in place, the other records kept.
#include <fstream>
#include <iostream>

#include "point.h"

int main()
{
    const Point changed(7, 7);

    // in keeps the file and its bytes, and makes none; out lets the stream write. out alone
    // would empty the file at the open.
    std::fstream file("points.txt", std::ios::in | std::ios::out | std::ios::binary);
    if (!file.is_open()) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }
    // The count of whole records is the size divided by a record's; a short last one is none.
    const std::streamoff recordSize = sizeof(Point);
    file.seekg(0, std::ios::end);
    const std::streamoff records = file.tellg() / recordSize;
    if (records < 2) {
        std::cout << "Error! The file holds no second record." << std::endl;
        return 0;
    }
    // The second record begins one record from the start; the write replaces its 8 bytes.
    file.seekp(1 * recordSize);
    file.write(reinterpret_cast<const char*>(&changed), sizeof(Point));
    file.close();
    return 0;
}
