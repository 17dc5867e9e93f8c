/*
 * Checks the helpers that reproduce Visual Basic's number, date and Format behaviour with
 * Brazilian conventions: comma decimals, dot grouping, day before month and Portuguese names. Most
 * helpers have a pair of slots, where the _data slot fills a table and QtTest then runs the slot
 * of the same name once per row. The rows pin down the edges, such as rounding ties, dates that
 * roll over, empty pattern sections and text that is no number. A foreign default locale is set
 * before any row runs, so a helper that leans on it fails. The last two slots cover the text form
 * of dates in the database and the month names.
 */
#include "core/VB.h"

#include <QtTest>

using namespace comum;

class TstVB : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this slot by its name before the others, so the locale it sets holds for the
    // whole run.
    void initTestCase();

    void val_data();
    void val();
    void numeroBR_data();
    void numeroBR();
    void textoBR_data();
    void textoBR();

    void dateSerial_data();
    void dateSerial();
    void weekday_data();
    void weekday();
    void isDate_data();
    void isDate();

    void formatNumero_data();
    void formatNumero();
    void formatMoeda_data();
    void formatMoeda();
    void formatData_data();
    void formatData();
    void formatTexto_data();
    void formatTexto();

    void datasDoBanco();
    void nomeDoMes();
};

void TstVB::initTestCase() {
    // A foreign default locale: any leak of it into the helpers shows as '.' decimals or English names.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TstVB::val_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("esperado");
    QTest::newRow("stops at a letter") << "12abc" << 12.0;
    // Blanks are skipped even between digits, so the three digits join into 123 rather than
    // stopping at 1.
    QTest::newRow("blanks inside digits") << " 1 2 3" << 123.0;
    QTest::newRow("tabs and blanks ahead") << "\t  42" << 42.0;
    QTest::newRow("hex") << "&HFF" << 255.0;
    // Four hex digits are read as a signed 16-bit value: 65535 - 65536 = -1. &HFF above fits and
    // stays 255.
    QTest::newRow("hex of 16 bits is an Integer") << "&HFFFF" << -1.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    QTest::newRow("empty") << "" << 0.0;
    // Val knows no locale: the comma ends the number here, while NumeroBR below takes it as the
    // decimal mark.
    QTest::newRow("comma is no decimal") << "3,5" << 3.0;
    QTest::newRow("dot is the decimal") << "3.5" << 3.5;
    QTest::newRow("second dot stops") << "1.2.3" << 1.2;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    // The exponent is applied before the x stops the reading: -12.5 times 0.1 is -1.25.
    QTest::newRow("negative exponent") << "-12.5e-1x" << -1.25;
    // An e with no digits after it is not part of the number, so the 7 before it still counts.
    QTest::newRow("exponent without digits") << "7e" << 7.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("leading zeros") << "001:Banco do Brasil" << 1.0;
    QTest::newRow("no number") << "Banco" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
}

void TstVB::val() {
    QFETCH(QString, texto);
    QFETCH(double, esperado);
    QCOMPARE(Val(texto), esperado);
}

