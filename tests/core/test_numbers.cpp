// The number reading, rounding and formatting behind the max-rate
// computation.

#include "core/values/numbers.h"

#include <QTest>

#include <cfenv>
#include <cmath>
#include <limits>

using namespace tarnex;

// Data-driven QtTest cases: each slot ending in _data fills a table whose rows QFETCH then hands,
// one at a time, to the slot of the same name without the suffix.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void leadingNumberReadsLeniently_data();
    void leadingNumberReadsLeniently();
    void leadingNumberOfAHugeExponentIsInfinite();
    void wholeNumberFollowsTheLocale_data();
    void wholeNumberFollowsTheLocale();
    void roundHalfEven_data();
    void roundHalfEven();
    void roundHalfEvenKeepsTheCallersRoundingMode();
    void generalNumber_data();
    void generalNumber();
};

// leadingNumber skips spaces, tabs and line feeds anywhere, even between digits, after a sign and
// around the exponent letter. It reads until a character cannot continue the number, and gives 0
// when nothing is readable. So "1,5" stops at the comma and gives 1, and "1.2.3" stops at the
// second point and gives 1.2.
void TestNumbers::leadingNumberReadsLeniently_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");

    QTest::newRow("whole") << "32" << 32.0;
    QTest::newRow("followed by a word") << "32 players" << 32.0;
    QTest::newRow("blank inside") << "3 2" << 32.0;
    QTest::newRow("tabs and line feeds anywhere") << "\t\n3\t2\n" << 32.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("only blanks") << "   " << 0.0;
    QTest::newRow("a word") << "thirty" << 0.0;
    // A carriage return is not one of the skipped blanks, so reading stops before the digits and
    // yields 0.
    QTest::newRow("carriage return is not skipped") << "\r32" << 0.0;
    QTest::newRow("other blanks are not skipped") << QString::fromUtf8("\u00a032") << 0.0;
    QTest::newRow("minus") << "-2.5" << -2.5;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("sign apart from the digits") << "- 5" << -5.0;
    // The second sign ends the reading before any digit, so the result is 0 rather than 5.
    QTest::newRow("two signs") << "--5" << 0.0;
    QTest::newRow("fraction") << "12.75" << 12.75;
    QTest::newRow("fraction without a whole part") << ".5" << 0.5;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("comma stops") << "1,5" << 1.0;
    QTest::newRow("exponent") << "1.5e3" << 1500.0;
    QTest::newRow("capital exponent with sign") << "25E-1" << 2.5;
    QTest::newRow("exponent with blanks") << "1 e 3" << 1000.0;
    // An exponent letter with no digits after it is dropped, so the number read so far stands.
    QTest::newRow("exponent without digits") << "7e" << 7.0;
    QTest::newRow("exponent sign without digits") << "7e+x" << 7.0;
    QTest::newRow("hexadecimal is not read") << "0x10" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("digits then letters") << "12abc" << 12.0;
}

void TestNumbers::leadingNumberReadsLeniently()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(leadingNumber(text), number);
}

// An exponent beyond the double range overflows to infinity, with the sign kept, instead of
// yielding 0.
void TestNumbers::leadingNumberOfAHugeExponentIsInfinite()
{
    QVERIFY(std::isinf(leadingNumber(u"1e999")));
    QVERIFY(std::isinf(leadingNumber(u"-1e999")) && leadingNumber(u"-1e999") < 0);
}

