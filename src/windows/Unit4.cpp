#include "Unit4.h"
#include "ui_Unit4.h"

#include "BookIndex.h"
#include "ContentsTable.h"
#include "FormPlacement.h"
#include "FullTextResultDelegate.h"
#include "FullTextResultsModel.h"
#include "ListRowsAnnouncer.h"
#include "HandlerGuard.h"
#include "MessageBoxes.h"
#include "StudyTools.h"
#include "Unit1.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

TForm4 *Form4 = nullptr;

namespace {

// The pause in typing after which the text search runs.
constexpr int TypingPauseMs = 200;

} // namespace

TForm4::TForm4(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    FormPlacement::apply(this, FormPlacement::FixedDialog);
    connectGuarded(ui->BitBtn1, &QPushButton::clicked, this, &TForm4::BitBtn1Click);
    connectGuarded(ui->RadioButton1, &QRadioButton::clicked, this, &TForm4::RadioButton1Click);
    connectGuarded(ui->RadioButton2, &QRadioButton::clicked, this, &TForm4::RadioButton2Click);
    connectGuarded(ui->RadioButton3, &QRadioButton::clicked, this, &TForm4::RadioButton3Click);
    connectGuarded(ui->RadioButton4, &QRadioButton::clicked, this, &TForm4::RadioButton4Click);
    setupTextSearch();
    // The window opens with the focus in the query box.
    ui->Edit1->setFocus();
}

TForm4::~TForm4() = default;

void TForm4::setupTextSearch()
{
    m_collapsedHeight = height();
    m_results = new FullTextResultsModel(this);
    ui->ListBox1->setModel(m_results);
    ui->ListBox1->setItemDelegate(new FullTextResultDelegate(ui->ListBox1));
    new ListRowsAnnouncer(ui->ListBox1);
    connectGuarded(ui->ListBox1, &QListView::activated, this, &TForm4::ListBox1DblClick);
    // An empty list shows no sign of the focus and answers no key, so Tab
    // passes it by until it holds results.
    ui->ListBox1->setFocusPolicy(Qt::NoFocus);
    connect(m_results, &QAbstractItemModel::modelReset, this, [this] {
        ui->ListBox1->setFocusPolicy(m_results->rowCount() > 0 ? Qt::StrongFocus : Qt::NoFocus);
    });
    connect(ui->RadioButton4, &QRadioButton::toggled, this, &TForm4::showTextResults);

    ui->Edit1->installEventFilter(this);
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(TypingPauseMs);
    connectGuarded(&m_typingPause, &QTimer::timeout, this, &TForm4::searchText);
    connect(ui->Edit1, &QLineEdit::textEdited, this, [this] {
        if (ui->RadioButton4->isChecked())
            m_typingPause.start();
    });
    connectGuarded(&m_indexer, &BookIndexer::ready, this, &TForm4::searchText);
    connect(&m_indexer, &BookIndexer::failed, this, [this](const QString &message) {
        ui->Label1->setText(message);
    });
    // The terms of the book are read in the same pass.
    if (Form1)
        Form1->studyTools()->watchIndexer(&m_indexer);
    // The index is built once the main window has been shown.
    if (Form1)
        connect(Form1, &TForm1::shown, this, [this] { runGuarded([this] { startTextIndex(); }); },
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void TForm4::startTextIndex()
{
    m_results->clear();
    m_indexer.start(BookIndex::pagesOf(ContentsTable::bundled().entries(), QDir::currentPath()));
}

void TForm4::BitBtn1Click()
{
    // The text search keeps the query, and the focus, in the query box.
    if (ui->RadioButton4->isChecked()) {
        searchText();
        ui->Edit1->setFocus();
        return;
    }
    if (ui->RadioButton3->isChecked())
        Form1->openTopic(query());
    if (ui->RadioButton1->isChecked())
        Form1->Button1Click();
    if (ui->RadioButton2->isChecked())
        Form1->Button2Click();
    // The main window takes no input while this one is shown; its tree gets
    // the keyboard focus when the main window is active again. Here the
    // focus goes back to the query box for the next query.
    ui->Edit1->clear();
    Form1->focusContents();
    ui->Edit1->setFocus();
}

QString TForm4::query() const
{
    return ui->Edit1->text();
}

void TForm4::searchText()
{
    m_typingPause.stop();
    BookIndex *index = m_indexer.index();
    const QString typed = ui->Edit1->text();
    if (!index) {
        m_results->clear();
        ui->Label1->setText(typed.trimmed().isEmpty() ? QString()
                                                      : QStringLiteral("Указатель ещё строится, результаты появятся через миг…"));
        return;
    }
    FullTextResults results = index->search(typed);
    const bool nothingAsked = results.query.isEmpty();
    const bool cut = results.query.wasCut();
    const qsizetype count = results.hits.size();
    m_results->setResults(index, std::move(results));
    // An empty box says nothing; any other query says what it found.
    QString status;
    if (nothingAsked && !typed.trimmed().isEmpty())
        status = QStringLiteral("Ничего не найдено: в запросе нет ни букв, ни цифр");
    else if (!nothingAsked)
        status = count == 0 ? QStringLiteral("Ничего не найдено") : QStringLiteral("Найдено страниц: %1").arg(count);
    if (cut)
        status += QStringLiteral(" (запрос длинный, искались первые %1 слова)").arg(SearchQuery::MostWords);
    ui->Label1->setText(status);
    if (count > 0)
        ui->ListBox1->setCurrentIndex(m_results->index(0));
}

void TForm4::showTextResults(bool shown)
{
    ui->Label1->setVisible(shown);
    ui->ListBox1->setVisible(shown);
    const int height = shown ? ui->ListBox1->geometry().bottom() + 7 : m_collapsedHeight;
    setFixedSize(width(), height);
    keepOnScreen();
}

void TForm4::keepOnScreen()
{
    // Grown downwards, the window would reach under the task bar or past the
    // screen's edge on a small screen, or where the user has moved it low.
    if (!isVisible() || !screen())
        return;
    const QRect area = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const int overlap = frame.bottom() - area.bottom();
    if (overlap > 0)
        move(frame.left(), std::max(area.top(), frame.top() - overlap));
}

void TForm4::ListBox1DblClick()
{
    const QModelIndex current = ui->ListBox1->currentIndex();
    if (!current.isValid())
        return;
    const FullTextHit &hit = m_results->hit(current.row());
    Form1->openEntry(hit.position, hit.forms);
}

void TForm4::RadioButton1Click()
{
    ui->Edit1->setFocus();
}

void TForm4::RadioButton2Click()
{
    ui->Edit1->setFocus();
}

void TForm4::RadioButton3Click()
{
    ui->Edit1->setFocus();
}

void TForm4::RadioButton4Click()
{
    ui->Edit1->setFocus();
    searchText();
}

void TForm4::FormCloseQuery(bool &canClose)
{
    canClose = MessageBoxes::confirm(QStringLiteral("Вы уверенны?"), QStringLiteral("Confirm"));
}

void TForm4::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    event->setAccepted(canClose);
}

bool TForm4::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Edit1 && event->type() == QEvent::KeyPress && ui->ListBox1->isVisible()
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && m_results->rowCount() > 0) {
        ui->ListBox1->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
