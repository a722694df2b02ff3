/*
 * Feeds each entry title to SHA-256 with a newline after it, so "ab", "c" and "a", "bc" hash
 * differently.
 */
#include "BookIdentity.h"

#include <QCryptographicHash>

BookIdentity BookIdentity::of(const QString &title, const QStringList &entryTitles)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &entry : entryTitles) {
        hash.addData(entry.toUtf8());
        hash.addData(QByteArrayView("\n"));
    }
    return {title, QString::fromLatin1(hash.result().toHex())};
}
