/*
 * Starts a program suspended, puts it into a kill-on-close job and only then lets it run. The
 * constructor does these steps in that order and undoes the earlier ones by hand when a later one
 * fails. Afterwards job_ serves to count and kill the whole group of processes, while process_
 * tells about the program alone: whether it runs and how it ended. The destructor kills first and
 * closes the three handles last, since killing still needs them.
 */
#include "tests/ui/driver/program.h"

namespace drive {

namespace {

constexpr DWORD KillWaitMilliseconds = 5000;

// Wine's CreateProcess fails now and then with ERROR_INTERNAL_ERROR on a busy
// machine; a later attempt starts the program.
constexpr int StartAttempts = 3;
constexpr DWORD StartRetryMilliseconds = 100;

// Keeps the trailing slash, so "C:\tool.exe" gives the root "C:\" and not "C:", which would mean
// the current folder of that drive.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Every process in the job dies when the job's last handle closes, also when
// the test program itself ends abruptly.
HANDLE createKillOnCloseJob() {
    HANDLE job = CreateJobObjectA(nullptr, nullptr);
    if (job == nullptr) {
        return nullptr;
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        CloseHandle(job);
        return nullptr;
    }
    return job;
}

// Suspended until it is in the job, so nothing it starts escapes the job.
DWORD createSuspended(const std::string& program, std::string commandLine, const std::string& folder,
                      PROCESS_INFORMATION& process) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    DWORD error = ERROR_SUCCESS;
    // Only ERROR_INTERNAL_ERROR is tried again; another error ends the loop at once and goes back
    // to the caller. commandLine is taken by value because CreateProcessA wants a writable buffer.
    for (int attempt = 0; attempt < StartAttempts; ++attempt) {
        if (CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                           folder.c_str(), &startup, &process)) {
            return ERROR_SUCCESS;
        }
        error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR) {
            break;
        }
        Sleep(StartRetryMilliseconds);
    }
    return error;
}

JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accountingOf(HANDLE job) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
    QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &accounting, sizeof accounting, nullptr);
    return accounting;
}

DWORD activeProcesses(HANDLE job) {
    return accountingOf(job).ActiveProcesses;
}

}  // namespace

std::string windowsPath(const std::string& path) {
    if (path.empty() || path.front() != '/') {
        return path;
    }
    std::string converted = "Z:" + path;
    for (char& c : converted) {
        if (c == '/') {
            c = '\\';
        }
    }
    return converted;
}

Program::Program(const std::string& path, const std::string& arguments, const std::string& workingDirectory,
                 std::source_location where) {
    const std::string program = windowsPath(path);
    const std::string folder = windowsPath(workingDirectory.empty() ? folderOf(path) : workingDirectory);
    // The quotes keep a path with spaces together as the program's first argument; `arguments` is
    // appended unquoted, so callers quote within it themselves.
    const std::string commandLine = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);

    job_ = createKillOnCloseJob();
    if (job_ == nullptr) {
        fail("cannot make a job for " + program + " (error " + std::to_string(GetLastError()) + ")", where);
    }
    DWORD error = createSuspended(program, commandLine, folder, process_);
    if (error != ERROR_SUCCESS) {
        CloseHandle(job_);
        fail("cannot start " + program + " in " + folder + " (error " + std::to_string(error) + ")", where);
    }
    if (!AssignProcessToJobObject(job_, process_.hProcess)) {
        // Read before the cleanup calls below, which may overwrite the last error.
        error = GetLastError();
        // The process is not in the job, so closing the job would leave it behind, suspended.
        TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
        CloseHandle(job_);
        fail("cannot put " + program + " into its job (error " + std::to_string(error) + ")", where);
    }
    ResumeThread(process_.hThread);
}

Program::~Program() {
    kill();
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    CloseHandle(job_);
}

bool Program::isRunning() const {
    // A wait of 0 ms only looks: the handle is signalled once the process has ended, whatever its
    // exit code.
    return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

DWORD Program::waitForExit(Timeout timeout, std::source_location where) {
    if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
        fail("waited " + std::to_string(timeout.count()) + " ms for process " + std::to_string(id()) + " to end",
             where);
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process_.hProcess, &exitCode);
    return exitCode;
}

DWORD Program::startedProcessCount() const {
    return accountingOf(job_).TotalProcesses;
}

// TerminateJobObject does not wait for the processes to end, so the program is waited for first
// and then the job's count of active processes. Each wait is limited to 5 seconds and its result
// ignored. Calling this on a program that has already ended is fine, as the destructor does after
// an explicit kill.
void Program::kill() {
    TerminateJobObject(job_, 1);
    WaitForSingleObject(process_.hProcess, KillWaitMilliseconds);
    pollUntil([this] { return activeProcesses(job_) == 0; }, Timeout{KillWaitMilliseconds});
}

}  // namespace drive
