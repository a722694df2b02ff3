/*
 * Presses the keys of the view menu and checks the result as drawn: computed styles in the page,
 * widget palettes and grabbed pixels. The colour tests share one list of choices, each row pairing
 * a choice with its key, and compare with ReadingColours::of() or with a least contrast. A choice
 * changes the application's palette, which outlasts the window, so the standard palette is taken
 * once before the first test and put back after each. Palette and page changes arrive through the
 * event loop and are awaited.
 */
#include "HtmlView.h"
#include "MainWindowFixture.h"
#include "ModalWatcher.h"
#include "ReadingColourChoices.h"
#include "ReadingColours.h"
#include "ReadingViewProbe.h"
#include "TestRegistry.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QListView>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using Colours = ReadingChoice::Colours;

// The «Вид» menu in the main window, driven with its keys: the page and the
// program's own windows take the chosen look.
class ReadingViewWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuSitsBeforeTheAboutMenu();
    void coloursReachEveryWindowButTheCredits_data();
    void coloursReachEveryWindowButTheCredits();
    void checkAndRadioIndicatorsStandOut_data();
    void checkAndRadioIndicatorsStandOut();
    void textSizeIsApartFromZoom();
    void searchMarksStandOut_data();
    void searchMarksStandOut();

private:
    static void press(const QKeySequence &key);
    static QVariant evaluate(const QString &script) { return PageFixture::evaluate(MainWindowFixture::view(), script); }

    std::unique_ptr<MainWindowFixture> m_main;
    // The palette as it was before any test chose a colour. It is the reference for both the
    // restoring in cleanup() and the checks on the credits window.
    QPalette m_standard;
};

void ReadingViewWindowsTest::initTestCase()
{
    // This runs once ahead of the first init(). Taken later, it could already hold a chosen
    // colour.
    m_standard = QApplication::palette();
}

void ReadingViewWindowsTest::init()
{
    m_main = std::make_unique<MainWindowFixture>();
}

void ReadingViewWindowsTest::cleanup()
{
    m_main.reset();
    // The palette belongs to the application, which outlives the windows.
    QApplication::setPalette(m_standard);
    // A palette set for a widget class applies to that class by name, so the two button classes
    // are put back separately.
    for (const char *buttonClass : {"QCheckBox", "QRadioButton"})
        QApplication::setPalette(m_standard, buttonClass);
}

void ReadingViewWindowsTest::press(const QKeySequence &key)
{
    // An earlier step may have left another window active, such as the dialog in the indicator
    // test. The shortcuts belong to the main window, so it is activated and the tree focused
    // before each key.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    MainWindowFixture::tree()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), MainWindowFixture::tree());
    QTest::keySequence(QApplication::focusWidget(), key);
}

void ReadingViewWindowsTest::menuSitsBeforeTheAboutMenu()
{
    QStringList titles;
    for (QAction *menu : control<QMenuBar>(Form1, "MainMenu1")->actions())
        titles << menu->text();
    QCOMPARE(titles, (QStringList{QStringLiteral("Файл"), QStringLiteral("Поиск"), QStringLiteral("Вид"),
                                  QStringLiteral("Закладки"), QStringLiteral("О программе")}));
    // Every item has its key, shown in the menu; the choices are exclusive.
    const QList<QAction *> items = control<QMenu>(Form1, "ViewMenu")->findChildren<QAction *>();
    int checkable = 0;
    // Looks at the items inside the submenus. Each needs a shortcut, and a checkable one must also
    // belong to an exclusive group, so that choosing it clears the previous choice.
    for (const QMenu *submenu : control<QMenu>(Form1, "ViewMenu")->findChildren<QMenu *>()) {
        for (QAction *item : submenu->actions()) {
            QVERIFY2(!item->shortcut().isEmpty(), qPrintable(item->text()));
            if (item->isCheckable()) {
                ++checkable;
                QVERIFY(item->actionGroup() && item->actionGroup()->isExclusive());
            }
        }
    }
    // The number of choices in all submenus together, so adding or removing one means changing
    // this count.
    QCOMPARE(checkable, 9);
    QCOMPARE(control<QAction>(Form1, "ReadingColoursYellow")->text(), QStringLiteral("Чёрным по жёлтому"));
}

