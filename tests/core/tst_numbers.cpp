// SPDX-License-Identifier: MIT
// Number rules: reading entries, writing and reading back results, and the
// general text forms, with "."/"," and with the Italian symbols.
#include "core/general_value.h"
#include "core/numbers.h"
#include "support/symbol_sets.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace quirsel;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
using tests::kNarrowNoBreakSpace;

NumberSymbols SymbolsByName(const QString &name) { return tests::SymbolsByName(name.toStdString()); }

// Patterns are built at compile time, so the tests pick them by their text.
const Pattern &PatternByText(const QString &text)
{
    for (const Pattern &p : kPatternsInUse)
        if (text == QLatin1String(p.text()))
            return p;
    qFatal("pattern not in use: %s", qPrintable(text));
}

} // namespace

class tst_Numbers : public QObject {
    Q_OBJECT

private slots:
    void parseNumber_reads_the_leading_number_data();
    void parseNumber_reads_the_leading_number();
    void parseNumber_never_gives_nan_data();
    void parseNumber_never_gives_nan();

    void formatByPattern_double_data();
    void formatByPattern_double();
    void formatByPattern_single_data();
    void formatByPattern_single();
    void formatByPattern_rounds_halves_after_fifteen_digits();

    void readNumberText_data();
    void readNumberText();
    void readNumberText_reads_back_every_pattern_data();
    void readNumberText_reads_back_every_pattern();

    void numberText_data();
    void numberText();
    void singleText_data();
    void singleText();
    void nonFinite_values_have_no_text();

    void toSingle_rounds_to_nearest_and_overflows_to_infinity();
    void generalValue_reads_texts_back_and_unset_as_zero();
};

void tst_Numbers::parseNumber_reads_the_leading_number_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks around") << "  12.5  " << 12.5;
    QTest::newRow("comma ends the number") << "1,5" << 1.0;
    QTest::newRow("blanks inside") << "1 2 3" << 123.0;
    QTest::newRow("tab and line feed") << "\t7\n0" << 70.0;
    QTest::newRow("thousands with a blank") << "1 000" << 1000.0;
    QTest::newRow("leading point") << "-.5" << -0.5;
    QTest::newRow("plus sign") << "+4" << 4.0;
    QTest::newRow("exponent") << "2e3" << 2000.0;
    QTest::newRow("exponent D") << "1D2" << 100.0;
    QTest::newRow("exponent d with sign") << "5d-1" << 0.5;
    QTest::newRow("exponent E plus") << "1E+2" << 100.0;
    QTest::newRow("blank after the exponent letter") << "2e 3" << 2000.0;
    QTest::newRow("blank inside the exponent") << "1e5 0" << 1e50;
    QTest::newRow("blank after the sign") << "- 5" << -5.0;
    QTest::newRow("exponent D after decimals") << "1.5D2" << 150.0;
    QTest::newRow("inf is letters") << "inf" << 0.0;
    QTest::newRow("signed infinity is letters") << "-infinity" << 0.0;
    QTest::newRow("exponent without digits") << "2e" << 2.0;
    QTest::newRow("exponent sign without digits") << "2e-" << 2.0;
    QTest::newRow("second point") << "1.2.3" << 1.2;
    QTest::newRow("trailing point") << "3." << 3.0;
    QTest::newRow("trailing letters") << "12abc" << 12.0;
    QTest::newRow("letters only") << "abc" << 0.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("italian decimal not recognised") << "70,5" << 70.0;
    QTest::newRow("hex") << "&H1F" << 31.0;
    QTest::newRow("hex lower case") << "&hff" << 255.0;
    QTest::newRow("hex past 32 bits, no wrap") << "&HFFFFFFFF" << 4294967295.0;
    QTest::newRow("hex past 64 bits") << "&H10000000000000000" << 18446744073709551616.0;
    QTest::newRow("hex without digits") << "&H" << 0.0;
    QTest::newRow("hex stops at non-digit") << "&H1G" << 1.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    QTest::newRow("octal lower case") << "&o777" << 511.0;
    QTest::newRow("octal stops at 8") << "&O78" << 7.0;
    QTest::newRow("octal past 16 bits") << "&O177777" << 65535.0;
    QTest::newRow("long mantissa") << QString("0.") + QString(300, '3') << 1.0 / 3.0;
    QTest::newRow("leading zeros") << QString(500, '0') + "42" << 42.0;
    QTest::newRow("many zeros after the point") << QString("0.") + QString(400, '0') + "1e401" << 1.0;
    QTest::newRow("above double range") << "1e999" << kInf;
    QTest::newRow("negative above range") << "-1e999" << -kInf;
    QTest::newRow("huge exponent") << "1e1000000000000000" << kInf;
    QTest::newRow("below double range") << "1e-999" << 0.0;
    QTest::newRow("zero with huge exponent") << "0e999999" << 0.0;
    QTest::newRow("hex too large") << "&H" + QString(300, 'F') << kInf;
    QTest::newRow("largest double") << "1.7976931348623157e308" << std::numeric_limits<double>::max();
    QTest::newRow("subnormal") << "5e-324" << std::numeric_limits<double>::denorm_min();
}

