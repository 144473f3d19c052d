/* faults: a library preloaded into a program under test (Linux, glibc) that makes the
 * reads of one file fail, as a disk with a bad sector or a flaky device would, or makes the
 * file change under the program, as another program writing to it would. It steps in where
 * each standard library's file buffer reads and seeks: read(2) and lseek for libstdc++'s,
 * fread and fseeko for libc++'s; so one setting faults on both. Steered by the environment:
 *   FAULT_FILE    the name the program opens, exactly as it passes it to fopen;
 *   FAULT_OFFSET  how many bytes read well before the first fault (a read across it is cut
 *                 short there, so every library stops at the same byte);
 *   FAULT_KIND    fail-once       the first read at the offset fails with EIO, later ones work;
 *                 fail-alternate  from the offset on, every other read fails, the first one too;
 *                 no-second-open  fail-once, and every later fopen of the file fails (EACCES);
 *                 interrupt-confirm  no read fails, but the first fgetc on a second fopen of
 *                                 the file is interrupted (EINTR), as by a signal;
 *                 longer-second-look  no read fails, but the first fgetc on a second fopen of
 *                                 the file gives a byte, as a file whose text the system makes
 *                                 anew at each reading (/proc) would, longer the second time;
 *                 grow-at-end     no read fails, but right after the first seek to the file's
 *                                 end the text of grownText below is added to the file;
 *   FAULT_UMASK   when set, the creation mask (in octal) that the program starts with, so that
 *                 the permissions it gives new files do not depend on the harness's own.
 * The first fopen of the file is the one that is read through; later ones are second looks. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

/* What grow-at-end adds to the file; the tests expect it there afterwards. */
static const char grownText[] = "written meanwhile\n";

static FILE* readStream;
static int readDescriptor = -1;
static FILE* secondLook;
static long readsPastOffset;
static int confirmInterrupted;
static int grown;

__attribute__((constructor)) static void setCreationMask(void)
{
    const char* mask = getenv("FAULT_UMASK");
    if (mask != NULL) {
        umask((mode_t)strtol(mask, NULL, 8));
    }
}

static int kindIs(const char* kind)
{
    const char* wanted = getenv("FAULT_KIND");
    return wanted != NULL && strcmp(wanted, kind) == 0;
}

static off_t faultOffset(void)
{
    const char* text = getenv("FAULT_OFFSET");
    return text != NULL ? (off_t)strtoll(text, NULL, 10) : 0;
}

static int isFaultyFile(const char* name)
{
    const char* faulty = getenv("FAULT_FILE");
    return faulty != NULL && name != NULL && strcmp(faulty, name) == 0;
}

/* How many of the `wanted` bytes at `position` may be read: all of them, fewer to stop at the
 * offset, or -1 for a read that fails. */
static long long allowedRead(off_t position, size_t wanted)
{
    const int failing = kindIs("fail-once") || kindIs("fail-alternate") || kindIs("no-second-open");
    const off_t offset = faultOffset();
    if (!failing || position < 0 || position + (off_t)wanted <= offset) {
        return (long long)wanted;
    }
    if (position < offset) {
        return (long long)(offset - position);
    }
    const long past = readsPastOffset++;
    const int fails = kindIs("fail-alternate") ? past % 2 == 0 : past == 0;
    return fails ? -1 : (long long)wanted;
}

static FILE* openFile(const char* symbol, const char* name, const char* mode)
{
    FILE* (*realOpen)(const char*, const char*) =
        (FILE * (*)(const char*, const char*)) dlsym(RTLD_NEXT, symbol);
    const int faulty = isFaultyFile(name);
    if (faulty && readStream != NULL && kindIs("no-second-open")) {
        errno = EACCES;
        return NULL;
    }
    FILE* file = realOpen(name, mode);
    if (file != NULL && faulty) {
        if (readStream == NULL) {
            readStream = file;
            readDescriptor = fileno(file);
        } else {
            secondLook = file;
        }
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

ssize_t read(int descriptor, void* bytes, size_t count)
{
    ssize_t (*realRead)(int, void*, size_t) = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
    if (descriptor != readDescriptor || readDescriptor < 0) {
        return realRead(descriptor, bytes, count);
    }
    const long long allowed = allowedRead(lseek(descriptor, 0, SEEK_CUR), count);
    if (allowed < 0) {
        errno = EIO;
        return -1;
    }
    return realRead(descriptor, bytes, (size_t)allowed);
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
    return realFread(items, 1, (size_t)allowed, file);
}

int fgetc(FILE* file)
{
    int (*realFgetc)(FILE*) = (int (*)(FILE*))dlsym(RTLD_NEXT, "fgetc");
    if (file == secondLook && secondLook != NULL && kindIs("interrupt-confirm") && !confirmInterrupted) {
        confirmInterrupted = 1;
        setStreamError(file, EINTR);
        return EOF;
    }
    if (file == secondLook && secondLook != NULL && kindIs("longer-second-look")) {
        return 'x';
    }
    return realFgetc(file);
}

int getc(FILE* file)
{
    return fgetc(file);
}

/* grow-at-end: the file grows right after the program's first seek to its end, which has
 * given the end before the growth; the file is written through a descriptor of its own. */
static void growAfterSeekToEnd(int whence)
{
    if (whence != SEEK_END || grown || !kindIs("grow-at-end")) {
        return;
    }
    grown = 1;
    const int writer = open(getenv("FAULT_FILE"), O_WRONLY | O_APPEND);
    if (writer >= 0) {
        /* A write that fails leaves the file as it was, which the test then shows. */
        const ssize_t written = write(writer, grownText, sizeof grownText - 1);
        (void)written;
        close(writer);
    }
}

off_t lseek(int descriptor, off_t offset, int whence)
{
    off_t (*realLseek)(int, off_t, int) = (off_t(*)(int, off_t, int))dlsym(RTLD_NEXT, "lseek");
    const off_t position = realLseek(descriptor, offset, whence);
    if (descriptor == readDescriptor && readDescriptor >= 0) {
        growAfterSeekToEnd(whence);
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
        growAfterSeekToEnd(whence);
    }
    return result;
}

int fseeko64(FILE* file, off_t offset, int whence)
{
    return fseeko(file, offset, whence);
}
