#pragma once

#include "BookIndexer.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class FullTextResultsModel;
class QCloseEvent;

namespace Ui {
class TForm4;
}

// The search window: one query and four kinds of search. The checked kind
// and the query stay between showings; every search but the one through the
// text empties the query. Searching the text shows its results in a list
// below the controls, which follows the query as it is typed.
class TForm4 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

    // Runs the checked kind of search; throws when the page cannot be
    // searched, and then leaves the query and the focus as they are.
    void BitBtn1Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    // Opens the page of the result in the list's current row.
    void ListBox1DblClick();
    // Asks whether the window may close.
    void FormCloseQuery(bool &canClose);

    // The query as typed, for the main window's highlight command.
    QString query() const;

    // Builds the text index anew from the book under the current directory,
    // on a worker thread; searches wait for it.
    void startTextIndex();
    const BookIndexer &textIndexer() const { return m_indexer; }

protected:
    // Every way of closing the window comes here.
    void closeEvent(QCloseEvent *event) override;
    // The down arrow in the query box goes on to the text search's results.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void searchText();
    void showTextResults(bool shown);
    // Moves the window up so that all of it stays on the screen.
    void keepOnScreen();
    void setupTextSearch();

    std::unique_ptr<Ui::TForm4> ui;
    BookIndexer m_indexer;
    QTimer m_typingPause;
    FullTextResultsModel *m_results = nullptr;
    int m_collapsedHeight = 0;
};

extern TForm4 *Form4;
