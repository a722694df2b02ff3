/*
 * Redirects Qt's user settings on construction and points them at the standard configuration
 * folder on destruction.
 */
#include "TransientSettings.h"

#include <QSettings>
#include <QStandardPaths>

static void setUserSettingsPath(const QString &path)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
}

TransientSettings::TransientSettings()
{
    setUserSettingsPath(m_folder.path());
}

TransientSettings::~TransientSettings()
{
    // Runs before m_folder is destroyed, so the path never names a removed folder.
    setUserSettingsPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}
