// Running the simulated PC's programs: HotSync.exe and any command line, output captured.
#include "scenario_internal.h"
#include "simulated_pc.h"

namespace testbed {

namespace {

// Starts a program with its stdout and stderr on one pipe and waits for it in short polls. Each
// round empties the pipe, because a child blocks in its write once a pipe that nobody reads is
// full. After the end or a timeout a last drain collects the rest, and then the handles are
// closed. kRunFailed is the result when nothing could be started and also the exit code given to a
// program killed at the timeout.
enum { kRunFailed = -1, kPollMs = 10 };

// Moves whatever the pipe holds now into `output`, without blocking.
void DrainPipe(HANDLE pipe, std::string* output) {
  DWORD available = 0;
  // PeekNamedPipe returns at once on an empty pipe, where ReadFile would wait for the child to
  // write.
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    char chunk[4096];
    DWORD got = 0;
    DWORD want = available < sizeof(chunk) ? available : sizeof(chunk);
    if (!ReadFile(pipe, chunk, want, &got, nullptr) || got == 0) return;
    output->append(chunk, got);
  }
}

}  // namespace


int SimulatedPc::Run(const std::string& commandLine, std::string* output,
                     unsigned long timeoutMs) {
  std::string captured;
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return kRunFailed;
  // The pipe was created with both ends inheritable; the child must get only the write end.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process = {};
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  // The child inherits this process's environment, PW_TESTBED_JOURNAL included.
  BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                nullptr, nullptr, &startup, &process);
  CloseHandle(writeEnd);  // the child holds its own copy
  if (!started) {
    CloseHandle(readEnd);
    if (output) *output = captured;
    return kRunFailed;
  }

  DWORD start = GetTickCount();
  bool ended = false;
  while (!ended) {
    DrainPipe(readEnd, &captured);
    ended = WaitForSingleObject(process.hProcess, kPollMs) == WAIT_OBJECT_0;
    // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (!ended && GetTickCount() - start >= timeoutMs) {
      TerminateProcess(process.hProcess, static_cast<UINT>(kRunFailed));
      // TerminateProcess only starts the termination; the exit code and the output are final after
      // this wait.
      WaitForSingleObject(process.hProcess, INFINITE);
      ended = true;
    }
  }
  DrainPipe(readEnd, &captured);
  DWORD exitCode = static_cast<DWORD>(kRunFailed);
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(readEnd);
  if (output) *output = captured;
  return static_cast<int>(exitCode);
}

int SimulatedPc::RunHotSync(const std::string& user, const std::string& creator,
                            std::string* output) {
  std::string command = QuoteArgument(JoinPath(PalmDir(), "HotSync.exe")) + " " + QuoteArgument(user);
  if (!creator.empty()) command += " " + QuoteArgument(creator);
  return Run(command, output);
}

}  // namespace testbed
