/*
 * Keeps up to `jobs` forked children going, with the stdout and stderr of each tied to a pipe, and
 * gathers what they write into one result per index. Every pass of the loop starts children until
 * the limit is reached, polls the open read ends and reads from the ready ones, then reaps the
 * children whose two streams have both closed. Waiting for a child only at that point means its
 * output is already collected when `done` sees the result.
 */
#include "app/child_runs.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace fg::app {
namespace {

struct Running {
  size_t index = 0;
  pid_t pid = -1;
  int fd[2] = {-1, -1};  // the read ends of its stdout and stderr
};

// Reads what is there; false at the end of the stream (or an error).
bool Drain(int fd, std::string* into) {
  char buf[65536];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      // One read per call: a second could block on an empty pipe, while leftover bytes just make
      // the next poll report it again.
      into->append(buf, static_cast<size_t>(n));
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

}  // namespace

std::vector<ChildResult> RunInChildren(size_t count, int jobs, const std::function<int(size_t)>& work,
                                       const std::function<void(size_t, const ChildResult&)>& done) {
  std::vector<ChildResult> results(count);
  std::vector<Running> running;
  size_t next = 0;
  if (jobs < 1) jobs = 1;
  while (next < count || !running.empty()) {
    while (next < count && running.size() < static_cast<size_t>(jobs)) {
      int out[2], err[2];
      if (pipe(out) != 0) break;
      if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        break;
      }
      // Text still buffered here would be copied by fork and printed a second time, into the
      // child's pipe.
      std::fflush(stdout);
      std::fflush(stderr);
      const pid_t pid = fork();
      if (pid == 0) {
        // The child: its output into its pipes, none of the other children's pipes kept open.
        for (const Running& r : running) {
          close(r.fd[0]);
          close(r.fd[1]);
        }
        close(out[0]);
        close(err[0]);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[1]);
        close(err[1]);
        const int status = work(next);
        std::fflush(stdout);
        std::fflush(stderr);
        // _exit skips the exit handlers and destructors inherited from the parent, hence the
        // flushes by hand.
        _exit(status);
      }
      // Unless the parent drops its write ends, the read ends would not report the end of the
      // stream.
      close(out[1]);
      close(err[1]);
      if (pid < 0) {
        close(out[0]);
        close(err[0]);
        results[next].err = "cannot start a process";
        if (done) done(next, results[next]);
        ++next;
        continue;
      }
      running.push_back({next, pid, {out[0], err[0]}});
      ++next;
    }
    if (running.empty()) {
      // Not a single pipe could be made: report the rest as failed.
      for (; next < count; ++next) {
        results[next].err = "cannot start a process";
        if (done) done(next, results[next]);
      }
      break;
    }
    // Two entries per child, so entry 5 is the stderr of running[2]. A closed end stays in as -1,
    // which poll skips, to keep that numbering.
    std::vector<pollfd> fds;
    for (const Running& r : running)
      for (int fd : r.fd) fds.push_back({fd, fd < 0 ? short{0} : short{POLLIN}, 0});
    if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
    for (size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Running& r = running[i / 2];
      ChildResult& result = results[r.index];
      if (!Drain(fds[i].fd, i % 2 == 0 ? &result.out : &result.err)) {
        close(fds[i].fd);
        r.fd[i % 2] = -1;
      }
    }
    for (auto it = running.begin(); it != running.end();) {
      if (it->fd[0] >= 0 || it->fd[1] >= 0) {
        ++it;
        continue;
      }
      int status = 0;
      while (waitpid(it->pid, &status, 0) < 0 && errno == EINTR) {
      }
      ChildResult& result = results[it->index];
      result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      if (done) done(it->index, result);
      it = running.erase(it);
    }
  }
  return results;
}

}  // namespace fg::app
