#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

// The few of Qt's own texts that its Russian catalogue leaves in English
// (the file dialog's "Folder"), in Russian from the program's resources.
class QtTextsSupplement : public QTranslator
{
    Q_OBJECT
public:
    explicit QtTextsSupplement(QObject *parent = nullptr);

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return m_texts.isEmpty(); }

private:
    QHash<QString, QString> m_texts; // by context and source text
};
