#include "Unit1.h"
#include "ui_Unit1.h"

#include "ApplicationTitle.h"
#include "ContentsTable.h"
#include "ContentsTreeDelegate.h"
#include "FirstPaint.h"
#include "FormPlacement.h"
#include "HandlerGuard.h"
#include "HighlightScript.h"
#include "HtmlDocument.h"
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "LocalFileRule.h"
#include "MessageBoxes.h"
#include "NotesKeeper.h"
#include "NotesPanel.h"
#include "ModalRunner.h"
#include "PagePath.h"
#include "ReadingViewControl.h"
#include "ReadAloud.h"
#include "RussianFileColumns.h"
#include "StudyTools.h"
#include "TaskBarName.h"
#include "TopicMatcher.h"
#include "TransientSettings.h"
#include "Unit3.h"
#include "Unit4.h"
#include "UserError.h"
#include "ValueOrThrow.h"
#include "WordMarkScript.h"
#include "ZoomSteps.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QStatusBar>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QUrl>

TForm1 *Form1 = nullptr;

static const QString BlankPage = QStringLiteral("about:blank");
// Item data under this role holds the entry's position, the key that entryAt() searches for and
// PagePath takes.
static constexpr int PositionRole = Qt::UserRole;
static constexpr int ZoomNoticeMs = 2000;
static constexpr int WheelNotch = 120;

TForm1::TForm1(QWidget *parent, const QString &contentsFile)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    FormPlacement::apply(this, FormPlacement::Sizeable);
    ui->Splitter1->setSizes({217, width() - 217});
    ui->Splitter1->setStretchFactor(1, 1);
    ui->TreeView1->setItemDelegate(new ContentsTreeDelegate(ui->TreeView1));
    // The classic style draws the tree's connecting lines and +/- buttons,
    // which the platform's own style may leave out.
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        classic->setParent(ui->TreeView1);
        ui->TreeView1->setStyle(classic);
    }
    ui->TreeView1->installEventFilter(this);
    ui->TreeView1->viewport()->installEventFilter(this);
    // Keys typed in the address box reach the box itself, whether they were
    // sent to it or to its line, which passes on what it does not use.
    ui->ComboBox1->installEventFilter(this);
    ui->ComboBox1->lineEdit()->setAccessibleName(QStringLiteral("Адрес"));
    showTreeSelection(false);
    // A broken contents file leaves the tree empty and says why; the window
    // itself works on.
    runGuarded([this, &contentsFile] { loadContents(contentsFile); });
    connectCommands();
    addNotes();
    m_study = new StudyTools(this, ui->N5);
    setUpReadingView();
    connectReadAloud();
}

void TForm1::connectReadAloud()
{
    m_readAloud = std::make_unique<ReadAloud>([this] { return webBrowser(); },
        ReadAloud::Actions{ui->ReadAloud, ui->ReadAloudHere, ui->ReadAloudPause, ui->ReadAloudStop,
            ui->ReadAloudSlower, ui->ReadAloudFaster, ui->ReadAloudVoices});
    ReadAloud *reading = m_readAloud.get();
    ui->ReadAloudVoices->menuAction()->setObjectName(QStringLiteral("ReadAloudVoices"));
    connectGuarded(ui->ReadAloud, &QAction::triggered, reading, &ReadAloud::read);
    connectGuarded(ui->ReadAloudHere, &QAction::triggered, reading, &ReadAloud::readHere);
    connectGuarded(ui->ReadAloudPause, &QAction::triggered, reading, &ReadAloud::togglePause);
    connectGuarded(ui->ReadAloudStop, &QAction::triggered, reading, &ReadAloud::stop);
    connectGuarded(ui->ReadAloudSlower, &QAction::triggered, reading, &ReadAloud::slower);
    connectGuarded(ui->ReadAloudFaster, &QAction::triggered, reading, &ReadAloud::faster);
    connectGuarded(ui->ReadAloudVoices, &QMenu::aboutToShow, reading, &ReadAloud::listVoices);
    connect(reading, &ReadAloud::notice, this, [this](const QString &text) {
        ui->StatusBar1->showMessage(text, ZoomNoticeMs);
    });
    // The engine and the speech-dispatcher it started end with the program.
    connect(qApp, &QCoreApplication::aboutToQuit, reading, &ReadAloud::shutDown);
}

