/*
 * Runs a list of programs as child processes, starting new ones as others end so that the limit
 * holds. A map from process id to position in the list puts each exit code in its place, whatever
 * order the children finish in.
 */
#include "app/simulate/child_pool.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

extern char** environ;

namespace app {
namespace {

pid_t Start(const ChildRun& child) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, child.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Comes after the open, so both streams share one file offset and do not overwrite each other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& a : child.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

int ExitCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace

std::vector<int> RunChildren(const std::vector<ChildRun>& children, int jobs) {
  std::vector<int> codes(children.size(), 0);
  std::map<pid_t, std::size_t> running;
  std::size_t next = 0;
  while (next < children.size() || !running.empty()) {
    // A limit of zero or less counts as one; otherwise nothing would ever start.
    while (next < children.size() && static_cast<int>(running.size()) < std::max(jobs, 1)) {
      const pid_t pid = Start(children[next]);
      if (pid < 0)
        codes[next] = 127;
      else
        running[pid] = next;
      ++next;
    }
    // Reached when the last children could not start: there is nothing to wait for, and the outer
    // condition ends the loop.
    if (running.empty()) continue;
    int status = 0;
    const pid_t done = waitpid(-1, &status, 0);
    if (done < 0) break;
    const auto it = running.find(done);
    if (it == running.end()) continue;
    codes[it->second] = ExitCode(status);
    running.erase(it);
  }
  return codes;
}

}  // namespace app
