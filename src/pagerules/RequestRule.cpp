/*
 * Judges a request by its scheme first: anything but a file passes only if it is in-memory, while
 * a file is put to LocalFileRule according to the request's kind.
 */
#include "RequestRule.h"

#include "LocalFileRule.h"

static bool isInMemory(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("data") || scheme == QLatin1String("blob") || scheme == QLatin1String("about");
}

static bool isLocal(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
}

bool RequestRule::allows(const QUrl &request, Kind kind, const QUrl &document)
{
    if (!isLocal(request))
        return isInMemory(request);
    const QString file = LocalFileRule::pathOf(request);
    switch (kind) {
    case Kind::Page:
        return LocalFileRule::examine(file) == LocalFileRule::Verdict::Readable;
    case Kind::Shown:
        // A document that is not itself a local file gets no local files at all.
        return isLocal(document)
            && LocalFileRule::mayRead(LocalFileRule::folderOf(LocalFileRule::pathOf(document)), file);
    case Kind::Read:
        return false;
    }
    return false;
}
