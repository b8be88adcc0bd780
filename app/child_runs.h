#pragma once
// Runs pieces of work in child processes of this program, a few at a time, and collects what
// each wrote. The game keeps its runtime, save and registries in process-wide state, so two
// parks cannot play in threads of one process; forked children each have their own.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace fg::app {

struct ChildResult {
  int status = -1;  // exit status, -1 when the child did not exit normally
  std::string out;  // its standard output
  std::string err;  // its standard error
};

// Calls work(i) for every i below `count` in a child process of its own, at most `jobs` at
// once; the child's exit status is work's result. `done` is called in the parent as each
// child ends (in the order they end). Call it while this process has no other threads.
std::vector<ChildResult> RunInChildren(size_t count, int jobs, const std::function<int(size_t)>& work,
                                       const std::function<void(size_t, const ChildResult&)>& done);

}  // namespace fg::app