TForm1::~TForm1() = default;

// The notes' panel docks beside the contents; their commands join the menus.
void TForm1::addNotes()
{
    m_notes = new NotesKeeper(this);
    addDockWidget(Qt::LeftDockWidgetArea, m_notes->panel());
    ui->N1->insertActions(ui->N4, m_notes->fileActions());
    ui->N1->insertSeparator(ui->N4);
    menuBar()->insertMenu(ui->N10->menuAction(), m_notes->menu());
}

void TForm1::loadContents(const QString &contentsFile)
{
    const QIcon image(QStringLiteral(":/images/tree0.svg"));
    const ContentsTable table = ContentsTable::fromFile(contentsFile);
    QList<QTreeWidgetItem *> parents;
    for (const ContentsEntry &entry : table.entries()) {
        // The list holds the chain of entries above the current one, and cutting it to the entry's
        // depth leaves its parent last. For depths 0, 1, 2, 1 the fourth entry finds three items,
        // keeps one and becomes a second child of the first. This relies on a depth being at most
        // one more than that of the entry before, as growing the list would add null parents.
        parents.resize(entry.depth);
        auto *item = parents.isEmpty() ? new QTreeWidgetItem(ui->TreeView1)
                                       : new QTreeWidgetItem(parents.last());
        item->setText(0, entry.title);
        item->setIcon(0, image);
        item->setData(0, PositionRole, entry.position);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        parents.append(item);
    }
}