void TstVB::numeroBR_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("numero");
    // Money is held as a whole number of ten-thousandths, so 1234.56 is 12345600.
    QTest::addColumn<qlonglong>("dezMilesimos");
    QTest::newRow("grouped") << "1.234,56" << true << 1234.56 << 12345600LL;
    QTest::newRow("negative") << "-3,10" << true << -3.1 << -31000LL;
    QTest::newRow("currency sign") << "R$ 12,00" << true << 12.0 << 120000LL;
    QTest::newRow("negative currency") << "-R$ 1.234,56" << true << -1234.56 << -12345600LL;
    QTest::newRow("whole") << "-2" << true << -2.0 << -20000LL;
    QTest::newRow("no integer digits") << ",50" << true << 0.5 << 5000LL;
    QTest::newRow("blanks around") << "  7,5  " << true << 7.5 << 75000LL;
    // The dot groups digits and is dropped wherever it stands, which turns 3.5 into 35. Text with
    // a decimal dot must go through Val instead.
    QTest::newRow("dot groups, as pt-BR reads it") << "3.5" << true << 35.0 << 350000LL;
    // The amount is 120000.5 ten-thousandths, an exact tie that goes to the even 120000. The next
    // row is 120001.5 and goes up to the even 120002. Format below rounds ties away from zero
    // instead.
    QTest::newRow("money tie to even down") << "12,00005" << true << 12.00005 << 120000LL;
    QTest::newRow("money tie to even up") << "12,00015" << true << 12.00015 << 120002LL;
    QTest::newRow("empty") << "" << false << 0.0 << 0LL;
    QTest::newRow("letters") << "abc" << false << 0.0 << 0LL;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0 << 0LL;
    // Unlike Val, which would return 12 here, the strict readers refuse the whole text when
    // anything is left over.
    QTest::newRow("trailing letters") << "12,5kg" << false << 0.0 << 0LL;
}

void TstVB::numeroBR() {
    QFETCH(QString, texto);
    QFETCH(bool, ok);
    QFETCH(double, numero);
    QFETCH(qlonglong, dezMilesimos);
    // Both flags start as the opposite of what is expected, so a reader that forgets to set its
    // flag fails in either direction.
    bool okN = !ok, okM = !ok;
    QCOMPARE(NumeroBR(texto, &okN), numero);
    QCOMPARE(okN, ok);
    // The two readers share the table because they must accept and refuse the same texts; they
    // differ in what they return.
    QCOMPARE(static_cast<qlonglong>(MoedaBR(texto, &okM).dezMilesimos()), dezMilesimos);
    QCOMPARE(okM, ok);
}

void TstVB::textoBR_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("fewest decimals") << 3.1 << "3,1";
    QTest::newRow("whole negative") << -2.0 << "-2";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("no grouping") << 1234.5 << "1234,5";
    // The double sum is 0.30000000000000004, and the text must not show that tail.
    QTest::newRow("binary noise hidden") << 0.1 + 0.2 << "0,3";
    QTest::newRow("small") << 0.00001 << "0,00001";
    // The size decides the notation: 1e16 changes to an exponent, while the small value above
    // keeps its plain decimals.
    QTest::newRow("huge in E notation") << 1e16 << "1E+16";
}

void TstVB::textoBR() {
    QFETCH(double, valor);
    QFETCH(QString, esperado);
    QCOMPARE(TextoBR(valor), esperado);
}

void TstVB::dateSerial_data() {
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("dia");
    QTest::addColumn<QDate>("esperado");
    QTest::newRow("plain") << 2009 << 8 << 31 << QDate(2009, 8, 31);
    QTest::newRow("month 13") << 2009 << 13 << 1 << QDate(2010, 1, 1);
    // Month 0 is the December before, so counting down from there -1 is November, -2 October and
    // -3 September 2008.
    QTest::newRow("month 0") << 2009 << 0 << 15 << QDate(2008, 12, 15);
    QTest::newRow("month -3") << 2009 << -3 << 1 << QDate(2008, 9, 1);
    // Months 13 to 24 fill 2010, so month 25 is January 2011.
    QTest::newRow("month 25") << 2009 << 25 << 1 << QDate(2011, 1, 1);
    // Day 0 is the last day of the month before, which gives the end of a month without knowing
    // its length.
    QTest::newRow("day 0") << 2009 << 3 << 0 << QDate(2009, 2, 28);
    QTest::newRow("day 0 of January") << 2009 << 1 << 0 << QDate(2008, 12, 31);
    QTest::newRow("day 32") << 2009 << 1 << 32 << QDate(2009, 2, 1);
    // February 2009 has 28 days, so day 31 lies 31 - 28 = 3 days into March.
    QTest::newRow("day 31 of a 28-day February") << 2009 << 2 << 31 << QDate(2009, 3, 3);
    QTest::newRow("29 Feb leap year") << 2008 << 2 << 29 << QDate(2008, 2, 29);
    QTest::newRow("29 Feb common year") << 2009 << 2 << 29 << QDate(2009, 3, 1);
    QTest::newRow("negative day") << 2009 << 3 << -1 << QDate(2009, 2, 27);
    // The month rolls first: month 0 is December 2008, and day 0 of that is 30 November.
    QTest::newRow("both roll") << 2009 << 0 << 0 << QDate(2008, 11, 30);
    // Two-digit years are expanded, 9 to 2009 and 30 to 1930, so this function cannot produce a
    // date in the year 9.
    QTest::newRow("two-digit year 09") << 9 << 1 << 1 << QDate(2009, 1, 1);
    QTest::newRow("two-digit year 30") << 30 << 1 << 1 << QDate(1930, 1, 1);
}

