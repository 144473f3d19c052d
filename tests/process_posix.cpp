// The harness's process calls on POSIX systems: fork and exec, the program ended with all
// it started, and a pseudo-terminal for the terminal tests.
#include "harness_process.h"
#include "runner.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__linux__)
#include <pty.h>
#include <sys/prctl.h>
#else
#include <util.h>
#endif

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace fs = std::filesystem;

namespace suite {
namespace {

// The command as the words that exec takes.
std::vector<std::string> wordsOf(const Command& command)
{
    std::vector<std::string> words;
    for (const fs::path& word : command) {
        words.push_back(word.string());
    }
    return words;
}

// The words as the null-terminated array of pointers that exec takes.
std::vector<char*> pointersTo(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    pointers.reserve(words.size() + 1);
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Runs execvp on the words; for a child process, between fork and exec.
[[noreturn]] void execute(std::vector<std::string>& command)
{
    std::vector<char*> argv = pointersTo(command);
    execvp(argv[0], argv.data());
    _exit(127);
}

// The harness's environment with the given variables set, as NAME=value entries, made before
// a fork, since the child may only make async-signal-safe calls until exec.
std::vector<std::string> environmentWith(const Environment& changes)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        const bool replaced = std::any_of(changes.begin(), changes.end(),
                                          [name](const auto& change) { return change.first == name; });
        if (!replaced) {
            entries.emplace_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        entries.push_back(name);
        entries.back().append("=").append(value);
    }
    return entries;
}

// Whether the harness ends what a run leaves running. Not for a Windows program run under
// Wine: scripts/wine-run starts Wine's server and services to outlive it, for the next run.
bool endsLeftovers()
{
    return settings().target != Platform::windows;
}

// Makes the harness a child subreaper (Linux): a process that a run started and that
// outlives its parent, in any session or process group, becomes the harness's child, and
// endLeftovers finds it. Elsewhere only the run's process group can be ended, which a
// process that calls setsid() leaves (untested: CI runs Linux).
void becomeReaper()
{
#if defined(__linux__)
    static const bool reaper = endsLeftovers() && prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
    static_cast<void>(reaper);
#endif
}

#if defined(__linux__)
// The harness's children, as /proc lists them for each of its threads.
std::vector<pid_t> ownChildren()
{
    std::vector<pid_t> children;
    std::error_code unknown;
    for (fs::directory_iterator task("/proc/self/task", unknown);
         !unknown && task != fs::directory_iterator(); task.increment(unknown)) {
        std::ifstream list(task->path() / "children");
        for (pid_t pid = 0; list >> pid;) {
            children.push_back(pid);
        }
    }
    return children;
}
#endif

// Ends and reaps every process that the run's program left, once the program itself has
// been reaped: each is the harness's child by then (becomeReaper), or a child of one, which
// becomes the harness's as its parent ends. The harness starts no process but its runs.
void endLeftovers(pid_t child)
{
#if defined(__linux__)
    static_cast<void>(child);
    if (!endsLeftovers()) {
        return;
    }
    for (;;) {
        bool killed = false;
        for (const pid_t leftover : ownChildren()) {
            killed = kill(leftover, SIGKILL) == 0 || killed;
        }
        // Waits only for one that was killed, which ends; its own children are the harness's
        // before it can be reaped.
        int status = 0;
        const pid_t reaped = waitpid(-1, &status, killed ? 0 : WNOHANG);
        if (reaped == 0 || (reaped < 0 && errno != EINTR)) {
            return;
        }
    }
#else
    kill(-child, SIGKILL);
#endif
}

// Waits for the child until the deadline, or until `runaway` says its output has grown too
// large, then kills its process group; then ends all it left (endLeftovers). The exit status
// is the child's, or 128 and the signal that ended it.
int waitUntil(pid_t child, std::chrono::steady_clock::time_point deadline, bool& timedOut,
              const std::function<bool()>& runaway = {}, bool* ranAway = nullptr)
{
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            break;
        }
        if (done < 0 && errno != EINTR) {
            throw std::runtime_error("waitpid failed");
        }
        const bool tooLarge = runaway && runaway();
        if (tooLarge || std::chrono::steady_clock::now() > deadline) {
            (tooLarge ? *ranAway : timedOut) = true;
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    endLeftovers(child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Appends what the terminal shows within `wait` to `screen`; false once it is closed.
bool readTerminal(int terminal, std::string& screen, std::chrono::milliseconds wait)
{
    pollfd ready{terminal, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) {
        return true;
    }
    char chunk[4096];
    const ssize_t got = read(terminal, chunk, sizeof chunk);
    if (got <= 0) {
        return false;
    }
    screen.append(chunk, static_cast<std::size_t>(got));
    return true;
}

// Writes the bytes into the FIFO once a reader opens it, then closes it. A reader that has
// gone makes the write fail (EPIPE); its SIGPIPE, blocked in this thread, ends nothing.
void writeWhenRead(const fs::path& path, const std::string& bytes)
{
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    const int writer = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (writer >= 0) {
        const ssize_t written = write(writer, bytes.data(), bytes.size());  // a gone reader is no fault
        static_cast<void>(written);
        close(writer);
    }
}

// Gives the folder and everything in it to the user `owner`, and the user's own group.
void giveTree(const fs::path& folder, uid_t owner)
{
    const auto give = [owner](const fs::path& path) {
        if (lchown(path.c_str(), owner, static_cast<gid_t>(owner)) != 0) {
            throw std::runtime_error("cannot give " + path.string() + " to another user");
        }
    };
    give(folder);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        give(entry.path());
    }
}

// The value of the variable `name` among the changes, or empty.
std::string valueOf(const Environment& changes, const std::string& name)
{
    const auto found = std::find_if(changes.begin(), changes.end(),
                                    [&name](const auto& change) { return change.first == name; });
    return found != changes.end() ? found->second : std::string();
}

// A user other than root may be unable to reach the build's folders, as under a parent folder
// only its owner may enter (root's home, a folder of mktemp -d), nor the scratch folder by its
// path, under a private TMPDIR. The program, and the fault library when the run preloads it,
// are copied into the folder `copies` beside the work folder, which any user may enter, and
// the command and the environment name them from the work folder, where the program starts,
// so that no folder above is passed through.
void copyForAnotherUser(Command& command, Environment& changes, const fs::path& copies)
{
    using fs::perms;
    const perms entered =
        perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec;
    const fs::path fromWork = fs::path("..") / copies.filename();
    fs::permissions(copies.parent_path(), perms::group_exec | perms::others_exec, fs::perm_options::add);
    fs::create_directory(copies);
    fs::permissions(copies, entered);
    const fs::path program = command.back().filename();
    fs::copy_file(command.back(), copies / program, fs::copy_options::overwrite_existing);
    fs::permissions(copies / program, entered);
    command.back() = fromWork / program;
    const std::string library = valueOf(changes, "LD_PRELOAD");
    if (library.empty()) {
        return;
    }
    for (auto& [name, value] : changes) {
        if (name == "LD_LIBRARY_PATH") {
            const std::size_t end = value.find(':');
            fs::copy_file(fs::path(value.substr(0, end)) / library, copies / library,
                          fs::copy_options::overwrite_existing);
            fs::permissions(copies / library,
                            entered & ~(perms::owner_exec | perms::group_exec | perms::others_exec));
            value = fromWork.string() + (end != std::string::npos ? value.substr(end) : std::string());
        }
    }
}

// What the run says about the fault library when the run asked it to announce itself and got
// no word from it on `loaded`, the pipe's reading end; empty when it did announce.
std::string faultLibraryMissing(int loaded, const Environment& changes, const Command& command,
                                const std::string& errors)
{
    char word[8] = {};
    const ssize_t got = read(loaded, word, sizeof word);
    if (got == 6 && std::string_view(word, 6) == "loaded") {
        return {};
    }
    return "the fault library " + valueOf(changes, "LD_PRELOAD") +
           " (on LD_LIBRARY_PATH=" + valueOf(changes, "LD_LIBRARY_PATH") + ") was not loaded into " +
           command.back().string() + ", so none of its faults was made" +
           (errors.empty() ? "" : "; the run's standard error: " + errors.substr(0, 400));
}

}  // namespace

void plantFifo(PlantedFifo& fifo, const std::string& bytes)
{
    if (mkfifo(fifo.path.c_str(), 0644) != 0) {
        throw std::runtime_error("cannot make the FIFO " + fifo.path.string());
    }
    if (!bytes.empty()) {
        fifo.writer = std::thread(writeWhenRead, fifo.path, bytes);
        return;
    }
    // Opened for reading and writing, which does not wait for a reader; close-on-exec, so
    // that the program run is never a writer itself.
    fifo.heldOpen = open(fifo.path.c_str(), O_RDWR | O_CLOEXEC);
    if (fifo.heldOpen < 0) {
        throw std::runtime_error("cannot open the FIFO " + fifo.path.string());
    }
}

void endFifo(PlantedFifo& fifo)
{
    if (fifo.heldOpen >= 0) {
        close(fifo.heldOpen);
    }
    // A writer still waiting for a reader gets one here, so that it ends.
    if (fifo.writer.joinable()) {
        const int reader = open(fifo.path.c_str(), O_RDONLY | O_NONBLOCK);
        fifo.writer.join();
        if (reader >= 0) {
            close(reader);
        }
    }
}

void plantSymlink(const fs::path& target, const fs::path& link)
{
    fs::create_symlink(target, link);
}

void removeTree(const fs::path& folder)
{
    removeEach(folder);
}

std::uintmax_t allocatedSize(const fs::path& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? static_cast<std::uintmax_t>(status.st_blocks) * 512U : 0U;
}

bool plantSparseFile(Scratch& scratch, const std::string& name, std::uintmax_t length)
{
    const fs::path path = scratch.work() / name;
    scratch.plant({{name, file("")}});
    fs::resize_file(path, length);
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && status.st_blocks <= 2048;
}

std::string runSetting()
{
    return geteuid() == 0 ? "root" : "not root";
}

fs::path harnessFile()
{
    return fs::read_symlink("/proc/self/exe");
}

Outcome runCommand(const Command& command, const fs::path& workDir, const RunOptions& options)
{
    const std::string& input = options.input;
    const bool throughPipe = options.throughPipe;
    const fs::path io = workDir.parent_path();
    // A user without root: nobody, who is given the work folder, when the harness is root.
    const bool switchUser = options.withoutRoot && geteuid() == 0;
    constexpr uid_t nobody = 65534;
    Command started = command;
    Environment changes = options.environment;
    if (switchUser) {
        copyForAnotherUser(started, changes, io / "programs");
        giveTree(workDir, nobody);
    }
    // The pipe the fault library says it is loaded on, when the run preloads it; its writing
    // end is left open across exec in the child alone. The library speaks for the program's
    // own file alone, named as /proc/self/exe names it.
    int loaded[2] = {-1, -1};
    const bool preloaded = std::any_of(changes.begin(), changes.end(),
                                       [](const auto& change) { return change.first == faultLibraryLoaded; });
    if (preloaded) {
        changes.emplace_back("FAULT_PROGRAM", fs::weakly_canonical(workDir / started.back()).string());
    }
    for (auto& [name, value] : changes) {
        if (name == faultLibraryLoaded) {
            if (pipe(loaded) != 0 || fcntl(loaded[0], F_SETFL, O_NONBLOCK) != 0 ||
                fcntl(loaded[0], F_SETFD, FD_CLOEXEC) != 0 || fcntl(loaded[1], F_SETFD, FD_CLOEXEC) != 0) {
                throw std::runtime_error("cannot make a pipe for the fault library");
            }
            value = std::to_string(loaded[1]);
        }
    }
    const fs::path inPath = io / "stdin";
    const fs::path outPath = io / "stdout";
    const fs::path errPath = io / "stderr";
    writeAll(inPath, input);
    // The whole input goes into the pipe before the program starts, and its writing end is
    // closed, so the program reads it and then the end; 4 KiB fits in any pipe's buffer. Kept
    // open, the writing end is the harness's alone (closed on exec), until the program ends.
    int pipeIn = -1;
    int pipeKept = -1;
    if (throughPipe) {
        int ends[2] = {-1, -1};
        if (input.size() > 4096 || pipe(ends) != 0) {
            throw std::runtime_error("cannot give the input through a pipe");
        }
        const ssize_t written = write(ends[1], input.data(), input.size());
        if (options.inputKeptOpen && fcntl(ends[1], F_SETFD, FD_CLOEXEC) == 0) {
            pipeKept = ends[1];
        } else {
            close(ends[1]);
        }
        if (written != static_cast<ssize_t>(input.size()) || (options.inputKeptOpen && pipeKept < 0)) {
            close(ends[0]);
            if (pipeKept >= 0) {
                close(pipeKept);
            }
            throw std::runtime_error("cannot write the input into the pipe");
        }
        pipeIn = ends[0];
    }

    // A pipe whose reading end is closed before the program starts: every write to it fails.
    int closedPipe[2] = {-1, -1};
    if (options.standardOutput == StandardOutput::closedPipe && pipe(closedPipe) != 0) {
        throw std::runtime_error("cannot make a pipe for the output");
    }
    if (closedPipe[0] >= 0) {
        close(closedPipe[0]);
    }
    const bool intoWorkFile = !options.outputTo.empty();
    const std::string workFilePath = (workDir / pathFromUtf8(options.outputTo)).string();
    const char* outTarget = options.standardOutput == StandardOutput::full ? "/dev/full"
                            : intoWorkFile                                 ? workFilePath.c_str()
                                                                           : outPath.c_str();
    int outFlags = O_WRONLY | O_CREAT | O_TRUNC;
    if (intoWorkFile && options.outputOpening == OutputOpening::append) {
        outFlags = O_WRONLY | O_CREAT | O_APPEND;
    } else if (intoWorkFile && options.outputOpening == OutputOpening::readWrite) {
        outFlags = O_RDWR | O_CREAT;
    }
    const bool closedOutput = options.standardOutput == StandardOutput::closed;
    const bool errorsToOutput = options.errorsToOutput;

    std::vector<std::string> words = wordsOf(started);
    std::vector<std::string> environment = environmentWith(changes);
    std::vector<char*> environmentPointers = pointersTo(environment);
    becomeReaper();
    const pid_t child = fork();
    if (child < 0) {
        if (throughPipe) {
            close(pipeIn);
        }
        if (pipeKept >= 0) {
            close(pipeKept);
        }
        if (closedPipe[1] >= 0) {
            close(closedPipe[1]);
        }
        for (const int end : loaded) {
            if (end >= 0) {
                close(end);
            }
        }
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        // In the child only async-signal-safe calls until exec.
        setpgid(0, 0);
        if (loaded[1] >= 0 && fcntl(loaded[1], F_SETFD, 0) != 0) {
            _exit(127);
        }
        const int in = throughPipe ? pipeIn : open(inPath.c_str(), O_RDONLY);
        const int out = closedPipe[1] >= 0 ? closedPipe[1] : open(outTarget, outFlags, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(errorsToOutput ? out : err, 2) < 0 || chdir(workDir.c_str()) != 0) {
            _exit(127);
        }
        if (closedOutput) {
            close(1);
        }
        if (switchUser && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
            _exit(127);
        }
        if (closedPipe[1] >= 0 && signal(SIGPIPE, SIG_IGN) == SIG_ERR) {
            _exit(127);
        }
        const auto limit = static_cast<rlim_t>(options.memoryLimit);
        const rlimit memory{limit, limit};
        if (options.memoryLimit > 0 && setrlimit(RLIMIT_AS, &memory) != 0) {
            _exit(127);
        }
        const auto fileLimit = static_cast<rlim_t>(options.fileSizeLimit);
        const rlimit fileSize{fileLimit, fileLimit};
        if (options.fileSizeLimit > 0 && setrlimit(RLIMIT_FSIZE, &fileSize) != 0) {
            _exit(127);
        }
        environ = environmentPointers.data();
        execute(words);
    }
    if (throughPipe) {
        close(pipeIn);
    }
    if (closedPipe[1] >= 0) {
        close(closedPipe[1]);
    }
    if (loaded[1] >= 0) {
        close(loaded[1]);
    }

    Outcome run;
    const auto timeout = options.timeout.count() > 0 ? options.timeout : settings().timeout;
    const bool captured = options.standardOutput == StandardOutput::captured && !intoWorkFile;
    const auto outputPast = [&] {
        return (captured && isPastLimit(outPath, options.outputLimit)) ||
               isPastLimit(errPath, options.outputLimit);
    };
    const auto folderPast = [&] { return options.folderLimit > 0 && diskUse(workDir) > options.folderLimit; };
    bool stopped = false;
    run.exitStatus = waitUntil(
        child, std::chrono::steady_clock::now() + timeout, run.timedOut,
        [&] { return outputPast() || folderPast(); }, &stopped);
    // Looked at once more, now that nothing of the run is left to write: a folder that passed
    // its limit between two looks counts too.
    run.runaway = outputPast();
    run.filledFolder = folderPast() || (stopped && !run.runaway);
    if (pipeKept >= 0) {
        close(pipeKept);
    }
    run.out = captured ? readUpTo(outPath, options.outputLimit) : std::string();
    run.err = readUpTo(errPath, options.outputLimit);
    if (loaded[0] >= 0) {
        const std::string missing = faultLibraryMissing(loaded[0], changes, started, run.err);
        close(loaded[0]);
        if (!missing.empty()) {
            throw FaultLibraryNotLoaded(missing);
        }
    }
    return run;
}

TerminalOutcome runOnTerminal(const std::string& program, const fs::path& workDir, const Dialogue& dialogue)
{
    std::vector<std::string> words = wordsOf(commandFor(program));
    int terminal = -1;
    becomeReaper();
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0) {
        throw std::runtime_error("forkpty failed");
    }
    if (child == 0) {
        // Wine shows the console's characters in the terminal's character set.
        if (chdir(workDir.c_str()) != 0 || setenv("LANG", "C.UTF-8", 1) != 0) {
            _exit(127);
        }
        execute(words);
    }

