/*
 * Settles once per process where windows open: it keeps the DISPLAY it finds, or forks an Xvfb,
 * waits on a pipe for the number of the display it chose, and exports that. The pid stays in a
 * global so that the exit handler can end and reap the server. EnsureDisplay has to run before SDL
 * starts, since its variables are read then.
 */
#include "desktop/display.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace sl::desktop_test {

namespace {

pid_t xvfb = 0;

void StopXvfb() {
  if (xvfb > 0) {
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    xvfb = 0;
  }
}

std::optional<std::string> FindXvfb() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((dir + "/Xvfb").c_str(), X_OK) == 0) return dir + "/Xvfb";
  return std::nullopt;
}

std::optional<std::string> StartXvfb() {
  const auto binary = FindXvfb();
  if (!binary) return "no DISPLAY and no Xvfb binary on PATH (apt-get install xvfb)";
  int fds[2];
  if (pipe(fds) != 0) return "no pipe for Xvfb";
  const pid_t child = fork();
  if (child < 0) return "Xvfb could not be started";
  if (child == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execl(binary->c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
          "-nolisten", "tcp", static_cast<char*>(nullptr));
    // When exec fails, the child leaves without running the exit handlers it inherited from the
    // parent.
    _exit(127);
  }
  // With this end still open here, the read below would never see end of file if Xvfb died.
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    waitpid(child, nullptr, 0);
    return "Xvfb started but gave no display";
  }
  xvfb = child;
  std::atexit(StopXvfb);
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> EnsureDisplay() {
  // The static keeps the first answer, a failure included, so later tests do not try again.
  static const std::optional<std::string> result = [] {
    // Mesa's software renderer, whatever the machine has, so frames match.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return std::optional<std::string>();
    return StartXvfb();
  }();
  return result;
}

}  // namespace sl::desktop_test
