// csv-fields: each line of a file of comma-separated fields split with std::getline at ','.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main()
{
    std::ofstream("people.csv") << "Ada,Lovelace,1815\nAlan,Turing,1912\n,,\n";

    std::ifstream in("people.csv");
    std::string line;
    while (std::getline(in, line)) {
        // A string stream reads the line as a stream of its own, and getline with ',' takes
        // the characters up to each comma.
        std::istringstream fields(line);
        std::vector<std::string> parts;
        for (std::string field; std::getline(fields, field, ',');) {
            parts.push_back(field);
        }
        // After a last comma nothing is left to read, and getline delivers no empty field.
        if (!line.empty() && line.back() == ',') {
            parts.emplace_back();
        }
        std::cout << parts.size() << " fields:";
        for (const std::string& part : parts) {
            std::cout << " [" << part << "]";
        }
        std::cout << std::endl;
    }
    return 0;
}
