// The five point programs, run in a scratch folder: their output and the point files they leave.
#include "harness.h"
#include "messages.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace suite {
namespace {

// A point file holds the memory image of each point, in the byte order of the machine the
// programs are built for. The tables give each file as its fields in little-endian order, the
// suite's file format (that of x86-64); a big-endian machine has each 4-byte field reversed.
std::string fieldsIn(ByteOrder order, std::string_view littleEndianFields)
{
    std::string bytes = hex(littleEndianFields);
    if (order == ByteOrder::big) {
        for (std::size_t field = 0; field + 4 <= bytes.size(); field += 4) {
            std::swap(bytes[field], bytes[field + 3]);
            std::swap(bytes[field + 1], bytes[field + 2]);
        }
    }
    return bytes;
}
// The fields as the programs under test write them.
std::string image(std::string_view littleEndianFields)
{
    return fieldsIn(settings().byteOrder, littleEndianFields);
}
// The fields as a machine of the other byte order writes them.
std::string foreignImage(std::string_view littleEndianFields)
{
    return fieldsIn(settings().byteOrder == ByteOrder::big ? ByteOrder::little : ByteOrder::big,
                    littleEndianFields);
}

const std::string_view threePointFields =
    "00 00 00 00 00 00 00 00 01 00 00 00 02 00 00 00 37 00 00 00 58 00 00 00";
const std::string threePoints = image(threePointFields);
const std::string threeLines = pointLine(0, 0) + pointLine(1, 2) + pointLine(55, 88);
const std::string zeroLines = pointLine(0, 0) + pointLine(0, 0) + pointLine(0, 0);
const std::string hundredBytes = repeat("0123456789", 10);

Case pointCase(std::string name, std::string program, Tree before, std::string output, Tree changes = {})
{
    Case row{std::move(name), std::move(program), std::move(before)};
    row.output = std::move(output);
    row.changes = std::move(changes);
    return row;
}

Tree pointsFile(std::string bytes)
{
    return {{"points.txt", file(std::move(bytes))}};
}

std::vector<Case> writerCases()
{
    std::vector<Case> rows;
    for (const std::string writer : {"savepoints", "savepointsblock"}) {
        rows.push_back(pointCase("no file before", writer, {}, "", pointsFile(threePoints)));
        rows.push_back(
            pointCase("longer file replaced", writer, pointsFile(hundredBytes), "", pointsFile(threePoints)));
        rows.push_back(pointCase("text file replaced", writer, pointsFile("text\r\nmore\n"), "",
                                 pointsFile(threePoints)));
        rows.push_back(pointCase("same file left as it was", writer, pointsFile(threePoints), ""));
        rows.push_back(pointCase("directory of that name", writer, {{"points.txt", directory()}}, ""));
    }
    return rows;
}

std::vector<Case> readerCases()
{
    const std::string extremes = "FF FF FF FF FE FF FF FF 00 00 00 80 FF FF FF 7F 7B 00 00 00 00 00 00 00";
    const bool bigEndian = settings().byteOrder == ByteOrder::big;
    std::vector<Case> rows;
    for (const std::string reader : {"loadpoints", "loadpointsblock"}) {
        rows.push_back(pointCase("three points", reader, pointsFile(threePoints), threeLines));
        rows.push_back(pointCase("no file", reader, {}, zeroLines));
        rows.push_back(pointCase("empty file", reader, pointsFile(""), zeroLines));
        // (5, 6) and a lone 4-byte 9: the bytes fill the points from the start, in file order.
        rows.push_back(pointCase("twelve bytes", reader,
                                 pointsFile(image("05 00 00 00 06 00 00 00 09 00 00 00")),
                                 pointLine(5, 6) + pointLine(9, 0) + pointLine(0, 0)));
        // Bytes 8 and 9 land in the first two bytes of the second point's x: its low-order end on
        // a little-endian machine (0x0201), its high-order end on a big-endian one (0x01020000).
        rows.push_back(
            pointCase("ten bytes", reader, pointsFile(image("05 00 00 00 06 00 00 00") + hex("01 02")),
                      pointLine(5, 6) + pointLine(bigEndian ? 0x01020000 : 0x0201, 0) + pointLine(0, 0)));
        rows.push_back(pointCase("longer file", reader,
                                 pointsFile(threePoints + image("07 00 00 00 08 00 00 00") + "tail"),
                                 threeLines));
        rows.push_back(
            pointCase("negative and extreme values", reader, pointsFile(image(extremes)),
                      pointLine(-1, -2) + pointLine(-2147483647 - 1, 2147483647) + pointLine(123, 0)));
        rows.push_back(pointCase("directory of that name", reader, {{"points.txt", directory()}}, zeroLines));
        // The file that the same program built for the other byte order writes: each field is
        // read with its bytes reversed, so 1 (01 00 00 00 or 00 00 00 01) comes back as 0x01000000.
        // Reversing is its own inverse, so both machines print the same.
        rows.push_back(pointCase(
            "three points from the other byte order", reader, pointsFile(foreignImage(threePointFields)),
            pointLine(0, 0) + pointLine(16777216, 33554432) + pointLine(922746880, 1476395008)));
    }
    return rows;
}

std::vector<Case> readBackCases()
{
    const Tree record = {{"point.txt", file(image("0A 00 00 00 14 00 00 00"))}};
    return {
        pointCase("no file before", "pointreadback", {}, pointLine(10, 20), record),
        pointCase("longer file replaced", "pointreadback", {{"point.txt", file(hundredBytes)}},
                  pointLine(10, 20), record),
        pointCase("three point file left alone", "pointreadback", pointsFile(threePoints), pointLine(10, 20),
                  record),
    };
}

INSTANTIATE_TEST_SUITE_P(Writers, TableTest, ::testing::ValuesIn(writerCases()), tableCaseName);
INSTANTIATE_TEST_SUITE_P(Readers, TableTest, ::testing::ValuesIn(readerCases()), tableCaseName);
INSTANTIATE_TEST_SUITE_P(ReadBack, TableTest, ::testing::ValuesIn(readBackCases()), tableCaseName);

// Writers and readers meet through points.txt: every writer, run once or twice and in either
// order, leaves the same 24 bytes, and both readers print the same three lines from them.
TEST(PointFiles, WritersAndReadersAgree)
{
    const std::vector<std::vector<std::string>> sequences = {
        {"savepoints", "savepoints"},
        {"savepointsblock", "savepointsblock"},
        {"savepoints", "savepointsblock"},
        {"savepointsblock", "savepoints"},
    };
    for (const auto& writers : sequences) {
        Scratch scratch;
        for (const std::string& writer : writers) {
            const Outcome run = runProgram(writer, scratch.work());
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.exitStatus, 0);
        }
        for (const std::string reader : {"loadpoints", "loadpointsblock"}) {
            const Outcome run = runProgram(reader, scratch.work());
            EXPECT_EQ(run.out, consoleText(threeLines)) << writers[0] << ", " << writers[1] << ", " << reader;
        }
        EXPECT_TRUE(scratch.snapshot() == Tree({{"points.txt", file(threePoints)}}));
    }
}

// Both readers agree on every length of file from 0 to 25 bytes.
TEST(PointFiles, ReadersAgreeOnEveryShortFile)
{
    std::string bytes;
    for (int length = 0; length <= 25; ++length) {
        Scratch scratch;
        scratch.plant({{"points.txt", file(bytes)}});
        const Outcome oneByOne = runProgram("loadpoints", scratch.work());
        const Outcome oneBlock = runProgram("loadpointsblock", scratch.work());
        EXPECT_EQ(oneByOne.out, oneBlock.out) << length << " bytes";
        EXPECT_EQ(oneByOne.exitStatus + oneBlock.exitStatus, 0);
        EXPECT_EQ(oneByOne.err + oneBlock.err, "");
        EXPECT_TRUE(scratch.snapshot() == Tree({{"points.txt", file(bytes)}}));
        bytes.push_back(static_cast<char>(length + 1));
    }
}

}  // namespace
}  // namespace suite
