#pragma once

#include "MapWatcher.h"
#include "Samples.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

class QProcess;

// Launches each program of the comparison in turn, freshly, round after round,
// and gathers from every launch the moments its windows were mapped (seen from
// the X server), the milestones it reports itself, and, where the scenario
// says so, what pressing "Запуск" at once or two seconds after the start
// window's first paint costs.
class StartupDriver
{
public:
    StartupDriver(const QString &binDir, int launches);
    int run();

private:
    struct Program
    {
        QString key;
        QString label;
        QString file;
        QStringList extraArguments;
        bool reportsMarks = true;
        // Milliseconds after the start window's first paint at which the
        // driver presses "Запуск"; negative for no press.
        int clickAfterPaint = -1;
        // Milliseconds by milestone: "mapped" as the X server saw it, the
        // others as the program reported them, from launch unless named
        // "click…", which count from the press.
        QMap<QString, Samples> marks;
        double median(const QString &mark) const { return marks.value(mark).median(); }
    };

    bool launch(Program &program, bool record);
    bool waitForLine(QProcess &process, QByteArray &output, const QByteArray &mark) const;
    void printLinkCheck(const QString &file) const;
    void printErrorOutput() const;
    void printTables() const;
    const Program &program(const QString &key) const;

    QString m_binDir;
    int m_launches;
    MapWatcher m_watcher;
    QTemporaryDir m_workDir;
    QList<Program> m_programs;
    QList<Program> m_idlePrograms;
    static constexpr int IdleLaunches = 3;
};
