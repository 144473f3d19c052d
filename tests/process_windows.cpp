// The harness's process calls on Windows: CreateProcessW with the standard handles given,
// a job object that ends the program and all it started, and wide names throughout, as
// the scratch folders hold names in any language.
#include "harness_process.h"
#include "runner.h"

#include <windows.h>  // with WIN32_LEAN_AND_MEAN and NOMINMAX, from tests/CMakeLists.txt
#include <winioctl.h>  // FSCTL_SET_SPARSE

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace suite {
namespace {

// One handle, closed when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle = nullptr) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept
    {
        std::swap(handle_, other.handle_);
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        if (handle_ != nullptr) {
            CloseHandle(handle_);
        }
    }
    HANDLE get() const
    {
        return handle_;
    }
    explicit operator bool() const
    {
        return handle_ != nullptr;
    }

private:
    HANDLE handle_;
};

std::wstring wide(const std::string& utf8)
{
    return pathFromUtf8(utf8).wstring();
}

// Appends one word to a command line, quoted so that the C runtime splits the line back
// into the same words: backslashes are literal except before a quote, where they are doubled
// and the quote escaped.
void appendWord(std::wstring& line, const std::wstring& word)
{
    if (!line.empty()) {
        line += L' ';
    }
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += word;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

std::wstring commandLineFor(const Command& command)
{
    std::wstring line;
    for (const fs::path& word : command) {
        appendWord(line, word.wstring());
    }
    return line;
}

bool sameName(const std::wstring& one, const std::wstring& other)
{
    return CompareStringOrdinal(one.c_str(), static_cast<int>(one.size()), other.c_str(),
                                static_cast<int>(other.size()), TRUE) == CSTR_EQUAL;
}

// The harness's environment with the given variables set, as the block CreateProcessW takes:
// NAME=value entries, each ended by a NUL, and one more NUL. Windows takes a name in any case
// for the same variable; the hidden "=C:" entries start with their "=".
std::wstring environmentBlock(const Environment& changes)
{
    std::vector<std::wstring> changed;
    for (const auto& change : changes) {
        changed.push_back(wide(change.first));
    }
    std::wstring block;
    wchar_t* const strings = GetEnvironmentStringsW();
    for (const wchar_t* entry = strings; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
        const std::wstring text(entry);
        const std::wstring name = text.substr(0, text.find(L'=', 1));
        if (std::none_of(changed.begin(), changed.end(),
                         [&name](const auto& n) { return sameName(n, name); })) {
            block.append(text).push_back(L'\0');
        }
    }
    FreeEnvironmentStringsW(strings);
    for (const auto& [name, value] : changes) {
        block.append(wide(name)).append(L"=").append(wide(value)).push_back(L'\0');
    }
    if (block.empty()) {
        block.push_back(L'\0');
    }
    block.push_back(L'\0');
    return block;
}

SECURITY_ATTRIBUTES inheritable()
{
    SECURITY_ATTRIBUTES attributes{};
    attributes.nLength = sizeof attributes;
    attributes.bInheritHandle = TRUE;
    return attributes;
}

// How the harness opens a file for the program: to read, to write it emptied first, or to
// append to it (as the shell's >> does: every write goes to the end).
enum class Opening { read, write, append };

// A file opened for the program's standard input or output, with a handle it inherits.
Handle openForProgram(const fs::path& path, Opening opening)
{
    SECURITY_ATTRIBUTES attributes = inheritable();
    const DWORD access = opening == Opening::read    ? GENERIC_READ
                         : opening == Opening::write ? GENERIC_WRITE
                                                     : FILE_APPEND_DATA | SYNCHRONIZE;
    const DWORD disposition = opening == Opening::read    ? OPEN_EXISTING
                              : opening == Opening::write ? CREATE_ALWAYS
                                                          : OPEN_ALWAYS;
    Handle opened(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              &attributes, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!opened) {
        throw std::runtime_error("cannot open " + utf8String(path.u8string()));
    }
    return opened;
}

// The reading end of a pipe that holds the whole input, its writing end already closed, so
// the program reads the input and then the end; 4 KiB fits in the pipe's buffer. Where
// `keptOpen` is given, the writing end goes there instead, not inherited, to be closed once
// the program has ended.
Handle pipeHolding(const std::string& input, Handle* keptOpen = nullptr)
{
    SECURITY_ATTRIBUTES attributes = inheritable();
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (input.size() > 4096 || !CreatePipe(&readEnd, &writeEnd, &attributes, 4096)) {
        throw std::runtime_error("cannot give the input through a pipe");
    }
    Handle reading(readEnd);
    Handle writing(writeEnd);
    DWORD written = 0;
    if (!input.empty() &&
        (!WriteFile(writing.get(), input.data(), static_cast<DWORD>(input.size()), &written, nullptr) ||
         written != input.size())) {
        throw std::runtime_error("cannot write the input into the pipe");
    }
    if (keptOpen != nullptr) {
        if (!SetHandleInformation(writing.get(), HANDLE_FLAG_INHERIT, 0)) {
            throw std::runtime_error("cannot keep the input's pipe open");
        }
        *keptOpen = std::move(writing);
    }
    return reading;
}

// A job that ends every process in it once its last handle is closed.
Handle jobForRun()
{
    Handle job(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!job ||
        !SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        throw std::runtime_error("cannot make a job object");
    }
    return job;
}

// Ends every process left in the job and waits until each has ended: closing the job's last
// handle ends them too, but returns before they have.
void endJob(HANDLE job)
{
    TerminateJobObject(job, 137);
    struct {
        JOBOBJECT_BASIC_PROCESS_ID_LIST list;
        ULONG_PTR more[255];
    } processes{};
    processes.list.NumberOfAssignedProcesses = 256;
    if (!QueryInformationJobObject(job, JobObjectBasicProcessIdList, &processes, sizeof processes, nullptr)) {
        return;
    }
    const ULONG_PTR* ids = processes.list.ProcessIdList;
    for (ULONG at = 0; at < processes.list.NumberOfProcessIdsInList; ++at) {
        const Handle left(OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(ids[at])));
        if (left) {
            WaitForSingleObject(left.get(), 10000);
        }
    }
}

}  // namespace