// Each colour choice with its key: Ctrl+2 to Ctrl+5 (Ctrl+1 is the book's own).
static void addReadingColumnsWithKeys()
{
    // The columns must be declared in the order in which the rows are filled: the key first, then
    // the colours and the least contrast.
    QTest::addColumn<QKeySequence>("key");
    addReadingColourColumns();
    // Counts up with each choice, so the first gets Ctrl+2 and the fourth Ctrl+5. This holds only
    // while the list of choices is in the same order as the menu's keys.
    int digit = Qt::Key_2;
    forEachReadingColourChoice([&digit](const char *name, Colours colours, double least) {
        QTest::newRow(name) << QKeySequence(Qt::CTRL | Qt::Key(digit++)) << colours << least;
    });
}

void ReadingViewWindowsTest::coloursReachEveryWindowButTheCredits_data()
{
    addReadingColumnsWithKeys();
}

void ReadingViewWindowsTest::coloursReachEveryWindowButTheCredits()
{
    QFETCH(QKeySequence, key);
    QFETCH(Colours, colours);
    const ReadingColours chosen = ReadingColours::of(colours);
    // Grabbed before any colour is chosen, as the picture the button must still match afterwards.
    const QImage creditsButton = control<QPushButton>(Form3, "BitBtn1")->grab().toImage();
    const QString page = m_main->pages.writePage(27, QStringLiteral("<h1>Вибрация.</h1><p>Текст.</p>"));
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), page));

    press(key);
    QTRY_COMPARE(QApplication::palette().color(QPalette::Base), chosen.background);
    // The book's own colours are one of the exclusive choices and must have been cleared by the
    // new one.
    QVERIFY(Form1->findChild<QAction *>(QStringLiteral("ReadingColoursBook"))->isChecked() == false);
    // The page shown, at once.
    QTRY_COMPARE(evaluate(QStringLiteral("return getComputedStyle(document.body).backgroundColor;")).toString(),
                 QStringLiteral("rgb(%1, %2, %3)").arg(chosen.background.red()).arg(chosen.background.green()).arg(chosen.background.blue()));
    // The contents tree as drawn: its background below the last entry, and
    // its text.
    QTreeWidget *tree = MainWindowFixture::tree();
    const QImage shot = tree->viewport()->grab().toImage();
    // Three pixels in from the lower right corner, which is free of entries as long as the
    // contents do not fill the tree's height.
    QCOMPARE(shot.pixelColor(shot.width() - 3, shot.height() - 3), chosen.background);
    QCOMPARE(tree->palette().color(QPalette::Text), chosen.text);
    // Smoothed letter edges are blends of the two colours, so one pixel of exactly the text colour
    // is enough. The search covers the first entry's line and stops at the first hit.
    bool textDrawn = false;
    const QRect firstLine = tree->visualItemRect(tree->topLevelItem(0));
    for (int x = firstLine.left(); x < firstLine.right() && !textDrawn; ++x) {
        for (int y = firstLine.top(); y < firstLine.bottom() && !textDrawn; ++y)
            textDrawn = shot.pixelColor(x, y) == chosen.text;
    }
    QVERIFY(textDrawn);
    // The tool bar, the status bar and the search window with its results.
    QCOMPARE(control<QToolBar>(Form1, "ToolBar1")->palette().color(QPalette::Window), chosen.background);
    QCOMPARE(control<QStatusBar>(Form1, "StatusBar1")->palette().color(QPalette::WindowText), chosen.text);
    auto *results = control<QListView>(Form4, "ListBox1");
    QCOMPARE(results->palette().color(QPalette::Base), chosen.background);
    QCOMPARE(results->palette().color(QPalette::Text), chosen.text);
    QCOMPARE(Form4->palette().color(QPalette::Window), chosen.background);
    // A message box: printing the blank page is refused in one.
    QColor boxBackground;
    {
        // The colour is copied inside the callback, because the box is gone once Enter has closed
        // it.
        ModalWatcher watcher([&boxBackground](QWidget *box) {
            boxBackground = box->palette().color(QPalette::Window);
            QTest::keyClick(box, Qt::Key_Return);
        });
        QVERIFY(PageFixture::navigate(MainWindowFixture::view(), QStringLiteral("about:blank")));
        MainWindowFixture::click(Form1->findChild<QAction *>(QStringLiteral("ToolButton4")));
        QTRY_VERIFY(watcher.seen().opened);
    }
    QCOMPARE(boxBackground, chosen.background);
    // The credits keep their own look.
    auto *creditsOk = control<QPushButton>(Form3, "BitBtn1");
    // Compared pixel by pixel, which would also reveal a change that the palette checks below do
    // not cover.
    QCOMPARE(creditsOk->grab().toImage(), creditsButton);
    QCOMPARE(Form3->palette().color(QPalette::Window), m_standard.color(QPalette::Window));
    QCOMPARE(creditsOk->palette().color(QPalette::Button), m_standard.color(QPalette::Button));

    // The book's own colours bring the standard palette back.
    press(QKeySequence(Qt::CTRL | Qt::Key_1));
    QTRY_COMPARE(QApplication::palette().color(QPalette::Base), m_standard.color(QPalette::Base));
    // The windows take a new palette from the event loop.
    QTRY_COMPARE(tree->palette().color(QPalette::Text), m_standard.color(QPalette::Text));
    QTRY_COMPARE(tree->palette().color(QPalette::Base), m_standard.color(QPalette::Base));
}

