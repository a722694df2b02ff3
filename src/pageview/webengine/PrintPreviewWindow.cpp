/*
 * Shows a PDF of sheets in a dialog and turns the user's choices into signals. The dialog owns the
 * printer, whose page layout is the single record of the sheet's size and orientation. A changed
 * choice emits choicesChanged; the receiver answers with showBusy, which locks the choices, and
 * later with showSheets, which loads the new PDF and unlocks them. Zooming and closing stay
 * available throughout.
 */
#include "PrintPreviewWindow.h"

#include "ui_PrintPreviewWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QIcon>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QScreen>
#include <QToolBar>

// Qt's print support carries pictures for these tools; a desktop theme's own come first.
static QIcon toolIcon(const QString &themed, const QString &qtIcon)
{
    if (qtIcon.isEmpty())
        return QIcon::fromTheme(themed);
    return QIcon::fromTheme(
        themed, QIcon(QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-24.png").arg(qtIcon)));
}

PrintPreviewWindow::PrintPreviewWindow(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::PrintPreviewWindow>())
{
    ui->setupUi(this);
    // Needs the column layout that setupUi has just created.
    addTools();
    connect(ui->headingsBox, &QCheckBox::toggled, this, &PrintPreviewWindow::choicesChanged);
    connect(ui->marksBox, &QCheckBox::toggled, this, &PrintPreviewWindow::choicesChanged);
    takeQuitCommands();
    // Qt opens a dialog at most two thirds of the screen wide and high: on a
    // small screen the tool bar would then hide tools behind its extension
    // arrow, and the sheet would be shown small.
    if (const QScreen *screen = parent ? parent->screen() : this->screen())
        resize(screen->availableGeometry().size() * 0.85);
    ui->sheets->setFocus();
}

PrintPreviewWindow::~PrintPreviewWindow()
{
    // The document is a member and dies before the child widgets, which the base class deletes
    // later, so the view must let go of it first.
    ui->sheets->setDocument(nullptr);
}

void PrintPreviewWindow::addTools()
{
    m_tools = new QToolBar(this);
    m_tools->setIconSize(QSize(24, 24));
    ui->column->insertWidget(0, m_tools);
    QAction *print = addTool(m_tools, QStringLiteral("Печать"), QStringLiteral("document-print"), QStringLiteral("printer"));
    // The tool buttons take no keyboard focus: the usual print key reaches it.
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, &PrintPreviewWindow::askWhereToPrint);
    connect(addTool(m_tools, QStringLiteral("Параметры страницы"), QStringLiteral("document-page-setup"),
                    QStringLiteral("page-setup")),
            &QAction::triggered, this, &PrintPreviewWindow::setUpPage);
    m_tools->addSeparator();
    // The group is exclusive: checking one orientation unchecks the other.
    m_orientations = new QActionGroup(this);
    m_portrait = addTool(m_tools, QStringLiteral("Книжная"), QString(), QStringLiteral("layout-portrait"));
    m_landscape = addTool(m_tools, QStringLiteral("Альбомная"), QString(), QStringLiteral("layout-landscape"));
    for (QAction *orientation : {m_portrait, m_landscape}) {
        orientation->setCheckable(true);
        m_orientations->addAction(orientation);
    }
    (pageLayout().orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
    // Connected to triggered, not toggled: setChecked in choosePageLayout emits only the latter,
    // so it cannot lead back into orient.
    connect(m_portrait, &QAction::triggered, this, [this] { orient(QPageLayout::Portrait); });
    connect(m_landscape, &QAction::triggered, this, [this] { orient(QPageLayout::Landscape); });
    // A snapshot of the tools added so far: print, page setup and the orientations. Tools added
    // below stay enabled while sheets are made, so a new tool's place decides whether it waits.
    m_choiceTools = m_tools->actions();
    m_tools->addSeparator();
    connect(addTool(m_tools, QStringLiteral("По ширине"), QString(), QStringLiteral("zoom-fit-width")),
            &QAction::triggered, ui->sheets, &SheetsView::fitWidth);
    connect(addTool(m_tools, QStringLiteral("Лист целиком"), QString(), QStringLiteral("zoom-fit-page")),
            &QAction::triggered, ui->sheets, &SheetsView::fitWholeSheet);
    QAction *zoomIn = addTool(m_tools, QStringLiteral("Крупнее"), QStringLiteral("zoom-in"), QStringLiteral("zoom-in"));
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    connect(zoomIn, &QAction::triggered, this, [this] { ui->sheets->zoomBy(1.25); });
    QAction *zoomOut = addTool(m_tools, QStringLiteral("Мельче"), QStringLiteral("zoom-out"), QStringLiteral("zoom-out"));
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    // The reciprocal of the step for zooming in: 1.25 × 0.8 = 1.
    connect(zoomOut, &QAction::triggered, this, [this] { ui->sheets->zoomBy(0.8); });
    m_tools->addSeparator();
    connect(addTool(m_tools, QStringLiteral("Закрыть"), QStringLiteral("window-close"), QString()),
            &QAction::triggered, this, &QDialog::reject);
}

QAction *PrintPreviewWindow::addTool(QToolBar *tools, const QString &text, const QString &icon, const QString &qtIcon)
{
    QAction *action = tools->addAction(toolIcon(icon, qtIcon), text);
    action->setToolTip(text);
    return action;
}

// The program's commands that leave it (Ctrl+Q) work in the preview too,
// even while it waits for its sheets.
void PrintPreviewWindow::takeQuitCommands()
{
    // The dialog shares the other windows' own action objects, so their shortcuts also fire while
    // it has the focus. They are collected once, at construction; actions created later are not
    // picked up.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window == this)
            continue;
        for (QAction *action : window->findChildren<QAction *>()) {
            if (action->menuRole() == QAction::QuitRole && !action->shortcut().isEmpty())
                addAction(action);
        }
    }
}

// The common path for page setup, the orientation tools and writes to the pageLayout property. It
// sets the checked orientation to match, then emits even when the layout is unchanged; PagePrinter
// compares layouts and keeps sheets that still fit.
void PrintPreviewWindow::choosePageLayout(const QPageLayout &layout)
{
    m_printer.setPageLayout(layout);
    (layout.orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
    emit choicesChanged();
}

bool PrintPreviewWindow::headings() const
{
    return ui->headingsBox->isChecked();
}

bool PrintPreviewWindow::marks() const
{
    return ui->marksBox->isChecked();
}

void PrintPreviewWindow::setUpPage()
{
    QPageSetupDialog setup(&m_printer, this);
    // The dialog has already stored the accepted layout in m_printer; passing it on updates the
    // orientation tools and announces the change.
    if (setup.exec() == QDialog::Accepted)
        choosePageLayout(m_printer.pageLayout());
}

void PrintPreviewWindow::orient(QPageLayout::Orientation orientation)
{
    QPageLayout layout = pageLayout();
    // A click on the orientation already in use must not ask for new sheets.
    if (layout.orientation() == orientation)
        return;
    layout.setOrientation(orientation);
    choosePageLayout(layout);
}

void PrintPreviewWindow::askWhereToPrint()
{
    // The dialog writes its choices straight into m_printer, where PagePrinter reads them after
    // printRequested. The page range offered runs from 1 to the number of sheets shown, and is 1
    // to 1 when there are none.
    QPrintDialog where(&m_printer, this);
    where.setMinMax(1, std::max(1, ui->sheets->sheetCount()));
    if (where.exec() == QDialog::Accepted)
        emit printRequested();
}

void PrintPreviewWindow::showSheets(const QByteArray &pdf)
{
    // The order matters: the view drops the document before it closes, and the document closes
    // before its buffer. The buffer must be closed too, because QBuffer ignores setBuffer while
    // open.
    ui->sheets->setDocument(nullptr);
    m_document.close();
    m_source.close();
    // Kept as a member because the buffer points at these bytes for as long as the document reads
    // from it.
    m_pdf = pdf;
    m_source.setBuffer(&m_pdf);
    m_source.open(QIODevice::ReadOnly);
    m_document.load(&m_source);
    ui->sheets->setDocument(&m_document);
    ui->stateLabel->setText(QStringLiteral("Листов: %1").arg(m_document.pageCount()));
    setChoicesEnabled(true);
}

void PrintPreviewWindow::showBusy(const QString &text)
{
    // Sheets shown earlier stay in view; only the label and the choices change.
    ui->stateLabel->setText(text);
    setChoicesEnabled(false);
}

void PrintPreviewWindow::setChoicesEnabled(bool enabled)
{
    ui->headingsBox->setEnabled(enabled);
    ui->marksBox->setEnabled(enabled);
    // A disabled action's shortcut does not fire either, so the print key cannot start a second
    // print meanwhile.
    for (QAction *tool : std::as_const(m_choiceTools))
        tool->setEnabled(enabled);
}