void TstVB::dateSerial() {
    QFETCH(int, ano);
    QFETCH(int, mes);
    QFETCH(int, dia);
    QFETCH(QDate, esperado);
    QCOMPARE(DateSerial(ano, mes, dia), esperado);
}

void TstVB::weekday_data() {
    QTest::addColumn<QDate>("data");
    // The second argument names the day that counts as 1, in a numbering where Sunday is 1 and
    // Saturday is 7.
    QTest::addColumn<int>("primeiroDia");
    QTest::addColumn<int>("esperado");
    // 2009-08-30 is a Sunday.
    QTest::newRow("Sunday") << QDate(2009, 8, 30) << 1 << 1;
    QTest::newRow("Monday") << QDate(2009, 8, 31) << 1 << 2;
    QTest::newRow("Saturday") << QDate(2009, 8, 29) << 1 << 7;
    QTest::newRow("Monday first: Monday") << QDate(2009, 8, 31) << 2 << 1;
    QTest::newRow("Monday first: Sunday") << QDate(2009, 8, 30) << 2 << 7;
    QTest::newRow("Saturday first: Saturday") << QDate(2009, 8, 29) << 7 << 1;
    // Tuesday is day 3 and the week starts on day 4: (3 - 4 + 7) mod 7 + 1 = 7, the last day of
    // that week.
    QTest::newRow("Wednesday first: Tuesday") << QDate(2009, 9, 1) << 4 << 7;
    // An invalid date gives 0, which lies outside the normal range of 1 to 7.
    QTest::newRow("invalid date") << QDate() << 1 << 0;
}

void TstVB::weekday() {
    QFETCH(QDate, data);
    QFETCH(int, primeiroDia);
    QFETCH(int, esperado);
    QCOMPARE(Weekday(data, primeiroDia), esperado);
}

void TstVB::isDate_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("esperado");
    QTest::newRow("dd-mm-yyyy") << "31-08-2009" << QDate(2009, 8, 31);
    QTest::newRow("dd/mm/yyyy") << "05/03/2009" << QDate(2009, 3, 5);
    // The day comes first, so this is 1 February and not 2 January.
    QTest::newRow("single digits") << "1-2-2009" << QDate(2009, 2, 1);
    QTest::newRow("two-digit year 09") << "05-03-09" << QDate(2009, 3, 5);
    // The century changes between this row and the next: 29 is read as 2029 and 30 as 1930, the
    // same limit DateSerial uses for 30.
    QTest::newRow("two-digit year 29") << "05-03-29" << QDate(2029, 3, 5);
    QTest::newRow("two-digit year 30") << "05-03-30" << QDate(1930, 3, 5);
    QTest::newRow("two-digit year 99") << "05-03-99" << QDate(1999, 3, 5);
    // Four digits in front mark the year, so the order turns to year, month, day.
    QTest::newRow("ISO") << "2009-08-31" << QDate(2009, 8, 31);
    QTest::newRow("ISO with time") << "2009-08-31 14:05:00" << QDate(2009, 8, 31);
    QTest::newRow("with time") << "31-08-2009 14:05" << QDate(2009, 8, 31);
    QTest::newRow("blanks around") << " 31-08-2009 " << QDate(2009, 8, 31);
    QTest::newRow("29 Feb leap") << "29-02-2008" << QDate(2008, 2, 29);
    // Text is checked, not rolled over: DateSerial turns the same three numbers into 3 March,
    // while here there is no date.
    QTest::newRow("31 Feb") << "31-02-2009" << QDate();
    QTest::newRow("29 Feb common") << "29-02-2009" << QDate();
    QTest::newRow("month 13") << "01-13-2009" << QDate();
    QTest::newRow("day 0") << "00-01-2009" << QDate();
    // The underscores are the blanks of an input mask. A field left empty or half typed must count
    // as no date.
    QTest::newRow("empty mask") << "__-__-____" << QDate();
    QTest::newRow("half typed") << "31-08-____" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("two parts") << "31-08" << QDate();
    QTest::newRow("text") << "ontem" << QDate();
    // A time out of range spoils the whole text, although the date in front of it is good.
    QTest::newRow("bad time") << "31-08-2009 25:00" << QDate();
    QTest::newRow("year of three digits") << "31-08-200" << QDate();
}

