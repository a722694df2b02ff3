#pragma once

#include <QBuffer>
#include <QDialog>
#include <QPageLayout>
#include <QPdfDocument>
#include <QPrinter>

#include <memory>

class QActionGroup;
class QToolBar;
namespace Ui {
class PrintPreviewWindow;
}

// The print preview: the sheets of a PDF as they will be printed, the page
// layout (sheet size, orientation, margins), whether the sheets carry their
// headings (on at first) and the page's marks (off at first), and the print
// command. It makes no sheets itself: it says when the user changes a
// choice or asks to print, and shows the sheets it is given. While sheets
// are being made its choices wait; it can be closed, and the program left
// from it, at any moment.
class PrintPreviewWindow : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QPageLayout pageLayout READ pageLayout WRITE choosePageLayout)
public:
    explicit PrintPreviewWindow(QWidget *parent);
    ~PrintPreviewWindow() override;

    // The printer the user prints on, in the page layout chosen.
    QPrinter *printer() { return &m_printer; }
    QPageLayout pageLayout() const { return m_printer.pageLayout(); }
    // As the page setup does: the sheets are made again.
    void choosePageLayout(const QPageLayout &layout);
    bool headings() const;
    bool marks() const;

    // Shows the sheets of pdf; the choices can be changed again.
    void showSheets(const QByteArray &pdf);
    // Until the next sheets come: text tells why the choices wait.
    void showBusy(const QString &text);

signals:
    // A choice that changes the sheets.
    void choicesChanged();
    // The user has chosen where to print (the printer holds it).
    void printRequested();

private:
    void addTools();
    QAction *addTool(QToolBar *tools, const QString &text, const QString &icon, const QString &qtIcon);
    void setUpPage();
    void orient(QPageLayout::Orientation orientation);
    void askWhereToPrint();
    void takeQuitCommands();
    void setChoicesEnabled(bool enabled);

    std::unique_ptr<Ui::PrintPreviewWindow> ui;
    QPrinter m_printer{QPrinter::HighResolution};
    QToolBar *m_tools = nullptr;
    // What waits while sheets are being made: the print and the page's layout.
    QList<QAction *> m_choiceTools;
    QActionGroup *m_orientations = nullptr;
    QAction *m_portrait = nullptr;
    QAction *m_landscape = nullptr;
    QByteArray m_pdf;
    QBuffer m_source;
    QPdfDocument m_document;
};
