#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

// A fresh, empty home folder for the whole test run. What is left in it
// afterwards was written by the program or the libraries it drives; the
// system's font and graphics-driver caches are not the program's and are
// left out.
class FreshHome
{
public:
    FreshHome()
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            qunsetenv(variable);
    }

    QString path() const { return m_home.path(); }

    static QStringList filesLeftIn(const QString &home)
    {
        static const QStringList systemCaches{QStringLiteral(".cache/fontconfig/"),
                                              QStringLiteral(".cache/mesa_shader_cache/")};
        QStringList left;
        QDirIterator it(home, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = QDir(home).relativeFilePath(it.next());
            const bool system = std::any_of(systemCaches.begin(), systemCaches.end(),
                                            [&](const QString &cache) { return file.startsWith(cache); });
            if (!system)
                left << file;
        }
        return left;
    }

    // Reports every file left behind; true when there is none.
    bool reportLeftFiles() const
    {
        const QStringList left = filesLeftIn(m_home.path());
        for (const QString &file : left)
            std::fprintf(stderr, "FAIL!  : the run left %s in the home folder\n", qPrintable(file));
        return left.isEmpty();
    }

private:
    QTemporaryDir m_home;
};
