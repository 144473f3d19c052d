// filecopy and filesize, run in a scratch folder: copies, sizes, and the files they must not harm.
#include "faults.h"
#include "harness.h"
#include "messages.h"

#include <string>
#include <vector>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <sys/xattr.h>

#include <cerrno>
#endif

namespace suite {
namespace {

const std::string binary = std::string("NUL\0CR\rLF\nCRLF\r\nSUB\x1A", 20) + "no line end";

// Bytes of no pattern, the same at every run. Eight from each draw: every test program makes
// its tables, these megabytes among them, at its start, and CTest starts it once for each test.
std::string randomBytes(std::size_t count)
{
    std::mt19937_64 generator(20261220);
    std::string bytes(count, '\0');
    for (std::size_t at = 0; at < count; at += sizeof(std::uint64_t)) {
        const std::uint64_t draw = generator();
        std::memcpy(&bytes[at], &draw, std::min(sizeof draw, count - at));
    }
    return bytes;
}

std::string everyByteValue()
{
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// The same run with standard input from a pipe, which has no size and cannot seek.
Case throughPipe(Case row)
{
    row.inputThroughPipe = true;
    return row;
}

Case copy(std::string name, Tree before, std::string typed, const std::string& output, Tree changes,
          Platform only = Platform::any)
{
    Case row{std::move(name), "filecopy", std::move(before), std::move(typed), {}, std::move(changes), only};
    row.output = copyPrompts + output;
    return row;
}

std::vector<Case> copyCases()
{
    const std::string random = randomBytes(3 * 1024 * 1024 + 17);
    const std::string data = "data\r\n";
    return {
        // Copies, byte for byte.
        copy("empty", {{"src", file("")}}, "src\ndst\n", "", {{"dst", file("")}}),
        copy("control bytes", {{"src", file(binary)}}, "src\ndst\n", "", {{"dst", file(binary)}}),
        copy("every byte value", {{"src", file(everyByteValue())}}, "src\ndst\n", "",
             {{"dst", file(everyByteValue())}}),
        copy("three MiB of random bytes", {{"src", file(random)}}, "src\ndst\n", "", {{"dst", file(random)}}),
        copy("longer destination cut", {{"src", file("short")}, {"dst", file(repeat("long ", 40))}},
             "src\ndst\n", "", {{"dst", file("short")}}),
        copy("leading and inner blanks", {{" my file", file(data)}}, " my file\n copy of it\n", "",
             {{" copy of it", file(data)}}),
        // Windows drops blanks at the end of a file name.
        copy("trailing blanks", {{"src ", file(data)}, {"src", file("other")}}, "src \ndst  \n", "",
             {{"dst  ", file(data)}}, Platform::posix),
        copy("into a subfolder", {{"src", file(data)}, {"sub", directory()}}, "src\nsub/dst\n", "",
             {{"sub/dst", file(data)}}),
        throughPipe(
            copy("names through a pipe", {{"src", file(binary)}}, "src\ndst\n", "", {{"dst", file(binary)}})),

        // Names in any language, typed as UTF-8: on Windows each must reach the file it names.
        copy("accented name to CJK name", {{"café.txt", file(binary)}}, "café.txt\n日本語.txt\n", "",
             {{"日本語.txt", file(binary)}}),
        copy("Cyrillic name with a blank into a non-ASCII folder",
             {{"Привет мир.txt", file(data)}, {"папка", directory()}}, "Привет мир.txt\nпапка/копия.txt\n",
             "", {{"папка/копия.txt", file(data)}}),
        copy("name beyond the BMP", {{"😀.txt", file(data)}, {"🎉 ünïcödé", directory()}},
             "😀.txt\n🎉 ünïcödé/😀 copy.txt\n", "", {{"🎉 ünïcödé/😀 copy.txt", file(data)}}),
        copy("missing non-ASCII source, destination kept", {{"копия.txt", file("keep me")}},
             "нет.txt\nкопия.txt\n", notFound, {}),
        copy("non-ASCII folder as source", {{"папка", directory()}}, "папка\nкопия.txt\n", notFound, {}),

        // A source that cannot be opened leaves the destination as it was.
        copy("missing source, destination kept", {{"dst", file("keep me")}}, "missing\ndst\n", notFound, {}),
        copy("missing source, no destination made", {}, "missing\ndst\n", notFound, {}),
        copy("empty source name", {{"dst", file("keep me")}}, "\ndst\n", notFound, {}),
        copy("no standard input", {}, "", notFound, {}),
        copy("folder as source", {{"dir", directory()}, {"dst", file("keep me")}}, "dir\ndst\n", notFound,
             {}),

        // The same file under two names would be emptied before it is read.
        copy("same name", {{"f", file(data)}}, "f\nf\n", sameFile, {}),
        copy("dot slash name", {{"f", file(data)}}, "f\n./f\n", sameFile, {}),
        copy("non-ASCII name and dot slash", {{"café.txt", file(data)}}, "café.txt\n./café.txt\n", sameFile,
             {}),
        copy("CJK name and a hard link", {{"日本語.txt", file(data)}, {"リンク.txt", hardlink("日本語.txt")}},
             "日本語.txt\nリンク.txt\n", sameFile, {}),
        // 0x80 is the euro sign in code page 1252, but no UTF-8: it names no file, on Windows not "€.txt".
        copy("bytes that are not UTF-8", {{"€.txt", file(data)}}, "\x80.txt\n\x80.txt\n", notFound, {}),
        copy("hard link", {{"f", file(data)}, {"g", hardlink("f")}}, "f\ng\n", sameFile, {}),
        copy("symbolic link to the source", {{"f", file(data)}, {"g", symlink("f")}}, "f\ng\n", sameFile, {},
             Platform::posix),
        copy("source through a symbolic link", {{"f", file(data)}, {"g", symlink("f")}}, "g\nf\n", sameFile,
             {}, Platform::posix),

        // The system ends a name at a NUL byte, so a typed name that holds one would name the
        // file of its first part: it names no file, and nothing is made.
        copy("NUL byte in the source name", {{"src", file(data)}}, std::string("src\0junk\ndst\n", 13),
             notFound, {}),
        copy("NUL byte in the destination name", {{"src", file(data)}},
             std::string("src\ndst\0../other\n", 17), notWritten, {}),

        // A failed write is reported, never a silent success.
        copy("folder as destination", {{"src", file(data)}, {"dir", directory()}}, "src\ndir\n", notWritten,
             {}),
        copy("missing parent folder", {{"src", file(data)}}, "src\nnowhere/dst\n", notWritten, {}),
        copy("no destination name", {{"src", file(data)}}, "src\n", notWritten, {}),
        copy("full disk, small file", {{"src", file(data)}}, "src\n/dev/full\n", notWritten, {},
             Platform::posix),
        copy("full disk, large file", {{"src", file(random)}}, "src\n/dev/full\n", notWritten, {},
             Platform::posix),
        // The process's own memory opens but refuses a read at offset 0. The libraries differ
        // here and the message must not: libstdc++'s file buffer throws, libc++'s returns
        // end-of-file as at the real end. The first read fails, so no destination is made.
        copy("source that cannot be read", {}, "/proc/self/mem\ndst\n", notRead, {}, Platform::posix),
    };
}

// A copy that ends where a buffer ends, or a byte either side, meets the end of the source
// on a refill of its own; that end must not be taken for a read error.
std::vector<Case> bufferEdgeCases()
{
    std::vector<Case> rows;
    for (const std::size_t length : {copyBuffer - 1, copyBuffer, copyBuffer + 1, 2 * copyBuffer}) {
        const std::string bytes = randomBytes(length);
        rows.push_back(copy(std::to_string(length) + " bytes", {{"src", file(bytes)}}, "src\ndst\n", "",
                            {{"dst", file(bytes)}}));
    }
    return rows;
}

// A source that opens but never gives its first byte (a FIFO whose writer writes nothing)
// keeps the program waiting; the destination must be as it was while it waits. A launcher
// such as valgrind takes longer to reach the prompts, the more so on a machine shared with others.
Case waiting(Case row)
{
    row.stillRunningAfter = std::chrono::milliseconds(settings().launcher.empty() ? 1500 : 15000);
    return row;
}

std::vector<Case> fifoSourceCases()
{
    return {
        waiting(copy("silent FIFO, destination kept", {{"src", fifo()}, {"dst", file("keep me")}},
                     "src\ndst\n", "", {}, Platform::posix)),
        waiting(copy("silent FIFO, no destination made", {{"src", fifo()}}, "src\ndst\n", "", {},
                     Platform::posix)),
        // One that gives its bytes and ends is copied as a file is.
        copy("FIFO that writes and closes", {{"src", fifo(binary)}, {"dst", file(repeat("long ", 40))}},
             "src\ndst\n", "", {{"dst", file(binary)}}, Platform::posix),
    };
}

// A device's name, which Windows maps to the device in every folder, as its own copy does: NUL
// takes the copy and keeps nothing; a port is refused, as what it sends to is no file. Nothing
// is made in the folder. (CON: Filecopy.ConsoleAsDestination below.)
std::vector<Case> deviceCases()
{
    const std::string data = "data\r\n";
    std::vector<Case> rows = {
        copy("NUL as destination", {{"src", file(data)}}, "src\nNUL\n", "", {}, Platform::windows),
        copy("nul in small letters as destination", {{"src", file(data)}}, "src\nnul\n", "", {},
             Platform::windows),
    };
    for (const char* port : {"AUX", "PRN", "COM1", "LPT1"}) {
        rows.push_back(copy(std::string(port) + " as destination", {{"src", file(data)}},
                            "src\n" + std::string(port) + "\n", notWritten, {}, Platform::windows));
    }
    return rows;
}

#if defined(SUITE_FAULT_LIBRARY)
// The source's reads made to fail, or its second look made to fail or be interrupted, by the
// library in tests/faults.c, preloaded into the program; see there for the kinds.
Case withFault(std::string name, Tree before, const std::string& output, Tree changes,
               const std::string& kind, std::size_t offset)
{
    Case row =
        copy(std::move(name), std::move(before), "src\ndst\n", output, std::move(changes), Platform::posix);
    row.environment = readFault("src", kind, offset);
    return row;
}

std::vector<Case> faultCases()
{
    const std::string source = randomBytes(3 * copyBuffer + 5);
    const std::size_t offset = copyBuffer + 1000;  // inside the second refill
    const std::string readPart = source.substr(0, offset);
    return {
        // A failed read is reported, however many bytes the destination got before it.
        withFault("read fails once", {{"src", file(source)}}, notRead, {{"dst", file(readPart)}}, "fail-once",
                  offset),
        withFault("every other read fails", {{"src", file(source)}}, notRead, {{"dst", file(readPart)}},
                  "fail-alternate", offset),
        withFault("read fails, no second open", {{"src", file(source)}}, notRead, {{"dst", file(readPart)}},
                  "no-second-open", offset),
        withFault("first read fails, destination kept", {{"src", file(source)}, {"dst", file("keep me")}},
                  notRead, {}, "fail-once", 0),
        // A complete copy is never reported as failed.
        withFault("no second open, complete copy", {{"src", file(source)}}, "", {{"dst", file(source)}},
                  "no-second-open", source.size() + 1),
        withFault("confirming read interrupted", {{"src", file(source)}}, "", {{"dst", file(source)}},
                  "interrupt-confirm", 0),
        withFault("confirming read of an empty source interrupted", {{"src", file("")}}, "",
                  {{"dst", file("")}}, "interrupt-confirm", 0),
        // A source that changes once its reads have met its end, as a log that another program
        // writes to, or a file an editor saves over: the copy is what the reads found, and
        // nothing is said, as cp says nothing.
        withFault("source appended to meanwhile", {{"src", file(source)}}, "",
                  {{"dst", file(source)}, {"src", file(source + grownText)}}, "append-at-end", 0),
        withFault("source saved over meanwhile", {{"src", file(source)}}, "",
                  {{"dst", file(source)}, {"src", file(source + grownText)}}, "replace-at-end", 0),
        // Reads that end short, and a FIFO under the name by the second look at that end: it is
        // opened without waiting, is another file, and the end stands as the reads found it.
        withFault("source name taken by a FIFO", {{"src", file(source)}}, "",
                  {{"dst", file(readPart)}, {"src", fifo()}}, "fifo-at-end", offset),
    };
}

// The destination's name changed by another program right before the stream's open, after
// the checks that found or made its file: the stream writes into that file or into none, a
// file of its own making would have the default mode, and one made where a link now points
// could be in a folder of another's choosing. The copy stops with the write message.
Case withDestinationChange(std::string name, Tree before, Tree changes, const std::string& kind)
{
    Case row = copy(std::move(name), std::move(before), "src\ndst\n", notWritten, std::move(changes),
                    Platform::posix);
    row.environment =
        withFaultLibrary({{"FAULT_FILE", "dst"}, {"FAULT_KIND", kind}, {"FAULT_TARGET", "elsewhere"}});
    return row;
}

std::vector<Case> destinationChangeCases()
{
    const std::string data = "data\r\n";
    return {
        withDestinationChange("new destination removed before the stream's open", {{"src", file(data)}}, {},
                              "remove-at-open"),
        // The file the link led to was found, and the stream's open empties it, as the copy into
        // it begins; nothing is made where the link now points.
        withDestinationChange("link re-pointed to nowhere before the stream's open",
                              {{"src", file(data)}, {"old", file("old text")}, {"dst", symlink("old")}},
                              {{"old", file("")}, {"dst", symlink("elsewhere")}}, "repoint-at-open"),
    };
}
#endif

Case size(std::string name, Tree before, std::string typed, const std::string& output,
          Platform only = Platform::any)
{
    return {std::move(name), "filesize", std::move(before), std::move(typed), sizePrompt + output, {}, only};
}

#if defined(SUITE_FAULT_LIBRARY)
// A file that grows right after the seek to its end, as one that another program writes to
// meanwhile (grow-at-end in tests/faults.c, which adds "written meanwhile\n"): the size
// found is printed, though a byte now follows it.
std::vector<Case> growingFileCases()
{
    Case grows = size("file that grows meanwhile", {{"log", file("first line\n")}}, "log\n", "11 Bytes \n",
                      Platform::posix);
    grows.changes = {{"log", file("first line\n" + grownText)}};
    grows.environment = withFaultLibrary({{"FAULT_FILE", "log"}, {"FAULT_KIND", "grow-at-end"}});
    return {grows};
}
#endif

std::vector<Case> sizeCases()
{
    return {
        size("empty file", {{"f", file("")}}, "f\n", "0 Bytes \n"),
        size("point file", {{"points.txt", file(randomBytes(24))}}, "points.txt\n", "24 Bytes \n"),
        // Text mode or not, the size is the count of bytes on disk, CR LF line ends included.
        size("CR LF text", {{"t.txt", file("one\r\ntwo\r\nthree\r\n")}}, "t.txt\n", "17 Bytes \n"),
        size("blanks in the name", {{" a b", file("1234567")}}, " a b\n", "7 Bytes \n"),
        // Files that open but have no end to seek to: the kernel makes their text as it is
        // read and says it is 0 bytes. libstdc++'s seek to the end fails; libc++'s gives 0,
        // with the text still there to read.
        size("proc status", {}, "/proc/self/status\n", noSize, Platform::posix),
        size("proc cpuinfo", {}, "/proc/cpuinfo\n", noSize, Platform::posix),
        // A device that accepts any seek, on every library, and never ends.
        size("endless device", {}, "/dev/zero\n", noSize, Platform::posix),
        // The name typed is "/dev/stdin", and standard input is a pipe: the file is the pipe itself.
        throughPipe(size("standard input on a pipe", {}, "/dev/stdin\n", noSize, Platform::posix)),
        size("missing file", {}, "missing\n", notFound),
        size("empty name", {}, "\n", notFound),
        size("no standard input", {}, "", notFound),
        size("folder", {{"dir", directory()}}, "dir\n", notFound),
        size("accented name", {{"café.txt", file("12345")}}, "café.txt\n", "5 Bytes \n"),
        size("Cyrillic name with a blank", {{"Привет мир.txt", file("123")}}, "Привет мир.txt\n",
             "3 Bytes \n"),
        size("CJK name", {{"日本語.txt", file("12")}}, "日本語.txt\n", "2 Bytes \n"),
        size("name beyond the BMP", {{"😀.txt", file("1")}}, "😀.txt\n", "1 Bytes \n"),
        size("non-ASCII folder", {{"папка", directory()}}, "папка\n", notFound),
        size("bytes that are not UTF-8", {{"€.txt", file("1234")}}, "\x80.txt\n", notFound),
        // The system would end the name at the NUL byte, and measure "f".
        size("NUL byte in the name", {{"f", file("1234")}}, std::string("f\0/etc/passwd\n", 14), notFound),
    };
}

// A name wrapped in one pair of double quotes, as Explorer's "Copy as path" pastes it: on
// Windows, where no name holds a quote, the file inside them, as cmd takes it; on Linux, where
// a quote may be part of a name, the name with its quotes.
std::vector<Case> quotedNameCases()
{
    const Tree notes{{"my notes.txt", file("1234567")}};
    return {
        size("quoted name with a blank", notes, "\"my notes.txt\"\n", "7 Bytes \n", Platform::windows),
        size("quoted path into a folder", {{"sub", directory()}, {"sub/my notes.txt", file("12")}},
             "\"sub\\my notes.txt\"\n", "2 Bytes \n", Platform::windows),
        copy("quoted source and destination", notes, "\"my notes.txt\"\n\"copy of it.txt\"\n", "",
             {{"copy of it.txt", file("1234567")}}, Platform::windows),
        // Only one pair around the whole name is taken off; what is left names no file.
        size("opening quote alone", notes, "\"my notes.txt\n", notFound, Platform::windows),
        size("two quotes alone", notes, "\"\"\n", notFound, Platform::windows),
        size("quote inside the pair", {{"a", file("1")}, {"b", file("1")}}, "\"a\"b\"\n", notFound,
             Platform::windows),
        size("quotes that are part of the name", {{"\"q\"", file("123")}, {"q", file("1")}}, "\"q\"\n",
             "3 Bytes \n", Platform::posix),
        copy("quotes kept in both names", {{"\"src\"", file("x")}, {"src", file("other")}},
             "\"src\"\n\"dst\"\n", "", {{"\"dst\"", file("x")}}, Platform::posix),
    };
}

INSTANTIATE_TEST_SUITE_P(Filecopy, TableTest, ::testing::ValuesIn(copyCases()), tableCaseName);
INSTANTIATE_TEST_SUITE_P(FilecopyDevices, TableTest, ::testing::ValuesIn(deviceCases()), tableCaseName);
INSTANTIATE_TEST_SUITE_P(QuotedNames, TableTest, ::testing::ValuesIn(quotedNameCases()), tableCaseName);
INSTANTIATE_TEST_SUITE_P(FilecopyBufferEdges, TableTest, ::testing::ValuesIn(bufferEdgeCases()),
                         tableCaseName);
INSTANTIATE_TEST_SUITE_P(FilecopyFifoSource, TableTest, ::testing::ValuesIn(fifoSourceCases()),
                         tableCaseName);
#if defined(SUITE_FAULT_LIBRARY)
INSTANTIATE_TEST_SUITE_P(FilecopyFaults, TableTest, ::testing::ValuesIn(faultCases()), tableCaseName);
INSTANTIATE_TEST_SUITE_P(FilecopyDestinationChanged, TableTest, ::testing::ValuesIn(destinationChangeCases()),
                         tableCaseName);
#endif
INSTANTIATE_TEST_SUITE_P(Filesize, TableTest, ::testing::ValuesIn(sizeCases()), tableCaseName);
#if defined(SUITE_FAULT_LIBRARY)
INSTANTIATE_TEST_SUITE_P(FilesizeFaults, TableTest, ::testing::ValuesIn(growingFileCases()), tableCaseName);
#endif

#if !defined(_WIN32)
// Opening a FIFO waits until another program opens it to write; one that nobody writes to is
// answered at once, without an open.
TEST(Filesize, FifoWithoutWriterAnsweredAtOnce)
{
    if (!targetIs(Platform::posix)) {
        GTEST_SKIP() << "Windows has no FIFOs among its files";
    }
    Scratch scratch;
    ASSERT_EQ(mkfifo((scratch.work() / "pipe").c_str(), 0644), 0);
    const Outcome run = runProgram("filesize", scratch.work(), "pipe\n");
    EXPECT_FALSE(run.timedOut) << "filesize did not end";
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, sizePrompt + noSize);
    EXPECT_EQ(run.err, "");
}
#endif

#if defined(SUITE_FAULT_LIBRARY)
// A new copy has no permission that its source lacks, from the moment it is made, as cp gives
// it: the source's permissions less the creation mask, even a mask that takes the owner's
// own write or read bit. An existing destination keeps its own. The copy is made by a user
// without root, whom permissions bind; the creation mask is fixed by the fault library,
// whatever the harness's own.
TEST(Filecopy, CopyHasNoPermissionTheSourceLacks)
{
    struct Row {
        const char* name;
        unsigned source;
        const char* mask;
        unsigned existingDestination;  // 0: no destination before the copy
        unsigned copy;
    };
    const Row rows[] = {
        {"private source", 0600, "022", 0, 0600},
        {"source kept from others", 0640, "002", 0, 0640},
        {"read-only source", 0444, "022", 0, 0444},
        {"the creation mask still applies", 0666, "077", 0, 0600},
        {"existing destination keeps its mode", 0600, "022", 0664, 0664},
        {"a mask without the owner's write bit", 0644, "222", 0, 0444},
        {"a mask without the owner's read bit", 0644, "444", 0, 0200},
    };
    namespace fs = std::filesystem;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scratch scratch;
        scratch.plant({{"src", file("secret\n")}});
        fs::permissions(scratch.work() / "src", static_cast<fs::perms>(row.source));
        if (row.existingDestination != 0) {
            scratch.plant({{"dst", file("old")}});
            fs::permissions(scratch.work() / "dst", static_cast<fs::perms>(row.existingDestination));
        }
        RunOptions options{"src\ndst\n"};
        options.environment = withFaultLibrary({{"FAULT_UMASK", row.mask}});
        options.withoutRoot = true;
        const Outcome run = runProgram("filecopy", scratch.work(), options);
        EXPECT_EQ(run.out, copyPrompts);
        EXPECT_EQ(readAll(scratch.work() / "dst"), "secret\n");
        const auto mode =
            static_cast<unsigned>(fs::status(scratch.work() / "dst").permissions() & fs::perms::mask);
        EXPECT_EQ(mode, row.copy) << std::oct << "the copy's mode is 0" << mode << ", not 0" << row.copy;
    }
}
#endif

// CON, the console, shows the copy where the program has a console (a harness built for
// Windows gives it one under Wine), and gets the write message where it has none (a POSIX
// harness gives it pipes): either way nothing is made in the folder, and the source stays.
TEST(Filecopy, ConsoleAsDestination)
{
    if (!targetIs(Platform::windows)) {
        GTEST_SKIP() << "CON is a device's name on Windows alone";
    }
    Scratch scratch;
    const Tree before = {{"src", file("data\r\n")}};
    scratch.plant(before);
    const Outcome run = runProgram("filecopy", scratch.work(), "src\nCON\n");
    EXPECT_TRUE(run.out == copyPrompts || run.out == consoleText(copyPrompts + notWritten))
        << printable(run.out);
    EXPECT_TRUE(scratch.snapshot() == before) << "the folder changed";
}

#if defined(__linux__)
// One entry of a POSIX ACL: its tag (whose permissions), the permissions (4 read, 2 write,
// 1 execute), and the user or group it names, for the tags that name one.
struct AclEntry {
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id;
};
constexpr std::uint16_t aclOwner = 0x01, aclUser = 0x02, aclGroup = 0x04, aclMask = 0x10, aclOther = 0x20;
constexpr std::uint32_t aclNoId = 0xFFFFFFFF;

// Gives the folder a default ACL, which its new files take, by the system.posix_acl_default
// attribute: a version (2), then each entry, little-endian, in the order of their tags. Empty
// when the file system took it; else why not.
std::string setDefaultAcl(const std::filesystem::path& folder, const std::vector<AclEntry>& entries)
{
    std::string attribute;
    const auto little = [&attribute](std::uint32_t value, int bytes) {
        for (int at = 0; at < bytes; ++at) {
            attribute.push_back(static_cast<char>((value >> (8 * at)) & 0xFFU));
        }
    };
    little(2, 4);
    for (const AclEntry& entry : entries) {
        little(entry.tag, 2);
        little(entry.permissions, 2);
        little(entry.id, 4);
    }
    if (setxattr(folder.c_str(), "system.posix_acl_default", attribute.data(), attribute.size(), 0) == 0) {
        return {};
    }
    return std::strerror(errno);
}

// A default ACL on the folder makes the system ignore the creation mask: a new file gets what
// the ACL and the mode its creator asks for allow together. A copy of a private source is
// private all the same, as cp makes it, whether the ACL names only the file's owner, group and
// others, or another user besides; and it is made, by a user without root, when the ACL takes
// the owner's own write bit.
TEST(Filecopy, CopyUnderADefaultAclHasNoPermissionTheSourceLacks)
{
    if (!targetIs(Platform::posix)) {
        GTEST_SKIP() << "no POSIX ACLs for the Windows programs";
    }
    struct Row {
        const char* name;
        std::vector<AclEntry> acl;
        unsigned copy;
    };
    const std::uint32_t anotherUser = static_cast<std::uint32_t>(getuid()) + 1;
    const Row rows[] = {
        {"owner rw, group r, others r",
         {{aclOwner, 6, aclNoId}, {aclGroup, 4, aclNoId}, {aclOther, 4, aclNoId}},
         0600},
        {"another user named, rw",
         {{aclOwner, 6, aclNoId},
          {aclUser, 6, anotherUser},
          {aclGroup, 4, aclNoId},
          {aclMask, 6, aclNoId},
          {aclOther, 0, aclNoId}},
         0600},
        {"owner r, group r, others r",
         {{aclOwner, 4, aclNoId}, {aclGroup, 4, aclNoId}, {aclOther, 4, aclNoId}},
         0400},
    };
    namespace fs = std::filesystem;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scratch scratch;
        scratch.plant({{"src", file("secret\n")}});
        fs::permissions(scratch.work() / "src", fs::perms::owner_read | fs::perms::owner_write);
        const std::string refused = setDefaultAcl(scratch.work(), row.acl);
        if (!refused.empty()) {
            GTEST_SKIP() << "the file system takes no default ACL here: " << refused;
        }
        RunOptions options{"src\ndst\n"};
        options.withoutRoot = true;
        const Outcome run = runProgram("filecopy", scratch.work(), options);
        EXPECT_EQ(run.out, copyPrompts);
        EXPECT_EQ(readAll(scratch.work() / "dst"), "secret\n");
        const auto mode =
            static_cast<unsigned>(fs::status(scratch.work() / "dst").permissions() & fs::perms::mask);
        EXPECT_EQ(mode, row.copy) << std::oct << "the copy's mode is 0" << mode << ", not 0" << row.copy;
    }
}
#endif

// A sparse file takes no room on disk, so its size can pass 4 GiB in a test.
TEST(Filesize, SizeBeyondFourGiBPrintsInFull)
{
    Scratch scratch;
    const std::filesystem::path big = scratch.work() / "big";
    const std::uintmax_t length = (5ULL << 30) + 3;
    if (!plantSparseFile(scratch, "big", length)) {
        GTEST_SKIP() << "this file system has no sparse files";
    }
    const Outcome run = runProgram("filesize", scratch.work(), "big\n");
    EXPECT_EQ(run.out, consoleText(sizePrompt + "5368709123 Bytes \n"));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(std::filesystem::file_size(big), length);
}

}  // namespace
}  // namespace suite