void plantFifo(PlantedFifo& fifo, const std::string& /*bytes*/)
{
    throw std::runtime_error("no FIFO can be made on Windows: " + utf8String(fifo.path.u8string()));
}

void endFifo(PlantedFifo& /*fifo*/) {}

namespace {

// SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE, which older mingw-w64 headers lack.
constexpr DWORD unprivilegedSymlinks = 0x2;

// Wine runs a Linux program that a Windows one starts, and reaches Linux's files on Z:. Runs
// the shell's `script` on the arguments ($1 and on) in `folder`, where Wine is, and waits
// until it has run: Wine gives no handle that waits for a Linux program, so the script ends
// by making a file, `$0`, in `folder`, and a change notification (Wine's follow inotify)
// tells of it. False where there is no shell, or it gives no sign within a minute.
bool runUnderWine(const std::wstring& script, const std::vector<std::wstring>& arguments,
                  const fs::path& folder)
{
    const fs::path shell = L"Z:\\bin\\sh";
    std::error_code unknown;
    if (!fs::exists(shell, unknown)) {
        return false;
    }
    const std::wstring mark = L".ran-under-wine-" + std::to_wstring(GetCurrentProcessId());
    std::wstring line;
    for (const std::wstring& word : {shell.wstring(), std::wstring(L"-c"), script + L"; : >\"$0\"", mark}) {
        appendWord(line, word);
    }
    for (const std::wstring& word : arguments) {
        appendWord(line, word);
    }
    const fs::path marked = folder / mark;
    // A notification's handle, which FindCloseChangeNotification closes, not CloseHandle.
    const HANDLE changes = FindFirstChangeNotificationW(folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
    if (changes == INVALID_HANDLE_VALUE) {
        return false;
    }
    const std::wstring where = folder.wstring();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    bool ran = false;
    if (CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, where.c_str(),
                       &startup, &started)) {
        const Handle process(started.hProcess);
        const Handle thread(started.hThread);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        ran = fs::exists(marked, unknown);
        while (!ran && std::chrono::steady_clock::now() < deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (WaitForSingleObject(changes, static_cast<DWORD>(std::max<long long>(left.count(), 0))) !=
                    WAIT_OBJECT_0 ||
                !FindNextChangeNotification(changes)) {
                break;
            }
            ran = fs::exists(marked, unknown);
        }
    }
    FindCloseChangeNotification(changes);
    fs::remove(marked, unknown);
    return ran;
}

}  // namespace

