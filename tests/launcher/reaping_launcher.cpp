// Runs a test and leaves no process of it behind, whatever happens to it.
//
//   reaping_launcher command [argument ...]
//
// The test runs in a process group of its own, and this launcher is the
// reaper of everything the test starts: a process whose parent ends (the
// engine's zygote and renderers when the test dies or hangs) is handed to the
// launcher instead of to init. So the test's whole tree stays below the
// launcher, where CTest's timeout finds and ends it, and once the test has
// ended the launcher ends what is left: otherwise an orphan would hold
// CTest's output pipe open and CTest would wait for it past the timeout.
// A signal that asks the launcher to end goes to the test's group first.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <dirent.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t test = 0;

void forward(int signal)
{
    if (test > 0)
        kill(-test, signal);
}

pid_t parentOf(const char *pid)
{
    char path[320];
    std::snprintf(path, sizeof path, "/proc/%s/stat", pid);
    FILE *file = std::fopen(path, "r");
    if (!file)
        return 0;
    char line[1024];
    const size_t size = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    line[size] = '\0';
    // "pid (name) state ppid ...": the name may hold blanks and brackets.
    const char *close = std::strrchr(line, ')');
    if (!close)
        return 0;
    char state = 0;
    int parent = 0;
    return std::sscanf(close + 1, " %c %d", &state, &parent) == 2 ? pid_t(parent) : 0;
}

void endChildren()
{
    DIR *proc = opendir("/proc");
    if (!proc)
        return;
    const pid_t self = getpid();
    while (const dirent *entry = readdir(proc)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        if (parentOf(entry->d_name) == self)
            kill(pid_t(std::atoi(entry->d_name)), SIGKILL);
    }
    closedir(proc);
}

// Ends the test's group and every process handed to the launcher, until it
// has no child left; a child's own children come to the launcher as it ends.
void endWhatIsLeft()
{
    kill(-test, SIGKILL);
    for (;;) {
        endChildren();
        if (waitpid(-1, nullptr, 0) < 0 && errno == ECHILD)
            return;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s command [argument ...]\n", argv[0]);
        return 2;
    }
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
        std::perror("reaping_launcher: PR_SET_CHILD_SUBREAPER");
    test = fork();
    if (test < 0) {
        std::perror("reaping_launcher: fork");
        return 2;
    }
    if (test == 0) {
        setpgid(0, 0);
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    setpgid(test, test);
    struct sigaction action = {};
    action.sa_handler = forward;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        sigaction(signal, &action, nullptr);

    int status = 0;
    while (waitpid(test, &status, 0) < 0) {
        if (errno != EINTR)
            break;
    }
    endWhatIsLeft();
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
