// A library whose loading does not end until it is told to: its constructor
// runs inside the dynamic loader, which meanwhile holds its lock, as it does
// for the whole of a long library load. The test that opens it passes two
// pipes in LOADER_LOCK_HOLDER_FDS ("<to the test> <from the test>"): it is
// told 'e' once the lock is held, then 'r' when the test released it, or 't'
// when the holder gave up waiting.
#include <cstdio>
#include <cstdlib>

#include <poll.h>
#include <unistd.h>

__attribute__((constructor)) static void holdTheLoadersLock()
{
    const char *fds = std::getenv("LOADER_LOCK_HOLDER_FDS");
    int toTest = -1;
    int fromTest = -1;
    if (!fds || std::sscanf(fds, "%d %d", &toTest, &fromTest) != 2)
        return;
    (void)!write(toTest, "e", 1);
    pollfd release{fromTest, POLLIN, 0};
    const bool released = poll(&release, 1, 20000) == 1;
    (void)!write(toTest, released ? "r" : "t", 1);
}
