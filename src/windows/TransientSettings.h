#pragma once

#include <QTemporaryDir>

// While it lives, settings that Qt's own dialogs keep (the file dialog's last
// folder, for one) go to a temporary folder that is removed afterwards, so the
// program leaves no settings file behind.
class TransientSettings
{
public:
    TransientSettings();
    ~TransientSettings();

    TransientSettings(const TransientSettings &) = delete;
    TransientSettings &operator=(const TransientSettings &) = delete;

private:
    QTemporaryDir m_folder;
};