void TstVB::isDate() {
    QFETCH(QString, texto);
    QFETCH(QDate, esperado);
    // An invalid QDate in the table stands for refusal, so both functions must agree on which
    // texts are dates.
    QCOMPARE(IsDate(texto), esperado.isValid());
    QCOMPARE(CDate(texto), esperado);
}

void TstVB::formatNumero_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QString>("esperado");
    // Patterns are written the American way, with comma for grouping and dot for decimals, while
    // the result uses the Brazilian marks.
    QTest::newRow("grouping") << 1234.5 << "##,##0.00"
                              << "1.234,50";
    QTest::newRow("millions") << 1234567.891 << "###,###,##0.00"
                              << "1.234.567,89";
    QTest::newRow("zero keeps the 0") << 0.0 << "##,##0.00"
                                      << "0,00";
    QTest::newRow("negative grouped") << -1234.5 << "#,##0.00"
                                      << "-1.234,50";
    QTest::newRow("half away 0.125") << 0.125 << "0.00"
                                     << "0,13";
    QTest::newRow("half away 2.5") << 2.5 << "0"
                                   << "3";
    QTest::newRow("half away -2.5") << -2.5 << "0"
                                    << "-3";
    // As a double, 1.005 lies just below the tie, so rounding the binary value would give 1,00.
    // The expected 1,01 needs rounding on the decimal digits.
    QTest::newRow("half away 1.005") << 1.005 << "0.00"
                                     << "1,01";
    QTest::newRow("half away 0.5") << 0.5 << "0"
                                   << "1";
    // The sign is settled after rounding; otherwise the result would read -0,00.
    QTest::newRow("rounds to zero, no minus") << -0.001 << "0.00"
                                              << "0,00";
    QTest::newRow("###0.0") << 1234.56 << "###0.0"
                            << "1234,6";
    QTest::newRow("0.0000") << 2.5 << "0.0000"
                            << "2,5000";
    QTest::newRow("00") << 7.0 << "00"
                        << "07";
    QTest::newRow("000000") << 42.0 << "000000"
                            << "000042";
    // Placeholders set the least number of digits, and the integer part is not cut to fit them.
    QTest::newRow("more digits than placeholders") << 123.0 << "00"
                                                   << "123";
    // A # shows no digit for a zero integer part, so the text starts at the comma. A 0 in that
    // place would print one.
    QTest::newRow("no digit before comma") << 0.0 << "##,###.00"
                                           << ",00";
    QTest::newRow("half without integer") << 0.5 << "##,###.00"
                                          << ",50";
    // The decimal mark of the pattern stays even when its optional digit has nothing to show.
    QTest::newRow("optional decimal keeps the comma") << 5.0 << "##.#"
                                                      << "5,";
    QTest::newRow("optional decimal") << 5.25 << "##.#"
                                      << "5,3";
    QTest::newRow("optional decimals trimmed") << 1.5 << "####.###########"
                                               << "1,5";
    QTest::newRow("# alone, zero") << 0.0 << "#"
                                   << "";
    // Semicolons split the pattern into sections for positive, negative, zero and null values. The
    // zero section is empty here, so the first one is used; the final 0 belongs to null and does
    // not apply.
    QTest::newRow("empty zero section borrows the first") << 0.0 << "###,###,##0.00;;;0"
                                                          << "0,00";
    QTest::newRow("zero section") << 0.0 << "0.00;;\"nada\""
                                  << "nada";
    // With an empty negative section the first one serves again and the minus sign is added.
    QTest::newRow("empty negative section") << -5.0 << "###,###,##0.00;;;0"
                                            << "-5,00";
    // A negative section of its own formats the value without sign, so the parentheses replace the
    // minus.
    QTest::newRow("negative section") << -5.0 << "0.00;(0.00)"
                                      << "(5,00)";
    QTest::newRow("literal suffix") << 2.25 << "0.0 \"kg\""
                                    << "2,3 kg";
    // The percent sign multiplies by a hundred before rounding: 0.155 becomes 15.5.
    QTest::newRow("percent") << 0.155 << "0.0%"
                             << "15,5%";
    QTest::newRow("empty pattern") << 3.1 << ""
                                   << "3,1";
    QTest::newRow("Currency") << 1234.5 << "Currency"
                              << "R$ 1.234,50";
    // The minus goes before the currency sign, not between the sign and the digits.
    QTest::newRow("Currency negative") << -0.5 << "Currency"
                                       << "-R$ 0,50";
    QTest::newRow("Standard") << 1234.5 << "Standard"
                              << "1.234,50";
}