void ReadingViewWindowsTest::checkAndRadioIndicatorsStandOut_data()
{
    QTest::addColumn<bool>("radio");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<Colours>("colours");
    for (const bool radio : {false, true}) {
        // Starts again at 2 for each kind of button, so check boxes and radio buttons go through
        // the same keys.
        int digit = Qt::Key_2;
        forEachReadingColourChoice([radio, &digit](const char *name, Colours colours, double) {
            QTest::addRow("%s, %s", radio ? "radio button" : "check box", name)
                << radio << QKeySequence(Qt::CTRL | Qt::Key(digit++)) << colours;
        });
    }
}

// The greatest contrast between two images' pixels in a rectangle.
static double mostContrast(const QImage &a, const QImage &b)
{
    // 1.0 is the lowest possible ratio, that of two equal colours. Both images must have the same
    // size, since the second is read at the first one's coordinates.
    double most = 1.0;
    for (int x = 0; x < a.width(); ++x) {
        for (int y = 0; y < a.height(); ++y)
            most = std::max(most, Contrast::ratio(a.pixelColor(x, y), b.pixelColor(x, y)));
    }
    return most;
}

// A dialog's check box or radio button as drawn: its indicator's frame stands
// out from the window behind it (3:1, as for any control's edge), and so
// does its mark when it is checked.
void ReadingViewWindowsTest::checkAndRadioIndicatorsStandOut()
{
    QFETCH(bool, radio);
    QFETCH(QKeySequence, key);
    QFETCH(Colours, colours);
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    // The cast gives both branches of the conditional a common type. The button is created without
    // a parent, and adding it to the dialog's layout makes the dialog its owner.
    QAbstractButton *button = radio ? static_cast<QAbstractButton *>(new QRadioButton(QStringLiteral("Вариант")))
                                    : new QCheckBox(QStringLiteral("Вариант"));
    layout->addWidget(button);
    // Shown without being modal, so the main window can still be activated and take the key.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    press(key);
    const QColor background = ReadingColours::of(colours).background;
    QTRY_COMPARE(dialog.palette().color(QPalette::Window), background);
    QTRY_COMPARE(button->palette().color(QPalette::WindowText), ReadingColours::of(colours).text);

    QStyleOptionButton option;
    option.initFrom(button);
    // The style gives the rectangle in the button's own coordinates. It is mapped to the dialog
    // below, since the dialog is what gets grabbed.
    const QRect indicator = button->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator
                                                                  : QStyle::SE_CheckBoxIndicator, &option, button);
    QVERIFY(!indicator.isEmpty());
    const QRect shown(button->mapTo(&dialog, indicator.topLeft()), indicator.size());
    // The dialog is grabbed, not the button, to see the window behind.
    const auto shot = [&dialog, &shown] { return dialog.grab(shown).toImage().convertToFormat(QImage::Format_RGB32); };
    button->setChecked(false);
    const QImage unchecked = shot();
    // A plain image of the window colour, the same size as the shot. Compared with it, background
    // pixels give a ratio of 1 and only the frame can reach 3.
    QImage window(unchecked.size(), QImage::Format_RGB32);
    window.fill(background);
    QVERIFY2(mostContrast(unchecked, window) >= 3.0, qPrintable(QString::number(mostContrast(unchecked, window))));
    button->setChecked(true);
    const QImage checked = shot();
    // The frame is in both shots, so pixels that did not change give 1 and the greatest contrast
    // comes from the mark.
    QVERIFY2(mostContrast(checked, unchecked) >= 3.0, qPrintable(QString::number(mostContrast(checked, unchecked))));
}

