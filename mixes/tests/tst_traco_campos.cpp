// The field handlers of the mix window: slump lists per class with default and extreme limits,
// material choices and the cement class in step, the working values fed by typing, what the
// recalculation's flag silences and what it does not, the cost with losses, the key rules and the
// Enter jumps across tabs, and the in-use pictures with the first-variant band.
#include "core/Trabalho.h"
#include "testing/Campos.h"
#include "tst_traco_janela.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>

using teste::JanelaTraco;

namespace {

void Limites(comum::BancoDados& b, const QStringList& abate) {
    b.executa("UPDATE Consistencias SET Abate1 = ?, Abate2 = ?, Abate3 = ?, Abate4 = ?",
              {abate[0], abate[1], abate[2], abate[3]});
}

tracos::Trabalho& Trabalho() {
    return tracos::estado().trabalho();
}

// The window, or one of its fields, holds the keyboard focus.
bool TemFoco(QWidget* campo) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == campo || campo->isAncestorOf(f));
}

} // namespace

class TstTracoCampos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void abatimentos_data();
    void abatimentos();
    void materiais();
    void classeDigitada_data();
    void classeDigitada();
    void classeGuardadaForaDaLista_data();
    void classeGuardadaForaDaLista();
    void listasGuardadasForaDaLista();
    void cimentoGravado_data();
    void cimentoGravado();
    void nenhumNaoRecebeQuantidade();
    void reducaoAgua_data();
    void reducaoAgua();
    void valoresDeTrabalho();
    void quantidadeDigitadaComoAsOutras();
    void calculandoCalaOsQueTestam();
    void unidadesPelaForma();
    void custoComPerdas();
    void recalculoQueFalhaEReportado();
    void teclas_data();
    void teclas();
    void enterSaltaAbas();
    void betoneiraEFaixa();
};

void TstTracoCampos::abatimentos_data() {
    QTest::addColumn<QStringList>("limites");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QStringList>("lista"); // first, last and count when longer than three: "a..b (n)"
    QTest::addColumn<QString>("atual");     // empty: no current entry
    const QStringList padrao{"150", "90", "50", "20"};
    QTest::newRow("Líquida") << padrao << "Líquida" << QStringList{"155..200 (10)"} << "175";
    QTest::newRow("Fluida") << padrao << "Fluida" << QStringList{"095..150 (12)"} << "120";
    QTest::newRow("Plástica") << padrao << "Plástica" << QStringList{"055..090 (8)"} << "070";
    QTest::newRow("Plástica Seca") << padrao << "Plástica Seca" << QStringList{"025..050 (6)"} << "035";
    QTest::newRow("Seca from 2") << padrao << "Seca" << QStringList{"002", "007", "012", "017"} << "007";
    QTest::newRow("class with blanks around")
        << padrao << "  Seca " << QStringList{"002", "007", "012", "017"} << "007";
    QTest::newRow("five entries: 2.5 rounds to the second")
        << QStringList{"115", "90", "50", "20"} << "Fluida" << QStringList{"095", "100", "105", "110", "115"} << "100";
    QTest::newRow("seven entries: 3.5 rounds to the fourth")
        << QStringList{"125", "90", "50", "20"} << "Fluida" << QStringList{"095..125 (7)"} << "110";
    QTest::newRow("Seca under 0: one entry, none current")
        << QStringList{"150", "90", "50", "0"} << "Seca" << QStringList{"002"} << "";
    QTest::newRow("Seca under 1: one entry, none current")
        << QStringList{"150", "90", "50", "1"} << "Seca" << QStringList{"002"} << "";
    QTest::newRow("limits out of order: empty")
        << QStringList{"50", "90", "50", "20"} << "Fluida" << QStringList{} << "";
    QTest::newRow("empty limit: empty") << QStringList{"150", "", "50", "20"} << "Fluida" << QStringList{} << "";
    QTest::newRow("limit not whole: empty") << QStringList{"150", "9,5", "50", "20"} << "Fluida" << QStringList{} << "";
    QTest::newRow("negative limit: no negative slumps, 41 entries round to the 20th")
        << QStringList{"-20", "-90", "-95", "-99"} << "Líquida" << QStringList{"000..200 (41)"} << "095";
    QTest::newRow("huge limit: three digits at most")
        << QStringList{"99999", "90", "50", "20"} << "Fluida" << QStringList{"095..995 (181)"} << "540";
    QTest::newRow("other class: empty") << padrao << "Mole" << QStringList{} << "";
    QTest::newRow("no class: empty") << padrao << "" << QStringList{} << "";
}

