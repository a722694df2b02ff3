#include "RussianTranslations.h"

#include "QtTextsSupplement.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void RussianTranslations::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    const QString marker = QStringLiteral("RussianTranslations");
    if (!app || app->findChild<QObject *>(marker, Qt::FindDirectChildrenOnly))
        return;
    auto *catalogues = new QObject(app);
    catalogues->setObjectName(marker);
    // The program speaks Russian whatever the system is set to: dates, numbers
    // and paper units in the dialogs follow.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &catalogue : {QStringLiteral("qtbase"), QStringLiteral("qtwebengine")}) {
        auto *translator = new QTranslator(catalogues);
        if (translator->load(russian, catalogue, QStringLiteral("_"), folder))
            QCoreApplication::installTranslator(translator);
    }
    // Installed last, it is asked first; it knows only what the catalogues lack.
    QCoreApplication::installTranslator(new QtTextsSupplement(catalogues));
}