void tst_Numbers::parseNumber_reads_the_leading_number()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(ParseNumber(text.toStdString()), expected);
}

void tst_Numbers::parseNumber_never_gives_nan_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("inf") << "inf";
    QTest::newRow("nan") << "nan";
    QTest::newRow("hex float") << "0x1p3";
    QTest::newRow("ampersand alone") << "&";
    QTest::newRow("minus hex") << "-&H10";
    QTest::newRow("exponent of a million digits") << "9e" + QString(1000000, '9');
    QTest::newRow("negative exponent of a million digits") << "9e-" + QString(1000000, '9');
}

void tst_Numbers::parseNumber_never_gives_nan()
{
    QFETCH(QString, text);
    const double value = ParseNumber(text.toStdString());
    QVERIFY(!std::isnan(value));
}

void tst_Numbers::formatByPattern_double_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ratio") << 3.16227766 << "#,##0.###" << "plain" << "3.162";
    QTest::newRow("ratio, italian") << 3.16227766 << "#,##0.###" << "it" << "3,162";
    QTest::newRow("thousand") << 1000.0 << "#,##0.###" << "plain" << "1,000.";
    QTest::newRow("thousand, italian") << 1000.0 << "#,##0.###" << "it" << "1.000,";
    QTest::newRow("whole") << 5.0 << "#0.##" << "plain" << "5.";
    QTest::newRow("half") << 0.5 << "#0.##" << "plain" << "0.5";
    QTest::newRow("negative") << -29.9 << "##0.##" << "plain" << "-29.9";
    QTest::newRow("below the decimals") << 0.0001 << "#0.###" << "plain" << "0.";
    QTest::newRow("grouped millions") << 1234567.891 << "#,##0.##" << "plain" << "1,234,567.89";
    QTest::newRow("five decimals") << 316.2277660168 << "##0.#####" << "plain" << "316.22777";
    QTest::newRow("one") << 1.0 << "#,##0.###" << "plain" << "1.";
    QTest::newRow("zero") << 0.0 << "#0.##" << "plain" << "0.";
    QTest::newRow("minus zero") << -0.0 << "#0.##" << "plain" << "0.";
    QTest::newRow("negative rounding to zero") << -0.001 << "#0.##" << "plain" << "0.";
    QTest::newRow("half up") << 0.125 << "#0.##" << "plain" << "0.13";
    QTest::newRow("negative half away from zero") << -0.125 << "#0.##" << "plain" << "-0.13";
    QTest::newRow("million grouped") << 1000000.0 << "#,##0.##" << "plain" << "1,000,000.";
    QTest::newRow("million ungrouped") << 1000000.0 << "##0.#####" << "plain" << "1000000.";
    QTest::newRow("carry into a new digit") << 999.9996 << "##0.###" << "plain" << "1000.";
    QTest::newRow("carry through grouping") << 999999.999 << "#,##0.##" << "plain" << "1,000,000.";
    QTest::newRow("digits past the fifteenth are zeros")
        << 1.23456789012345678e20 << "#,##0.##" << "plain" << "123,456,789,012,346,000,000.";
    QTest::newRow("six decimals grouped") << 99770.006382 << "##,##0.######" << "plain" << "99,770.006382";
    QTest::newRow("six decimals, smallest") << 0.000001 << "##,##0.######" << "plain" << "0.000001";
    QTest::newRow("six decimals, italian") << 100000.0 << "##,##0.######" << "it" << "100.000,";
    QTest::newRow("multi-byte grouping") << 1234567.891 << "#,##0.##" << "fr"
                                         << QString::fromUtf8("1\u202F234\u202F567,89");
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << "#0.##" << "plain"
                                    << "179769313486232" + QString(294, '0') + ".";
    QTest::newRow("tiny") << 5e-324 << "##0.#####" << "plain" << "0.";
}