void TstVB::formatNumero() {
    QFETCH(double, valor);
    QFETCH(QString, padrao);
    QFETCH(QString, esperado);
    QCOMPARE(Format(valor, padrao), esperado);
}

void TstVB::formatMoeda_data() {
    QTest::addColumn<qlonglong>("dezMilesimos");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QString>("esperado");
    // 12345 ten-thousandths are 1.2345, below the half cent, so the cents stay at 23. The next
    // row, 1.2350, is an exact tie and goes up to 24.
    QTest::newRow("cents half away") << 12345LL << "##,##0.00"
                                     << "1,23";
    QTest::newRow("exact half up") << 12350LL << "##,##0.00"
                                   << "1,24";
    QTest::newRow("exact half negative") << -12350LL << "##,##0.00"
                                         << "-1,24";
    // The value is 12345678901.2345, so the grouping has to work on all eleven integer digits.
    QTest::newRow("large") << 123456789012345LL << "###,###,###,##0.00"
                           << "12.345.678.901,23";
    // The smallest 64-bit value has no positive counterpart, so making it positive by plain
    // negation would overflow. It stands for -922337203685477.5808, which rounds away to ...478.
    QTest::newRow("most negative") << static_cast<qlonglong>(INT64_MIN) << "0"
                                   << "-922337203685478";
    QTest::newRow("four places") << 12345LL << "0.0000"
                                 << "1,2345";
}

void TstVB::formatMoeda() {
    QFETCH(qlonglong, dezMilesimos);
    QFETCH(QString, padrao);
    QFETCH(QString, esperado);
    QCOMPARE(Format(Moeda::deDezMilesimos(dezMilesimos), padrao), esperado);
}

