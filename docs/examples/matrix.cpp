// matrix: rows of numbers read into a vector of rows, one line a row, each row's length checked.
#include <cstddef>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main()
{
    std::ofstream("matrix.txt") << "1 2 3\n4 5 6\n7 8\n";

    std::ifstream in("matrix.txt");
    std::vector<std::vector<int>> rows;
    std::string line;
    // getline keeps the rows apart; >> alone would read every number as one long row.
    while (std::getline(in, line)) {
        std::istringstream numbers(line);
        std::vector<int> row;
        for (int number = 0; numbers >> number;) {
            row.push_back(number);
        }
        rows.push_back(row);
    }
    std::cout << rows.size() << " rows" << std::endl;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::cout << "row " << r + 1 << ":";
        for (const int number : rows[r]) {
            std::cout << ' ' << number;
        }
        if (rows[r].size() != rows[0].size()) {
            std::cout << " (" << rows[r].size() << " numbers, where row 1 has " << rows[0].size() << ")";
        }
        std::cout << std::endl;
    }
    return 0;
}
