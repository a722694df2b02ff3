#pragma once

#include <QDockWidget>
#include <QList>
#include <QStringList>

#include <memory>

class QAction;

namespace Ui {
class NotesPanel;
}

// The «Закладки» panel beside the contents: the bookmarks and notes of the
// run, one line each, and how many contents entries have been read. It holds
// the notes' commands as actions; NotesKeeper carries them out. Enter or a
// double click on a line asks to open it, Delete to remove it.
class NotesPanel : public QDockWidget
{
    Q_OBJECT
public:
    explicit NotesPanel(QWidget *parent = nullptr);
    ~NotesPanel() override;

    QAction *bookmarkPageAction() const;
    QAction *addNoteAction() const;
    QAction *showNotesAction() const;
    QAction *saveNotesAction() const;
    QAction *openNotesAction() const;
    QAction *removeEntryAction() const;

    void setEntries(const QStringList &lines);
    int currentEntry() const;
    void setCurrentEntry(int row);
    void setReadCount(int read, int total);
    // Shows the panel and gives its list the keyboard focus.
    void showAndFocus();

signals:
    void entryOpened(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::NotesPanel> ui;
};
