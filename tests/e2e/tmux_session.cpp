/*
 * Drives a program inside a detached tmux window through two channels: short-lived tmux client
 * processes, and small files in a temporary directory. The constructor writes a wrapper script and
 * the command line there, then starts the server, the session and the script in one tmux
 * invocation. Typing, resizing and screen capture go through Tmux to RunProcess, which blocks
 * until the client ends. The script reports the program's pid, suspension, exit code and terminal
 * settings as files, and the Wait methods poll for these or for screen contents. The order in
 * which script and class create and remove those files is their only synchronization.
 */
#include "tmux_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

constexpr std::chrono::milliseconds kPollInterval{20};

// The pane runs this script. Job control (set -m) gives the program the
// terminal to itself, as an interactive shell would: Ctrl-C and Ctrl-Z reach
// only the program, and a suspended program hands the terminal back to the
// script, which records the settings and waits to be told to resume. When the
// program ends, the script records the settings and then the exit code, and
// stays on so the last screen can still be read. A job control shell whose
// job dies of SIGINT sends itself SIGINT: the trap keeps the script alive and,
// unlike an ignored signal, is not inherited by the program.
constexpr std::string_view kWrapperScript = R"(dir=$1
stty -a > "$dir/before"
command=$(cat "$dir/command")
exec 3>&2 2>/dev/null
trap : INT
set -m
/bin/sh -c 'echo $$ > "$0/pid"; exec /bin/sh -c "$1"' "$dir" "$command" 2>&3 3>&-
status=$?
jobs > "$dir/jobs"
while [ -s "$dir/jobs" ]; do
  stty -a > "$dir/held"
  : > "$dir/suspended"
  until [ -e "$dir/resume" ]; do sleep 0.02; done
  rm -f "$dir/resume"
  fg > /dev/null
  status=$?
  jobs > "$dir/jobs"
done
stty -a > "$dir/held"
echo "$status" > "$dir/exit.new"
mv "$dir/exit.new" "$dir/exit"
exec sleep 1000000
)";

