#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWebEngineFindTextResult;
class QWebEnginePage;

// The view's own find dialog: searches the shown page for a text, forwards or
// backwards, with or without matching case, and tells how many matches there are.
class FindDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FindDialog(QWebEnginePage *page);

    // Shows the dialog beside the given window, which may be a modal window
    // of the program: a dialog owned by the modal window stays usable.
    void showOver(QWidget *owner);

private:
    void find(bool backward);
    void showResult(const QWebEngineFindTextResult &result);
    void placeBeside(QWidget *owner);
    void clearPageMatches();
    static QString clearSelectionScript();

    QPointer<QWebEnginePage> m_page;
    QLineEdit *m_text = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QLabel *m_matches = nullptr;
    bool m_matched = false;
    // Waits, after a search with matches ended, for the selection to remove.
    QPointer<QObject> m_selectionWatch;
};