void TstVB::formatData_data() {
    QTest::addColumn<QDateTime>("quando");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QString>("esperado");
    // Day, month, hour and second differ, and day, month, minute and second have one digit, so
    // swapped or unpadded parts show up in the result.
    const QDateTime t(QDate(2009, 3, 5), QTime(14, 5, 9));
    const QDateTime manha(QDate(2009, 12, 31), QTime(8, 7, 6));
    QTest::newRow("dd-mm-yyyy") << t << "dd-mm-yyyy"
                                << "05-03-2009";
    QTest::newRow("dd/mm/yyyy") << t << "dd/mm/yyyy"
                                << "05/03/2009";
    QTest::newRow("dd-mm-yy") << t << "dd-mm-yy"
                              << "05-03-09";
    QTest::newRow("mm/dd/yyyy") << t << "mm/dd/yyyy"
                                << "03/05/2009";
    QTest::newRow("mmmm lower case") << t << "mmmm"
                                     << "março";
    QTest::newRow("mmmm December") << manha << "mmmm"
                                   << "dezembro";
    QTest::newRow("mm/yyyy") << t << "mm/yyyy"
                             << "03/2009";
    QTest::newRow("yyyymm") << t << "yyyymm"
                            << "200903";
    QTest::newRow("yyyy") << t << "yyyy"
                          << "2009";
    QTest::newRow("ddd") << t << "ddd"
                         << "qui";
    // An invalid time beside a valid date becomes midnight, so this row is also compared through
    // the date overload.
    QTest::newRow("ddd Saturday") << QDateTime(QDate(2009, 8, 29), QTime()) << "ddd"
                                  << "sáb";
    // The same mm means the month in the rows above. After hh it means minutes, or this row would
    // read 14:03.
    QTest::newRow("hh:mm is minutes") << t << "hh:mm"
                                      << "14:05";
    QTest::newRow("hh:mm:ss") << manha << "hh:mm:ss"
                              << "08:07:06";
    // A single h drops the leading zero, and the two blanks of the pattern are kept as they are.
    QTest::newRow("h:mm:ss") << manha << "dd-mm-yyyy  h:mm:ss"
                             << "31-12-2009  8:07:06";
    QTest::newRow("dd/mmmm/yyyy  hh:mm") << t << "dd/mmmm/yyyy  hh:mm"
                                         << "05/março/2009  14:05";
    QTest::newRow("dd-mmmm-yyyy") << manha << "dd-mmmm-yyyy"
                                  << "31-dezembro-2009";
    QTest::newRow("d/m/yyyy") << t << "d/m/yyyy"
                              << "5/3/2009";
    QTest::newRow("Long Date") << t << "Long Date"
                               << "quinta-feira, 5 de março de 2009";
}

void TstVB::formatData() {
    QFETCH(QDateTime, quando);
    QFETCH(QString, padrao);
    QFETCH(QString, esperado);
    QCOMPARE(Format(quando, padrao), esperado);
    // A plain date has no time to show, so the two overloads are compared when the time is
    // midnight or the pattern has no hour.
    if (quando.time() == QTime(0, 0) || !padrao.contains(u'h')) QCOMPARE(Format(quando.date(), padrao), esperado);
}

void TstVB::formatTexto_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("document number") << "PAA0000"
                                     << "&&&-&&&&"
                                     << "PAA-0000";
    // Characters fill the places from the right. The two digits take the last two, the unfilled &
    // places leave nothing, and the dash of the pattern still appears.
    QTest::newRow("short text fills from the right") << "12"
                                                     << "&&&-&&&&"
                                                     << "-12";
    // Eight characters meet seven places, so the surplus one goes in front instead of being lost.
    QTest::newRow("long text keeps extra in front") << "XPAA0001"
                                                    << "&&&-&&&&"
                                                    << "XPAA-0001";
    // An unfilled @ leaves a blank where & leaves nothing, so the result keeps the width of the
    // pattern.
    QTest::newRow("@ pads with blanks") << "ab"
                                        << "@@@@"
                                        << "  ab";
    QTest::newRow("! fills from the left") << "ab"
                                           << "!@@@@"
                                           << "ab  ";
    QTest::newRow("upper case") << "paa0000"
                                << ">&&&-&&&&"
                                << "PAA-0000";
    // Text that reads as a Brazilian number is converted first and then formatted as a number,
    // which is how the grouping dot gets in.
    QTest::newRow("number text with number pattern") << "1234,5"
                                                     << "##,##0.00"
                                                     << "1.234,50";
    QTest::newRow("date text with date pattern") << "31-08-2009"
                                                 << "dd/mm/yyyy"
                                                 << "31/08/2009";
    // The text is parsed into a date before it is written out, so the order of its parts need not
    // match the pattern.
    QTest::newRow("ISO text with date pattern") << "2009-08-31"
                                                << "dd-mm-yyyy"
                                                << "31-08-2009";
    // Text that cannot be read as a number comes back as it was, with no error and no zero.
    QTest::newRow("other text unchanged") << "abc"
                                          << "0.00"
                                          << "abc";
    QTest::newRow("empty pattern") << "abc"
                                   << ""
                                   << "abc";
}

