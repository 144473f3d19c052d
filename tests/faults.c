/* faults: a library preloaded into a program under test (Linux, glibc) that makes the
 * reads of one file fail, as a disk with a bad sector or a flaky device would, or makes the
 * file change under the program, as another program writing to it, saving over it or putting
 * something else in its place would. It steps in where each standard library's file buffer
 * reads and seeks: read(2) and lseek for libstdc++'s, fread and fseeko for libc++'s; so one
 * setting faults on both. The first fopen of the file is the one that is read through; a later
 * open(2) of it is a second look at its end (open and pread). Steered by the environment:
 *   FAULT_FILE    the name the program opens, exactly as it passes it to fopen or open; a
 *                 stream opened by /proc/self/fd/N, where N was opened by that name, is its;
 *   FAULT_OFFSET  how many bytes read well before the first fault (a read across it is cut
 *                 short there, so every library stops at the same byte);
 *   FAULT_KIND    fail-once       the first read at the offset fails with EIO, later ones work;
 *                 fail-alternate  from the offset on, every other read fails, the first one too;
 *                 no-second-open  fail-once, and every later open of the file fails (EACCES);
 *                 interrupt-confirm  no read fails, but the first pread of a second look is
 *                                 interrupted (EINTR), as by a signal;
 *                 longer-second-look  no read fails, but each pread of a second look gives a
 *                                 byte, as a file whose text the system makes anew at each
 *                                 reading (/proc) would, longer the second time;
 *                 grow-at-end     no read fails, but right after the first seek to the file's
 *                                 end the text of grownText below is added to the file;
 *                 append-at-end   no read fails, but once a read first meets the file's end
 *                                 grownText is appended to it, as to a log another program writes;
 *                 replace-at-end  no read fails, but once a read first meets the file's end a
 *                                 new file, the old bytes and grownText after them, is renamed
 *                                 over its name, as an editor saves a file;
 *                 fifo-at-end     the reads end at the offset, as at the end of the file, and
 *                                 the program's next seek on it (where did the reads stop?)
 *                                 first finds the file's name taken by a FIFO with no writer;
 *                 remove-at-open  no read fails, but right before the program's first open
 *                                 of a file for writing (a file stream's, whatever the name),
 *                                 the file FAULT_FILE is removed, as by another program;
 *                 repoint-at-open  the same moment, the symbolic link FAULT_FILE is pointed to
 *                                 FAULT_TARGET instead, a name that leads nowhere;
 *                 swap-at-open    no read fails, but at the moment FAULT_AT says, the name
 *                                 FAULT_FILE (a full path) is given to a new symbolic link to
 *                                 FAULT_TARGET, in one rename, as a program that flips it would;
 *                                 the moments are counted over the opens (open, fopen and their
 *                                 64-bit forms) of a name whose last part is FAULT_FILE's or
 *                                 FAULT_TARGET's, or of /proc/self/fd/N: 2k - 1 is right before
 *                                 the k-th of them, 2k right after it; so every build, Wine's with
 *                                 the opens its own calls make, is stepped through by FAULT_AT
 *                                 = 1, 2, 3 and on; the swap is made once. Wine's server makes
 *                                 the opens of Wine's programs: preloaded into the server, the
 *                                 library steps in there, and takes each run's settings from
 *                                 FAULT_SETTINGS, as the server outlives the run;
 *   FAULT_SETTINGS  a file whose lines NAME=VALUE give the settings above in place of the
 *                 environment, read anew at an open once the file has been replaced (by a
 *                 rename), so that a process that outlives a run, as Wine's server does, takes
 *                 the next run's; there, a new value of FAULT_RUN starts swap-at-open's count
 *                 of moments afresh, and FAULT_REPORT names a file to which the process that
 *                 counts appends a line for each open it counts and one for its swap:
 *                 "run N: PROGRAM counts open K, NAME" and "run N: PROGRAM swaps at moment M";
 *   FAULT_UMASK   when set, the creation mask (in octal) that the program starts with, so that
 *                 the permissions it gives new files do not depend on the harness's own;
 *   FAULT_LIBRARY_LOADED_FD  a descriptor the runner gave, to which the library, as it is
 *                 loaded into FAULT_PROGRAM, writes "loaded" and which it then closes: a run
 *                 that asked for faults and got no word of them fails, instead of passing with
 *                 nothing made;
 *   FAULT_PROGRAM the program's file, as /proc/self/exe names it, so that a launcher before it
 *                 (valgrind's script and tool, qemu), which loads the library too, does not
 *                 speak for it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

/* What grow-at-end, append-at-end and replace-at-end add to the file; the tests expect it there. */
static const char grownText[] = "written meanwhile\n";