void TForm1::connectCommands()
{
    const std::pair<QAction *, void (TForm1::*)()> commands[] = {
        {ui->ToolButton1, &TForm1::ToolButton1Click}, {ui->N2, &TForm1::N2Click},
        {ui->ToolButton2, &TForm1::ToolButton2Click}, {ui->N6, &TForm1::N6Click},
        {ui->ToolButton3, &TForm1::ToolButton3Click}, {ui->N7, &TForm1::N7Click},
        {ui->ToolButton5, &TForm1::ToolButton5Click}, {ui->N8, &TForm1::N8Click},
        {ui->ToolButton6, &TForm1::ToolButton6Click}, {ui->N9, &TForm1::N9Click},
        {ui->ToolButton4, &TForm1::ToolButton4Click}, {ui->N3, &TForm1::N3Click},
        {ui->ToolButton7, &TForm1::ToolButton7Click}, {ui->N13, &TForm1::N13Click},
        {ui->ToolButton8, &TForm1::ToolButton8Click}, {ui->N11, &TForm1::N11Click},
        {ui->N14, &TForm1::N14Click},
        {ui->ToolButton11, &TForm1::ToolButton11Click}, {ui->N12, &TForm1::N12Click},
        {ui->ToolButton9, &TForm1::ToolButton9Click}, {ui->N4, &TForm1::N4Click},
        {ui->ZoomIn, &TForm1::ZoomInClick}, {ui->ZoomOut, &TForm1::ZoomOutClick},
        {ui->ZoomReset, &TForm1::ZoomResetClick},
    };
    for (const auto &[action, handler] : commands)
        connectGuarded(action, &QAction::triggered, this, handler);

    // The tool buttons keep the names of their commands, and the fixed size of
    // the band's buttons (wider where the UI font needs it).
    for (QAction *action : ui->ToolBar1->actions()) {
        if (QWidget *button = ui->ToolBar1->widgetForAction(action)) {
            button->setObjectName(action->objectName());
            button->setMinimumSize(66, 36);
        }
    }
    // Ctrl with "=" (the plus key unshifted) and the keypad's keys zoom too.
    ui->ZoomIn->setShortcuts({ui->ZoomIn->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(ui->StatusBar1, &QStatusBar::messageChanged, this, &TForm1::restoreStatusText);
    connectGuarded(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connectGuarded(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

void TForm1::ensureWebBrowser()
{
    if (WebBrowser1)
        return;
    HtmlViewFactory *factory = HtmlViewLoader::factory();
    if (!factory)
        throw UserError(HtmlViewLoader::errorString());
    WebBrowser1 = factory->createHtmlView(ui->WebBrowser1Host);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    ui->WebBrowser1Layout->addWidget(WebBrowser1);
    m_notes->attachView(WebBrowser1);
    connect(WebBrowser1, &HtmlView::StatusTextChange, this, &TForm1::WebBrowser1StatusTextChange);
    connect(WebBrowser1, &HtmlView::ProgressChange, this, &TForm1::WebBrowser1ProgressChange);
    // A page that starts loading (or stops answering) ends the reading of the one before.
    connect(WebBrowser1, &HtmlView::ProgressChange, m_readAloud.get(), [this](int progress) {
        if (progress == 0)
            m_readAloud->stop();
    });
    WebBrowser1->addContextMenuAction(ui->ReadAloudHere);
    connect(WebBrowser1, &HtmlView::DocumentComplete, this, [this](const QString &url, bool ok) {
        runGuarded([&] { WebBrowser1DocumentComplete(url, ok); });
    });
    // Queued: the commands may open a box, which they should not do inside
    // the view's own handling of the mouse.
    connect(WebBrowser1, &HtmlView::HistoryButtonPress, this, [this](bool forward) {
        runGuarded([this, forward] { WebBrowser1HistoryButtonPress(forward); });
    }, Qt::QueuedConnection);
    connect(WebBrowser1, &HtmlView::ZoomWheel, this, [this](int angleDelta) {
        runGuarded([this, angleDelta] { WebBrowser1ZoomWheel(angleDelta); });
    });
    m_readingView->applyTo(WebBrowser1);
}

void TForm1::setUpReadingView()
{
    ReadingViewControl::Actions actions;
    actions.colours = {ui->ReadingColoursBook, ui->ReadingColoursWarm, ui->ReadingColoursDark,
                       ui->ReadingColoursContrast, ui->ReadingColoursYellow};
    actions.textLarger = ui->ReadingTextLarger;
    actions.textSmaller = ui->ReadingTextSmaller;
    actions.textNormal = ui->ReadingTextNormal;
    actions.spacing = {ui->ReadingSpacingNormal, ui->ReadingSpacingWide};
    actions.lineLength = {ui->ReadingLinesNormal, ui->ReadingLinesShort};
    // With Alt, the zoom's keys change the text size alone.
    ui->ReadingTextLarger->setShortcuts(
        {ui->ReadingTextLarger->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Equal)});
    m_readingView = new ReadingViewControl(actions, this);
    connect(m_readingView, &ReadingViewControl::changed, this, [this] {
        if (WebBrowser1)
            m_readingView->applyTo(WebBrowser1);
        showTreeSelection(ui->TreeView1->hasFocus());
    });
    connect(m_readingView, &ReadingViewControl::textSizeChanged, this, [this](int percent) {
        ui->StatusBar1->showMessage(QStringLiteral("Размер текста: %1 %").arg(percent), ZoomNoticeMs);
    });
}

// The result is never null: either the view exists or an exception has left this method. Callers
// therefore need a guarded handler around them.
HtmlView *TForm1::webBrowser()
{
    ensureWebBrowser();
    return WebBrowser1;
}

// Walks the whole tree in order and returns the first entry with this position, or null when there
// is none.
QTreeWidgetItem *TForm1::entryAt(int position) const
{
    for (QTreeWidgetItemIterator it(ui->TreeView1); *it; ++it) {
        if (positionOf(*it) == position)
            return *it;
    }
    return nullptr;
}

int TForm1::currentEntryPosition() const
{
    const QTreeWidgetItem *entry = ui->TreeView1->currentItem();
    return entry ? positionOf(entry) : -1;
}

int TForm1::positionOf(const QTreeWidgetItem *entry)
{
    return entry->data(0, PositionRole).toInt();
}

void TForm1::openEntry(int position, const QStringList &marks)
{
    QTreeWidgetItem *entry = entryAt(position);
    if (!entry)
        return;
    const QString path = PagePath::forPosition(position);
    // A position without a page starts no navigation, so its marks are dropped instead of waiting
    // for some other load.
    m_marks = PagePath::isPage(path) ? marks : QStringList();
    // Kept as a URL because the view reports the finished page that way. Both members must be set
    // before the navigation below, whose completion reads them.
    m_markedPage = QUrl::fromLocalFile(path).toString();
    expandSelectAndOpen(entry);
}

void TForm1::WebBrowser1DocumentComplete(const QString &url, bool ok)
{
    m_study->pageLoaded(WebBrowser1->Document(), url, ok);
    const QStringList marks = std::exchange(m_marks, {});
    if (!ok || marks.isEmpty() || QUrl(url) != QUrl(m_markedPage))
        return;
    if (HtmlDocument *document = webBrowser()->Document())
        document->runScriptThen(WordMarkScript::forForms(marks), this, showScriptFailure);
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored.
    // Running FormShow() for those would hide the address box and replace the page with the blank
    // one.
    if (!event->spontaneous()) {
        runGuarded([this] { FormShow(); });
        emit shown();
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Unsaved notes may keep the program running, if the student says so.
    if (!m_notes->mayEnd()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    FormClose();
}

// Only observes: the handlers run before the watched widget sees the event, which is then passed
// on through the base class. Errors are caught inside because this is called from Qt's own event
// delivery.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->TreeView1->viewport()) {
        // Long titles wrap within the tree's width (a scroll bar that comes or
        // goes changes it too), so the entries' heights follow the width.
        if (event->type() == QEvent::Resize)
            QTimer::singleShot(0, ui->TreeView1, &QTreeView::doItemsLayout);
        // A double-click is put off until the tree has handled the event itself, so that the
        // current entry and its selection are settled when TreeView1DblClick() reads them.
        if (event->type() == QEvent::MouseButtonRelease)
            TreeView1Click();
        else if (event->type() == QEvent::MouseButtonDblClick)
            QTimer::singleShot(0, this, [this] { runGuarded([this] { TreeView1DblClick(); }); });
    } else if (watched == ui->TreeView1) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            showTreeSelection(event->type() == QEvent::FocusIn);
        else if (event->type() == QEvent::KeyPress) {
            // Enter changes no selection, so the current entry can be opened at once, without the
            // timer.
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                runGuarded([this] { TreeView1DblClick(); });
        }
    } else if (watched == ui->ComboBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        runGuarded([this, key] { ComboBox1KeyDown(key); });
    }
    return QMainWindow::eventFilter(watched, event);
}

// The selected entry is drawn highlighted only while the tree has the focus.
void TForm1::showTreeSelection(bool shown)
{
    QPalette palette = ui->TreeView1->palette();
    // Only the selection's colours are the tree's own; the others follow the
    // windows' palette when it changes.
    palette.setResolveMask(0);
    // In chosen colours the selection takes them too.
    const bool ownColours = m_readingView && m_readingView->choice().colours != ReadingChoice::Colours::Book;
    const QPalette standard = ownColours ? QApplication::palette() : ui->TreeView1->style()->standardPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight,
                         standard.color(group, shown ? QPalette::Highlight : QPalette::Base));
        palette.setColor(group, QPalette::HighlightedText,
                         standard.color(group, shown ? QPalette::HighlightedText : QPalette::Text));
    }
    ui->TreeView1->setPalette(palette);
}

void TForm1::FormShow()
{
    // These start hidden at each showing; ToolButton6Click() brings the address box back and a
    // click in the tree hides it.
    ui->ComboBox1->hide();
    ui->Button1->hide();
    ui->Button2->hide();
    // Asked for once the window is on screen: set while it is still being
    // shown, the state does not reach every window manager (openbox leaves
    // the window at its designed size). The engine starts then too, not before.
    FirstPaint::then(this, [this] {
        setWindowState(windowState() | Qt::WindowMaximized);
        runGuarded([this] { valueOrThrow(webBrowser()->Navigate(BlankPage)); });
    });
}

void TForm1::FormClose()
{
    m_readAloud->shutDown();
    QCoreApplication::quit();
}

void TForm1::TreeView1Click()
{
    ui->ComboBox1->hide();
}

void TForm1::TreeView1DblClick()
{
    const QTreeWidgetItem *entry = ui->TreeView1->currentItem();
    if (!entry || !entry->isSelected())
        return;
    const QString path = PagePath::forPosition(positionOf(entry));
    if (!PagePath::isPage(path)) {
        // The view keeps what it shows; the status bar says why.
        WebBrowser1StatusTextChange(LocalFileRule::explanation(LocalFileRule::examine(path), path));
        return;
    }
    valueOrThrow(webBrowser()->Navigate(path));
}

void TForm1::openTopic(const QString &query)
{
    // The iterator goes through the entries in depth-first order, which is
    // the order of their positions.
    for (QTreeWidgetItemIterator it(ui->TreeView1); *it; ++it) {
        // The first match wins and ends the search; when nothing matches, the tree and the page
        // stay as they are.
        if (TopicMatcher::matches((*it)->text(0), query)) {
            expandSelectAndOpen(*it);
            return;
        }
    }
}

void TForm1::expandSelectAndOpen(QTreeWidgetItem *entry)
{
    expandSubtree(entry);
    // Every ancestor has to be open, or the entry would have no visible row to scroll to.
    for (QTreeWidgetItem *above = entry->parent(); above; above = above->parent())
        above->setExpanded(true);
    ui->TreeView1->setCurrentItem(entry);
    // TreeView1DblClick() ignores an entry that is not selected, so the selection must be in place
    // before the call below.
    entry->setSelected(true);
    ui->TreeView1->scrollToItem(entry);
    TreeView1DblClick();
}

void TForm1::expandSubtree(QTreeWidgetItem *entry)
{
    entry->setExpanded(true);
    for (int i = 0; i < entry->childCount(); ++i)
        expandSubtree(entry->child(i));
}

void TForm1::focusContents()
{
    ui->TreeView1->setFocus();
}

void TForm1::ComboBox1KeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        valueOrThrow(webBrowser()->Navigate(ui->ComboBox1->currentText()));
}