void TstTracoCampos::abatimentos() {
    QFETCH(QStringList, limites);
    QFETCH(QString, classe);
    QFETCH(QStringList, lista);
    QFETCH(QString, atual);
    JanelaTraco j([&](comum::BancoDados& b) { Limites(b, limites); });
    QVERIFY(j.carregou);
    tracos::Traco& w = *j.janela;
    // A list and a slump already there, which the new class must replace.
    w.Combo(1)->DefineTexto(QStringLiteral("x"));
    w.Combo(7)->Adiciona(QStringLiteral("999"));
    w.TextoC(2)->DefineTexto(QStringLiteral("antes"));
    w.Combo(1)->DefineTexto(classe);
    QCOMPARE(w.TextoC(1)->Texto(), classe);
    QStringList itens = teste::Itens(w.Combo(7));
    if (itens.size() > 5) itens = {QStringLiteral("%1..%2 (%3)").arg(itens.first(), itens.last()).arg(itens.size())};
    QCOMPARE(itens, lista);
    if (atual.isEmpty()) {
        QCOMPARE(w.Combo(7)->Selecionado(), 0);
        QCOMPARE(w.TextoC(2)->Texto(), QStringLiteral("antes"));
    } else {
        QCOMPARE(w.Combo(7)->Texto(), atual);
        QCOMPARE(w.TextoC(2)->Texto(), atual);
    }
}

// The cement class takes typed text: an entry of "25", "32", "40", "ARI" typed with blanks around or
// in another letter case picks that entry (shown as the list spells it once the box is left), and
// the cement chooser follows with the cement of that class. A text that names no class leaves the
// cement alone; Gravar then says so, writes nothing and keeps the text for the clerk to mend.
void TstTracoCampos::classeDigitada_data() {
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("classe"); // empty: no class, refused at the save
    QTest::newRow("25") << "25"
                        << "25";
    QTest::newRow("40") << "40"
                        << "40";
    QTest::newRow("ari in lower case") << "ari"
                                       << "ARI";
    QTest::newRow("blanks around") << " 40 "
                                   << "40";
    QTest::newRow("no such class") << "9x"
                                   << "";
    QTest::newRow("the first figure only") << "3"
                                           << "";
}

void TstTracoCampos::classeDigitada() {
    QFETCH(QString, teclas);
    QFETCH(QString, classe);
    JanelaTraco j;
    tracos::Traco& w = *j.janela;
    QVERIFY(j.clica(QStringLiteral("ID_Incluir")));
    QCOMPARE(w.ClasseCimento()->Texto(), QStringLiteral("32"));
    w.TextoC(0)->DefineTexto(QStringLiteral("Classe digitada"));
    w.Pasta()->setCurrentIndex(1);
    w.ClasseCimento()->editor()->setFocus();
    w.ClasseCimento()->SelecionaTudo();
    QTest::keyClicks(w.ClasseCimento()->editor(), teclas);
    w.ClasseCimento_LostFocus();
    const QString cimento = QStringLiteral("Cimento ") + (classe.isEmpty() ? QStringLiteral("32") : classe);
    QCOMPARE(w.ClasseCimento()->Texto(), classe.isEmpty() ? teclas : classe);
    QCOMPARE(w.Combo(2)->Texto(), cimento);
    QVERIFY(w.Combo(2)->Selecionado() > 0);
    QCOMPARE(w.CompM(0)->text(), cimento);
    const QString linhas = QStringLiteral("SELECT COUNT(*) FROM Deviro WHERE NomeTraco = 'Classe digitada'");
    QVERIFY(j.clica(QStringLiteral("ID_Gravar")));
    if (classe.isEmpty()) {
        // Refused by name, nothing written, the text kept and the class box at hand.
        QVERIFY(comum::programa().Editando());
        QCOMPARE(j.mensagens().size(), 1);
        QVERIFY2(j.mensagens().constLast().contains(QStringLiteral("\"%1\" não existe").arg(teclas.trimmed())),
                 qPrintable(j.mensagens().constLast()));
        QCOMPARE(w.ClasseCimento()->Texto(), teclas);
        QCOMPARE(w.Pasta()->currentIndex(), 1);
        QCOMPARE(j.banco.valor(linhas).toInt(), 0);
        QVERIFY(j.clica(QStringLiteral("ID_Cancelar")));
    } else {
        QVERIFY(!comum::programa().Editando());
        QCOMPARE(j.banco.valor("SELECT Classe FROM Deviro WHERE NomeTraco = 'Classe digitada'").toString(), classe);
    }
}