void ReadingViewWindowsTest::textSizeIsApartFromZoom()
{
    const QString page = m_main->pages.writePage(27, QStringLiteral("<p>Текст.</p>"));
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), page));
    const QString size = QStringLiteral("return getComputedStyle(document.querySelector('p')).fontSize;");
    // The starting size that the later figures are based on: 125 % of 16 is 20 pixels, 300 % is 48
    // and 250 % is 40.
    QCOMPARE(evaluate(size).toString(), QStringLiteral("16px"));
    press(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Equal));
    QTRY_COMPARE(evaluate(size).toString(), QStringLiteral("20px"));
    QCOMPARE(control<QStatusBar>(Form1, "StatusBar1")->currentMessage(), QStringLiteral("Размер текста: 125 %"));
    // Uses the plus key where the first step used the equals key, so both are shown to enlarge the
    // text.
    for (int i = 0; i < 8; ++i)
        press(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Plus));
    QTRY_COMPARE(evaluate(size).toString(), QStringLiteral("48px"));
    // The text has grown threefold while the view's zoom is untouched, so the two settings are
    // independent.
    QCOMPARE(MainWindowFixture::view()->ZoomFactor(), 1.0);
    // The next page opens in the chosen size.
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), m_main->pages.writePage(28, QStringLiteral("<p>Ещё.</p>"))));
    QCOMPARE(evaluate(size).toString(), QStringLiteral("48px"));
    press(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Minus));
    QTRY_COMPARE(evaluate(size).toString(), QStringLiteral("40px"));
    press(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_0));
    QTRY_COMPARE(evaluate(size).toString(), QStringLiteral("16px"));
}

void ReadingViewWindowsTest::searchMarksStandOut_data()
{
    addReadingColumnsWithKeys();
}

// The text search's marks on a page opened from its results, in the chosen
// colours: they stand out from the page and their words read on them.
void ReadingViewWindowsTest::searchMarksStandOut()
{
    QFETCH(QKeySequence, key);
    QFETCH(ReadingChoice::Colours, colours);
    QFETCH(double, least);
    // The word stands in a heading, a link and bold text, three places where the page has styles
    // of its own. That gives the three marks awaited below.
    m_main->pages.writePage(27, QStringLiteral("<h1>Вибрация</h1><p>Общая <a href=\"#x\">вибрация</a> и "
                                               "<b>местная вибрация</b> станков.</p><p>Шум.</p>"));
    // The colours are chosen before the page is opened, so the marks are made on a page that
    // already has them.
    press(key);
    QTRY_COMPARE(QApplication::palette().color(QPalette::Base), ReadingColours::of(colours).background);
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [] {
        Form1->openEntry(27, {QStringLiteral("вибрация")});
    }));
    // Finds the marks by their inline background colour. The attribute value is in double quotes
    // because the scripts put the selector inside single quotes.
    const QString marked = QStringLiteral("[style*=\"background-color\"]");
    // Awaited, because the marks can be added after the page reports that it has loaded.
    QTRY_VERIFY(evaluate(QStringLiteral("return document.querySelectorAll('%1').length;").arg(marked)).toInt() >= 3);
    const QVariantList marks = evaluate(QStringLiteral(
        "return Array.from(document.querySelectorAll('%1'), function (e) {"
        "  return [getComputedStyle(e).backgroundColor, getComputedStyle(document.body).backgroundColor];"
        "});").arg(marked)).toList();
    for (const QVariant &mark : marks) {
        const QStringList pair = mark.toStringList();
        const QColor page = ReadingViewProbe::cssColour(pair.at(1));
        // A mark's colour may be translucent, so it is first laid over the page's colour. The
        // ratio is then between what is seen and the bare page.
        const double ratio = Contrast::ratio(ReadingViewProbe::over(ReadingViewProbe::cssColour(pair.at(0)), page), page);
        QVERIFY2(ratio >= 3.0, qPrintable(pair.join(QLatin1String(" on "))));
    }
    // Checks the marks and the elements inside them, since a nested element can have a text colour
    // of its own. The limit is the row's own least contrast, and the result lists the offending
    // texts for the failure message.
    const QStringList poor = ReadingViewProbe::poorlyReadable(
        ReadingViewProbe::textColours(MainWindowFixture::view(), marked + QLatin1String(", ") + marked + QLatin1String(" *")), least);
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QLatin1String("\n"))));
}

REGISTER_TEST(ReadingViewWindowsTest);
#include "tst_ReadingViewWindows.moc"
