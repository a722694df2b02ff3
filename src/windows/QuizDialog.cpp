/*
 * Takes the student through the questions of one section on three stacked pages: the choice of
 * section, the questions, the result. start() puts a fresh run into m_run, showQuestion() builds
 * the answer widgets for its current question, check() hands the answer to the run and shows the
 * verdict, and next() goes on to another question or to showResult(). While a question is shown,
 * either m_typed or m_options is set, and check() tells the kind of answer by that. Textbook pages
 * are not opened here but asked for through pageRequested.
 */
#include "QuizDialog.h"

#include "HandlerGuard.h"
#include "ui_QuizDialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTextDocument>

#include <algorithm>

QuizDialog::QuizDialog(const QuizLibrary &library, int firstSection, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::QuizDialog>())
    , m_library(library)
{
    ui->setupUi(this);
    for (const QuizSection &section : m_library.sections())
        ui->SectionBox->addItem(section.title);
    const bool any = !m_library.sections().isEmpty();
    if (!any)
        ui->SectionBox->addItem(QStringLiteral("Вопросов для самопроверки нет"));
    ui->SectionBox->setCurrentIndex(any ? firstSection : 0);
    ui->SectionBox->setEnabled(any);
    ui->StartButton->setEnabled(any);
    ui->NotesBox->setPlainText(m_library.notes().join(u'\n'));
    ui->NotesLabel->setVisible(!m_library.notes().isEmpty());
    ui->NotesBox->setVisible(!m_library.notes().isEmpty());
    ui->StartButton->setDefault(true);
    connectGuarded(ui->StartButton, &QPushButton::clicked, this, &QuizDialog::start);
    connectGuarded(ui->CheckButton, &QPushButton::clicked, this, &QuizDialog::check);
    connectGuarded(ui->NextButton, &QPushButton::clicked, this, &QuizDialog::next);
    // The section box keeps its choice while the other pages are shown, so start() repeats the
    // same section with a new run.
    connectGuarded(ui->AgainButton, &QPushButton::clicked, this, &QuizDialog::start);
    connectGuarded(ui->SheetButton, &QPushButton::clicked, this, &QuizDialog::printSheet);
    connectGuarded(ui->WrongList, &QListWidget::itemActivated, this, &QuizDialog::openWrongPage);
    // check() shows this button only when the question's page is 0 or more, so the number is not
    // tested again here.
    connect(ui->AnswerPageButton, &QPushButton::clicked, this, [this] {
        if (m_run && !m_run->finished())
            emit pageRequested(m_run->question().page);
    });
    // Enter on a wrong answer opens its page; the list passes the key on,
    // where it would press the dialog's default button too.
    ui->WrongList->installEventFilter(this);
    ui->Pages->setCurrentWidget(ui->StartPage);
    ui->SectionBox->setFocus();
}

