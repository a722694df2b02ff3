#include "SpeechNormalizer.h"
#include "TestRegistry.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

// The pronunciation rules, heard the way the voice would say them: the text
// given to the voice and the text it should sound like must give the same
// phonemes from espeak-ng (no sound device needed).
class SpeechNormalizerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void soundsAsExpected_data();
    void soundsAsExpected();
    void rewritesText_data();
    void rewritesText();
    void tableFormat();

private:
    QString m_espeak;
};

// espeak-ng's phonemes for a text, clause breaks and spacing left out.
static QString phonemes(const QString &espeak, const QString &text)
{
    QProcess process;
    process.start(espeak, {QStringLiteral("-v"), QStringLiteral("ru"), QStringLiteral("-q"), QStringLiteral("-x"), text});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<espeak-ng failed>");
    return QString::fromUtf8(process.readAllStandardOutput()).simplified().remove(u'_').remove(u' ');
}

void SpeechNormalizerTest::initTestCase()
{
    m_espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    QVERIFY2(!m_espeak.isEmpty(), "espeak-ng is not installed (scripts/deps.sh installs it)");
}

void SpeechNormalizerTest::soundsAsExpected_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("heard");
    QTest::addColumn<QString>("never");

    // Numbers stay digits in the heard text: espeak-ng reads them itself.
    QTest::newRow("volts") << "Напряжение 220 В опасно." << "Напряжение 220 вольт опасно." << "";
    QTest::newRow("kilovolts with a decimal") << "линии 0,5 кВ" << "линии 0,5 киловольт" << "";
    QTest::newRow("milliamperes") << "ток 10 мА" << "ток 10 миллиампер" << "";
    QTest::newRow("hertz and kilohertz") << "от 16–20 Гц до 20 кГц" << "от 16–20 герц до 20 килогерц" << "";
    QTest::newRow("decibels A") << "предел 80 дБА" << "предел 80 децибел а" << "";
    QTest::newRow("that is") << "шум, т. е. звук" << "шум, то есть звук" << "";
    QTest::newRow("that is, no blank") << "шум, т.е. звук" << "шум, то есть звук" << "";
    QTest::newRow("figure, capitalised") << "Рис. 5." << "Рисунок 5." << "";
    QTest::newRow("article") << "Ст. 212 кодекса" << "Статья 212 кодекса" << "";
    QTest::newRow("page") << "на с. 12" << "на страница 12" << "";
    // Not «двенадцать точка одна тысяча три».
    QTest::newRow("standard number by groups") << "ГОСТ 12.1.003" << "гост 12, 1, ноль ноль 3" << "t'ys";
    QTest::newRow("standard with a year") << "ГОСТ 12.0.004-90" << "гост 12, ноль, ноль ноль 4, 90"
                                          << "t'otS";
    QTest::newRow("preposition В stays") << "В цехе шумно" << "в цехе шумно" << "v'olt";
    QTest::newRow("letter А after a word stays") << "класс А" << "класс а" << "amp";
}

// The heard text goes through the rules too, so that its words get the same
// stress fixes; what is compared is what the units and abbreviations become.
void SpeechNormalizerTest::soundsAsExpected()
{
    QFETCH(QString, written);
    QFETCH(QString, heard);
    QFETCH(QString, never);
    const SpeechNormalizer rules;
    const QString said = phonemes(m_espeak, rules.spoken(written));
    if (!never.isEmpty())
        QVERIFY2(!said.contains(never), qPrintable(said));
    QCOMPARE(said, phonemes(m_espeak, rules.spoken(heard)));
}

void SpeechNormalizerTest::rewritesText_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("stressedSyllable");

    // Words espeak-ng stresses wrongly unless respelt: the stress must fall
    // on the syllable given (its phonemes as espeak-ng writes a stressed one).
    QTest::newRow("electric wire") << "электропровод в цехе" << "v'ot";
    QTest::newRow("pipelines, inflected") << "трубопроводов" << "v'od";
    QTest::newRow("decibel") << "один децибел" << "b;'el";
}

void SpeechNormalizerTest::rewritesText()
{
    QFETCH(QString, written);
    QFETCH(QString, stressedSyllable);
    const QString heard = phonemes(m_espeak, SpeechNormalizer().spoken(written));
    QVERIFY2(heard.contains(stressedSyllable), qPrintable(heard));
    // Without the rules the voice stresses another syllable.
    QVERIFY(!phonemes(m_espeak, written).contains(stressedSyllable));
}

void SpeechNormalizerTest::tableFormat()
{
    const SpeechNormalizer rules(QStringLiteral("# comment\n"
                                                "unit\tВ\tвольт\n"
                                                "unit\tкВ\tкиловольт\n"
                                                "\n"
                                                "abbr\tт. е.\tто есть\n"
                                                "word\tток\tт\\1ок\n"
                                                "standard\tГОСТ\n"
                                                "stem\tпровод\tпро-вод\n"));
    QCOMPARE(rules.spoken(QStringLiteral("Т. е. 5 кВ и 6В, ГОСТ 1.02 проводов")),
        QStringLiteral("То есть 5 киловольт и 6 вольт, ГОСТ 1, ноль 2 про-водов"));
    // A replacement is taken as written, back references included.
    QCOMPARE(rules.spoken(QStringLiteral("ток")), QStringLiteral("т\\1ок"));
    // Words that only contain a rule's word are left alone.
    QCOMPARE(rules.spoken(QStringLiteral("поток 5 Вт")), QStringLiteral("поток 5 Вт"));
}

REGISTER_TEST(SpeechNormalizerTest);
#include "tst_SpeechNormalizer.moc"