static FILE* readStream;
static int readDescriptor = -1;
static int secondLook = -1;
static long readsPastOffset;
static int confirmInterrupted;
static int grown;
static int metEnd;
static int fifoPut;
static int openedByName = -1; /* the descriptor open(2) gave for FAULT_FILE, before it was read */
static long opens; /* swap-at-open: the opens counted so far, in this run */
static int swapped;

static int realOpen(const char* name, int flags, mode_t mode);
static ssize_t realRead(int descriptor, void* bytes, size_t count);

/* FAULT_SETTINGS: the file's text, its lines cut at their ends, and which file it was. */
static char settingsText[16384];
static const char* settingLines[32];
static size_t settingCount;
static struct stat settingsSeen;

/* A setting's value, from FAULT_SETTINGS's file when there is one, else from the environment. */
static const char* setting(const char* name)
{
    if (getenv("FAULT_SETTINGS") == NULL) {
        return getenv(name);
    }
    const size_t length = strlen(name);
    for (size_t line = 0; line < settingCount; ++line) {
        if (strncmp(settingLines[line], name, length) == 0 && settingLines[line][length] == '=') {
            return settingLines[line] + length + 1;
        }
    }
    return NULL;
}

/* Reads FAULT_SETTINGS's file again when it is another file than last time, or changed; a new
 * FAULT_RUN starts the count of moments afresh. */
static void takeSettings(void)
{
    const char* file = getenv("FAULT_SETTINGS");
    struct stat now;
    if (file == NULL || stat(file, &now) != 0 ||
        (now.st_ino == settingsSeen.st_ino && now.st_size == settingsSeen.st_size &&
         now.st_mtim.tv_sec == settingsSeen.st_mtim.tv_sec &&
         now.st_mtim.tv_nsec == settingsSeen.st_mtim.tv_nsec)) {
        return;
    }
    char run[64] = "";
    const char* before = setting("FAULT_RUN");
    snprintf(run, sizeof run, "%s", before != NULL ? before : "");
    const int from = realOpen(file, O_RDONLY, 0);
    if (from < 0) {
        return;
    }
    size_t got = 0;
    for (ssize_t part = 1; part > 0 && got < sizeof settingsText - 1; got += (size_t)part) {
        part = realRead(from, settingsText + got, sizeof settingsText - 1 - got);
        if (part < 0) {
            part = 0;
        }
    }
    close(from);
    settingsText[got] = '\0';
    settingCount = 0;
    for (char* line = settingsText;
         *line != '\0' && settingCount < sizeof settingLines / sizeof *settingLines;) {
        settingLines[settingCount++] = line;
        char* end = strchr(line, '\n');
        if (end == NULL) {
            break;
        }
        *end = '\0';
        line = end + 1;
    }
    settingsSeen = now;
    const char* taken = setting("FAULT_RUN");
    if (strcmp(run, taken != NULL ? taken : "") != 0) {
        opens = 0;
        swapped = 0;
    }
}