// A mix whose stored class the list lacks (older data) shows it, keeps it through Alterar and
// Gravar, whatever cement it names, until the clerk picks another; typed as stored it is kept too.
void TstTracoCampos::classeGuardadaForaDaLista_data() {
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("teclas"); // typed over it before Gravar; empty: untouched
    QTest::addColumn<QString>("gravada");
    QTest::newRow("unlisted, untouched") << "C10"
                                         << ""
                                         << "C10";
    QTest::newRow("unlisted, typed again with blanks") << "C10"
                                                       << " c10 "
                                                       << "C10";
    QTest::newRow("unlisted, another picked") << "C10"
                                              << " 32 "
                                              << "32";
    QTest::newRow("listed, not the cement's") << "40"
                                              << ""
                                              << "40";
}

void TstTracoCampos::classeGuardadaForaDaLista() {
    QFETCH(QString, guardada);
    QFETCH(QString, teclas);
    QFETCH(QString, gravada);
    JanelaTraco j([&](comum::BancoDados& b) {
        const QVariant cimento = b.valor("SELECT CodigoProduto FROM Produtos WHERE NomeProduto = 'Cimento 32'");
        const qint64 c = teste::Mistura(b, "Antigo", 0, true);
        b.executa(
            "UPDATE Deviro SET Classe = ?, TracoCimentoCod = ?, TracoCimento = 50, Cimento = 300 WHERE Codigo = ?",
            {guardada, cimento, c});
    });
    tracos::Traco& w = *j.janela;
    QCOMPARE(w.ClasseCimento()->Texto(), guardada);
    QVERIFY(j.clica(QStringLiteral("ID_Alterar")));
    QCOMPARE(w.Combo(2)->Texto(), QStringLiteral("Cimento 32"));
    QCOMPARE(w.ClasseCimento()->Texto(), guardada);
    if (!teclas.isEmpty()) {
        w.Pasta()->setCurrentIndex(1);
        w.ClasseCimento()->editor()->setFocus();
        w.ClasseCimento()->SelecionaTudo();
        QTest::keyClicks(w.ClasseCimento()->editor(), teclas);
        w.ClasseCimento_LostFocus();
    }
    QVERIFY(j.clica(QStringLiteral("ID_Gravar")));
    QVERIFY2(!comum::programa().Editando(), qPrintable(j.mensagens().join(" | ")));
    QCOMPARE(j.banco.valor("SELECT Classe FROM Deviro WHERE NomeTraco = 'Antigo'").toString(), gravada);
    // The cement it names stays the one stored.
    QCOMPARE(j.banco
                 .valor("SELECT p.NomeProduto FROM Deviro d JOIN Produtos p ON p.CodigoProduto = "
                        "d.TracoCimentoCod WHERE d.NomeTraco = 'Antigo'")
                 .toString(),
             QStringLiteral("Cimento 32"));
    QCOMPARE(w.ClasseCimento()->Texto(), gravada);
}

// The slump and the water reduction of older data, which their lists lack, shown as stored and kept
// through Alterar and Gravar: the lists refilled on the way never put their own default in.
void TstTracoCampos::listasGuardadasForaDaLista() {
    JanelaTraco j([](comum::BancoDados& b) {
        const qint64 c = teste::Mistura(b, "Antigo", 0, true);
        b.executa("UPDATE Deviro SET Fator = '123', ReducaoAgua = '7,5' WHERE Codigo = ?", {c});
    });
    tracos::Traco& w = *j.janela;
    QVERIFY(j.clica(QStringLiteral("ID_Alterar")));
    QCOMPARE(w.Combo(7)->Texto(), QStringLiteral("123"));
    QCOMPARE(w.Combo(8)->Texto(), QStringLiteral("7,5"));
    QVERIFY(j.clica(QStringLiteral("ID_Gravar")));
    QVERIFY2(!comum::programa().Editando(), qPrintable(j.mensagens().join(" | ")));
    QSqlQuery q = j.banco.consulta("SELECT Fator, ReducaoAgua FROM Deviro WHERE NomeTraco = 'Antigo'");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("123"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("7,5"));
}

