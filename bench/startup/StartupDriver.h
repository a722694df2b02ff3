#pragma once

#include "MapWatcher.h"
#include "Samples.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// Launches the bare window, the program's start-up and the program itself in
// turn, each freshly, and gathers from every launch the moment its window was
// mapped (seen from the X server) and, where the program reports it, the moment
// of its first paint.
class StartupDriver
{
public:
    StartupDriver(const QString &binDir, int launches);
    int run();

private:
    struct Program
    {
        QString label;
        QString file;
        QStringList extraArguments;
        bool reportsPaint = false;
        // Milliseconds since launch by milestone: "mapped" as the X server saw
        // it, the others as the program reported them.
        QMap<QString, Samples> marks;
        double median(const QString &mark) const { return marks.value(mark).median(); }
        double p90(const QString &mark) const { return marks.value(mark).p90(); }
    };

    bool launch(Program &program, bool record);
    void printLinkCheck(const QString &file) const;
    void printErrorOutput() const;
    void printTable() const;

    QString m_binDir;
    int m_launches;
    MapWatcher m_watcher;
    QTemporaryDir m_workDir;
    QList<Program> m_programs;
};