/* Appends a line to FAULT_REPORT, when set: "run N: PROGRAM " and the text. */
static void report(const char* text)
{
    const char* name = setting("FAULT_REPORT");
    const char* run = setting("FAULT_RUN");
    char program[4096] = "";
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (name == NULL || length < 0) {
        return;
    }
    program[length] = '\0';
    const char* slash = strrchr(program, '/');
    char line[8192];
    const int size = snprintf(line, sizeof line, "run %s: %s %s\n", run != NULL ? run : "",
                              slash != NULL ? slash + 1 : program, text);
    const int to = realOpen(name, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (to >= 0 && size > 0) {
        /* One write, so that the lines of two processes never mix. */
        const ssize_t written = write(to, line, (size_t)size < sizeof line ? (size_t)size : sizeof line - 1);
        (void)written;
    }
    if (to >= 0) {
        close(to);
    }
}

__attribute__((constructor)) static void setCreationMask(void)
{
    const char* mask = getenv("FAULT_UMASK");
    if (mask != NULL) {
        umask((mode_t)strtol(mask, NULL, 8));
    }
}

static int kindIs(const char* kind)
{
    const char* wanted = setting("FAULT_KIND");
    return wanted != NULL && strcmp(wanted, kind) == 0;
}

static off_t faultOffset(void)
{
    const char* text = setting("FAULT_OFFSET");
    return text != NULL ? (off_t)strtoll(text, NULL, 10) : 0;
}

static int isFaultyFile(const char* name)
{
    const char* faulty = setting("FAULT_FILE");
    return faulty != NULL && name != NULL && strcmp(faulty, name) == 0;
}

/* FAULT_FILE by its name, or a stream's open of /proc/self/fd/N where N is open on it. */
static int isFaultyStream(const char* name)
{
    char held[64];
    snprintf(held, sizeof held, "/proc/self/fd/%d", openedByName);
    return isFaultyFile(name) || (openedByName >= 0 && name != NULL && strcmp(name, held) == 0);
}

static const char* lastPart(const char* name)
{
    const char* slash = strrchr(name, '/');
    return slash != NULL ? slash + 1 : name;
}

/* swap-at-open: whether the open of `name` counts as a moment, as said above. */
static int countsForSwap(const char* name)
{
    const char* file = setting("FAULT_FILE");
    const char* target = setting("FAULT_TARGET");
    return name != NULL && file != NULL && target != NULL &&
           (strcmp(lastPart(name), lastPart(file)) == 0 || strcmp(lastPart(name), lastPart(target)) == 0 ||
            strncmp(name, "/proc/self/fd/", 14) == 0);
}

/* swap-at-open: called right before (`after` 0) and right after (1) each open of `name`. */
static void swapMoment(const char* name, int after)
{
    const char* at = setting("FAULT_AT");
    if (swapped || at == NULL || !kindIs("swap-at-open") || !countsForSwap(name)) {
        return;
    }
    char said[4200];
    if (!after) {
        ++opens;
        snprintf(said, sizeof said, "counts open %ld, %s", opens, name);
        report(said);
    }
    const long moment = after ? 2 * opens : 2 * opens - 1;
    if (moment != strtol(at, NULL, 10)) {
        return;
    }
    swapped = 1;
    snprintf(said, sizeof said, "swaps at moment %ld", moment);
    report(said);
    char link[4096];
    snprintf(link, sizeof link, "%s.swap", setting("FAULT_FILE"));
    unlink(link);
    /* A link not made leaves the name as it was, which the test then shows. */
    const int made = symlink(setting("FAULT_TARGET"), link) == 0 && rename(link, setting("FAULT_FILE")) == 0;
    (void)made;
}

/* The C library's own calls, past this library's, for its own reading and writing. */
static int realOpen(const char* name, int flags, mode_t mode)
{
    int (*function)(const char*, int, ...) = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    return function(name, flags, mode);
}

static ssize_t realRead(int descriptor, void* bytes, size_t count)
{
    ssize_t (*function)(int, void*, size_t) = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
    return function(descriptor, bytes, count);
}

static off_t realLseek(int descriptor, off_t offset, int whence)
{
    off_t (*function)(int, off_t, int) = (off_t(*)(int, off_t, int))dlsym(RTLD_NEXT, "lseek");
    return function(descriptor, offset, whence);
}

/* How many of the `wanted` bytes at `position` may be read: all of them, fewer to stop at the
 * offset, none past it for fifo-at-end's early end, or -1 for a read that fails. */
static long long allowedRead(off_t position, size_t wanted)
{
    const int failing = kindIs("fail-once") || kindIs("fail-alternate") || kindIs("no-second-open");
    const off_t offset = faultOffset();
    if ((!failing && !kindIs("fifo-at-end")) || position < 0 || position + (off_t)wanted <= offset) {
        return (long long)wanted;
    }
    if (position < offset) {
        return (long long)(offset - position);
    }
    if (!failing) {
        return 0;
    }
    const long past = readsPastOffset++;
    const int fails = kindIs("fail-alternate") ? past % 2 == 0 : past == 0;
    return fails ? -1 : (long long)wanted;
}

/* Writes all `count` bytes; a write that fails leaves the file as it was so far, which the
 * test then shows. */
static void writeAll(int descriptor, const void* bytes, size_t count)
{
    const ssize_t written = write(descriptor, bytes, count);
    (void)written;
}

/* Says to the runner that the library is loaded into the program; a launcher leaves the
 * descriptor open for the program it starts. Then the variable goes, so that a program this
 * one starts never writes to a descriptor of that number, which may by then be another file. */
__attribute__((constructor)) static void sayLoaded(void)
{
    const char* descriptor = getenv("FAULT_LIBRARY_LOADED_FD");
    const char* program = getenv("FAULT_PROGRAM");
    char running[4096];
    const ssize_t length = readlink("/proc/self/exe", running, sizeof running - 1);
    if (descriptor == NULL || *descriptor == '\0' || program == NULL || length < 0) {
        return;
    }
    running[length] = '\0';
    if (strcmp(running, program) == 0) {
        const int announced = atoi(descriptor);
        writeAll(announced, "loaded", 6);
        close(announced);
        unsetenv("FAULT_LIBRARY_LOADED_FD");
    }
}

/* append-at-end: grownText added to the file through a descriptor of its own. */
static void appendToFile(const char* name)
{
    const int writer = realOpen(name, O_WRONLY | O_APPEND, 0);
    if (writer >= 0) {
        writeAll(writer, grownText, sizeof grownText - 1);
        close(writer);
    }
}

/* replace-at-end: a copy of the file with grownText after its bytes, renamed over its name. */
static void saveOverFile(const char* name)
{
    char saved[4096];
    snprintf(saved, sizeof saved, "%s.saved", name);
    const int from = realOpen(name, O_RDONLY, 0);
    const int to = realOpen(saved, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (from >= 0 && to >= 0) {
        char chunk[65536];
        for (ssize_t got = realRead(from, chunk, sizeof chunk); got > 0;
             got = realRead(from, chunk, sizeof chunk)) {
            writeAll(to, chunk, (size_t)got);
        }
        writeAll(to, grownText, sizeof grownText - 1);
        rename(saved, name);
    }
    if (from >= 0) {
        close(from);
    }
    if (to >= 0) {
        close(to);
    }
}

/* A read of the file has met its end, as the program's file buffer sees it. */
static void meetEnd(void)
{
    if (metEnd) {
        return;
    }
    metEnd = 1;
    if (kindIs("append-at-end")) {
        appendToFile(setting("FAULT_FILE"));
    } else if (kindIs("replace-at-end")) {
        saveOverFile(setting("FAULT_FILE"));
    }
}

/* remove-at-open and repoint-at-open: FAULT_FILE changed once, before the first open for writing. */
static void beforeOpenForWriting(const char* mode)
{
    static int changed;
    const char* name = setting("FAULT_FILE");
    if (changed || name == NULL || strpbrk(mode, "wa+") == NULL) {
        return;
    }
    changed = 1;
    if (kindIs("remove-at-open")) {
        unlink(name);
    } else if (kindIs("repoint-at-open")) {
        const char* target = setting("FAULT_TARGET");
        /* A link not made leaves no destination, which the test then shows. */
        const int made = target != NULL && unlink(name) == 0 && symlink(target, name) == 0;
        (void)made;
    }
}

static FILE* openFile(const char* symbol, const char* name, const char* mode)
{
    FILE* (*realFopen)(const char*, const char*) =
        (FILE * (*)(const char*, const char*)) dlsym(RTLD_NEXT, symbol);
    takeSettings();
    beforeOpenForWriting(mode);
    const int faulty = isFaultyStream(name);
    if (faulty && readStream != NULL && kindIs("no-second-open")) {
        errno = EACCES;
        return NULL;
    }
    swapMoment(name, 0);
    FILE* file = realFopen(name, mode);
    swapMoment(name, 1);
    if (file != NULL && faulty && readStream == NULL) {
        readStream = file;
        readDescriptor = fileno(file);
    }
    return file;
}

FILE* fopen(const char* name, const char* mode)
{
    return openFile("fopen", name, mode);
}

FILE* fopen64(const char* name, const char* mode)
{
    return openFile("fopen64", name, mode);
}

/* open and open64: once the file is being read, an open of it is a second look. */
static int openDescriptor(const char* symbol, const char* name, int flags, mode_t mode)
{
    int (*realOpenSymbol)(const char*, int, ...) = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, symbol);
    takeSettings();
    const int looksAgain = isFaultyFile(name) && readStream != NULL;
    if (looksAgain && kindIs("no-second-open")) {
        errno = EACCES;
        return -1;
    }
    swapMoment(name, 0);
    const int descriptor = realOpenSymbol(name, flags, mode);
    swapMoment(name, 1);
    if (looksAgain && descriptor >= 0) {
        secondLook = descriptor;
    } else if (isFaultyFile(name) && descriptor >= 0) {
        openedByName = descriptor;
    }
    return descriptor;
}

static mode_t modeArgument(int flags, va_list arguments)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? (mode_t)va_arg(arguments, int) : 0;
}