// The save stores the cement the screen shows: the class's cement picked by keys, or a cement
// picked from the list; with cement per batch and no cement of the list on the screen (a class
// whose cement the products no longer have) it is refused, the focus on the cement list, nothing
// written; without cement per batch no cement is needed.
void TstTracoCampos::cimentoGravado_data() {
    QTest::addColumn<QString>("classe");   // typed into the class box
    QTest::addColumn<QString>("porTraco"); // cement per batch
    QTest::addColumn<QString>("cimento");  // the product stored; empty: refused
    QTest::newRow("class typed") << "25"
                                 << "50"
                                 << "Cimento 25";
    QTest::newRow("class typed in lower case") << "ari"
                                               << "50"
                                               << "Cimento ARI";
    QTest::newRow("a class whose cement is gone") << "40"
                                                  << "50"
                                                  << "";
    QTest::newRow("no cement per batch") << "40"
                                         << ""
                                         << "-";
}

void TstTracoCampos::cimentoGravado() {
    QFETCH(QString, classe);
    QFETCH(QString, porTraco);
    QFETCH(QString, cimento);
    JanelaTraco j([](comum::BancoDados& b) { b.executa("DELETE FROM Produtos WHERE NomeProduto = 'Cimento 40'"); });
    tracos::Traco& w = *j.janela;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(j.clica(QStringLiteral("ID_Incluir")));
    w.Combo(0)->DefineTexto(QStringLiteral("Novo"));
    w.ClasseCimento()->editor()->setFocus();
    QTest::keyClicks(w.ClasseCimento()->editor(), classe);
    w.TextoT(0)->DefineTexto(porTraco);
    QVERIFY(j.clica(QStringLiteral("ID_Gravar")));
    const QString linhas = QStringLiteral("SELECT COUNT(*) FROM Deviro WHERE NomeTraco = 'Novo'");
    if (cimento.isEmpty()) {
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Gravar ou Cancelar"));
        QCOMPARE(
            j.falsos.mensagens.ultima().texto,
            QStringLiteral("Falta completar os dados aqui.\rÉ necessário preenchimento ou \rCancelar a operação."));
        QVERIFY(comum::programa().EstaInserindo);
        QCOMPARE(w.Pasta()->currentIndex(), 2);
        QVERIFY(TemFoco(w.Combo(2)));
        QCOMPARE(j.banco.valor(linhas).toInt(), 0);
        // a cement picked from the list then saves
        w.Combo(2)->DefineSelecionado(w.Combo(2)->Procura(QStringLiteral("Cimento 32")));
        QVERIFY(j.clica(QStringLiteral("ID_Gravar")));
        cimento = QStringLiteral("Cimento 32");
    }
    QVERIFY(!comum::programa().Editando());
    QCOMPARE(j.banco.valor(linhas).toInt(), 1);
    const QVariant codigo = j.banco.valor("SELECT TracoCimentoCod FROM Deviro WHERE NomeTraco = 'Novo'");
    if (cimento == QLatin1String("-"))
        QCOMPARE(codigo.toInt(), 0);
    else
        QCOMPARE(codigo, j.banco.valor("SELECT CodigoProduto FROM Produtos WHERE NomeProduto = ?", {cimento}));
}

