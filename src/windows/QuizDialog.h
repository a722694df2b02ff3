#pragma once

#include "QuizLibrary.h"
#include "QuizRun.h"

#include <QDialog>

#include <memory>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;

namespace Ui {
class QuizDialog;
}

// «Проверь себя»: the student picks a section, answers its questions one by
// one, each checked at once (a wrong one offers the page with the answer),
// and at the end sees the score and the wrong answers, and prints a result
// sheet with their name through the print preview.
class QuizDialog : public QDialog
{
    Q_OBJECT
public:
    // The section at the given index of the library's is offered first.
    explicit QuizDialog(const QuizLibrary &library, int firstSection, QWidget *parent = nullptr);
    ~QuizDialog() override;

signals:
    // The student asks for the page (a contents position) with an answer.
    void pageRequested(int position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start();
    void showQuestion();
    void check();
    void next();
    void showResult();
    void openWrongPage();
    void printSheet();
    void clearAnswers();

    std::unique_ptr<Ui::QuizDialog> ui;
    QuizLibrary m_library;
    std::optional<QuizRun> m_run;
    QButtonGroup *m_options = nullptr;
    QLineEdit *m_typed = nullptr;
};
