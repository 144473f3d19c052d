// text-records: lines of "NAME AGE" read into a vector of structs, a line that is not one skipped.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

struct Person {
    std::string name;
    int age = 0;
};

int main()
{
    std::ofstream("people.txt") << "Ada 36\nAlan 41\nGrace eighty\nEdsger 72\n";

    std::ifstream in("people.txt");
    std::vector<Person> people;
    std::string line;
    // One line a record: a line that does not read as one fails its own string stream
    // alone, and the file reads on.
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Person person;
        if (fields >> person.name >> person.age) {
            people.push_back(person);
        } else {
            std::cout << "not a record: \"" << line << "\"" << std::endl;
        }
    }
    for (const Person& person : people) {
        std::cout << person.name << ", " << person.age << std::endl;
    }
    return 0;
}
