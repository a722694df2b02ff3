#include "BusyCores.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

BusyCores::~BusyCores()
{
    stop();
}

// The child only spins: after fork() in a program with threads, nothing but
// async-signal-safe calls may run there.
[[noreturn]] static void spin(pid_t parent)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have gone before the request took effect.
    if (getppid() != parent)
        _exit(0);
    volatile unsigned long counter = 0;
    for (;;)
        counter = counter + 1;
}

void BusyCores::start(int count)
{
    const pid_t parent = getpid();
    while (m_children.size() < count) {
        const pid_t child = fork();
        if (child == 0)
            spin(parent);
        if (child < 0)
            return;
        m_children.append(child);
    }
}

void BusyCores::stop()
{
    for (const pid_t child : std::as_const(m_children))
        kill(child, SIGKILL);
    for (const pid_t child : std::as_const(m_children))
        waitpid(child, nullptr, 0);
    m_children.clear();
}
