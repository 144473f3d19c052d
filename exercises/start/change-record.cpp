// change-record: changes the second point record of "points.txt" to (7, 7) in place, the other records kept.
#include <fstream>
#include <iostream>

#include "point.h"

int main()
{
    const Point changed(7, 7);

    // TODO: open points.txt so that its bytes stay and the stream can write them, in binary
    // mode. A missing points.txt is not made: print the error below.
    std::fstream file;
    if (!file.is_open()) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }
    // TODO: find the count of whole records from the file's size; where there is no second
    // one, print the error below. Then move to where the second record begins and write the
    // point changed there, as its 8 bytes.
    std::cout << "Error! The file holds no second record." << std::endl;
    static_cast<void>(changed);
    file.close();
    return 0;
}