void TstVB::formatTexto() {
    QFETCH(QString, texto);
    QFETCH(QString, padrao);
    QFETCH(QString, esperado);
    QCOMPARE(Format(texto, padrao), esperado);
}

void TstVB::datasDoBanco() {
    // Empty dates are NULL, not an empty text, so the engine's date tests see no date.
    const QVariant nula = DataParaBanco(QDate());
    QVERIFY(nula.isNull());
    // Dates are stored as ISO text, year first, so comparing them as text also orders them by
    // date.
    QCOMPARE(DataParaBanco(QDate(2009, 8, 31)), QVariant(QStringLiteral("2009-08-31")));
    QCOMPARE(DataHoraParaBanco(QDateTime(QDate(2009, 8, 31), QTime(14, 5))),
             QVariant(QStringLiteral("2009-08-31 14:05:00")));

    QCOMPARE(DataDoBanco(QStringLiteral("2009-08-31")), QDate(2009, 8, 31));
    QCOMPARE(DataDoBanco(QStringLiteral("2009-08-31 14:05:00")), QDate(2009, 8, 31));
    // NULL, empty text and rubbish all come back as an invalid date, so callers test isValid
    // rather than the stored value.
    QCOMPARE(DataDoBanco(QVariant()), QDate());
    QCOMPARE(DataDoBanco(QString()), QDate());
    QCOMPARE(DataDoBanco(QStringLiteral("lixo")), QDate());

    QCOMPARE(DataHoraDoBanco(QStringLiteral("2009-08-31 14:05:00")), QDateTime(QDate(2009, 8, 31), QTime(14, 5)));
    // A stored date without time is taken as midnight of that day.
    QCOMPARE(DataHoraDoBanco(QStringLiteral("2009-08-31")), QDateTime(QDate(2009, 8, 31), QTime(0, 0)));
    QVERIFY(!DataHoraDoBanco(QVariant()).isValid());
    // Midnight of 18 October 2009 did not exist in Sao Paulo (daylight saving began).
    const QDateTime semMeiaNoite = DataHoraDoBanco(QStringLiteral("2009-10-18"));
    QVERIFY(semMeiaNoite.isValid());
    // The hour is left unchecked because the start of that day depends on the time zone; what must
    // hold is that the day does not slip back to the 17th.
    QCOMPARE(semMeiaNoite.date(), QDate(2009, 10, 18));
    QCOMPARE(Format(semMeiaNoite, QStringLiteral("dd-mm-yyyy")), QStringLiteral("18-10-2009"));
    // A bad time makes the whole value invalid instead of falling back to midnight of that date.
    QVERIFY(!DataHoraDoBanco(QStringLiteral("2009-08-31 99:00:00")).isValid());
}

void TstVB::nomeDoMes() {
    QCOMPARE(NomeDoMes(1), QStringLiteral("janeiro"));
    QCOMPARE(NomeDoMes(3), QStringLiteral("março"));
    QCOMPARE(NomeDoMes(12), QStringLiteral("dezembro"));
    // Months outside 1 to 12 give an empty name rather than wrapping round as DateSerial does.
    QCOMPARE(NomeDoMes(0), QString());
    QCOMPARE(NomeDoMes(13), QString());
}

// The helpers need no windows, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TstVB)
#include "tst_vb.moc"