void tst_Numbers::formatByPattern_double()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, symbols);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(FormatByPattern(value, PatternByText(pattern), SymbolsByName(symbols))),
             expected);
}

void tst_Numbers::formatByPattern_single_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("expected");

    // The single nearest 30.0005 is 30.000499725...; as a 7-digit decimal it is 30.00050.
    QTest::newRow("seven digits first") << 30.0005f << "##0.###" << "plain" << "30.001";
    QTest::newRow("dBm of 3 dBW") << 33.0f << "##0.###" << "plain" << "33.";
    QTest::newRow("a tenth") << 0.1f << "#0.##" << "plain" << "0.1";
    QTest::newRow("digits past the seventh are zeros") << 16777217.0f << "##0.###" << "plain" << "16777220.";
    QTest::newRow("negative") << -60.01f << "##0.##" << "it" << "-60,01";
    QTest::newRow("grouped") << 1234567.0f << "#,##0.##" << "it" << "1.234.567,";
    // As a double, 0.3f is 0.30000001192...: seven digits keep it at 0.3.
    QTest::newRow("no double noise") << 0.3f << "##0.#####" << "plain" << "0.3";
}

void tst_Numbers::formatByPattern_single()
{
    QFETCH(float, value);
    QFETCH(QString, pattern);
    QFETCH(QString, symbols);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(FormatByPattern(value, PatternByText(pattern), SymbolsByName(symbols))),
             expected);
}

void tst_Numbers::formatByPattern_rounds_halves_after_fifteen_digits()
{
    // 2.675 is held as 2.67499999999999982...; binary rounding would give 2.67.
    QCOMPARE(FormatByPattern(2.675, "#0.##", PlainSymbols()), std::string("2.68"));
    // 1.0005 is held as 1.000499999999999945...
    QCOMPARE(FormatByPattern(1.0005, "#0.###", PlainSymbols()), std::string("1.001"));
    // Seventeen digits would see ...0049999; fifteen see a clean half.
    QCOMPARE(FormatByPattern(0.285, "#0.##", PlainSymbols()), std::string("0.29"));
    // Below the half after fifteen digits stays below.
    QCOMPARE(FormatByPattern(0.12499999999999, "#0.##", PlainSymbols()), std::string("0.12"));
}

void tst_Numbers::readNumberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<double>("expected");

    QTest::newRow("trailing decimal symbol") << "1,000." << "plain" << 1000.0;
    QTest::newRow("trailing decimal symbol, italian") << "1.000," << "it" << 1000.0;
    QTest::newRow("decimals") << "3.162" << "plain" << 3.162;
    QTest::newRow("decimals, italian") << "3,162" << "it" << 3.162;
    QTest::newRow("negative") << "-29.9" << "plain" << -29.9;
    QTest::newRow("grouped with decimals") << "1,234,567.89" << "plain" << 1234567.89;
    QTest::newRow("multi-byte grouping") << QString::fromUtf8("1\u202F234,5") << "fr" << 1234.5;
    QTest::newRow("empty") << "" << "plain" << 0.0;
    QTest::newRow("zero") << "0." << "plain" << 0.0;
}

void tst_Numbers::readNumberText()
{
    QFETCH(QString, text);
    QFETCH(QString, symbols);
    QFETCH(double, expected);
    QCOMPARE(ReadNumberText(text.toStdString(), SymbolsByName(symbols)), expected);
}

void tst_Numbers::readNumberText_reads_back_every_pattern_data()
{
    QTest::addColumn<QString>("symbols");
    QTest::newRow("plain") << "plain";
    QTest::newRow("italian") << "it";
    QTest::newRow("narrow no-break space") << "fr";
}

void tst_Numbers::readNumberText_reads_back_every_pattern()
{
    QFETCH(QString, symbols);
    const NumberSymbols s = SymbolsByName(symbols);
    const double values[] = {0, 1, -1, 0.5, 2.675, 1234.5678, -98765.4321, 1e6, 316227.766, 123456789.987654};
    for (const Pattern &pattern : kPatternsInUse) {
        for (double value : values) {
            const std::string text = FormatByPattern(value, pattern, s);
            const double scale = std::pow(10.0, pattern.decimals());
            const double expected = std::round(value * scale) / scale;
            QVERIFY2(std::fabs(ReadNumberText(text, s) - expected) <= std::fabs(expected) * 1e-15,
                     (std::string(pattern.text()) + " " + text).c_str());
        }
    }
}