// Product choices name their rows; the cement and its class follow each other.
void TstTracoCampos::materiais() {
    JanelaTraco j;
    tracos::Traco& w = *j.janela;
    w.Combo(2)->DefineTexto(QStringLiteral("Cimento ARI"));
    QCOMPARE(w.ClasseCimento()->Texto(), QStringLiteral("ARI"));
    QCOMPARE(w.CompT(0)->text(), QStringLiteral("Cimento ARI"));
    QCOMPARE(w.CompM(0)->text(), QStringLiteral("Cimento ARI"));
    w.ClasseCimento()->DefineTexto(QStringLiteral(" 25 "));
    QCOMPARE(w.Combo(2)->Texto(), QStringLiteral("Cimento 25"));
    QCOMPARE(w.CompM(0)->text(), QStringLiteral("Cimento 25"));
    QCOMPARE(w.ClasseCimento()->Texto(), QStringLiteral("25"));
    // An emptied class (as when the clerk clears the box to type another) leaves the cement alone
    // rather than inventing a class from "Cimento ".
    w.ClasseCimento()->DefineTexto(QString());
    QCOMPARE(w.Combo(2)->Texto(), QStringLiteral("Cimento 25"));
    QCOMPARE(w.ClasseCimento()->Texto(), QString());
    // A cement not named "Cimento <class>" stays what was picked, and the class stays as it was:
    // no class is made up from the cement's last letters.
    w.ClasseCimento()->DefineTexto(QStringLiteral("40"));
    w.Combo(2)->DefineTexto(QStringLiteral("CP II Votoran"));
    QCOMPARE(w.Combo(2)->Texto(), QStringLiteral("CP II Votoran"));
    QCOMPARE(w.ClasseCimento()->Texto(), QStringLiteral("40"));
    QCOMPARE(w.CompT(0)->text(), QStringLiteral("CP II Votoran"));

    w.Combo(3)->DefineTexto(QStringLiteral("Pedra 1"));
    QCOMPARE(w.CompT(3)->text(), QStringLiteral("Pedra 1"));
    w.Combo(6)->DefineTexto(QStringLiteral("Aditivo X"));
    QCOMPARE(w.CompM(6)->text(), QStringLiteral("Aditivo X"));
    w.Combo(0)->DefineTexto(QStringLiteral("Novo"));
    QCOMPARE(w.TextoC(0)->Texto(), QStringLiteral("Novo"));
    for (int i : {3, 4, 5, 6}) {
        w.Combo(i)->DefineTexto(QStringLiteral(" * Nenhum * "));
        QCOMPARE(w.CompT(i)->text(), QString());
        QCOMPARE(w.CompM(i)->text(), QString());
    }
}

// A row taken out of use by "* Nenhum *" takes no typed quantity.
void TstTracoCampos::nenhumNaoRecebeQuantidade() {
    JanelaTraco j;
    tracos::Traco& w = *j.janela;
    w.OpcaoForma(0)->setChecked(true);
    w.Combo(3)->DefineTexto(QStringLiteral("Pedrisco"));
    w.TextoT(3)->DefineTexto(QStringLiteral("12"));
    QCOMPARE(Trabalho().TracoGraudoQde1, 12.0);
    w.Combo(3)->DefineTexto(QStringLiteral("* Nenhum *"));
    w.TextoT(3)->DefineTexto(QStringLiteral("40"));
    QCOMPARE(Trabalho().TracoGraudoQde1, 12.0);
    Trabalho().LinhaEditada = 7;
    w.TextoM(3)->DefineTexto(QStringLiteral("40"));
    QCOMPARE(Trabalho().LinhaEditada, 7);
}

void TstTracoCampos::reducaoAgua_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("comRedutor");
    QTest::newRow("00") << "00" << false;
    QTest::newRow("01") << "01" << true;
    QTest::newRow("40") << "40" << true;
    QTest::newRow("not a number") << "x" << false;
}

void TstTracoCampos::reducaoAgua() {
    QFETCH(QString, texto);
    QFETCH(bool, comRedutor);
    JanelaTraco j;
    Trabalho().ComRedutor = !comRedutor;
    j.janela->Combo(8)->DefineTexto(texto);
    QCOMPARE(Trabalho().ComRedutor, comRedutor);
    QCOMPARE(j.janela->TextoC(5)->Texto(), texto);
}

