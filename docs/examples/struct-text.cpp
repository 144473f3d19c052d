// struct-text: a struct saved to a text file and loaded back with its own << and >>.
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

struct Item {
    std::string name;
    int count = 0;
    double price = 0;
};

// One item a line: the name in quotes, as it may hold blanks, then the numbers.
std::ostream& operator<<(std::ostream& out, const Item& item)
{
    return out << std::quoted(item.name) << ' ' << item.count << ' ' << item.price;
}

// Reads what << wrote. A read that fails sets failbit on the stream, as >> of an int does.
std::istream& operator>>(std::istream& in, Item& item)
{
    return in >> std::quoted(item.name) >> item.count >> item.price;
}

int main()
{
    const std::vector<Item> saved = {{"pen", 12, 1.5}, {"blue notebook", 3, 12.25}, {"eraser", 140, 0.5}};
    {
        std::ofstream out("items.txt");
        for (const Item& item : saved) {
            out << item << '\n';
        }
    }
    std::ifstream text("items.txt");
    std::string line;
    std::cout << "items.txt:" << std::endl;
    while (std::getline(text, line)) {
        std::cout << "  " << line << std::endl;
    }

    std::ifstream in("items.txt");
    std::vector<Item> loaded;
    Item item;
    while (in >> item) {
        loaded.push_back(item);
    }
    std::cout << "loaded " << loaded.size() << " items:" << std::endl;
    for (const Item& each : loaded) {
        std::cout << "  name=[" << each.name << "] count=" << each.count << " price=" << each.price
                  << std::endl;
    }
    std::cout << "then eof=" << in.eof() << " fail=" << in.fail() << std::endl;
    return 0;
}
