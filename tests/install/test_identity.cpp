#include "gui/second_title_window.h"
#include "gui/credits_window.h"
#include "gui/assets.h"
#include "app/window_flow.h"
#include "core/identity.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>

using namespace tarnex;

// The name, organisation and version the program gives itself, where its
// settings land because of them, and the pictures that identify its windows.
class TestIdentity : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void versionIsTheProjectVersion();
    void creditsWindowShowsTheVersion();
    void metainfoReleaseIsTheApplicationVersion();
    void settingsLandInThePlatformsPlace();
    void desktopEntryNameIsTheApplicationId();
    void applicationIconHasEverySize();
    void windowIcons_data();
    void windowIcons();
    void windowIconsAreDifferentPictures();
    void windowWithoutOwnIconShowsTheApplicationIcon();
};

void TestIdentity::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    setApplicationIdentity();
}

void TestIdentity::versionIsTheProjectVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    QCOMPARE(version, QStringLiteral(TARNEX_EXPECTED_VERSION));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch(),
             qPrintable(version));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Tarnex Config"));
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Quorlin"));
    QCOMPARE(QCoreApplication::organizationDomain(), QStringLiteral("quorlin.example"));
}

void TestIdentity::creditsWindowShowsTheVersion()
{
    CreditsWindow about;
    const QString notice = about.control<QLabel>(QStringLiteral("Label7"))->text();
    QCOMPARE(notice, QStringLiteral("Tarnex Config " TARNEX_EXPECTED_VERSION " by the Quorlin team"));
}

// The text of the first element named `name` in the metainfo, or the value
// of its attribute `attribute` when one is named; a null string when absent.
static QString metainfoValue(QStringView name, QStringView attribute = {})
{
    QFile file(QStringLiteral(TARNEX_METAINFO_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == name) {
            return attribute.isEmpty() ? xml.readElementText()
                                       : xml.attributes().value(attribute.toString()).toString();
        }
    }
    return {};
}

void TestIdentity::metainfoReleaseIsTheApplicationVersion()
{
    // What software centres show comes from the same CMake version and
    // release date as the version the running program reports.
    QVERIFY2(QFileInfo::exists(QStringLiteral(TARNEX_METAINFO_FILE)), TARNEX_METAINFO_FILE);
    QCOMPARE(metainfoValue(u"id"), QStringLiteral(TARNEX_EXPECTED_APP_ID));
    QCOMPARE(metainfoValue(u"launchable"), QLatin1String(kApplicationId) + QStringLiteral(".desktop"));
    QCOMPARE(metainfoValue(u"name"), QCoreApplication::applicationName());
    // The newest release is listed first.
    const QString release = metainfoValue(u"release", u"version");
    QCOMPARE(release, QCoreApplication::applicationVersion());
    QCOMPARE(release, QStringLiteral(TARNEX_EXPECTED_VERSION));
    QCOMPARE(metainfoValue(u"release", u"date"), QStringLiteral(TARNEX_EXPECTED_RELEASE_DATE));
}

void TestIdentity::settingsLandInThePlatformsPlace()
{
    QSettings settings;
    QCOMPARE(settings.format(), QSettings::NativeFormat);
    QCOMPARE(settings.scope(), QSettings::UserScope);
    QCOMPARE(settings.organizationName(), QStringLiteral("Quorlin"));
    QCOMPARE(settings.applicationName(), QStringLiteral("Tarnex Config"));
#if defined(Q_OS_WIN)
    // The registry, under the current user's software key.
    QVERIFY2(settings.fileName().endsWith(QStringLiteral("\\Software\\Quorlin\\Tarnex Config")),
             qPrintable(settings.fileName()));
#elif defined(Q_OS_DARWIN)
    // A preferences list named from the reversed organisation domain.
    QVERIFY2(settings.fileName().endsWith(QStringLiteral("/example.quorlin.Tarnex Config.plist")),
             qPrintable(settings.fileName()));
#else
    // The user's configuration folder (XDG_CONFIG_HOME, ~/.config; a test
    // folder in test mode), then organisation and application.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString expected = config + QStringLiteral("/Quorlin/Tarnex Config.conf");
    QCOMPARE(settings.fileName(), expected);
    settings.setValue(QStringLiteral("identity/check"), 1);
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
    QVERIFY2(QFileInfo::exists(expected), qPrintable(expected));
    settings.remove(QStringLiteral("identity"));
    settings.sync();
    QFile::remove(expected);
#endif
}

void TestIdentity::desktopEntryNameIsTheApplicationId()
{
    // The installed desktop entry is <app id>.desktop; Wayland compositors
    // match windows to it by this name.
    QCOMPARE(QLatin1String(kApplicationId), QLatin1String(TARNEX_EXPECTED_APP_ID));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(TARNEX_EXPECTED_APP_ID));
}

void TestIdentity::applicationIconHasEverySize()
{
    const QIcon icon = QGuiApplication::windowIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int n : {16, 24, 32, 48, 64, 128, 256}) {
        QVERIFY2(sizes.contains(QSize(n, n)), qPrintable(QStringLiteral("size %1").arg(n)));
        // Each size is a real picture of that size, not a scaled neighbour.
        const QImage image(QStringLiteral(":/icons/app/%1.png").arg(n));
        QCOMPARE(image.size(), QSize(n, n));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }
}

void TestIdentity::windowIcons_data()
{
    QTest::addColumn<QString>("resource");
    QTest::newRow("credits window") << QStringLiteral(":/icons/about.png");
    QTest::newRow("first-title window") << QStringLiteral(":/icons/first_title.png");
}

void TestIdentity::windowIcons()
{
    QFETCH(QString, resource);
    const QImage image(resource);
    QVERIFY2(!image.isNull(), qPrintable(resource));
    QCOMPARE(image.size(), QSize(32, 32));
    // At most 256 colours, with a transparent background: the corners are
    // clear and the middle is drawn.
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    QVERIFY(image.hasAlphaChannel());
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        QCOMPARE(image.pixelColor(corner).alpha(), 0);
    QCOMPARE(image.pixelColor(16, 16).alpha(), 255);
}

void TestIdentity::windowIconsAreDifferentPictures()
{
    const QImage about(QStringLiteral(":/icons/about.png"));
    const QImage firstTitle(QStringLiteral(":/icons/first_title.png"));
    QVERIFY(about.convertToFormat(QImage::Format_ARGB32)
            != firstTitle.convertToFormat(QImage::Format_ARGB32));
}

void TestIdentity::windowWithoutOwnIconShowsTheApplicationIcon()
{
    CreditsWindow about;
    QVERIFY(about.windowIcon().availableSizes().contains(QSize(32, 32)));
    QVERIFY(!about.windowIcon().availableSizes().contains(QSize(256, 256)));

    SecondTitleWindow secondTitle;
    QVERIFY(secondTitle.windowIcon().availableSizes().contains(QSize(256, 256)));
}

QTEST_MAIN(TestIdentity)
#include "test_identity.moc"
