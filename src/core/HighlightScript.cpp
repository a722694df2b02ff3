#include "HighlightScript.h"

#include <QJsonDocument>
#include <QJsonArray>

QString HighlightScript::forQuery(const QString &query)
{
    const QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{query}).toJson(QJsonDocument::Compact));
    return QStringLiteral(
        "var q = %1[0]; if (!q) return 0; var n = 0, last = null;"
        "var all = document.all;"
        "for (var i = 0; i < all.length; ++i) { var e = all[i];"
        "  if (!(e.innerText || '').includes(q)) continue;"
        "  var inner = false; for (var c = e.firstElementChild; c; c = c.nextElementSibling)"
        "    if ((c.innerText || '').includes(q)) { inner = true; break; }"
        "  if (inner) continue; e.style.backgroundColor = '#FFFF00'; last = e; ++n; }"
        "if (last) last.scrollIntoView(true); return n;").arg(literal);
}
