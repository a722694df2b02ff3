/*
 * Shows lines of text in a docked list and reports the row the student wants opened. A line is
 * known outside only by its row, so rows count in the order last given to setEntries(). Activation
 * by the list and the key filter both end in entryOpened.
 */
#include "NotesPanel.h"
#include "ui_NotesPanel.h"

#include <QKeyEvent>

NotesPanel::NotesPanel(QWidget *parent)
    : QDockWidget(parent)
    , ui(std::make_unique<Ui::NotesPanel>())
{
    ui->setupUi(this);
    ui->NotesList->addAction(ui->RemoveEntry);
    ui->NotesList->installEventFilter(this);
    connect(ui->NotesList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { emit entryOpened(ui->NotesList->row(item)); });
}

// Defined here, where Ui::NotesPanel is a complete type, as the unique_ptr needs to delete it.
NotesPanel::~NotesPanel() = default;

QAction *NotesPanel::bookmarkPageAction() const { return ui->BookmarkPage; }
QAction *NotesPanel::addNoteAction() const { return ui->AddNote; }
QAction *NotesPanel::showNotesAction() const { return ui->ShowNotes; }
QAction *NotesPanel::saveNotesAction() const { return ui->SaveNotes; }
QAction *NotesPanel::openNotesAction() const { return ui->OpenNotes; }
QAction *NotesPanel::removeEntryAction() const { return ui->RemoveEntry; }

void NotesPanel::setEntries(const QStringList &lines)
{
    // Read before clear(), which resets it to -1. With row 4 current and three new lines, min(4,
    // 2) selects the last one; with no lines the result is -1, no selection.
    const int current = ui->NotesList->currentRow();
    ui->NotesList->clear();
    ui->NotesList->addItems(lines);
    ui->NotesList->setCurrentRow(qMin(current, int(lines.size()) - 1));
}

int NotesPanel::currentEntry() const
{
    return ui->NotesList->currentRow();
}

void NotesPanel::setCurrentEntry(int row)
{
    ui->NotesList->setCurrentRow(row);
}

void NotesPanel::setReadCount(int read, int total)
{
    ui->ReadCount->setText(QStringLiteral("прочитано %1 из %2").arg(read).arg(total));
}

void NotesPanel::showAndFocus()
{
    show();
    raise();
    ui->NotesList->setFocus(Qt::ShortcutFocusReason);
}

// Enter opens the current line even where the platform's list would not
// activate it by that key.
bool NotesPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->NotesList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ui->NotesList->currentRow() >= 0) {
            emit entryOpened(ui->NotesList->currentRow());
            // The key stops here, so a list that does activate by Enter cannot emit entryOpened a
            // second time.
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}