void plantSymlink(const fs::path& target, const fs::path& link)
{
    // Windows makes a symbolic link for any user in Developer Mode, given this flag, and for an
    // administrator; a Windows before the flag refuses it, and is asked again without it.
    // Wine's call says it made the link and makes nothing, so a link counts only once it is there.
    const fs::path windowsTarget = fs::path(target).make_preferred();
    std::error_code unknown;
    const DWORD kind =
        fs::is_directory(link.parent_path() / target, unknown) ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
    const auto made = [&](DWORD flags) {
        return CreateSymbolicLinkW(link.c_str(), windowsTarget.c_str(), kind | flags) != 0 &&
               GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES;
    };
    if (made(unprivilegedSymlinks)) {
        return;
    }
    DWORD refused = GetLastError();
    if (refused == ERROR_INVALID_PARAMETER && made(0)) {
        return;
    }
    refused = GetLastError();
    // ln takes Linux paths: the target is one, or a bare name, and it runs in the link's
    // folder. Wine shows a link as the file it leads to, or as a file where it leads nowhere.
    if (runUnderWine(L"ln -s -- \"$1\" \"$2\"", {target.generic_wstring(), link.filename().wstring()},
                     link.parent_path()) &&
        fs::exists(fs::symlink_status(link, unknown))) {
        return;
    }
    throw NotOnThisSystem(refused == ERROR_PRIVILEGE_NOT_HELD
                              ? "Windows makes a symbolic link only in Developer Mode or for an administrator"
                              : "this system made no symbolic link (error " + std::to_string(refused) + ")");
}

void removeTree(const fs::path& folder)
{
    try {
        removeEach(folder);
        return;
    } catch (const std::exception&) {
        // Wine deletes no link that leads to a Linux device, a /proc file or nowhere, nor a
        // read-only file; Linux's rm does. What is still there after it is named below.
        runUnderWine(L"rm -rf -- \"$1\" 2>/dev/null", {folder.filename().wstring()}, folder.parent_path());
    }
    removeEach(folder);
}

