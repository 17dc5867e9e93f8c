// The display of a stored mix: the field map on a table of rows (formats, variant digits, water
// reduction, units by measurement and dosage, deleted products, empty columns and option numbers
// without a button, each shown after a full mix so nothing of it may linger), the counter and the
// navigation buttons at the ends, and the wizard's mix that no display replaces.
#include "core/Trabalho.h"
#include "tst_traco_janela.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using teste::JanelaTraco;

namespace {

using Colunas = QList<QPair<QString, QVariant>>;
using Esperado = QMap<QString, QString>;

// Looks the code up by name in the test's own database, so no fixture depends on fixed code
// numbers. The name must match a stored product: the additives come from Completa, while names
// such as "Pedrisco" must already be in the database.
qint64 Codigo(comum::BancoDados& b, const QString& nome) {
    return b.valor(QStringLiteral("SELECT CodigoProduto FROM Produtos WHERE NomeProduto = ?"), {nome}).toLongLong();
}

// A value "produto:<name>" stands for that product's code.
void Define(comum::BancoDados& b, qint64 linha, const Colunas& colunas) {
    // One UPDATE per column, in list order, so a later value for the same column wins. The column
    // name goes into the SQL text because a placeholder can stand for a value but not for an
    // identifier.
    for (const auto& [coluna, valor] : colunas) {
        // Only strings are searched for the prefix. Numbers, money and empty values leave `texto`
        // empty and are bound unchanged.
        const QString texto = valor.typeId() == QMetaType::QString ? valor.toString() : QString();
        // The prefix is 8 characters long, so "produto:Aditivo Y" looks up "Aditivo Y". The test
        // tables need this form because they are filled before the database with the codes exists.
        const QVariant v = texto.startsWith(QLatin1String("produto:")) ? QVariant(Codigo(b, texto.mid(8))) : valor;
        b.executa(QStringLiteral("UPDATE Deviro SET %1 = ? WHERE Codigo = ?").arg(coluna), {v, linha});
    }
}

// A mix with every column filled: what an emptied column must not leave behind.
Colunas Completa(comum::BancoDados& b) {
    // Each call inserts two more products, so call it once per database and reuse the list, as
    // campos() does. A second call would make the lookup by name ambiguous.
    const qint64 aditivo = teste::Produto(b, 5, QStringLiteral("Aditivo X"));
    b.executa("UPDATE Produtos SET Unidade = 3 WHERE CodigoProduto = ?", {aditivo}); // "litro"
    const qint64 semUnidade = teste::Produto(b, 5, QStringLiteral("Aditivo Y"));
    // Unit 999 stands for a unit that is gone. The list below does not use this product; the row
    // "additive whose unit is gone" picks it by name.
    b.executa("UPDATE Produtos SET Unidade = 999 WHERE CodigoProduto = ?", {semUnidade});
    // These values also replace the ones Mistura stored: variant 0 becomes 3 and Fator '60'
    // becomes "100". Quantities differ from column to column, so a field fed from the wrong column
    // shows a wrong number.
    return {{"Plantao", -1},
            {"Fator", "100"},
            {"DataDuvavoza", "2009-03-05"},
            {"DataCotacao", "2009-04-06"},
            {"ReducaoAgua", "10"},
            {"TracoVariante", 3},
            {"Peso", 2350.5},
            {"RelAgregCimento", "5,1"},
            {"PesoTraco", 320.25},
            {"PropMassa", "1:2:3"},
            {"PropVolume", "1:2,5:3"},
            {"Resistencia", 25.0},
            {"PrecoCustoSemPerda", QVariant::fromValue(comum::Moeda::deDouble(100))},
            {"Perda", 5.0},
            {"PrecoCustoComPerda", QVariant::fromValue(comum::Moeda::deDouble(105))},
            {"Volumetrico", 0},
            {"Dosagem", 0},
            {"Textura", 1},
            {"Destino", 3},
            {"Classe", "32"},
            {"TracoCimentoCod", Codigo(b, "Cimento 32")},
            {"TracoCimento", 50.0},
            {"Cimento", 350.0},
            {"TracoAreiaFina", 60.0},
            {"AreiaFina", 420.0},
            {"TracoAreiaGrossa", 70.0},
            {"AreiaGrossa", 490.0},
            {"TracoGraudoCod1", Codigo(b, "Pedrisco")},
            {"TracoGraudoQde1", 80.0},
            {"Graudo1", 560.0},
            {"TracoGraudoCod2", Codigo(b, "Pedra 1")},
            {"TracoGraudoQde2", 90.0},
            {"Graudo2", 630.0},
            {"TracoAditivoCod1", aditivo},
            {"TracoAditivoQde1", 0.5},
            {"AditivoQde1", 3.5},
            {"TracoAguaAdic", 20.0},
            {"AguaAdic", 140.0},
            {"TracoAgua", 25.0},
            {"Agua", 175.0},
            {"TracoMaodeObra", 0.2},
            {"MaodeObra", 1.4},
            {"EspeCim", 3.1},
            {"AparCim", 1.43},
            {"EspeMiu", 2.61},
            {"AparMiu", 1.2},
            {"EspeGra", 2.72},
            {"AparGra", 1.38},
            {"Umidade", 6}};
}

// A field of the window by its control name, as the user sees it: an entry's text, a label's
// caption, the checked option of a group ("OpcaoForma" gives "1", "-1" for none), "oculto"/"visivel"
// for "TextoT0?" and "marcado"/"desmarcado" for the in-use box.
QString Campo(tracos::Traco& j, const QString& nome) {
    // The trailing "?" asks for visibility and is cut off to get the object name. isHidden() tells
    // whether the widget itself was hidden; isVisible() would be false for all of them here, as
    // campos() does not show the window.
    if (nome.endsWith(QLatin1Char('?'))) {
        auto* w = j.findChild<QWidget*>(nome.chopped(1));
        return w ? (w->isHidden() ? QStringLiteral("oculto") : QStringLiteral("visivel")) : QStringLiteral("?");
    }
    if (nome == QLatin1String("TracoCorrente"))
        return j.TracoCorrente()->isChecked() ? QStringLiteral("marcado") : QStringLiteral("desmarcado");
    // The buttons of a group are named by prefix and index, such as "OpcaoForma0". An index
    // without a button gives a null pointer and is passed over, so groups of different sizes share
    // this loop.
    for (const char* grupo : {"OpcaoForma", "OpcaoTextura", "TipoConcreto"}) {
        if (nome != QLatin1String(grupo)) continue;
        for (int i = 0; i < 4; ++i) {
            auto* b = j.findChild<QRadioButton*>(nome + QString::number(i));
            if (b && b->isChecked()) return QString::number(i);
        }
        return QStringLiteral("-1");
    }
    // findChild matches both type and object name, so the kinds of control are tried in turn. An
    // unknown name ends as "?", which fails the comparison with a readable message instead of
    // reading through a null pointer.
    if (auto* c = j.findChild<comum::CampoNumero*>(nome)) return c->Texto();
    if (auto* c = j.findChild<comum::CaixaEntrada*>(nome)) return c->Texto();
    if (auto* l = j.findChild<QLabel*>(nome)) return l->text();
    return QStringLiteral("?");
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus "_data". The window is
// built inside the slot, so each row gets its own database and window, and nothing carries over
// between rows.
class TstTracoRegistro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void campos_data();
    void campos();
    void reducaoAgua_data();
    void reducaoAgua();
    void contadorENavegacao_data();
    void contadorENavegacao();
    void posicaoPelaFonte_data();
    void posicaoPelaFonte();
    void tabelaVazia();
    void focoNasPontas();
    void assistenteNaoETrocado();
};

// The second mix "B" is shown after "A" (full). Its columns are A's with the overrides.
void TstTracoRegistro::campos_data() {
    // `mudancas` overrides columns of the full mix; `esperado` names just the fields the row is
    // about, and fields left out are not checked.
    QTest::addColumn<Colunas>("mudancas");
    QTest::addColumn<Esperado>("esperado");

    // With no overrides this pins the plain mapping. T fields show the "Traco..." quantities and M
    // fields their counterparts without the prefix: TracoCimento 50 is "50,0" in TextoT0,
    // AreiaFina 420 is "420,0" in TextoM1. Dates turn from "2009-03-05" to "05-03-2009", and
    // decimals take a comma.
    QTest::newRow("full row: formats, dates, costs, options, names and units")
        << Colunas{}
        << Esperado{{"RotuloPlantao", "Traço em Uso"},
                    {"Betoneira0?", "visivel"},
                    {"Betoneira1?", "oculto"},
                    {"TracoCorrente", "marcado"},
                    {"TextoC0", "B"},
                    {"TextoC1", "Fluida"},
                    {"TextoC2", "100"},
                    {"TextoC3", "05-03-2009"},
                    {"TextoC4", "06-04-2009"},
                    {"TextoC5", "10"},
                    {"RotVar", "03"},
                    {"TextoI0", "2350,5"},
                    {"TextoI1", "5,1"},
                    {"TextoI2", "320,25"},
                    {"TextoI5", "25"},
                    {"Custo0", "100,00"},
                    {"Custo1", "5,00"},
                    {"Custo2", "105,00"},
                    {"ClasseCimento", "32"},
                    {"CompT0", "Cimento 32"},
                    {"CompM3", "Pedrisco"},
                    {"CompT4", "Pedra 1"},
                    {"CompT5", "Aditivo X"},
                    {"UnidT5", "litro"},
                    {"UnidM5", "litro"},
                    {"UnidT0", "Kg"},
                    {"UnidM2", "Kg"},
                    {"UnidT4", "Kg"},
                    {"TextoT0", "50,0"},
                    {"TextoM1", "420,0"},
                    {"TextoT5", "0,5"},
                    {"TextoM9", "1,4"},
                    {"Texto0", "3,1"},
                    {"Texto6", "6"},
                    {"OpcaoForma", "0"},
                    {"OpcaoTextura", "1"},
                    {"TipoConcreto", "3"}};
    // 2.26 becomes "2,3", and 1234.56 becomes "1234,6" with no thousands separator. The 0.04 reads
    // "0,0" and not blank, so whether a field is left empty goes by the stored value, before
    // rounding.
    QTest::newRow("quantities round to one decimal, only 0 and empty show nothing")
        << Colunas{{"TracoCimento", 2.26},
                   {"Cimento", 1234.56},
                   {"TracoAreiaFina", 0.0},
                   {"AreiaFina", QVariant()},
                   {"TracoAgua", 0.04}}
        << Esperado{{"TextoT0", "2,3"}, {"TextoM0", "1234,6"}, {"TextoT1", ""}, {"TextoM1", ""}, {"TextoT8", "0,0"}};
    // A single digit is padded: 7 shows as "07".
    QTest::newRow("variant 0, 7, 12, 123") << Colunas{{"TracoVariante", 7}} << Esperado{{"RotVar", "07"}};
    QTest::newRow("variant 12") << Colunas{{"TracoVariante", 12}} << Esperado{{"RotVar", "12"}};
    // The last two digits are the ones kept, so 123 shows as "23".
    QTest::newRow("variant 123 keeps two digits") << Colunas{{"TracoVariante", 123}} << Esperado{{"RotVar", "23"}};
    // Zero is a real variant and shows "00", unlike an empty column, which leaves the label blank
    // in a later row.
    QTest::newRow("variant 0") << Colunas{{"TracoVariante", 0}} << Esperado{{"RotVar", "00"}};
    // The change to litres concerns cement and aggregates. The additive keeps the unit of its own
    // product, "litro", whatever the measurement.
    QTest::newRow("volume with moisture control: litres")
        << Colunas{{"Volumetrico", 1}, {"Dosagem", 1}}
        << Esperado{{"UnidT0", "Litros"}, {"UnidM1", "Litros"}, {"UnidT3", "Litros"},
                    {"UnidM4", "Litros"}, {"UnidT5", "litro"},  {"OpcaoForma", "1"}};
    // Values 1 and 2 both give litres and differ in the option they check.
    QTest::newRow("volume without moisture control: litres")
        << Colunas{{"Volumetrico", 2}, {"Dosagem", 2}} << Esperado{{"UnidT2", "Litros"}, {"OpcaoForma", "2"}};
    QTest::newRow("measurement without a button: no unit, no option")
        << Colunas{{"Volumetrico", 5}, {"Dosagem", 5}}
        << Esperado{{"UnidT0", ""}, {"UnidM3", ""}, {"UnidT5", "litro"}, {"OpcaoForma", "-1"}};
    // The units follow Volumetrico (0 gives "Kg") while the option follows Dosagem (1 checks
    // button 1), so neither column can stand in for the other.
    QTest::newRow("measurement by mass, dosage by volume: the dosage decides the option")
        << Colunas{{"Volumetrico", 0}, {"Dosagem", 1}}
        << Esperado{{"UnidT0", "Kg"}, {"UnidM4", "Kg"}, {"OpcaoForma", "1"}};
    // The number 3 has no button under Textura, though the full row shows that it has one under
    // Destino. The previous mix's checked buttons must be cleared as well, or they would still be
    // reported here.
    QTest::newRow("options out of range select no button")
        << Colunas{{"Textura", 3}, {"Destino", -1}}
        << Esperado{{"OpcaoTextura", "-1"}, {"TipoConcreto", "-1"}, {"OpcaoForma", "0"}};
    // No product has code 99999. The mix row still holds 50 in TracoCimento, yet the quantity must
    // be blank and hidden, because the material it belongs to is gone.
    QTest::newRow("deleted cement: row emptied and hidden, units of the others")
        << Colunas{{"TracoCimentoCod", 99999}}
        << Esperado{{"CompT0", ""},         {"CompM0", ""},   {"UnidT0", ""},
                    {"UnidM0", ""},         {"TextoT0", ""},  {"TextoT0?", "oculto"},
                    {"TextoM0?", "oculto"}, {"UnidT3", "Kg"}, {"TextoT3?", "visivel"}};
    QTest::newRow("deleted additive") << Colunas{{"TracoAditivoCod1", 99999}}
                                      << Esperado{{"CompT5", ""}, {"UnidT5", ""}, {"TextoM5?", "oculto"}};
    // The product exists, so its name and quantity stay on screen and just the unit is blank.
    QTest::newRow("additive whose unit is gone shows no unit")
        << Colunas{{"TracoAditivoCod1", "produto:Aditivo Y"}}
        << Esperado{{"CompT5", "Aditivo Y"}, {"UnidT5", ""}, {"UnidM5", ""}, {"TextoT5?", "visivel"}};
    // An empty code is treated like a deleted product. The first gravel keeps its name, so
    // clearing one row must not touch its neighbour.
    QTest::newRow("empty material codes: rows emptied, not the previous mix's")
        << Colunas{{"TracoCimentoCod", QVariant()}, {"TracoGraudoCod2", QVariant()}}
        << Esperado{{"CompT0", ""}, {"TextoT0?", "oculto"}, {"CompM4", ""}, {"UnidT4", ""}, {"CompT3", "Pedrisco"}};
    // An empty Plantao counts as not in use, so the label, the check box and the Betoneira
    // pictures all take the inactive side. The empty Volumetrico gives no unit, where a stored 0
    // would give "Kg".
    QTest::newRow("empty columns empty their fields and select no option")
        << Colunas{{"Plantao", QVariant()},
                   {"Fator", QVariant()},
                   {"DataDuvavoza", QVariant()},
                   {"DataCotacao", QVariant()},
                   {"ReducaoAgua", QVariant()},
                   {"TracoVariante", QVariant()},
                   {"Peso", QVariant()},
                   {"RelAgregCimento", QVariant()},
                   {"PrecoCustoSemPerda", QVariant()},
                   {"Perda", QVariant()},
                   {"PrecoCustoComPerda", QVariant()},
                   {"Classe", QVariant()},
                   {"Volumetrico", QVariant()},
                   {"Dosagem", QVariant()},
                   {"Textura", QVariant()},
                   {"Destino", QVariant()},
                   {"EspeCim", QVariant()},
                   {"Umidade", QVariant()}}
        << Esperado{{"RotuloPlantao", "Traço Inativo"},
                    {"TracoCorrente", "desmarcado"},
                    {"Betoneira1?", "visivel"},
                    {"TextoC1", ""},
                    {"TextoC2", ""},
                    {"TextoC3", ""},
                    {"TextoC4", ""},
                    {"TextoC5", ""},
                    {"RotVar", ""},
                    {"TextoI0", ""},
                    {"TextoI1", ""},
                    {"Custo0", ""},
                    {"Custo2", ""},
                    {"ClasseCimento", ""},
                    {"OpcaoForma", "-1"},
                    {"OpcaoTextura", "-1"},
                    {"TipoConcreto", "-1"},
                    {"UnidT0", ""},
                    {"Texto0", ""},
                    {"Texto6", ""}};
    // The same column that gave "Fluida" at "100" in the full row gives "Plástica Seca" at "30".
    QTest::newRow("consistency follows the slump")
        << Colunas{{"Fator", "30"}} << Esperado{{"TextoC1", "Plástica Seca"}};
}

void TstTracoRegistro::campos() {
    QFETCH(Colunas, mudancas);
    QFETCH(Esperado, esperado);
    // The constructor runs this before it creates the window, so the rows are in place when the
    // window loads and the captured references are still valid.
    JanelaTraco j([&](comum::BancoDados& b) {
        const Colunas completa = Completa(b);
        Define(b, teste::Mistura(b, QStringLiteral("A"), 0, true, 1), completa);
        const qint64 segunda = teste::Mistura(b, QStringLiteral("B"), 0, true, 2);
        Define(b, segunda, completa);
        // Written after the full set, so the overrides win. The full values must go in first, or
        // columns not named in the row would be left as Mistura stored them.
        Define(b, segunda, mudancas);
    });
    QVERIFY(j.carregou);
    // Proves that the full mix was on screen first. Without that, an empty field on "B" could
    // simply be one that had not been filled yet.
    QCOMPARE(Campo(*j.janela, "TextoC0"), QStringLiteral("A"));
    j.janela->Movimento_Click(4);
    QCOMPARE(Campo(*j.janela, "TextoC0"), QStringLiteral("B"));
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        QVERIFY2(Campo(*j.janela, it.key()) == it.value(),
                 qPrintable(it.key() + QStringLiteral(": ") + Campo(*j.janela, it.key())));
}

// `fator` is the percentage as a fraction: "10" gives 0.1. Text that holds no number, and an empty
// column, count as no reduction.
void TstTracoRegistro::reducaoAgua_data() {
    QTest::addColumn<QVariant>("reducao");
    QTest::addColumn<bool>("comRedutor");
    QTest::addColumn<double>("fator");
    QTest::newRow("10") << QVariant("10") << true << 0.1;
    QTest::newRow("0") << QVariant("0") << false << 0.0;
    QTest::newRow("letters") << QVariant("abc") << false << 0.0;
    QTest::newRow("blank") << QVariant("") << false << 0.0;
    QTest::newRow("empty column") << QVariant() << false << 0.0;
    // Reading stops at the comma, so "7,5" counts as 7 and gives 0.07, not 0.075.
    QTest::newRow("comma reads up to it") << QVariant("7,5") << true << 0.07;
}

// Each shown after a mix with 30 % reduction, so a value left over would show.
void TstTracoRegistro::reducaoAgua() {
    QFETCH(QVariant, reducao);
    QFETCH(bool, comRedutor);
    QFETCH(double, fator);
    JanelaTraco j([&](comum::BancoDados& b) {
        Define(b, teste::Mistura(b, QStringLiteral("A"), 0, true, 1), {{"ReducaoAgua", "30"}});
        Define(b, teste::Mistura(b, QStringLiteral("B"), 0, true, 2), {{"ReducaoAgua", reducao}});
    });
    // A reference to the shared working values, not a copy, so the checks after the move see what
    // showing "B" wrote there.
    const tracos::Trabalho& t = tracos::estado().trabalho();
    QCOMPARE(t.ComRedutor, true);
    QCOMPARE(t.FatorReducao, 0.3);
    j.janela->Movimento_Click(4);
    QCOMPARE(t.ComRedutor, comRedutor);
    // Compared with an absolute tolerance because several rows expect exactly 0, where a relative
    // comparison is of no use.
    QVERIFY(qAbs(t.FatorReducao - fator) < 1e-12);
}

void TstTracoRegistro::contadorENavegacao_data() {
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("cliques"); // "próximo traço" clicks after the first mix
    QTest::addColumn<QString>("contador");
    QTest::addColumn<QList<bool>>("habilitados");
    // A single row is the first and the last at once, so both halves of the buttons are off. The
    // lists follow the button index: 0 to 2 go back, 3 to 5 go forward.
    const QList<bool> nenhum{false, false, false, false, false, false};
    QTest::newRow("one row") << 1 << 0 << "Registro 1/1" << nenhum;
    QTest::newRow("first of twelve") << 12 << 0 << "Registro 1/12"
                                     << QList<bool>{false, false, false, true, true, true};
    QTest::newRow("fifth of twelve") << 12 << 4 << "Registro 5/12" << QList<bool>{true, true, true, true, true, true};
    // Eleven clicks from row 1 reach row 12.
    QTest::newRow("last of twelve") << 12 << 11 << "Registro 12/12"
                                    << QList<bool>{true, true, true, false, false, false};
}

void TstTracoRegistro::contadorENavegacao() {
    QFETCH(int, linhas);
    QFETCH(int, cliques);
    QFETCH(QString, contador);
    QFETCH(QList<bool>, habilitados);
    JanelaTraco j([&](comum::BancoDados& b) {
        // The number is padded to two digits, so name order and insertion order agree. Unpadded,
        // "M10" would sort before "M2" and the positions would no longer match.
        for (int i = 0; i < linhas; ++i)
            teste::Mistura(b, QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')), 0, true, i + 1);
    });
    QVERIFY(!j.janela->Movimento(0)->isHidden());
    j.janela->Movimento_Click(0);
    for (int i = 0; i < cliques; ++i)
        j.janela->Movimento_Click(4);
    QCOMPARE(j.status(3), contador);
    QList<bool> l;
    for (int i = 0; i < 6; ++i)
        l << j.janela->Movimento(i)->isEnabled();
    QCOMPARE(l, habilitados);
}

// The program as it starts: loaded and shown, with no activation (a desktop may never activate
// it). The position comes from the row the source stands on, also after a move made outside the
// browse row.
void TstTracoRegistro::posicaoPelaFonte_data() {
    QTest::addColumn<int>("linhas");
    QTest::addColumn<bool>("ultima"); // the source moved to its last row outside the browse row
    QTest::addColumn<QString>("contador");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QList<bool>>("habilitados");
    QTest::newRow("start-up on the first of twelve") << 12 << false << "Registro 1/12"
                                                     << "M00" << QList<bool>{false, false, false, true, true, true};
    QTest::newRow("start-up with one mix") << 1 << false << "Registro 1/1"
                                           << "M00" << QList<bool>{false, false, false, false, false, false};
    // Names count from 0, so the twelfth row is "M11".
    QTest::newRow("source moved to the last row") << 12 << true << "Registro 12/12"
                                                  << "M11" << QList<bool>{true, true, true, false, false, false};
}

void TstTracoRegistro::posicaoPelaFonte() {
    QFETCH(int, linhas);
    QFETCH(bool, ultima);
    QFETCH(QString, contador);
    QFETCH(QString, mostrado);
    QFETCH(QList<bool>, habilitados);
    // The last argument, false, leaves out the first activation, so the counter and buttons must
    // be right from loading and showing alone.
    JanelaTraco j(
        [&](comum::BancoDados& b) {
            for (int i = 0; i < linhas; ++i)
                teste::Mistura(b, QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')), 0, true, i + 1);
        },
        false);
    QVERIFY(j.carregou);
    j.janela->show();
    if (ultima) {
        // Moves the source without going through Movimento_Click. MostraNumero must then take the
        // position from the source; a counter kept by adding up clicks would still say 1.
        j.janela->DadoTraco().MoveLast();
        j.janela->MostraNumero();
    }
    QCOMPARE(j.status(3), contador);
    QCOMPARE(j.janela->TextoC(0)->Texto(), mostrado);
    // AbsolutePosition is 0-based and RegistroAtual 1-based.
    QCOMPARE(tracos::estado().RegistroAtual, j.janela->DadoTraco().AbsolutePosition() + 1);
    QList<bool> l;
    for (int i = 0; i < 6; ++i)
        l << j.janela->Movimento(i)->isEnabled();
    QCOMPARE(l, habilitados);
    // The next move goes on from there.
    j.janela->Movimento_Click(ultima ? 1 : 4);
    // From row 12 "previous" leads to 11. From row 1 "next" leads to 2, except with a single mix,
    // where qMin(2, 1) expects it to stay at 1.
    QCOMPARE(j.status(3), ultima ? QStringLiteral("Registro 11/12")
                                 : QStringLiteral("Registro %1/%2").arg(qMin(2, linhas)).arg(linhas));
}

// No mix: the counter reads 0/0, every button is off and no field changes.
void TstTracoRegistro::tabelaVazia() {
    JanelaTraco j;
    QVERIFY(j.carregou);
    QCOMPARE(tracos::estado().TotalRegistros, 0);
    // Called with no current row, which the display has to cope with: it sets the counter and the
    // in-use label and leaves the material captions as they were.
    j.janela->MostraNumero();
    QCOMPARE(j.status(3), QStringLiteral("Registro 0/0"));
    QCOMPARE(j.janela->RotuloPlantao()->text(), QStringLiteral("** Nenhum Registro **"));
    QCOMPARE(j.janela->CompT(0)->text(), QStringLiteral("Cimento"));
    for (int i = 0; i < 6; ++i)
        QVERIFY(!j.janela->Movimento(i)->isEnabled());
}

// At the first mix the focus goes to "próximo traço", at the last to "traço anterior"; in between
// it stays where it is.
void TstTracoRegistro::focoNasPontas() {
    // Four rows leave two in the middle, so the last part can move from row 2 to row 3 without
    // touching an end.
    JanelaTraco j([](comum::BancoDados& b) {
        for (int i = 0; i < 4; ++i)
            teste::Mistura(b, QStringLiteral("M%1").arg(i), 0, true, i + 1);
    });
    j.janela->show();
    // A widget has keyboard focus only in the active window, so the checks below would fail if the
    // window were not activated and waited for.
    QApplication::setActiveWindow(j.janela.get());
    QVERIFY(QTest::qWaitForWindowActive(j.janela.get()));
    QVERIFY(!j.janela->Movimento(0)->isHidden());
    j.janela->Movimento_Click(0);
    // At an end the buttons leading further that way are disabled, so the focus needs one that
    // still works. The check retries because focus changes may need the event loop to run.
    QTRY_VERIFY(j.janela->Movimento(4)->hasFocus());
    j.janela->Movimento_Click(5);
    QTRY_VERIFY(j.janela->Movimento(1)->hasFocus());
    j.janela->Movimento_Click(0);
    j.janela->Movimento_Click(4);
    // Focus is put by hand on a button other than the one clicked next, so a move that took the
    // focus along would be noticed.
    j.janela->Movimento(3)->setFocus();
    QTRY_VERIFY(j.janela->Movimento(3)->hasFocus());
    j.janela->Movimento_Click(4);
    QCOMPARE(j.status(3), QStringLiteral("Registro 3/4"));
    QVERIFY(j.janela->Movimento(3)->hasFocus());
}

// The wizard's mix on screen stays through any move until it is saved.
void TstTracoRegistro::assistenteNaoETrocado() {
    JanelaTraco j([](comum::BancoDados& b) {
        teste::Mistura(b, QStringLiteral("A"), 0, true, 1);
        teste::Mistura(b, QStringLiteral("B"), 0, true, 2);
    });
    // Sets the flag by hand in place of running the wizard. "A", already on screen, plays the part
    // of the wizard's mix.
    tracos::estado().trabalho().TracoDoAssistente = true;
    j.janela->Movimento_Click(4);
    QCOMPARE(j.janela->TextoC(0)->Texto(), QStringLiteral("A"));
    // The counter has to stay with the mix on screen, not just the fields.
    QCOMPARE(j.status(3), QStringLiteral("Registro 1/2"));
    tracos::estado().trabalho().TracoDoAssistente = false;
    // No further click is made, yet "B" appears: the earlier move did reach the source, and the
    // flag held back just the display.
    j.janela->MostraNumero();
    QCOMPARE(j.janela->TextoC(0)->Texto(), QStringLiteral("B"));
}

QTEST_MAIN(TstTracoRegistro)
#include "tst_traco_registro.moc"
