#pragma once

#include <QString>
#include <QUrl>

// Which local files the page view and the search through the book may open.
// Only a regular file is ever opened: a named pipe would hold its reader for
// good, a device may never end. A page's folder is a wall: a file that lies
// outside it, once every symbolic link on its way is resolved, is not read
// for that page.
class LocalFileRule
{
public:
    enum class Verdict { Readable, Missing, Folder, NotAFile, Unreadable, Outside };

    // What the file at the path is, following symbolic links.
    static Verdict examine(const QString &path);
    // As examine, and Outside when the file does not lie in the folder or
    // below it.
    static Verdict examineWithin(const QString &folder, const QString &path);
    static bool mayRead(const QString &folder, const QString &path)
    {
        return examineWithin(folder, path) == Verdict::Readable;
    }
    // The local path of a file: address; empty for one that names another
    // machine (a shared folder there), which is never looked at: even a
    // look would go over the network.
    static QString pathOf(const QUrl &url);
    // The folder whose files a document may load: the one it lies in.
    static QString folderOf(const QString &document);
    // Why the file is not opened, in Russian, for the user.
    static QString explanation(Verdict verdict, const QString &path);

private:
    static bool liesWithin(const QString &folder, const QString &path);
};