std::uintmax_t allocatedSize(const fs::path& path)
{
    // The room the file system gives the file, which for a sparse file is that of its written
    // parts (Wine's GetCompressedFileSizeW gives the length). Opened for no access, which a
    // program's own opening of the file does not refuse.
    const Handle entry(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    FILE_STANDARD_INFO info{};
    if (!entry || !GetFileInformationByHandleEx(entry.get(), FileStandardInfo, &info, sizeof info)) {
        return 0;
    }
    return static_cast<std::uintmax_t>(info.AllocationSize.QuadPart);
}

bool plantSparseFile(Scratch& scratch, const std::string& name, std::uintmax_t length)
{
    scratch.plant({{name, file("")}});
    const Handle planted(CreateFileW((scratch.work() / pathFromUtf8(name)).c_str(),
                                     GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!planted) {
        return false;
    }
    // NTFS gives a file all its clusters as it grows unless the file is marked sparse first. A
    // file system without sparse files refuses the mark, and the allocated size below shows it.
    DWORD returned = 0;
    DeviceIoControl(planted.get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(length);
    FILE_STANDARD_INFO info{};
    return SetFilePointerEx(planted.get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(planted.get()) &&
           GetFileInformationByHandleEx(planted.get(), FileStandardInfo, &info, sizeof info) &&
           info.AllocationSize.QuadPart <= (1 << 20);
}

std::string runSetting()
{
    // Wine's ntdll alone has wine_get_version.
    using Version = const char*(__cdecl*)();
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const FARPROC found = ntdll == nullptr ? nullptr : GetProcAddress(ntdll, "wine_get_version");
    if (found == nullptr) {
        return "Windows";
    }
    return std::string("Wine ") + reinterpret_cast<Version>(reinterpret_cast<void*>(found))();
}

fs::path harnessFile()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &name[0], static_cast<DWORD>(name.size()));
        if (length == 0) {
            throw std::runtime_error("cannot find the harness's own file");
        }
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

Outcome runCommand(const Command& command, const fs::path& workDir, const RunOptions& options)
{
    const fs::path io = workDir.parent_path();
    const fs::path inPath = io / "stdin";
    const fs::path outPath = io / "stdout";
    const fs::path errPath = io / "stderr";
    writeAll(inPath, options.input);

    Outcome run;
    {
        const bool appending = !options.outputTo.empty();
        if ((appending && options.outputOpening != OutputOpening::append) || options.errorsToOutput) {
            throw std::runtime_error("the Windows harness appends standard output to a file, and that alone");
        }
        Handle inputKept;
        const Handle in = options.throughPipe
                              ? pipeHolding(options.input, options.inputKeptOpen ? &inputKept : nullptr)
                              : openForProgram(inPath, Opening::read);
        const Handle out = appending
                               ? openForProgram(workDir / pathFromUtf8(options.outputTo), Opening::append)
                               : openForProgram(outPath, Opening::write);
        const Handle err = openForProgram(errPath, Opening::write);
        const Handle job = jobForRun();

        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in.get();
        startup.hStdOutput = out.get();
        startup.hStdError = err.get();
        std::wstring commandLine = commandLineFor(command);
        std::wstring environment = environmentBlock(options.environment);
        // Started suspended, so that it is in the job before it can start anything itself;
        // without a console, as its standard handles are files or a pipe.
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE,
                            CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, &environment[0],
                            workDir.c_str(), &startup, &started)) {
            throw std::runtime_error("cannot start " + utf8String(command.front().u8string()));
        }
        const Handle process(started.hProcess);
        const Handle thread(started.hThread);
        if (!AssignProcessToJobObject(job.get(), process.get())) {
            TerminateProcess(process.get(), 127);
            throw std::runtime_error("cannot put the program in its job");
        }
        ResumeThread(thread.get());

        const auto timeout = options.timeout.count() > 0 ? options.timeout : settings().timeout;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        const auto outputPast = [&] {
            return (!appending && isPastLimit(outPath, options.outputLimit)) ||
                   isPastLimit(errPath, options.outputLimit);
        };
        const auto folderPast = [&] {
            return options.folderLimit > 0 && diskUse(workDir) > options.folderLimit;
        };
        // Looked at every few milliseconds: the end, the time limit, output past its limit and
        // a folder past its own.
        while (WaitForSingleObject(process.get(), 5) == WAIT_TIMEOUT) {
            run.runaway = outputPast();
            run.filledFolder = !run.runaway && folderPast();
            run.timedOut = !run.runaway && !run.filledFolder && std::chrono::steady_clock::now() > deadline;
            if (run.runaway || run.filledFolder || run.timedOut) {
                // 137 as on POSIX, where the runner kills with SIGKILL, 128 + 9.
                TerminateJobObject(job.get(), 137);
                WaitForSingleObject(process.get(), INFINITE);
                break;
            }
        }
        DWORD exitCode = 0;
        GetExitCodeProcess(process.get(), &exitCode);
        run.exitStatus = static_cast<int>(exitCode);
        endJob(job.get());
        // Looked at once more, now that nothing of the run is left to write.
        run.runaway = run.runaway || outputPast();
        run.filledFolder = run.filledFolder || folderPast();
    }
    run.out = options.outputTo.empty() ? readUpTo(outPath, options.outputLimit) : std::string();
    run.err = readUpTo(errPath, options.outputLimit);
    return run;
}

}  // namespace suite
