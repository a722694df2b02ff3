#pragma once

#include <QList>

#include <sys/types.h>

// Keeps cores busy the way other programs on a student's machine do (an
// update, a virus scan): one child process spinning per core asked for. The
// children belong to this process alone, die with it and are ended and reaped
// by stop() or the destructor.
class BusyCores
{
public:
    BusyCores() = default;
    ~BusyCores();
    BusyCores(const BusyCores &) = delete;
    BusyCores &operator=(const BusyCores &) = delete;

    void start(int count);
    void stop();
    int count() const { return int(m_children.size()); }

private:
    QList<pid_t> m_children;
};