// wholeNumber accepts text only when all of it, apart from surrounding blanks, is one number in
// the locale, group separators included. A blank inside, a trailing word, a German decimal point,
// inf, nan or an overflowing exponent all yield no value.
void TestNumbers::wholeNumberFollowsTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("number");

    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("de plain") << de << "1540000" << true << 1540000.0;
    QTest::newRow("de grouping") << de << "1.540.000" << true << 1540000.0;
    QTest::newRow("de decimal comma") << de << "1540000,5" << true << 1540000.5;
    QTest::newRow("de decimal point is not a number") << de << "1540000.5" << false << 0.0;
    QTest::newRow("de blanks around") << de << "  1540000\t" << true << 1540000.0;
    QTest::newRow("en plain") << en << "1540000" << true << 1540000.0;
    QTest::newRow("en grouping") << en << "1,540,000" << true << 1540000.0;
    QTest::newRow("en decimal point") << en << "0.25" << true << 0.25;
    QTest::newRow("en exponent") << en << "8e15" << true << 8e15;
    QTest::newRow("en negative") << en << "-100" << true << -100.0;
    QTest::newRow("en blanks around") << en << " 25600 " << true << 25600.0;
    QTest::newRow("en empty") << en << "" << false << 0.0;
    QTest::newRow("en only blanks") << en << "   " << false << 0.0;
    QTest::newRow("en a word") << en << "fast" << false << 0.0;
    QTest::newRow("en number then a word") << en << "100 kbit" << false << 0.0;
    QTest::newRow("en blank inside") << en << "15 40000" << false << 0.0;
    QTest::newRow("en infinity") << en << "inf" << false << 0.0;
    QTest::newRow("en not a number") << en << "nan" << false << 0.0;
    QTest::newRow("en too large") << en << "1e999" << false << 0.0;
}

// The value is compared only when a number is expected, since dereferencing an empty optional is
// undefined.
void TestNumbers::wholeNumberFollowsTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, number);
    const std::optional<double> read = wholeNumber(text, locale);
    QCOMPARE(read.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*read, number);
}

void TestNumbers::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");

    QTest::newRow("12.5") << 12.5 << 12.0;
    QTest::newRow("13.5") << 13.5 << 14.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("-3.5") << -3.5 << -4.0;
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("6015.625") << 6015.625 << 6016.0;
    QTest::newRow("2.4999") << 2.4999 << 2.0;
    QTest::newRow("2.5001") << 2.5001 << 3.0;
    QTest::newRow("whole") << 9000.0 << 9000.0;
    QTest::newRow("beyond exact fractions") << 1e300 << 1e300;
}

void TestNumbers::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(tarnex::roundHalfEven(value), rounded);
}

// The mode is read right after the call and restored before any QCOMPARE, because a failing
// QCOMPARE returns early and would otherwise leave FE_UPWARD set for later tests. Under FE_UPWARD,
// 12.5 must still round to 12.
void TestNumbers::roundHalfEvenKeepsTheCallersRoundingMode()
{
    const int previous = std::fegetround();
    std::fesetround(FE_UPWARD);
    const double rounded = tarnex::roundHalfEven(12.5);
    const int after = std::fegetround();
    std::fesetround(previous);
    QCOMPARE(rounded, 12.0);
    QCOMPARE(after, FE_UPWARD);
}

// Magnitudes below 10^15 print as plain digits with no grouping, and negative zero prints as 0.
// From 10^15 up the value prints with a capital E, a signed exponent and at most 15 significant
// digits. So 1234567890123456 rounds to 1.23456789012346E+15.
void TestNumbers::generalNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("rate") << 6016.0 << "6016";
    QTest::newRow("no grouping") << 1540000.0 << "1540000";
    QTest::newRow("negative") << -12.0 << "-12";
    QTest::newRow("largest plain") << 999999999999999.0 << "999999999999999";
    QTest::newRow("largest plain negative") << -999999999999999.0 << "-999999999999999";
    QTest::newRow("10^15") << 1e15 << "1E+15";
    QTest::newRow("-10^15") << -1e15 << "-1E+15";
    QTest::newRow("15 significant digits") << 1234567890123456.0 << "1.23456789012346E+15";
    QTest::newRow("10^20") << 1e20 << "1E+20";
    QTest::newRow("10^100") << 1e100 << "1E+100";
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << "1.79769313486232E+308";
}

void TestNumbers::generalNumber()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(tarnex::generalNumber(value), text);
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