// Masses, moisture and per-batch quantities as typed, read with a decimal comma; the basis of rows
// 0 to 4 follows the measurement option.
void TstTracoCampos::valoresDeTrabalho() {
    JanelaTraco j;
    tracos::Traco& w = *j.janela;
    tracos::Trabalho& t = Trabalho();
    w.Texto(0)->DefineTexto(QStringLiteral("3,1"));
    w.Texto(5)->DefineTexto(QStringLiteral("1.38"));
    w.Texto(6)->DefineTexto(QStringLiteral("6"));
    QCOMPARE(t.EspeCim, 3.1);
    QCOMPARE(t.AparGra, 1.38);
    QCOMPARE(t.UmidadeAreia, 0.06);
    w.Texto(0)->DefineTexto(QString());
    QCOMPARE(t.EspeCim, 0.0);

    w.OpcaoForma(0)->setChecked(true);
    w.TextoT(0)->DefineTexto(QStringLiteral("1,5"));
    QCOMPARE(t.TracoCimento, 1.5);
    QCOMPARE(t.TracoCimentoLitros, 0.0);
    w.OpcaoForma(2)->setChecked(true);
    w.TextoT(0)->DefineTexto(QStringLiteral("2,5"));
    QCOMPARE(t.TracoCimentoLitros, 2.5);
    QCOMPARE(t.TracoCimento, 1.5);
    w.TextoT(9)->DefineTexto(QStringLiteral("0,25"));
    QCOMPARE(t.TracoMaodeObra, 0.25);
    w.TextoT(1)->DefineTexto(QStringLiteral("abc"));
    QCOMPARE(t.TracoAreiaFinaLitros, 0.0);
}

// A per-batch quantity typed stays as typed while it is typed (the recalculation passes its row
// over) and shows as its neighbours do once it is left; its value is the one typed.
void TstTracoCampos::quantidadeDigitadaComoAsOutras() {
    JanelaTraco j;
    tracos::Traco& w = *j.janela;
    tracos::Trabalho& t = Trabalho();
    QVERIFY(j.clica(QStringLiteral("ID_Incluir")));
    w.OpcaoForma(0)->setChecked(true);
    w.TextoT(0)->DefineTexto(QStringLiteral("50"));
    comum::teste::PerdeFoco(w.TextoT(0)->editor());
    QCOMPARE(w.TextoT(0)->Texto(), QStringLiteral("50,0"));
    w.TextoT(1)->DefineTexto(QStringLiteral("150"));
    QCOMPARE(w.TextoT(1)->Texto(), QStringLiteral("150"));
    QCOMPARE(w.TextoT(0)->Texto(), QStringLiteral("50,0"));
    comum::teste::PerdeFoco(w.TextoT(1)->editor());
    QCOMPARE(w.TextoT(1)->Texto(), QStringLiteral("150,0"));
    QCOMPARE(t.TracoAreiaFina, 150.0);
    w.TextoT(2)->DefineTexto(QStringLiteral("12,25"));
    comum::teste::PerdeFoco(w.TextoT(2)->editor());
    QCOMPARE(w.TextoT(2)->Texto(), QStringLiteral("12,3"));
    QCOMPARE(t.TracoAreiaGrossa, 12.25);
    QVERIFY(j.clica(QStringLiteral("ID_Cancelar")));
    // browsing, a box left is not touched
    w.TextoT(1)->DefineTexto(QStringLiteral("7"));
    comum::teste::PerdeFoco(w.TextoT(1)->editor());
    QCOMPARE(w.TextoT(1)->Texto(), QStringLiteral("7"));
}

// While the recalculation writes, the handlers of Combo, TextoT, TextoM and the measurement option
// stay quiet; those of Texto, ClasseCimento and Custo do not test the flag.
void TstTracoCampos::calculandoCalaOsQueTestam() {
    JanelaTraco j;
    tracos::Traco& w = *j.janela;
    tracos::Trabalho& t = Trabalho();
    w.OpcaoForma(0)->setChecked(true);
    w.CompT(0)->setText(QStringLiteral("Cimento 32"));
    w.CompM(0)->setText(QStringLiteral("Cimento 32"));
    t.Calculando = true;
    w.Combo(0)->DefineTexto(QStringLiteral("Outro"));
    w.Combo(3)->DefineTexto(QStringLiteral("Pedra 2"));
    w.TextoT(0)->DefineTexto(QStringLiteral("9"));
    w.OpcaoForma(1)->setChecked(true);
    w.Texto(1)->DefineTexto(QStringLiteral("1,5"));
    w.ClasseCimento()->DefineTexto(QStringLiteral("40"));
    w.Custo(0)->DefineValor(100.0);
    w.Custo(1)->DefineValor(10.0);
    QVERIFY(t.Calculando);
    t.Calculando = false;

    QCOMPARE(w.TextoC(0)->Texto(), QString());
    QCOMPARE(w.CompT(3)->text(), QStringLiteral("Pedrisco"));
    QCOMPARE(t.TracoCimento, 0.0);
    QCOMPARE(w.UnidT(0)->text(), QStringLiteral("Kg"));
    QCOMPARE(t.AparCim, 1.5);
    QCOMPARE(w.Combo(2)->Texto(), QStringLiteral("Cimento 40"));
    QCOMPARE(w.CompT(0)->text(), QStringLiteral("Cimento 32"));
    QCOMPARE(w.Custo(2)->Valor(), 110.0);
}

