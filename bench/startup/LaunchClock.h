#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The launch moment as the driver saw it, handed over on the command line in
// nanoseconds of the monotonic clock, which every process on the machine shares.
// The driver takes it just before it spawns the program, so the cost of
// spawning, loading the libraries and everything before main is counted.
class LaunchClock
{
public:
    static std::int64_t now()
    {
        using namespace std::chrono;
        return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    }

    LaunchClock(int argc, char **argv)
    {
        if (argc < 2) {
            std::fprintf(stderr, "usage: %s <launch time, monotonic ns>\n", argv[0]);
            std::exit(2);
        }
        m_launch = std::strtoll(argv[1], nullptr, 10);
    }

    double elapsedMs() const { return double(now() - m_launch) / 1e6; }

    // One result line for the driver: "<name> <milliseconds since launch>".
    void report(const char *name) const
    {
        std::printf("%s %.3f\n", name, elapsedMs());
        std::fflush(stdout);
    }

private:
    std::int64_t m_launch = 0;
};
