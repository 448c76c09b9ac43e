// SPDX-License-Identifier: MIT
// The symbols results are written with come from the user's locale.
#include "widgets/locale_symbols.h"

#include <QTest>

using namespace quirsel;

// For each locale the test takes the decimal and grouping signs that SymbolsOf finds, compares
// them with the expected ones, then writes a number with them and reads it back. The Swiss and
// French rows cover grouping signs outside ASCII.
class tst_LocaleSymbols : public QObject {
    Q_OBJECT

private slots:
    void symbols_follow_the_locale_data();
    void symbols_follow_the_locale();
};

void tst_LocaleSymbols::symbols_follow_the_locale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("grouping");
    QTest::newRow("C") << "C" << "." << ",";
    QTest::newRow("en_US") << "en_US" << "." << ",";
    QTest::newRow("it_IT") << "it_IT" << "," << ".";
    QTest::newRow("de_CH, apostrophe") << "de_CH" << "." << QString(QChar(0x2019));
    QTest::newRow("fr_FR, narrow no-break space") << "fr_FR" << "," << QString(QChar(0x202F));
}

void tst_LocaleSymbols::symbols_follow_the_locale()
{
    QFETCH(QString, locale);
    QFETCH(QString, decimal);
    QFETCH(QString, grouping);
    const NumberSymbols symbols = ui::SymbolsOf(QLocale(locale));
    QCOMPARE(ui::Q(symbols.decimal), decimal);
    QCOMPARE(ui::Q(symbols.grouping), grouping);
    // A grouped result in those symbols reads back.
    const std::string text = FormatByPattern(1234567.5, "#,##0.##", symbols);
    // In it_IT the text is 1.234.567,5. Reading it with the two signs swapped would not give the
    // number back.
    QCOMPARE(ReadNumberText(text, symbols), 1234567.5);
}

// No application object is created; QLocale and the text functions work without one.
QTEST_APPLESS_MAIN(tst_LocaleSymbols)
#include "tst_locale_symbols.moc"