    TerminalOutcome run;
    const auto deadline = std::chrono::steady_clock::now() + settings().timeout;
    std::string raw;
    bool showing = true;
    for (const auto& [prompt, answer] : dialogue) {
        bool prompted = screenText(raw).find(prompt) != std::string::npos;
        while (!prompted && showing && std::chrono::steady_clock::now() < deadline) {
            showing = readTerminal(terminal, raw, std::chrono::milliseconds(100));
            prompted = screenText(raw).find(prompt) != std::string::npos;
        }
        if (!prompted) {
            run.missingPrompt = prompt;
            break;
        }
        // Wine's console throws away what is typed before the program starts to read.
        if (settings().target == Platform::windows) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        if (write(terminal, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) {
            throw std::runtime_error("cannot type on the terminal");
        }
    }
    // The program's last output, until the terminal closes or the program has ended and
    // shown nothing more for a moment.
    if (run.missingPrompt.empty()) {
        while (showing && std::chrono::steady_clock::now() < deadline) {
            const std::size_t before = raw.size();
            showing = readTerminal(terminal, raw, std::chrono::milliseconds(200));
            siginfo_t ended{};
            if (raw.size() == before &&
                waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                ended.si_pid == child) {
                break;
            }
        }
    }
    run.exitStatus = waitUntil(child, run.missingPrompt.empty() ? deadline : std::chrono::steady_clock::now(),
                               run.timedOut);
    close(terminal);
    run.screen = screenText(raw);
    return run;
}

}  // namespace suite
