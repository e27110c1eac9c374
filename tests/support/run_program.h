// Runs a program of ours as a person would from a shell, but without a shell: the arguments go
// over as they stand (Cyrillic letters and blanks included), standard error is captured, and the
// exit status comes back.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace tarvin::testing {

struct ProgramRun {
  int Status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string Error;
};

// `errorFile` receives standard error on its way to the answer.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& errorFile) {
  std::vector<char*> argv;
  std::vector<std::string> owned = {program};
  owned.insert(owned.end(), arguments.begin(), arguments.end());
  for (std::string& argument : owned) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ProgramRun run;
  if (spawned != 0) return run;
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  std::ifstream in(errorFile, std::ios::binary);
  run.Error.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::remove(errorFile.c_str());
  return run;
}

}  // namespace tarvin::testing