int open(const char* name, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openDescriptor("open", name, flags, mode);
}

int open64(const char* name, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openDescriptor("open64", name, flags, mode);
}

ssize_t read(int descriptor, void* bytes, size_t count)
{
    if (descriptor != readDescriptor || readDescriptor < 0) {
        return realRead(descriptor, bytes, count);
    }
    const long long allowed = allowedRead(realLseek(descriptor, 0, SEEK_CUR), count);
    if (allowed < 0) {
        errno = EIO;
        return -1;
    }
    const ssize_t got = allowed == 0 ? 0 : realRead(descriptor, bytes, (size_t)allowed);
    if (got == 0 && count > 0) {
        meetEnd();
    }
    return got;
}

/* A failed stdio read as glibc leaves it: the stream's error flag set, errno telling why. */
static void setStreamError(FILE* file, int error)
{
    file->_flags |= _IO_ERR_SEEN;
    errno = error;
}

size_t fread(void* items, size_t size, size_t count, FILE* file)
{
    size_t (*realFread)(void*, size_t, size_t, FILE*) =
        (size_t(*)(void*, size_t, size_t, FILE*))dlsym(RTLD_NEXT, "fread");
    if (file != readStream || readStream == NULL || size != 1) {
        return realFread(items, size, count, file);
    }
    const long long allowed = allowedRead(ftello(file), count);
    if (allowed < 0) {
        setStreamError(file, EIO);
        return 0;
    }
    if (allowed == 0 && count > 0) {
        file->_flags |= _IO_EOF_SEEN;
        meetEnd();
        return 0;
    }
    const size_t got = realFread(items, 1, (size_t)allowed, file);
    if (got < count && feof(file)) {
        meetEnd();
    }
    return got;
}