// The measurement option relabels cement, sands and gravels in both frames, hidden rows included.
void TstTracoCampos::unidadesPelaForma() {
    JanelaTraco j;
    tracos::Traco& w = *j.janela;
    w.TextoT(3)->hide();
    w.OpcaoForma(1)->setChecked(true);
    for (int i = 0; i <= 4; ++i) {
        QCOMPARE(w.UnidT(i)->text(), QStringLiteral("Litros"));
        QCOMPARE(w.UnidM(i)->text(), QStringLiteral("Litros"));
    }
    w.OpcaoForma(0)->setChecked(true);
    for (int i = 0; i <= 4; ++i)
        QCOMPARE(w.UnidM(i)->text(), QStringLiteral("Kg"));
    QCOMPARE(w.UnidT(5)->text(), QStringLiteral("unid."));
    QCOMPARE(w.UnidT(8)->text(), QStringLiteral("Litros"));
}

// Losses recompute the cost with losses; the cost without losses alone does not.
void TstTracoCampos::custoComPerdas() {
    JanelaTraco j;
    tracos::Traco& w = *j.janela;
    w.Custo(0)->DefineValor(100.0);
    w.Custo(1)->DefineValor(5.0);
    QCOMPARE(w.Custo(2)->Valor(), 105.0);
    w.Custo(0)->DefineValor(200.0);
    QCOMPARE(w.Custo(2)->Valor(), 105.0);
    w.Custo(1)->DefineValor(0.0);
    QCOMPARE(w.Custo(2)->Valor(), 200.0);
}

// A recalculation whose price lookup the database refuses is reported under its name; the typed
// value is kept, the fields stay as they were and the flag is free for the next one.
void TstTracoCampos::recalculoQueFalhaEReportado() {
    JanelaTraco j;
    tracos::Traco& w = *j.janela;
    comum::programa().EstaInserindo = true;
    w.TextoI(0)->DefineTexto(QStringLiteral("2400"));
    j.banco.executa(QStringLiteral("ALTER TABLE Produtos RENAME TO ProdutosFora"));
    w.Texto(1)->DefineTexto(QStringLiteral("1,5"));
    QCOMPARE(Trabalho().AparCim, 1.5);
    QVERIFY(!Trabalho().Calculando);
    QCOMPARE(Trabalho().LinhaEditada, 100);
    QCOMPARE(w.TextoI(0)->Texto(), QStringLiteral("2400"));
    QCOMPARE(j.mensagens().size(), 1);
    QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Tratamento de Erros"));
    QVERIFY(j.mensagens().first().contains(QStringLiteral("ReCalculo")));
    j.banco.executa(QStringLiteral("ALTER TABLE ProdutosFora RENAME TO Produtos"));
}

void TstTracoCampos::teclas_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("texto");
    QTest::newRow("grid: point becomes comma") << "TextoT0"
                                               << "1.5"
                                               << "1,5";
    QTest::newRow("grid: one comma") << "TextoT2"
                                     << "1,2.3"
                                     << "1,23";
    QTest::newRow("grid: letters refused, colon and semicolon pass") << "TextoM4"
                                                                     << "a1b:;"
                                                                     << "1:;";
    QTest::newRow("grid: no minus") << "TextoM0"
                                    << "-7"
                                    << "7";
    QTest::newRow("masses take letters, one comma") << "Texto1"
                                                    << "a.1,2"
                                                    << "a,12";
    QTest::newRow("header takes letters") << "TextoC5"
                                          << "x.y"
                                          << "x,y";
    QTest::newRow("lists have no rule") << "Combo0"
                                        << "a.b,c,"
                                        << "a.b,c,";
}

