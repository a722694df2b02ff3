#pragma once

#include "ContentsTable.h"
#include "PageViewResult.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class HtmlView;
class NotesKeeper;
class StudyTools;
class ReadingViewControl;
class ReadAloud;
class QTreeWidgetItem;

namespace Ui {
class TForm1;
}

// The main window: the contents tree on the left, the page view filling the
// rest, the tool bar and address box at the top, the progress and status bars
// at the bottom. The other windows reach it through its global instance and
// the few methods below marked for them; its controls stay its own. Handlers
// throw UserError, which the connections made here catch and show in the
// error box.
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    // The contents are read from the given file, the bundled one by default.
    explicit TForm1(QWidget *parent = nullptr, const QString &contentsFile = ContentsTable::bundledFile());
    ~TForm1() override;

    // Loads the page view module and puts its view in place, once.
    void ensureWebBrowser();

    // The contents entry at a depth-first position, or nullptr.
    QTreeWidgetItem *entryAt(int position) const;
    static int positionOf(const QTreeWidgetItem *entry);

    void FormShow();
    void FormClose();
    void TreeView1Click();
    void TreeView1DblClick();
    void ComboBox1KeyDown(int key);

    void ToolButton1Click(); // Open
    void ToolButton2Click(); // Back
    void ToolButton3Click(); // Forward
    void ToolButton5Click(); // Refresh
    void ToolButton6Click(); // Address box
    void ToolButton4Click(); // Print
    void ToolButton7Click(); // Search
    void ToolButton8Click(); // Credits
    void ToolButton11Click(); // Help
    void ToolButton9Click(); // Exit

    // The menu items run the same bodies as their tool buttons.
    void N2Click() { ToolButton1Click(); }
    void N3Click() { ToolButton4Click(); }
    void N4Click() { ToolButton9Click(); }
    void N6Click() { ToolButton2Click(); }
    void N7Click() { ToolButton3Click(); }
    void N8Click() { ToolButton5Click(); }
    void N9Click() { ToolButton6Click(); }
    void N13Click() { ToolButton7Click(); }
    void N11Click() { ToolButton8Click(); }
    void N12Click() { ToolButton11Click(); }
    void N14Click() { ToolButton8Click(); }

    // The page's zoom, for the rest of the run.
    void ZoomInClick();
    void ZoomOutClick();
    void ZoomResetClick();

    // The search window's two page commands: highlighting the search
    // window's query, and the find dialog.
    void Button1Click();
    void Button2Click();
    void HighlightMatches(const QString &query);

    // For the search window: opens the first entry, in depth-first order,
    // whose title begins with the query (case-sensitive), with every entry
    // above it and below it expanded; does nothing when none does.
    void openTopic(const QString &query);
    // For the search window: the contents tree gets the keyboard focus.
    void focusContents();
    // For the search window: opens an entry's page the way the topic search
    // does; once the page has loaded, marks the words of the given folded
    // forms on it and scrolls to the first.
    void openEntry(int position, const QStringList &marks = {});

    void WebBrowser1StatusTextChange(const QString &text);
    void WebBrowser1ProgressChange(int progress, int progressMax);
    void WebBrowser1HistoryButtonPress(bool forward);
    void WebBrowser1ZoomWheel(int angleDelta);

    // The page view; throws when its module could not be loaded.
    HtmlView *webBrowser();
    // The terms panel and the self-check.
    StudyTools *studyTools() const { return m_study; }
    // The contents position of the tree's current entry; -1 for none.
    int currentEntryPosition() const;

    // The student's bookmarks, notes and read pages.
    NotesKeeper *notesKeeper() const { return m_notes; }

signals:
    // The window has been shown (by the program, not restored by the user).
    void shown();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString shownEntryTitle();
    std::unique_ptr<Ui::TForm1> ui;
    HtmlView *WebBrowser1 = nullptr;

    void WebBrowser1DocumentComplete(const QString &url, bool ok);
    void loadContents(const QString &contentsFile);
    void expandSelectAndOpen(QTreeWidgetItem *entry);
    static void expandSubtree(QTreeWidgetItem *entry);
    void connectCommands();
    void showTreeSelection(bool shown);
    bool isBlankPage();
    // The commands' title: message boxes' caption and task-bar name.
    void setApplicationTitle(const QString &title);
    // Sets the application title, then runs the view's command unless the
    // blank page is shown, where the refusal is shown instead.
    void runOnShownPage(const QString &title, PageViewResult (HtmlView::*command)(), const QString &refusal);
    int zoomPercent();
    // Zooms the page and tells the new zoom in the status bar for a moment.
    void zoomTo(int percent);
    void restoreStatusText(const QString &shown);
    // The «Вид» menu's reading view: the pages' and the windows' look.
    void setUpReadingView();
    ReadingViewControl *m_readingView = nullptr;

    // The words to mark on the page being opened, and its address.
    QString m_markedPage;
    QStringList m_marks;
    StudyTools *m_study = nullptr;

    QString m_statusText;
    NotesKeeper *m_notes = nullptr;
    void addNotes();
    int m_wheelTurn = 0;

    std::unique_ptr<ReadAloud> m_readAloud;
    void connectReadAloud();
};

extern TForm1 *Form1;
