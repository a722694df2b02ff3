#pragma once

#include "BusyCores.h"
#include "MachineLoad.h"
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
// says so, what pressing "Запуск" a given time after the start window's first
// paint costs. Each round runs on the machine as it is ("quiet") and then with
// a spinning process on every core but one ("busy"), the same programs in the
// same rotation.
class StartupDriver
{
public:
    enum Condition { Quiet, Busy, Conditions };

    StartupDriver(const QString &binDir, int launches);
    // Launches only the programs with these keys (see the constructor); the
    // tables leave the others' figures empty.
    void keepOnly(const QStringList &keys);
    // Runs only the rounds of this condition.
    void keepOnlyCondition(Condition condition);
    // How many spinning processes a busy round runs (every core but one by default).
    void setBusyProcesses(int count) { m_busyProcesses = count; }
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
        // Milliseconds by milestone and condition: "mapped" as the X server
        // saw it, the others as the program reported them, from launch unless
        // named "click…", which count from the press.
        QMap<QString, Samples> marks[Conditions];
        double median(const QString &mark, Condition condition = Quiet) const
        {
            return marks[condition].value(mark).median();
        }
        double p90(const QString &mark, Condition condition = Quiet) const
        {
            return marks[condition].value(mark).p90();
        }
    };

    bool wanted(const Program &program) const;
    bool runRound(int round, Condition condition);
    bool launch(Program &program, Condition condition, bool record);
    bool waitForLine(QProcess &process, QByteArray &output, const QByteArray &mark) const;
    void printLinkCheck(const QString &file) const;
    void printErrorOutput() const;
    void printTables() const;
    void printStartWindowTable(Condition condition) const;
    void printPressTable(Condition condition) const;
    void printIdleTable() const;
    void printMilestones(Condition condition) const;
    const Program &program(const QString &key) const;

    QString m_binDir;
    int m_launches;
    MapWatcher m_watcher;
    QTemporaryDir m_workDir;
    QList<Program> m_programs;
    QList<Program> m_idlePrograms;
    QStringList m_only;
    bool m_conditionWanted[Conditions] = {true, true};
    int m_busyProcesses;
    BusyCores m_busy;
    MachineLoad m_load;
    // Per condition: the load average at the start of each round, and the
    // cores' worth of time the machine spent running during each round.
    Samples m_loadAverage[Conditions];
    Samples m_busyCores[Conditions];
    static constexpr int IdleLaunches = 3;
};