void TstTracoCampos::teclas() {
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(QString, texto);
    JanelaTraco j;
    j.janela->Modo(QStringLiteral("Alterar"));
    auto* c = j.janela->findChild<comum::CaixaEntrada*>(campo);
    QVERIFY(c);
    c->DefineTravada(false); // the per-m3 grid is typed in only by the recalculation
    QTest::keyClicks(c->editor(), digitado);
    QCOMPARE(c->Texto(), texto);
}

// Enter in the last field of tabs 0, 1 and 2 goes to the next tab even while browsing; elsewhere,
// while browsing, it moves nowhere.
void TstTracoCampos::enterSaltaAbas() {
    JanelaTraco j;
    tracos::Traco& w = *j.janela;
    // Every field reachable, but neither entering nor editing.
    w.Modo(QStringLiteral("Alterar"));
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    struct Caso {
        int aba;
        QWidget* campo;
        QWidget* alvo; // receives the key
        int abaDepois;
        QWidget* focoDepois;
    };
    const Caso casos[] = {
        {0, w.Combo(8), w.Combo(8)->editor(), 1, w.Texto(0)},
        {2, w.TextoM(8), w.TextoM(8)->editor(), 3, w.TextoI(0)},
        {1, w.TipoConcreto(2), w.TipoConcreto(2), 2, w.Combo(2)},
        {1, w.Texto(0), w.Texto(0)->editor(), 1, w.Texto(0)},
        {2, w.TextoM(3), w.TextoM(3)->editor(), 2, w.TextoM(3)},
        {0, w.Combo(1), w.Combo(1)->editor(), 0, w.Combo(1)},
    };
    for (const Caso& c : casos) {
        w.Pasta()->setCurrentIndex(c.aba);
        c.campo->setFocus();
        QTRY_VERIFY(TemFoco(c.campo));
        QTest::keyClick(c.alvo, Qt::Key_Return);
        QCOMPARE(w.Pasta()->currentIndex(), c.abaDepois);
        QTRY_VERIFY2(TemFoco(c.focoDepois), qPrintable(c.campo->objectName()));
    }
}

// A new mix under a name not stored yet is in use, and the pictures keep it so; a stored name
// hides the band, and the pictures then switch the in-use state. Browsing, they do nothing.
void TstTracoCampos::betoneiraEFaixa() {
    JanelaTraco j([](comum::BancoDados& b) { teste::Mistura(b, QStringLiteral("A"), 0, false, 1); });
    tracos::Traco& w = *j.janela;
    QVERIFY(!w.TracoCorrente()->isChecked());
    w.Betoneira_Click(1);
    QVERIFY(!w.TracoCorrente()->isChecked());
    QVERIFY(w.Betoneira(0)->isHidden());

    comum::programa().EstaInserindo = true;
    w.TextoC(0)->DefineTexto(QStringLiteral("Novo"));
    w.Combo_LostFocus(0);
    QVERIFY(!w.Faixa()->isHidden());
    QVERIFY(w.TracoCorrente()->isChecked());
    w.Betoneira_Click(0);
    QVERIFY(w.TracoCorrente()->isChecked());
    QVERIFY(!w.Betoneira(0)->isHidden());
    QVERIFY(w.Betoneira(1)->isHidden());

    w.TextoC(0)->DefineTexto(QStringLiteral("a"));
    w.Combo_LostFocus(0);
    QVERIFY(w.Faixa()->isHidden());
    w.Betoneira_Click(0);
    QVERIFY(!w.TracoCorrente()->isChecked());
    QVERIFY(w.Betoneira(0)->isHidden());
    QVERIFY(!w.Betoneira(1)->isHidden());
    w.Betoneira_Click(1);
    QVERIFY(w.TracoCorrente()->isChecked());

    // Dropping the entry asks nothing of the name.
    tracos::estado().Descartando = true;
    w.TextoC(0)->DefineTexto(QStringLiteral("Outro"));
    w.Combo_LostFocus(0);
    QVERIFY(w.Faixa()->isHidden());
    tracos::estado().Descartando = false;
    // Editing keeps the state of a renamed mix.
    comum::programa().EstaInserindo = false;
    comum::programa().EstaAlterando = true;
    w.TracoCorrente()->setChecked(false);
    w.Combo_LostFocus(0);
    QVERIFY(w.Faixa()->isHidden());
    QVERIFY(!w.TracoCorrente()->isChecked());
}

QTEST_MAIN(TstTracoCampos)
#include "tst_traco_campos.moc"