bool TForm1::isBlankPage()
{
    return webBrowser()->LocationURL() == BlankPage;
}

void TForm1::ToolButton1Click()
{
    QString picked;
    {
        const TransientSettings settings;
        QFileDialog dialog(this);
        RussianFileColumns::install(dialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            picked = dialog.selectedFiles().constFirst();
    }
    if (!picked.isEmpty())
        valueOrThrow(webBrowser()->Navigate(picked));
    ui->ComboBox1->clearEditText();
}

void TForm1::setApplicationTitle(const QString &title)
{
    ApplicationTitle::set(title);
    TaskBarName::showApplicationTitle();
}

void TForm1::runOnShownPage(const QString &title, PageViewResult (HtmlView::*command)(),
                            const QString &refusal)
{
    // The title changes before the check because the refusal box takes its caption from it:
    // "Назад" on the blank page shows "Невозможно!" under the caption "Назад".
    setApplicationTitle(title);
    if (!isBlankPage())
        valueOrThrow((webBrowser()->*command)());
    else
        MessageBoxes::showMessage(refusal);
}

void TForm1::ToolButton2Click()
{
    runOnShownPage(QStringLiteral("Назад"), &HtmlView::GoBack, QStringLiteral("Невозможно!"));
}

void TForm1::ToolButton3Click()
{
    runOnShownPage(QStringLiteral("Вперед"), &HtmlView::GoForward, QStringLiteral("Невозможно!"));
}

void TForm1::ToolButton5Click()
{
    valueOrThrow(webBrowser()->Refresh());
}

void TForm1::ToolButton6Click()
{
    // A hidden widget cannot take the focus, so the box is shown first. Selecting the old address
    // lets typing replace it.
    ui->ComboBox1->show();
    ui->ComboBox1->setFocus(Qt::ShortcutFocusReason);
    ui->ComboBox1->lineEdit()->selectAll();
}

// The name printed at the foot of every sheet.
static const QString BookName =
    QStringLiteral("Электронный учебник «Охрана труда и безопасность жизнедеятельности»");

// The title of the contents entry whose page is shown, empty when none is.
QString TForm1::shownEntryTitle()
{
    const QUrl shown = QUrl(webBrowser()->LocationURL());
    if (!shown.isLocalFile())
        return {};
    const QString shownPath = QDir::cleanPath(shown.toLocalFile());
    for (QTreeWidgetItemIterator it(ui->TreeView1); *it; ++it) {
        if (QDir::cleanPath(PagePath::forPosition(positionOf(*it))) == shownPath)
            return (*it)->text(0).simplified();
    }
    return {};
}

void TForm1::ToolButton4Click()
{
    m_readAloud->stop();
    webBrowser()->setPrintHeading(shownEntryTitle(), BookName);
    runOnShownPage(QStringLiteral("Печать"), &HtmlView::ExecPrintPreview,
                   QStringLiteral("Нет информация для печати!"));
}

void TForm1::ToolButton7Click()
{
    ModalRunner::showModal(Form4);
}

void TForm1::ToolButton8Click()
{
    // showModal() returns only when the window has been hidden, so the next call runs after that.
    ModalRunner::showModal(Form3);
    Form3->resumeCredits();
}

void TForm1::ToolButton11Click()
{
    setApplicationTitle(QStringLiteral("Справка"));
    MessageBoxes::showMessage(QStringLiteral("Обратитесь к автору! Справка не готова"));
}

void TForm1::ToolButton9Click()
{
    if (!m_notes->mayEnd())
        return;
    QCoreApplication::quit();
    close();
}

void TForm1::Button1Click()
{
    HighlightMatches(Form4->query());
}

void TForm1::Button2Click()
{
    // With no document there is nothing to search and the click is ignored, whereas
    // HighlightMatches() reports that case as an error.
    HtmlDocument *document = webBrowser()->Document();
    if (!document)
        return;
    // The find command's own failures are dropped without a message.
    static_cast<void>(document->execFindCommand());
}

void TForm1::HighlightMatches(const QString &query)
{
    HtmlDocument *document = webBrowser()->Document();
    if (!document)
        throw UserError(QStringLiteral("Страница не загружена, искать не в чем"));
    // Waited: a failure must end the search window's command before it
    // empties the query box.
    valueOrThrow(document->runScript(HighlightScript::forQuery(query)));
}

void TForm1::ZoomInClick()
{
    zoomTo(ZoomSteps::larger(zoomPercent()));
}

void TForm1::ZoomOutClick()
{
    zoomTo(ZoomSteps::smaller(zoomPercent()));
}

void TForm1::ZoomResetClick()
{
    zoomTo(ZoomSteps::Normal);
}

int TForm1::zoomPercent()
{
    // Rounded because the factor is binary floating point: 1.15 * 100 comes out just below 115 in
    // double arithmetic, and cutting it off would give 114. The current zoom is read from the view
    // each time, so no second copy can drift from it.
    return qRound(webBrowser()->ZoomFactor() * 100);
}

void TForm1::zoomTo(int percent)
{
    webBrowser()->SetZoomFactor(percent / 100.0);
    // The notice clears itself after ZoomNoticeMs, and restoreStatusText() then puts the page's
    // status text back.
    ui->StatusBar1->showMessage(QStringLiteral("Масштаб: %1 %").arg(percent), ZoomNoticeMs);
}

void TForm1::WebBrowser1StatusTextChange(const QString &text)
{
    // Remembered as well as shown, since a notice may cover it; an empty text means there is
    // nothing to restore.
    m_statusText = text;
    ui->StatusBar1->showMessage(text);
}

// When a passing notice (the zoom, a menu item's empty tip) has gone, the
// view's last status text is shown again.
void TForm1::restoreStatusText(const QString &shown)
{
    // Showing the text emits messageChanged again, this time with a non-empty text, so the nested
    // call stops at this test.
    if (shown.isEmpty() && !m_statusText.isEmpty())
        ui->StatusBar1->showMessage(m_statusText);
}

void TForm1::WebBrowser1ProgressChange(int progress, int progressMax)
{
    // The bar would repaint itself at once, and with it the whole window, an
    // OpenGL-composed one, several times per page; painted with the window's
    // next paint instead, it holds up no page.
    ui->ProgressBar1->setUpdatesEnabled(false);
    ui->ProgressBar1->setMaximum(progressMax);
    ui->ProgressBar1->setValue(progress);
    ui->ProgressBar1->setUpdatesEnabled(true);
}

void TForm1::WebBrowser1HistoryButtonPress(bool forward)
{
    if (forward)
        N7Click();
    else
        N6Click();
}

// A wheel turns in notches of 120, a touchpad in smaller pieces that add up.
void TForm1::WebBrowser1ZoomWheel(int angleDelta)
{
    // The remainder is carried to the next event. Three pieces of 50 add up to 150, which zooms in
    // once and leaves 30; a turn of -270 from zero zooms out twice and leaves -30.
    m_wheelTurn += angleDelta;
    for (; m_wheelTurn >= WheelNotch; m_wheelTurn -= WheelNotch)
        ZoomInClick();
    for (; m_wheelTurn <= -WheelNotch; m_wheelTurn += WheelNotch)
        ZoomOutClick();
}