bool QuizDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->WrongList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runGuarded([this] { openWrongPage(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QuizDialog::~QuizDialog() = default;

void QuizDialog::start()
{
    const int chosen = ui->SectionBox->currentIndex();
    // Index -1 means no current line. The placeholder line of an empty library has index 0, which
    // is not below a size of 0, so no run is made from it either.
    if (chosen < 0 || chosen >= m_library.sections().size())
        return;
    m_run.emplace(m_library.sections().at(chosen));
    ui->Pages->setCurrentWidget(ui->QuestionPage);
    showQuestion();
}

void QuizDialog::clearAnswers()
{
    // takeAt() hands over the layout item but not its widget, so both are deleted. This also
    // destroys the line edit behind m_typed, which then only needs resetting; the button group is
    // not in the layout and is deleted separately.
    while (QLayoutItem *item = ui->AnswersLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    delete m_options;
    m_options = nullptr;
    m_typed = nullptr;
}

void QuizDialog::showQuestion()
{
    clearAnswers();
    const QuizQuestion &question = m_run->question();
    ui->ProgressLabel->setText(QStringLiteral("%1 — вопрос %2 из %3")
                                   .arg(m_run->section().title).arg(m_run->current() + 1).arg(m_run->count()));
    ui->QuestionLabel->setText(question.text);
    if (question.kind == QuizQuestion::Kind::ShortAnswer) {
        m_typed = new QLineEdit(ui->AnswersBox);
        m_typed->setAccessibleName(QStringLiteral("Ответ"));
        ui->AnswersLayout->addWidget(m_typed);
        // Shown now, not at the next event-loop turn, so that it takes the focus.
        m_typed->show();
        m_typed->setFocus();
    } else {
        m_options = new QButtonGroup(this);
        // Radio buttons exclude each other; in a group that is not exclusive several check boxes
        // can stay ticked together.
        m_options->setExclusive(question.kind == QuizQuestion::Kind::SingleChoice);
        for (int i = 0; i < question.answers.size(); ++i) {
            // The options' texts are shown as written, never as markup or mnemonics.
            QString text = question.answers[i].text;
            // A button takes a single & as a mnemonic mark and draws a double one as &, so "R&D"
            // is passed as "R&&D" to appear unchanged.
            text.replace(u'&', QStringLiteral("&&"));
            QAbstractButton *option = question.kind == QuizQuestion::Kind::SingleChoice
                ? static_cast<QAbstractButton *>(new QRadioButton(text, ui->AnswersBox))
                : new QCheckBox(text, ui->AnswersBox);
            // The button's id is the answer's index in the question; check() collects these ids
            // for answerChosen().
            m_options->addButton(option, i);
            ui->AnswersLayout->addWidget(option);
            option->show();
        }
        if (!m_options->buttons().isEmpty())
            m_options->buttons().first()->setFocus();
    }
    ui->VerdictLabel->clear();
    ui->AnswerPageButton->hide();
    ui->CheckButton->setEnabled(true);
    ui->CheckButton->setDefault(true);
    // current() counts from 0: of five questions, index 3 gives 4 < 5 and «Дальше», index 4 gives
    // «Итог».
    ui->NextButton->setText(m_run->current() + 1 < m_run->count() ? QStringLiteral("&Дальше") : QStringLiteral("&Итог"));
}

void QuizDialog::check()
{
    // An answered question is not handed to the run again, so repeated presses leave the first
    // verdict standing.
    if (!m_run || m_run->finished() || m_run->answered())
        return;
    QuizVerdict verdict;
    if (m_typed) {
        verdict = m_run->answerTyped(m_typed->text());
        m_typed->setReadOnly(true);
    } else {
        QList<int> chosen;
        for (QAbstractButton *option : m_options->buttons()) {
            if (option->isChecked())
                chosen.append(m_options->id(option));
            option->setEnabled(false);
        }
        // The list is empty when nothing was ticked, and that is submitted as an answer too.
        verdict = m_run->answerChosen(chosen);
    }
    // Full correctness is tested first; a verdict that is not right but has a score of 0.5 reads
    // as partly right, and one with 0 or less as wrong.
    QString said = verdict.right ? QStringLiteral("Верно.")
        : verdict.score > 0      ? QStringLiteral("Верно отчасти.")
                                 : QStringLiteral("Неверно.");
    // Only a typed answer gets the correct ones spelled out. Those with a weight of 1 or more are
    // listed; one with 0.5 is left out.
    if (!verdict.right && m_typed) {
        QStringList accepted;
        for (const QuizAnswer &answer : m_run->question().answers) {
            if (answer.weight >= 1)
                accepted.append(answer.text);
        }
        said += QStringLiteral(" Правильный ответ: %1.").arg(accepted.join(QStringLiteral(", ")));
    }
    if (!verdict.feedback.isEmpty())
        said += u' ' + verdict.feedback.join(u' ');
    ui->VerdictLabel->setText(said);
    // A negative page means the question has no page to open.
    ui->AnswerPageButton->setVisible(!verdict.right && m_run->question().page >= 0);
    ui->CheckButton->setEnabled(false);
    // Enter now leads onward: one press checks the answer, the next moves to the following
    // question.
    ui->NextButton->setDefault(true);
    ui->NextButton->setFocus();
}

void QuizDialog::next()
{
    if (!m_run || m_run->finished())
        return;
    m_run->next();
    // Tested after the step, since a finished run has no current question to show.
    if (m_run->finished())
        showResult();
    else
        showQuestion();
}

void QuizDialog::showResult()
{
    clearAnswers();
    ui->Pages->setCurrentWidget(ui->ResultPage);
    ui->ScoreLabel->setText(QStringLiteral("Результат: %1.\nРаздел: %2").arg(m_run->scoreText(), m_run->section().title));
    ui->WrongList->clear();
    for (const QuizQuestion &question : m_run->wrong()) {
        QString line = question.text;
        if (!question.pageTitle.isEmpty())
            line += QStringLiteral(" — страница «%1»").arg(question.pageTitle);
        auto *item = new QListWidgetItem(line, ui->WrongList);
        // The page number travels with the row, so openWrongPage() need not look the question up
        // again. The «Ошибок нет.» line below gets no such data.
        item->setData(Qt::UserRole, question.page);
    }
    if (m_run->wrong().isEmpty())
        new QListWidgetItem(QStringLiteral("Ошибок нет."), ui->WrongList);
    ui->WrongList->setCurrentRow(0);
    ui->SheetButton->setDefault(true);
    ui->StudentName->setFocus();
}

void QuizDialog::openWrongPage()
{
    const QListWidgetItem *item = ui->WrongList->currentItem();
    // isValid() keeps out the «Ошибок нет.» line: its missing data would convert to 0, which
    // counts as a page here.
    if (item && item->data(Qt::UserRole).isValid() && item->data(Qt::UserRole).toInt() >= 0)
        emit pageRequested(item->data(Qt::UserRole).toInt());
}

void QuizDialog::printSheet()
{
    if (!m_run)
        return;
    QTextDocument sheet;
    sheet.setHtml(m_run->resultSheet(ui->StudentName->text(), QDate::currentDate()));
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Проверь себя — %1").arg(m_run->section().title));
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("Лист результатов"));
    // The preview asks for the sheet whenever it has to lay it out, and the whole document is
    // drawn onto the printer it passes. Capturing the local by reference holds because exec()
    // returns before sheet is destroyed.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&sheet](QPrinter *target) { sheet.print(target); });
    // The preview's print command is a tool button, which takes no keyboard
    // focus: the usual print key reaches it, as in the page's preview.
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    const QList<QAction *> actions = preview.findChildren<QAction *>();
    // The action is found by its text, translated in the same context as Qt's own dialog, so the
    // match holds in Russian too. If none matches, the preview simply opens without the shortcut.
    const auto print = std::find_if(actions.cbegin(), actions.cend(), [&printText](const QAction *action) {
        return action->text() == printText;
    });
    if (print != actions.cend())
        (*print)->setShortcut(QKeySequence::Print);
    preview.exec();
}