// The status is the exit code, or 128 + N when signal N ended the process.
struct ProcessResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs a program with these arguments and environment, no shell in between,
// and collects what it writes.
ProcessResult RunProcess(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
  // The pointers borrow from the strings in arguments and environment, which must stay unchanged
  // until the spawn. The casts only satisfy the C signature: posix_spawnp does not write to the
  // strings.
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& variable : environment)
    envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);

  // O_CLOEXEC keeps these descriptors out of the started program. The copies that dup2 makes as 1
  // and 2 do not carry the flag, so those stay open there.
  std::array<int, 2> out{};
  std::array<int, 2> err{};
  if (pipe2(out.data(), O_CLOEXEC) != 0 || pipe2(err.data(), O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  pid_t pid = 0;
  // posix_spawnp returns the error number itself instead of setting errno, so the message below is
  // built from spawned.
  const int spawned =
      posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write ends, or the reads below would never see end of file once
  // the child is done.
  close(out[1]);
  close(err[1]);
  if (spawned != 0) {
    close(out[0]);
    close(err[0]);
    throw std::runtime_error("cannot run " + arguments[0] + ": " +
                             std::strerror(spawned) +
                             (spawned == ENOENT ? " (is it installed?)" : ""));
  }

  ProcessResult result;
  // Both pipes are watched together: reading one to its end first could leave the child blocked on
  // the other once that pipe is full, and neither side would go on.
  std::array<pollfd, 2> fds{{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // A negative descriptor marks a finished pipe, which poll skips. Any event leads to a read,
      // a hang-up without data too: the read then returns 0 and the pipe is closed.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      std::array<char, 4096> buffer{};
      const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
      if (n > 0) {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // Reached at end of file or on a real error. An interrupted read falls through and is
        // tried again after the next poll.
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // For example, a process killed by SIGKILL (9) gives 137, the same convention a shell uses for
  // $?.
  result.status =
      WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// tmux reads an argument that ends in ';' as the end of a command, and
// "\;" at the end as a literal ';'.
std::string TmuxLiteral(std::string_view text) {
  // Only the last character matters: "a;b" passes unchanged, while "a;" becomes "a\;".
  std::string literal(text);
  if (!literal.empty() && literal.back() == ';')
    literal.insert(literal.size() - 1, "\\");
  return literal;
}

// A final newline adds no empty row, but empty rows in between are kept: "a\n\nb\n" gives "a", ""
// and "b". Empty text gives no rows.
std::vector<std::string> SplitRows(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      rows.push_back(text.substr(start));
      break;
    }
    rows.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return rows;
}

std::string Join(const std::vector<std::string>& words,
                 std::string_view separator) {
  std::string joined;
  for (const std::string& word : words) {
    if (!joined.empty()) joined += separator;
    joined += word;
  }
  return joined;
}

// The condition is checked before the clock, so it runs at least once even with a zero timeout,
// and once more after the sleep that crosses the deadline. A slow condition is not cut short, so
// the call can last longer than the timeout.
template <typename Condition>
bool PollUntil(Condition condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// The settings of `stty -a` one by one ("-echo", "icanon", "intr = ^C"),
// without the first line: speed and window size are not the program's to
// restore.
std::vector<std::string> TerminalSettings(const std::string& sttyOutput) {
  std::vector<std::string> settings;
  std::vector<std::string> lines = SplitRows(sttyOutput);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::stringstream pieces(lines[i]);
    std::string piece;
    while (std::getline(pieces, piece, ';')) {
      // A piece with '=' is one setting with its value and stays whole. For " eof = ^D", first is
      // 1 and last is 8, which leaves "eof = ^D". Other pieces are lists of flags and are split at
      // blanks.
      if (piece.find('=') != std::string::npos) {
        const auto first = piece.find_first_not_of(' ');
        const auto last = piece.find_last_not_of(' ');
        settings.push_back(piece.substr(first, last - first + 1));
        continue;
      }
      std::stringstream words(piece);
      std::string word;
      while (words >> word) settings.push_back(word);
    }
  }
  // Missing works on sorted ranges, so the order must be settled here.
  std::sort(settings.begin(), settings.end());
  return settings;
}

// Returns the entries of wanted that present lacks. Both lists must be sorted, because
// std::set_difference requires it.
std::vector<std::string> Missing(const std::vector<std::string>& wanted,
                                 const std::vector<std::string>& present) {
  std::vector<std::string> missing;
  std::set_difference(wanted.begin(), wanted.end(), present.begin(),
                      present.end(), std::back_inserter(missing));
  return missing;
}

// Applies one SGR sequence's parameters to the running attributes.
void ApplySgr(std::string_view parameters, Cell& attributes) {
  std::vector<int> codes;
  std::size_t start = 0;
  // The comparison is <= so that an empty parameter string still yields one code: atoi of "" is 0,
  // which makes "\x1b[m" a reset just like "\x1b[0m". For "1;31" the codes are 1 and 31.
  while (start <= parameters.size()) {
    std::size_t end = parameters.find_first_of(";:", start);
    if (end == std::string_view::npos) end = parameters.size();
    codes.push_back(
        std::atoi(std::string(parameters.substr(start, end - start)).c_str()));
    start = end + 1;
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    if (code == 0) {
      attributes = Cell{};
    } else if (code == 1) {
      attributes.bold = true;
    } else if (code == 5) {
      attributes.blink = true;
    } else if (code == 7) {
      attributes.reverse = true;
    } else if (code == 22) {
      attributes.bold = false;
    } else if (code == 25) {
      attributes.blink = false;
    } else if (code == 27) {
      attributes.reverse = false;
    } else if (code >= 30 && code <= 37) {
      attributes.foreground = code - 30;
    } else if (code >= 40 && code <= 47) {
      attributes.background = code - 40;
    } else if (code >= 90 && code <= 97) {
      // The bright colors follow the eight normal ones: 91 becomes 9, where 31 becomes 1.
      attributes.foreground = code - 90 + 8;
    } else if (code >= 100 && code <= 107) {
      attributes.background = code - 100 + 8;
    } else if (code == 39) {
      attributes.foreground = -1;
    } else if (code == 49) {
      attributes.background = -1;
    } else if ((code == 38 || code == 48) && i + 1 < codes.size()) {
      int& color = code == 38 ? attributes.foreground : attributes.background;
      // In the form 38;5;n the index n is stored as it is. Skipping the two extra codes matters:
      // in "38;5;1" they would otherwise be taken for blink and bold.
      if (codes[i + 1] == 5 && i + 2 < codes.size()) {
        color = codes[i + 2];
        i += 2;
      } else if (codes[i + 1] == 2) {
        // A direct color (38;2;r;g;b) has no index to store, so the previous color stays, and the
        // mode and its three components are skipped.
        i += 4;
      }
    }
  }
}

// Length of a UTF-8 sequence judged by its first byte: 0xE2 gives 3. ASCII and stray continuation
// bytes (0x80 to 0xBF) count as 1, so a caller that steps by this length always moves forward.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

TmuxSession::TmuxSession(std::string command, int columns, int rows,
                         std::map<std::string, std::string> env) {
  // The socket path must fit in a sockaddr_un.
  std::string base = std::filesystem::temp_directory_path().string();
  // With at most 80 bytes of base, the directory suffix adds 11 and "/tmux" adds 5. That makes 96,
  // below the 108 bytes Linux allows for a socket path.
  if (base.size() > 80) base = "/tmp";
  std::string pattern = base + "/e2e-XXXXXX";
  // mkdtemp replaces the X's in place, so afterwards pattern holds the real directory name.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp " + pattern + ": " +
                             std::strerror(errno));
  }
  directory_ = pattern;
  socket_ = directory_ + "/tmux";
  // The temporary streams close at the end of their statements, so both files are complete before
  // tmux starts the script. Passing the command in a file spares it another round of quoting.
  std::ofstream(directory_ + "/run.sh") << kWrapperScript;
  std::ofstream(directory_ + "/command") << command;

  // The program's locale, size and terminal family come from this session
  // alone, not from whatever terminal runs the tests.
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view entry(*variable);
    const std::string_view name = entry.substr(0, entry.find('='));
    // Variables given in env are dropped here and added again below with their new value, so that
    // no name appears twice.
    if (name == "LANG" || name.starts_with("LC_") || name == "TMUX" ||
        name == "TMUX_PANE" || name == "COLUMNS" || name == "LINES" ||
        name == "VTE_VERSION" || name == "KONSOLE_VERSION" ||
        name == "XTERM_VERSION" || env.contains(std::string(name))) {
      continue;
    }
    environment_.emplace_back(entry);
  }
  if (!env.contains("LANG")) environment_.emplace_back("LANG=C.UTF-8");
  // One tmux invocation: the options hold before the program starts.
  std::vector<std::vector<std::string>> commands{
      {"start-server"},
      {"set-option", "-g", "escape-time", "0"},
      {"set-option", "-g", "remain-on-exit", "on"},
      {"set-option", "-g", "history-limit", "100000"},
      {"set-option", "-g", "status", "off"},
  };
  // tmux sets TERM in its panes from default-terminal, so a TERM in the environment would not
  // reach the program. The option has to precede new-session in the command list. The other
  // variables travel through the environment of the server that this invocation starts.
  for (const auto& [name, value] : env) {
    if (name == "TERM") {
      commands.push_back(
          {"set-option", "-g", "default-terminal", TmuxLiteral(value)});
    } else {
      environment_.push_back(name + "=" + value);
    }
  }
  // -P with -F prints the new pane's ids on one line, for example "%0 @0 4242", which is parsed
  // below.
  commands.push_back({"new-session", "-d", "-s", "e2e", "-x",
                      std::to_string(columns), "-y", std::to_string(rows), "-P",
                      "-F", "#{pane_id} #{window_id} #{pane_pid}", "--",
                      "/bin/sh", directory_ + "/run.sh", directory_});
  // The window size is fixed once the window exists: tmux 3.3a's server dies
  // if window-size is set while it has no session.
  commands.push_back({"set-option", "-wg", "window-size", "manual"});
  commands.push_back({"set-option", "-wg", "aggressive-resize", "off"});
  std::vector<std::string> start;
  for (const std::vector<std::string>& part : commands) {
    // A ";" that is an argument of its own separates tmux commands, so it must not go through
    // TmuxLiteral.
    if (!start.empty()) start.emplace_back(";");
    start.insert(start.end(), part.begin(), part.end());
  }
  try {
    std::stringstream ids(Tmux(std::move(start)));
    ids >> pane_ >> window_ >> wrapperPid_;
    // A failed parse leaves 0 here. The destructor signals -wrapperPid_, and with 0 that would hit
    // the test's own process group.
    if (wrapperPid_ <= 0)
      throw std::runtime_error("tmux did not report the new pane");
  } catch (const std::runtime_error&) {
    // The destructor does not run when a constructor throws, so the directory has to be removed
    // here.
    RemoveFiles();
    throw;
  }
}

TmuxSession::~TmuxSession() {
  // The program first, then the script, so that neither writes any more
  // files while they are being removed.
  if (!Exists("exit")) {
    if (const std::optional<int> group = ProgramPid()) kill(-*group, SIGKILL);
  }
  kill(-wrapperPid_, SIGKILL);
  // Calls RunProcess directly because Tmux throws on a nonzero status, and an exception leaving a
  // destructor would end the whole test run.
  RunProcess({"tmux", "-S", socket_, "kill-server"}, environment_);
  RemoveFiles();
}

void TmuxSession::RemoveFiles() const {
  // A process killed a moment ago may still finish creating a file.
  PollUntil(
      [&] {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
        return !std::filesystem::exists(directory_, ignored);
      },
      std::chrono::seconds(1));
}

std::string TmuxSession::ProgramPath(std::string_view name) {
  return std::string(GAME_BIN_DIR) + "/" + std::string(name);
}

std::string TmuxSession::ShellQuote(std::string_view word) {
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
      // quote and opens it again: it's becomes 'it'\''s'. An empty word becomes ''.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Puts the private socket in front of the given tmux command, and -f /dev/null keeps the user's
// own tmux configuration out. A nonzero status throws with the full command line and what tmux
// wrote to stderr.
std::string TmuxSession::Tmux(std::vector<std::string> arguments) const {
  // -u: tmux hands the pane's text over as UTF-8 whatever the locale says.
  arguments.insert(arguments.begin(),
                   {"tmux", "-u", "-f", "/dev/null", "-S", socket_});
  const ProcessResult result = RunProcess(arguments, environment_);
  if (result.status != 0) {
    throw std::runtime_error(Join(arguments, " ") + " failed (" +
                             std::to_string(result.status) +
                             "): " + result.err);
  }
  return result.out;
}

void TmuxSession::SendKeyList(const std::vector<std::string>& keys) {
  // The "--" ends the options, so a key such as "-" is not mistaken for one.
  std::vector<std::string> arguments{"send-keys", "-t", pane_, "--"};
  for (const std::string& key : keys) arguments.push_back(TmuxLiteral(key));
  Tmux(std::move(arguments));
}

void TmuxSession::SendText(std::string_view text) {
  if (text.empty()) return;
  // With -l tmux looks up no key names: "Enter" is typed as five letters.
  Tmux({"send-keys", "-t", pane_, "-l", "--", TmuxLiteral(text)});
}

void TmuxSession::SendBytes(std::string_view bytes) {
  if (bytes.empty()) return;
  std::vector<std::string> arguments{"send-keys", "-t", pane_, "-H", "--"};
  for (const char byte : bytes) {
    std::array<char, 3> hex{};
    // Without the cast, a byte such as 0xE9 would be negative where char is signed, print as
    // ffffffe9 and be cut to "ff" by the three-byte buffer.
    std::snprintf(hex.data(), hex.size(), "%02x",
                  static_cast<unsigned char>(byte));
    arguments.emplace_back(hex.data());
  }
  Tmux(std::move(arguments));
}

void TmuxSession::SendSignal(int signal) {
  std::optional<int> group;
  // The program may not have recorded its pid yet right after construction, so this waits for it.
  // The negative pid below addresses the whole process group.
  PollUntil([&] { return (group = ProgramPid()).has_value(); },
            kDefaultTimeout);
  if (!group) throw std::runtime_error("the program has not started");
  kill(-*group, signal);
}

std::vector<std::string> TmuxSession::CaptureRows(
    std::vector<std::string> options) const {
  std::vector<std::string> arguments{"capture-pane", "-p", "-t", pane_};
  arguments.insert(arguments.end(), options.begin(), options.end());
  return SplitRows(Tmux(std::move(arguments)));
}

std::vector<std::string> TmuxSession::Capture() const {
  return CaptureRows({});
}

std::vector<std::string> TmuxSession::CaptureWithColors() const {
  return CaptureRows({"-e"});
}

std::vector<std::string> TmuxSession::CaptureHistory() const {
  // "-S -" starts the capture at the oldest line of the history.
  return CaptureRows({"-S", "-"});
}

std::vector<std::vector<Cell>> TmuxSession::CaptureCells() const {
  const Size size = PaneSize();
  std::vector<std::vector<Cell>> cells;
  // Declared outside the row loop because a color or attribute set in one row holds in the
  // following ones until a sequence changes it.
  Cell attributes;
  for (const std::string& row : CaptureWithColors()) {
    std::vector<Cell>& line = cells.emplace_back();
    std::size_t i = 0;
    while (i < row.size()) {
      if (row[i] == '\x1b' && i + 1 < row.size() && row[i + 1] == '[') {
        // A control sequence ends at the first byte from '@' to '~'. The search starts after the
        // '[', which is itself in that range. In "\x1b[31m" at i = 0, final is 4 and the
        // parameters are the two characters "31".
        const std::size_t final = row.find_first_of(
            "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
            i + 2);
        if (final == std::string::npos) break;
        if (row[final] == 'm')
          ApplySgr(std::string_view(row).substr(i + 2, final - i - 2),
                   attributes);
        i = final + 1;
        continue;
      }
      Cell cell = attributes;
      // The limit keeps a sequence cut off at the end of the row from reaching past it.
      const std::size_t length = std::min(
          Utf8Length(static_cast<unsigned char>(row[i])), row.size() - i);
      cell.glyph = row.substr(i, length);
      line.push_back(cell);
      i += length;
    }
    // Captured rows come without trailing blanks, so short ones are filled up with default cells.
    // Missing rows are filled up in the same way below.
    line.resize(static_cast<std::size_t>(size.columns));
  }
  cells.resize(static_cast<std::size_t>(size.rows),
               std::vector<Cell>(static_cast<std::size_t>(size.columns)));
  return cells;
}

std::string TmuxSession::Dump() const {
  std::string dump;
  int number = 0;
  for (const std::string& row : Capture()) {
    const std::string label = std::to_string(number++);
    // Right-aligns the label to three characters: row 7 becomes "  7|". The min keeps the unsigned
    // subtraction from wrapping around on longer labels.
    dump += std::string(3 - std::min<std::size_t>(3, label.size()), ' ') +
            label + "|" + row + "\n";
  }
  return dump;
}

bool TmuxSession::WaitForScreen(
    const std::function<bool(const std::vector<std::string>&)>& ready,
    std::chrono::milliseconds timeout) const {
  return PollUntil([&] { return ready(Capture()); }, timeout);
}

bool TmuxSession::WaitForText(std::string_view needle,
                              std::chrono::milliseconds timeout) const {
  return WaitForScreen(
      [&](const std::vector<std::string>& rows) {
        // Rows are joined with newlines, so a needle may contain "\n" to span rows, but text that
        // wraps at the edge does not match as one piece.
        return Join(rows, "\n").find(needle) != std::string::npos;
      },
      timeout);
}

std::optional<int> TmuxSession::WaitForExit(
    std::chrono::milliseconds timeout) const {
  if (!PollUntil([&] { return Exists("exit"); }, timeout)) return std::nullopt;
  // The script writes the code to "exit.new" and renames it, so once "exit" exists its contents
  // are complete.
  return std::atoi(ReadFile("exit").c_str());
}

bool TmuxSession::WaitForSuspend(std::chrono::milliseconds timeout) const {
  return PollUntil([&] { return Exists("suspended"); }, timeout);
}

void TmuxSession::Resume() {
  if (!Exists("suspended"))
    throw std::logic_error("Resume: the program is not suspended");
  // The old flag must go before "resume" appears. In the other order the program could run on and
  // stop again at once, and this would delete the flag of the new suspension.
  std::filesystem::remove(directory_ + "/suspended");
  std::ofstream(directory_ + "/resume").flush();
}

::testing::AssertionResult TmuxSession::TerminalRestored() const {
  // The script finishes writing "held" before it creates either of these files, so with one of
  // them present the settings can be read in full.
  if (!Exists("exit") && !Exists("suspended")) {
    return ::testing::AssertionFailure()
           << "the program still holds the terminal (wait for its exit or "
              "suspend first)";
  }
  const std::vector<std::string> before = TerminalSettings(ReadFile("before"));
  const std::vector<std::string> after = TerminalSettings(ReadFile("held"));
  const std::vector<std::string> lost = Missing(before, after);
  // Checked separately because a terminal that already lacked echo or icanon at the start would
  // otherwise compare as equal. The list is in sorted order, as Missing needs.
  const std::vector<std::string> required = Missing({"echo", "icanon"}, after);
  if (lost.empty() && required.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the terminal was left with [" << Join(Missing(after, before), " ")
         << "] in place of [" << Join(lost, " ")
         << "]; echo and icanon must be on";
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", window_, "-x", std::to_string(columns), "-y",
        std::to_string(rows)});
}

Size TmuxSession::PaneSize() const {
  std::stringstream values(Query("#{pane_width} #{pane_height}"));
  Size size;
  values >> size.columns >> size.rows;
  return size;
}

// Both coordinates count from 0 at the top left of the pane.
Position TmuxSession::CursorPosition() const {
  std::stringstream values(Query("#{cursor_x} #{cursor_y}"));
  Position position;
  values >> position.column >> position.row;
  return position;
}

std::string TmuxSession::Query(std::string_view format) const {
  std::string value =
      Tmux({"display-message", "-p", "-t", pane_, "--", TmuxLiteral(format)});
  // Removes just the newline that tmux adds after the value.
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

bool TmuxSession::Exists(std::string_view file) const {
  return std::filesystem::exists(directory_ + "/" + std::string(file));
}

// A file that does not exist reads as an empty string, which ProgramPid relies on.
std::string TmuxSession::ReadFile(std::string_view file) const {
  std::ifstream in(directory_ + "/" + std::string(file));
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

std::optional<int> TmuxSession::ProgramPid() const {
  const std::string pid = ReadFile("pid");
  // The shell creates the file before it writes to it, so it can be seen empty. The final newline
  // shows that the number is complete.
  if (pid.empty() || pid.back() != '\n') return std::nullopt;
  return std::atoi(pid.c_str());
}

}  // namespace e2e
