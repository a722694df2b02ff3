#pragma once

#include "DamageWatch.h"
#include "Samples.h"

#include <QMap>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

// Runs the program's window and the bare views in child processes of their
// own, turn about, so that each one's memory is its own, and gathers what
// they report into the tables.
class PageSession;
class QProcess;

class PageOpenDriver
{
public:
    PageOpenDriver(int rounds, int loads);
    int run();

    // The child's side: opens the pages and prints one line per figure.
    static int runChild(const QString &kind, int loads, int outside, const QSize &size);

private:
    struct Figures
    {
        Samples firstLoad; // the first pages after the blank one
        Samples load;
        Samples frame;
        Samples memoryKiB; // PSS
        Samples anonymousKiB;
        Samples processes;
        int framesMissing = 0;
        // Opened by a double-click from outside: the driver's figure and the
        // child's own, all from the second press.
        Samples outsideDamage;
        Samples outsidePress;
        Samples outsideLoad;
        Samples outsideFrame;
    };

    bool runOnce(const QString &kind);
    QString talkTo(QProcess &child, const QString &kind);
    static bool openFromOutside(PageSession &session, int cycles);
    static constexpr int SettleMs = 1000;
    void printTables() const;

    int m_rounds;
    int m_loads;
    QTemporaryDir m_dir;
    QSize m_viewSize;
    DamageWatch m_watch;
    // By kind ("textbook", "bare", "bare-a11y"), then by case ("small", "large", "afterLarge").
    QMap<QString, QMap<QString, Figures>> m_figures;
};
