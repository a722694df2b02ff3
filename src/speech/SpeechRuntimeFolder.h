#pragma once

#include <QTemporaryDir>

#include <memory>

// speech-dispatcher, started on demand by the speech engine, keeps its socket
// and logs under $XDG_RUNTIME_DIR, and under the home folder when that is not
// set. Where it is not set, this gives the engine a private temporary folder
// instead for as long as the object lives, and at its end stops the
// speech-dispatcher started there (which may ignore SIGTERM) and removes the
// folder.
class SpeechRuntimeFolder
{
public:
    SpeechRuntimeFolder();
    ~SpeechRuntimeFolder();
    SpeechRuntimeFolder(const SpeechRuntimeFolder &) = delete;
    SpeechRuntimeFolder &operator=(const SpeechRuntimeFolder &) = delete;

    // The private folder, or empty when the session's own is used.
    QString privatePath() const;

private:
    std::unique_ptr<QTemporaryDir> m_folder;

    void endDispatcher() const;
};