/* The second look's reads: interrupted once, or always given a byte, as FAULT_KIND says. */
static ssize_t readAgain(const char* symbol, int descriptor, void* bytes, size_t count, off_t offset)
{
    ssize_t (*realPread)(int, void*, size_t, off_t) =
        (ssize_t(*)(int, void*, size_t, off_t))dlsym(RTLD_NEXT, symbol);
    if (descriptor == secondLook && secondLook >= 0 && count > 0) {
        if (kindIs("interrupt-confirm") && !confirmInterrupted) {
            confirmInterrupted = 1;
            errno = EINTR;
            return -1;
        }
        if (kindIs("longer-second-look")) {
            *(char*)bytes = 'x';
            return 1;
        }
    }
    return realPread(descriptor, bytes, count, offset);
}

ssize_t pread(int descriptor, void* bytes, size_t count, off_t offset)
{
    return readAgain("pread", descriptor, bytes, count, offset);
}

ssize_t pread64(int descriptor, void* bytes, size_t count, off_t offset)
{
    return readAgain("pread64", descriptor, bytes, count, offset);
}

/* grow-at-end: the file grows right after the program's first seek to its end, which has
 * given the end before the growth. fifo-at-end: the first seek after the reads met the end
 * finds a FIFO in the file's place; the program still holds the file itself open. */
static void afterSeek(int whence)
{
    if (whence == SEEK_END && !grown && kindIs("grow-at-end")) {
        grown = 1;
        appendToFile(setting("FAULT_FILE"));
    }
    if (metEnd && !fifoPut && kindIs("fifo-at-end")) {
        fifoPut = 1;
        const char* name = setting("FAULT_FILE");
        unlink(name);
        mkfifo(name, 0644);
    }
}

off_t lseek(int descriptor, off_t offset, int whence)
{
    const off_t position = realLseek(descriptor, offset, whence);
    if (descriptor == readDescriptor && readDescriptor >= 0) {
        afterSeek(whence);
    }
    return position;
}

off_t lseek64(int descriptor, off_t offset, int whence)
{
    return lseek(descriptor, offset, whence);
}

int fseeko(FILE* file, off_t offset, int whence)
{
    int (*realFseeko)(FILE*, off_t, int) = (int (*)(FILE*, off_t, int))dlsym(RTLD_NEXT, "fseeko");
    const int result = realFseeko(file, offset, whence);
    if (file == readStream && readStream != NULL) {
        afterSeek(whence);
    }
    return result;
}

int fseeko64(FILE* file, off_t offset, int whence)
{
    return fseeko(file, offset, whence);
}
