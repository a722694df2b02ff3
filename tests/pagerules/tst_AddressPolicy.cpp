/*
 * Runs a table of addresses through AddressPolicy::classify and compares the kinds, then checks
 * the wording of a refusal. Nothing is opened; each address is only parsed by QUrl, so a row's
 * result depends on the scheme, host and path that QUrl finds in it.
 */
#include "AddressPolicy.h"
#include "TestRegistry.h"

#include <QTest>

// Which addresses the view opens, on their own: local files and the blank
// page; web addresses with a host are the browser's; everything else is
// refused.
class AddressPolicyTest : public QObject
{
    Q_OBJECT
private slots:
    void addressesAreSorted_data();
    void addressesAreSorted();
    void refusalNamesTheAddress();
};

// Needed to keep the kind in a test data column.
Q_DECLARE_METATYPE(AddressPolicy::Kind)

void AddressPolicyTest::addressesAreSorted_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<AddressPolicy::Kind>("kind");
    using Kind = AddressPolicy::Kind;
    QTest::newRow("local file") << "file:///book/Data/uch/1.htm" << Kind::Local;
    QTest::newRow("local file, upper-case scheme") << "FILE:///book/1.htm" << Kind::Local;
    QTest::newRow("blank page") << "about:blank" << Kind::Blank;
    QTest::newRow("web") << "http://example.org/a" << Kind::Web;
    QTest::newRow("secure web") << "https://example.org/" << Kind::Web;
    QTest::newRow("web, upper-case scheme") << "HTTP://example.org/" << Kind::Web;
    // Parsed as scheme "http" with the path "relative/page" and an empty host, so the scheme alone
    // does not make it a web address.
    QTest::newRow("web without a host") << "http:relative/page" << Kind::Refused;
    // The third slash already begins the path, which leaves the host empty.
    QTest::newRow("secure web without a host") << "https:///path" << Kind::Refused;
    // The scheme is the same as for the blank page, so the whole address has to be compared.
    QTest::newRow("other about page") << "about:version" << Kind::Refused;
    QTest::newRow("engine page") << "chrome://settings" << Kind::Refused;
    // The scheme here is "view-source"; the file address inside it must not make it local. The
    // "blob" row checks the same for another wrapper.
    QTest::newRow("page source") << "view-source:file:///etc/passwd" << Kind::Refused;
    QTest::newRow("developer tools") << "devtools://devtools/bundled/inspector.html" << Kind::Refused;
    QTest::newRow("resource") << "qrc:/images/app.svg" << Kind::Refused;
    QTest::newRow("data") << "data:text/html,<p>x</p>" << Kind::Refused;
    QTest::newRow("script") << "javascript:alert(1)" << Kind::Refused;
    QTest::newRow("blob") << "blob:file:///abc" << Kind::Refused;
    QTest::newRow("ftp") << "ftp://127.0.0.1/" << Kind::Refused;
    QTest::newRow("mail") << "mailto:someone@example.org" << Kind::Refused;
    QTest::newRow("web socket") << "ws://127.0.0.1/" << Kind::Refused;
    // A bare name has an empty scheme and is not taken for a local path.
    QTest::newRow("no scheme") << "page.htm" << Kind::Refused;
}

void AddressPolicyTest::addressesAreSorted()
{
    QFETCH(QString, address);
    QFETCH(AddressPolicy::Kind, kind);
    QCOMPARE(AddressPolicy::classify(QUrl(address)), kind);
}

void AddressPolicyTest::refusalNamesTheAddress()
{
    const QString text = AddressPolicy::refusal(QUrl(QStringLiteral("chrome://settings")));
    // The address must stand in the message as given, inside the quotation marks.
    QVERIFY(text.contains(QStringLiteral("«chrome://settings»")));
    QVERIFY(text.contains(QStringLiteral("не открывается")));
}

REGISTER_TEST(AddressPolicyTest);
#include "tst_AddressPolicy.moc"