void tst_Numbers::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << 20.0 << "plain" << "20";
    QTest::newRow("decimal") << 3.5 << "plain" << "3.5";
    QTest::newRow("decimal, italian") << 3.5 << "it" << "3,5";
    QTest::newRow("negative") << -0.25 << "plain" << "-0.25";
    QTest::newRow("minus zero") << -0.0 << "plain" << "0";
    QTest::newRow("entry") << 70.01 << "plain" << "70.01";
    QTest::newRow("fifteen digits") << 0.1 + 0.2 << "plain" << "0.3";
    QTest::newRow("no grouping") << 123456789.123456789 << "plain" << "123456789.123457";
    QTest::newRow("largest fixed") << 999999999999999.0 << "plain" << "999999999999999";
    QTest::newRow("rounds up to scientific") << 999999999999999.9 << "plain" << "1E+15";
    QTest::newRow("scientific") << 1e15 << "plain" << "1E+15";
    QTest::newRow("scientific mantissa") << 2.5e20 << "it" << "2,5E+20";
    QTest::newRow("three exponent digits") << -1.5e300 << "plain" << "-1.5E+300";
    QTest::newRow("small fixed") << 0.0001 << "plain" << "0.0001";
    QTest::newRow("small scientific") << 0.00001 << "plain" << "1E-05";
}

void tst_Numbers::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, symbols);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(NumberText(value, SymbolsByName(symbols))), expected);
}

void tst_Numbers::singleText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("expected");

    QTest::newRow("scientific") << 12345678.9f << "plain" << "1.234568E+07";
    QTest::newRow("hundredth") << 0.01f << "plain" << "0.01";
    QTest::newRow("hundred") << 100.0f << "plain" << "100";
    QTest::newRow("seven digits") << 123456.78f << "plain" << "123456.8";
    QTest::newRow("pattern decimals kept") << 1234.57f << "it" << "1234,57";
    QTest::newRow("largest fixed") << 9999999.0f << "plain" << "9999999";
    QTest::newRow("ten million") << 10000000.0f << "plain" << "1E+07";
    QTest::newRow("negative") << -14.93f << "plain" << "-14.93";
    QTest::newRow("radiated power") << 97319530.0f << "plain" << "9.731953E+07";
}

void tst_Numbers::singleText()
{
    QFETCH(float, value);
    QFETCH(QString, symbols);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(SingleText(value, SymbolsByName(symbols))), expected);
}

void tst_Numbers::nonFinite_values_have_no_text()
{
    const NumberSymbols s = PlainSymbols();
    for (double value : {kInf, -kInf, std::nan("")}) {
        QCOMPARE(NumberText(value, s), std::string());
        QCOMPARE(SingleText(float(value), s), std::string());
        for (const Pattern &pattern : kPatternsInUse) {
            QCOMPARE(FormatByPattern(value, pattern, s), std::string());
            QCOMPARE(FormatByPattern(float(value), pattern, s), std::string());
        }
    }
}

void tst_Numbers::toSingle_rounds_to_nearest_and_overflows_to_infinity()
{
    constexpr float kMax = std::numeric_limits<float>::max();
    QCOMPARE(ToSingle(50.000001), 50.0f);
    QVERIFY(ToSingle(50.000002) > 50.0f);
    QCOMPARE(ToSingle(3.4e38), 3.4e38f);
    QCOMPARE(ToSingle(double(kMax)), kMax);
    QCOMPARE(ToSingle(double(kMax) + 0x1p102), kMax); // below the halfway point
    QVERIFY(std::isinf(ToSingle(3.5e38)));
    QVERIFY(ToSingle(-1e300) < 0 && std::isinf(ToSingle(-1e300)));
    QCOMPARE(ToSingle(1e-50), 0.0f);
}

void tst_Numbers::generalValue_reads_texts_back_and_unset_as_zero()
{
    const NumberSymbols it = ItalianSymbols();
    GeneralValue value;
    QVERIFY(value.isUnset());
    QCOMPARE(value.number(it), 0.0);
    QCOMPARE(value.caption(it), std::string());
    value.setText(FormatByPattern(1412.538, "#,##0.###", it));
    QCOMPARE(value.caption(it), std::string("1.412,538"));
    QCOMPARE(value.number(it), 1412.538);
    value.setNumber(2.5);
    QCOMPARE(value.caption(it), std::string("2,5"));
    value.setSingle(12345678.9f);
    QCOMPARE(value.caption(it), std::string("1,234568E+07"));
}

QTEST_APPLESS_MAIN(tst_Numbers)
#include "tst_numbers.moc"
