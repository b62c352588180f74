/*
 * Plays a list of attempts, either in this process or spread over forked workers, and returns the
 * results in task order. Each worker plays a fixed share of the tasks and sends every result as
 * one line of text through its own pipe; the parent polls the pipes, puts the lines back together
 * and files each result under the index it carries. Since every attempt has its own seed, the
 * number of jobs does not decide which seeds are played. An attempt that never reports makes the
 * run throw.
 */
#include "app/BotRunner.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "content/GameArt.h"

namespace KorrinMirthbay {

namespace {

// The SplitMix64 step. The unsigned arithmetic is meant to wrap, and neighbouring inputs come out
// far apart.
std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// The leading index lets results arrive in any order. Decode must read the fields in exactly this
// order, and the newline marks the end of a result.
std::string Encode(std::size_t index, const BotRunResult& r) {
  std::ostringstream line;
  line << index << ' ' << r.Won << ' ' << r.Score << ' ' << r.Stars << ' ' << r.Shots << ' ' << r.Predicted << ' '
       << r.PredictedRight << ' ' << r.Stalled << '\n';
  return line.str();
}

bool Decode(const std::string& line, std::size_t& index, BotRunResult& r) {
  std::istringstream in(line);
  return static_cast<bool>(in >> index >> r.Won >> r.Score >> r.Stars >> r.Shots >> r.Predicted >> r.PredictedRight >>
                           r.Stalled);
}

// For workers only: a pipe may take just part of the text, so the rest is retried, and a failed
// write ends the whole process.
void WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(3);
    written += static_cast<std::size_t>(n);
  }
}

// The parent's side of a worker; Pending holds the start of a line whose end has not arrived yet.
struct Worker {
  pid_t Pid = -1;
  int Fd = -1;
  std::string Pending;
};

}  // namespace

// The factor keeps pairs of level and attempt distinct while attempts stay below 1000003: level 2,
// attempt 5 gives 2000011 before mixing.
std::uint64_t BotRunner::AttemptSeed(std::uint64_t seed, int level, int attempt) {
  return SplitMix(SplitMix(seed) ^
                  SplitMix(static_cast<std::uint64_t>(level) * 1000003ULL + static_cast<std::uint64_t>(attempt)));
}

std::vector<BotRunResult> BotRunner::Run(const std::vector<BotTask>& tasks, int jobs, const GameConfiguration& config,
                                         const PlayerModel& model, const std::function<void(std::size_t)>& progress) {
  std::vector<BotRunResult> results(tasks.size());
  std::vector<bool> received(tasks.size(), false);
  std::size_t done = 0;
  // No more workers than tasks. An empty list ends up at 1 and returns an empty result without
  // forking.
  jobs = std::max(1, std::min<int>(jobs, static_cast<int>(tasks.size())));
  if (jobs <= 1) {
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      results[i] = BotAttempt::Play(*tasks[i].Level, tasks[i].Seed, config, model);
      if (progress) progress(++done);
    }
    return results;
  }
  // Paint the art once here, so the workers inherit it instead of painting it each.
  (void)content::GameArt::Get();
  // Empties the stdio buffers so that no worker starts with a copy of text still waiting to be
  // printed.
  std::fflush(nullptr);
  std::vector<Worker> workers;
  for (int j = 0; j < jobs; ++j) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error(std::string("cannot start a bot worker: ") + std::strerror(errno));
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error(std::string("cannot start a bot worker: ") + std::strerror(errno));
    if (pid == 0) {
      close(fds[0]);
      for (const Worker& w : workers) close(w.Fd);
      // A worker never returns into the caller's code: whatever happens, it ends here.
      try {
        // Tasks are dealt out in strides: with 4 jobs, worker 1 plays 1, 5, 9 and so on, which
        // spreads a slow level over the workers.
        for (std::size_t i = static_cast<std::size_t>(j); i < tasks.size(); i += static_cast<std::size_t>(jobs)) {
          WriteAll(fds[1], Encode(i, BotAttempt::Play(*tasks[i].Level, tasks[i].Seed, config, model)));
        }
      } catch (const std::exception& error) {
        std::fprintf(stderr, "mirthbay bot: an attempt failed: %s\n", error.what());
        _exit(4);
      }
      close(fds[1]);
      _exit(0);
    }
    // The parent must drop its write end, or the read would never report end of file. Doing so
    // before the next fork also keeps later workers from inheriting it.
    close(fds[1]);
    workers.push_back({pid, fds[0], {}});
  }
  std::vector<pollfd> polls;
  polls.reserve(workers.size());
  for (const Worker& w : workers) polls.push_back({w.Fd, POLLIN, 0});
  std::size_t open = workers.size();
  while (open > 0) {
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t k = 0; k < workers.size(); ++k) {
      // A hang-up is still answered by reading, because the pipe may hold results; only a read of
      // 0 bytes or an error closes it.
      if (polls[k].fd < 0 || (polls[k].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      char buffer[4096];
      ssize_t n = read(polls[k].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(polls[k].fd);
        // poll ignores negative descriptors, so the entry can stay and polls[k] keeps matching
        // workers[k].
        polls[k].fd = -1;
        --open;
        continue;
      }
      Worker& w = workers[k];
      w.Pending.append(buffer, static_cast<std::size_t>(n));
      std::size_t end;
      // One read may bring several lines or cut one in half; the unfinished tail waits in Pending.
      while ((end = w.Pending.find('\n')) != std::string::npos) {
        std::size_t index = 0;
        BotRunResult result;
        if (Decode(w.Pending.substr(0, end), index, result) && index < results.size() && !received[index]) {
          results[index] = result;
          received[index] = true;
          if (progress) progress(++done);
        }
        w.Pending.erase(0, end + 1);
      }
    }
  }
  // Reaps every worker so none is left as a zombie. The exit status is not used, since a failed
  // worker shows up as missing results below.
  for (const Worker& w : workers) {
    int status = 0;
    while (waitpid(w.Pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    if (!received[i]) {
      throw std::runtime_error("a bot worker ended without finishing its attempts (first missing: level " +
                               std::to_string(tasks[i].Level->Number) + ", attempt seed " +
                               std::to_string(tasks[i].Seed) + ")");
    }
  }
  return results;
}

}  // namespace KorrinMirthbay
