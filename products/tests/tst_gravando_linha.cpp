// Saving a line: the rename by code (a line of the other kind keeps the old name), the clash and
// the case-only rename, the three offers in order and what each answer pushes onto the products;
// and the line created from the new-line dialog (empty, existing, past 32 characters, OK).
#include "core/BancoDados.h"
#include "core/GravandoLinha.h"
#include "core/ImpressaoDocumento.h"
#include "core/Moeda.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

using namespace produtos;
using comum::BancoDados;

namespace {

// "Tubos" exists as a product line (30) and as an input line (31); "Postes" (32) is a product line.
// Line 30 holds a product with its own rates.
void Linhas(BancoDados& b) {
    // Insumo is -1 for an input line and 0 for a product line. The codes start at 30, and Nomes
    // filters on that to leave out lines with lower codes.
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo, LucroRef, Imposto, Perda) VALUES "
              "(30, 'Tubos', 0, 20, 10, 5), (31, 'Tubos', -1, 0, 0, 0), (32, 'Postes', 0, 0, 0, 0)");
    // Prices are stored as whole numbers of ten-thousandths, so 1000000 is 100. Each step builds
    // on the one before: 1% loss gives 101, 30% profit gives 131.3 and 2% tax gives 133.926,
    // stored as 1339260.
    b.executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, PrecoCustoSemPerda, Perda, "
              "PrecoCustoComPerda, Lucro, PrecoRezovEemImposto, Imposto, PrecoVendaComImposto) VALUES "
              "(600, 30, 'Tubo 40', 1000000, 1, 1010000, 30, 1313000, 2, 1339260)");
}

LinhaTela Tubos() {
    LinhaTela l;
    l.codigo = 30;
    l.nome = l.nomeAnterior = "Tubos";
    l.tipo = "Produto";
    l.lucroRef = l.lucroRefAntigo = "20";
    l.imposto = l.impostoAntigo = "10";
    l.perda = l.perdaAntiga = "5";
    l.dataCriacao = QDate(2005, 6, 7);
    return l;
}

// Gives the test lines as one string such as "30=Tubos,31=Tubos,32=Postes". A single comparison
// then catches a wrong rename of any of them, and the ORDER BY keeps the string stable.
QString Nomes(BancoDados& b) {
    QStringList l;
    QSqlQuery q = b.consulta("SELECT CodigoLinha, NomeLinha FROM Linhas WHERE CodigoLinha >= 30 ORDER BY CodigoLinha");
    while (q.next())
        l << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
    return l.join(QLatin1Char(','));
}

// Gives the rates of product 600 and its price with tax as one string, "1:30:2:133.926" before any
// save. The price goes through Moeda, which turns the stored whole number back into an amount.
QString Precos(BancoDados& b) {
    QSqlQuery q =
        b.consulta("SELECT Perda, Lucro, Imposto, PrecoVendaComImposto FROM Produtos WHERE CodigoProduto = 600");
    q.next();
    return QStringLiteral("%1:%2:%3:%4")
        .arg(q.value(0).toDouble())
        .arg(q.value(1).toDouble())
        .arg(q.value(2).toDouble())
        .arg(comum::Moeda::doBanco(q.value(3)).paraDouble());
}

} // namespace

// The tests call the save functions directly, with no window. InstalaFalsos stands in for the
// message boxes: answers are queued before the call and the messages shown are read after it.
class TstGravandoLinha : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void renomeando_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<Situacao>("situacao");
        QTest::addColumn<QString>("nomes");
        QTest::newRow("rename by code: the input line Tubos keeps its name")
            << "Canos" << Situacao::Gravado << "30=Canos,31=Tubos,32=Postes";
        QTest::newRow("letter case only: accepted") << "POSTES" << Situacao::Gravado << "30=Tubos,31=Tubos,32=POSTES";
        QTest::newRow("letter case of a name the other kind bears: a clash")
            << "TUBOS" << Situacao::Cancelado << "30=Tubos,31=Tubos,32=Postes";
        QTest::newRow("name of another line: refused")
            << "postes" << Situacao::Cancelado << "30=Tubos,31=Tubos,32=Postes";
        // The name holds both kinds of quote and an accent. It must be stored exactly as typed,
        // which fails if the name is pasted into the SQL text.
        QTest::newRow("quotes and accents are values")
            << "Tubos d'Água \"A\"" << Situacao::Gravado << "30=Tubos d'Água \"A\",31=Tubos,32=Postes";
    }
    void renomeando() {
        QFETCH(QString, nome);
        QFETCH(Situacao, situacao);
        QFETCH(QString, nomes);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Linhas(*b);
        LinhaTela l = Tubos();
        if (nome == "POSTES") {
            l.codigo = 32;
            l.nomeAnterior = "Postes";
        }
        l.nome = nome;
        l.lucroRef = "25"; // a change that a refused rename must not store
        // Answers the one question that the changed profit rate brings up. A refused rename never
        // gets that far: the check below finds the clash message and no other.
        falsos.mensagens.respostas << comum::vb::No;
        // Built from the database for this code, so it has to come after the code is settled and
        // before the save changes the row. A code of 0 means a line that has no row yet.
        if (l.codigo != 0) l.impressao = comum::ImpressaoDocumento(*b, FormaLinha(), l.codigo);
        const GravacaoLinha g = GravandoLinha(*b, l);
        QCOMPARE(g.situacao, situacao);
        QCOMPARE(Nomes(*b), nomes);
        const double lucro = b->valor("SELECT LucroRef FROM Linhas WHERE CodigoLinha = ?", {l.codigo}).toDouble();
        if (situacao == Situacao::Cancelado) {
            QCOMPARE(g.codigoExistente, qint64(nome == "TUBOS" ? 31 : 32));
            QCOMPARE(falsos.mensagens.textos(), QStringList{"Existe linha com este nome"});
            QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Nome de Linha já existente"));
            QCOMPARE(lucro, 20.0);
        } else {
            QCOMPARE(lucro, 25.0);
            // The inserted row had no creation date. The one from the screen state is written, as
            // ISO text.
            QCOMPARE(b->valor("SELECT DataCriacao FROM Linhas WHERE CodigoLinha = ?", {l.codigo}).toString(),
                     "2005-06-07");
        }
    }

    void ofertas_data() {
        QTest::addColumn<QString>("perda");
        QTest::addColumn<QString>("lucro");
        QTest::addColumn<QString>("imposto");
        QTest::addColumn<QList<int>>("respostas");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QString>("produto"); // Perda:Lucro:Imposto:price with tax of product 600
        QTest::addColumn<QString>("linha");   // Perda:LucroRef:Imposto of the line
        const QString perda = "Atualizar Taxa de Perda desta Linha?";
        const QString bdi = "Atualizar Taxa de BDI desta Linha?";
        const QString imp = "Atualizar Taxa de Imposto desta Linha?";
        QTest::newRow("nothing changed: nothing asked") << "5"
                                                        << "20"
                                                        << "10" << QList<int>{} << QStringList{} << "1:30:2:133.926"
                                                        << "5:20:10";
        // Yes to the tax alone gives the product 12% and leaves its own loss of 1 and profit of
        // 30: 131.3 plus 12% is 147.056.
        QTest::newRow("only the tax changed: one question, Yes")
            << "5"
            << "20"
            << "12" << QList<int>{comum::vb::Yes} << QStringList{imp} << "1:30:12:147.056"
            << "5:20:12";
        // All three rates replace the product's own: 100 plus 10% loss is 110, plus 25% profit is
        // 137.5, and 0% tax adds nothing.
        QTest::newRow("all three, in order, all Yes")
            << "10"
            << "25"
            << "0" << QList<int>{comum::vb::Yes, comum::vb::Yes, comum::vb::Yes} << QStringList{perda, bdi, imp}
            << "10:25:0:137.5"
            << "10:25:0";
        // No affects the products alone. The line itself still stores 10, 25 and 0.
        QTest::newRow("all three, No to each: the products keep theirs")
            << "10"
            << "25"
            << "0" << QList<int>{comum::vb::No, comum::vb::No, comum::vb::No} << QStringList{perda, bdi, imp}
            << "1:30:2:133.926"
            << "10:25:0";
        // The new and old rates are compared as typed text, so "5,0" differs from "5" and the
        // question appears. Yes then gives 105 with loss, 136.5 with profit and 139.23 with tax.
        QTest::newRow("same rate typed differently counts as changed")
            << "5,0"
            << "20"
            << "10" << QList<int>{comum::vb::Yes} << QStringList{perda} << "5:30:2:139.23"
            << "5:20:10";
        // An empty box differs from "5", so the question is asked, and the line stores 0 for the
        // loss.
        QTest::newRow("empty box stores 0")
            << ""
            << "20"
            << "10" << QList<int>{comum::vb::No} << QStringList{perda} << "1:30:2:133.926"
            << "0:20:10";
    }
    void ofertas() {
        QFETCH(QString, perda);
        QFETCH(QString, lucro);
        QFETCH(QString, imposto);
        QFETCH(QList<int>, respostas);
        QFETCH(QStringList, titulos);
        QFETCH(QString, produto);
        QFETCH(QString, linha);
        comum::teste::InstalaFalsos falsos;
        // The answers are used up in the order they were queued, which has to be the order of the
        // questions: loss, profit, tax.
        for (int r : respostas)
            falsos.mensagens.respostas << r;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Linhas(*b);
        LinhaTela l = Tubos();
        l.perda = perda;
        l.lucroRef = lucro;
        l.imposto = imposto;
        if (l.codigo != 0) l.impressao = comum::ImpressaoDocumento(*b, FormaLinha(), l.codigo);
        QCOMPARE(GravandoLinha(*b, l).situacao, Situacao::Gravado);
        QStringList vistos;
        // Collects the titles in the order shown. Comparing the whole list afterwards catches a
        // missing, extra or misplaced question, and expects an empty list when no rate changed.
        for (const auto& m : falsos.mensagens.mostradas) {
            vistos << m.titulo;
            QVERIFY(m.texto.startsWith("Quer atualizar todos os itens desta\rlinha, com "));
            QCOMPARE(m.estilo, comum::vb::YesNo | comum::vb::Question);
        }
        QCOMPARE(vistos, titulos);
        QCOMPARE(Precos(*b), produto);
        QSqlQuery q = b->consulta("SELECT Perda, LucroRef, Imposto FROM Linhas WHERE CodigoLinha = 30");
        q.next();
        QCOMPARE(
            QStringLiteral("%1:%2:%3").arg(q.value(0).toDouble()).arg(q.value(1).toDouble()).arg(q.value(2).toDouble()),
            linha);
    }

    void linhaNovaNaTela_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("gravada");
        // Postes exists as a product line, and a name needs to be unique only within its kind.
        QTest::newRow("name of the other kind: allowed") << "Postes"
                                                         << "Insumo" << true;
        // The name is compared without its outer spaces and without regard to case, so " postes "
        // clashes with Postes.
        QTest::newRow("same name and kind: refused") << " postes "
                                                     << "Produto" << false;
        QTest::newRow("blank: refused") << "  "
                                        << "Produto" << false;
        QTest::newRow("rate that is no number: refused") << "Blocos"
                                                         << "Produto" << false;
    }
    void linhaNovaNaTela() {
        QFETCH(QString, nome);
        QFETCH(QString, tipo);
        QFETCH(bool, gravada);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Linhas(*b);
        LinhaTela l;
        l.nome = nome;
        l.tipo = tipo;
        // The bad rate is chosen by the row's tag. If the tag in the data function is reworded,
        // this text must change with it, or the row is tested with a valid 3 and the refusal it
        // expects does not come.
        l.perda = QTest::currentDataTag() == QByteArray("rate that is no number: refused") ? "1,2,3" : "3";
        // The starting count is read and not assumed, because the test data may hold lines besides
        // the three added here.
        const int antes = b->valor("SELECT COUNT(*) FROM Linhas").toInt();
        if (l.codigo != 0) l.impressao = comum::ImpressaoDocumento(*b, FormaLinha(), l.codigo);
        const GravacaoLinha g = GravandoLinha(*b, l);
        QCOMPARE(g.situacao == Situacao::Gravado, gravada);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Linhas").toInt(), antes + (gravada ? 1 : 0));
        // A refusal shows one message. An accepted new line shows none: it gets no rate questions
        // although its loss rate is filled in.
        QCOMPARE(falsos.mensagens.mostradas.size(), gravada ? 0 : 1);
        // The one accepted row is of type Insumo, which is stored as -1.
        if (gravada) QCOMPARE(b->valor("SELECT Insumo FROM Linhas WHERE CodigoLinha = ?", {g.codigo}).toInt(), -1);
    }

    void criandoLinha_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("insumo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("OK") << " Blocos " << false << ""
                            << "";
        QTest::newRow("same name as a line of the other kind") << "Tubos" << false << ""
                                                               << "";
        QTest::newRow("empty") << "   " << false << "O nome da Linha não pode ficar em branco!"
                               << "Falta Nome da Linha";
        QTest::newRow("existing, same kind, other case") << "TUBOS" << true << "Já existe esta Linha de Produtos!"
                                                         << "Linha de Produtos Existente";
        // One character past the limit of 32.
        QTest::newRow("past 32 characters")
            << QString(33, QLatin1Char('L')) << false << "O nome da Linha pode ter no máximo 32 caracteres."
            << "Nome muito longo";
    }
    void criandoLinha() {
        QFETCH(QString, nome);
        QFETCH(bool, insumo);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Linhas(*b);
        // Tubos (31) is the input line; make the product one another name so only the input clashes.
        b->executa("UPDATE Linhas SET NomeLinha = 'Canos' WHERE CodigoLinha = 30");
        const int antes = b->valor("SELECT COUNT(*) FROM Linhas").toInt();
        // The check made beforehand must give the same verdict as the creation on the next line.
        QCOMPARE(PodeCriarLinha(*b, nome, insumo), texto.isEmpty());
        // The values are in the order name, input or not, profit, tax, loss and creation date. The
        // result is the new line's code, or 0 when nothing was created.
        const qint64 codigo = CriandoLinha(*b, {nome, insumo, 12.5, 3, 0, QDate()});
        QCOMPARE(codigo != 0, texto.isEmpty());
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Linhas").toInt(), antes + (codigo ? 1 : 0));
        if (!texto.isEmpty()) {
            // Only the last message is read, so it does not matter whether one or both of the
            // calls above showed it.
            QCOMPARE(falsos.mensagens.ultima().texto, texto);
            QCOMPARE(falsos.mensagens.ultima().titulo, titulo);
            return;
        }
        QSqlQuery q = b->consulta("SELECT NomeLinha, Insumo, LucroRef, Imposto, Perda, DataCriacao FROM Linhas "
                                  "WHERE CodigoLinha = ?",
                                  {codigo});
        QVERIFY(q.next());
        // The outer spaces are removed before storing: " Blocos " becomes "Blocos".
        QCOMPARE(q.value(0).toString(), nome.trimmed());
        QCOMPARE(q.value(1).toInt(), insumo ? -1 : 0);
        QCOMPARE(q.value(2).toDouble(), 12.5);
        QCOMPARE(q.value(3).toDouble(), 3.0);
        // The date passed in was a null QDate, and the row still gets a creation date.
        QCOMPARE(q.value(5).toString(), "2009-08-31");
    }

    // A write that fails at the end (the line row refused by the database) takes back everything
    // the save did before it: the rename, the rate pushes, the new line. "Erro em Rede" is shown and
    // the record stays in edit as typed.
    void falhaNaGravacao_data() {
        QTest::addColumn<QString>("caso");
        QTest::newRow("altered: rename and the three pushes") << "alterada";
        QTest::newRow("new line") << "nova";
        QTest::newRow("line from the new-line dialog") << "dialogo";
    }
    void falhaNaGravacao() {
        QFETCH(QString, caso);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Linhas(*b);
        // The triggers are created after Linhas has inserted its rows, or that insert would fail
        // too. They guard the Linhas table alone. RAISE(ABORT) undoes just the failing statement
        // and leaves an open transaction open, so the save itself must roll back whatever it had
        // already written.
        b->executa("CREATE TRIGGER falhaA BEFORE UPDATE ON Linhas BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        b->executa("CREATE TRIGGER falhaI BEFORE INSERT ON Linhas BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        // Names and prices are noted before the save and compared after it. Equal strings mean
        // that no rename or pushed rate was left behind.
        const QString nomes = Nomes(*b), precos = Precos(*b);
        if (caso == "dialogo") {
            QCOMPARE(CriandoLinha(*b, {"Canaletas", false, 20, 5, 2, QDate()}), qint64(0));
        } else {
            LinhaTela l = Tubos();
            l.nome = "Canos";
            l.perda = "10";
            l.lucroRef = "25";
            l.imposto = "0";
            // With a code of 0 the same screen state is saved as a new line, so it is the insert
            // trigger that stops it.
            if (caso == "nova") l.codigo = 0;
            // Yes to all three questions, so that the altered line also has rate pushes to take
            // back.
            falsos.mensagens.respostas << comum::vb::Yes << comum::vb::Yes << comum::vb::Yes;
            if (l.codigo != 0) l.impressao = comum::ImpressaoDocumento(*b, FormaLinha(), l.codigo);
            const GravacaoLinha g = GravandoLinha(*b, l);
            QCOMPARE(g.situacao, Situacao::Recusado);
            // A database failure is no field's fault, so no field is named for the focus.
            QCOMPARE(g.foco, CampoLinha::Nenhum);
        }
        QVERIFY(falsos.mensagens.ultima().texto.startsWith(QStringLiteral("Erro Número: ")));
        QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Erro em Rede"));
        QCOMPARE(falsos.mensagens.ultima().estilo, comum::vb::OKOnly | comum::vb::Information);
        QCOMPARE(Nomes(*b), nomes);
        QCOMPARE(Precos(*b), precos);
        // No transaction may stay open after the failure, or later writes on this connection would
        // become part of it.
        QCOMPARE(b->nivelTransacao(), 0);
    }

    void taxaDoTexto_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::addColumn<bool>("ok");
        // An empty text is a valid rate of 0. The unreadable texts below also give 0, so the flag
        // is what tells the two cases apart.
        QTest::newRow("empty") << "" << 0.0 << true;
        QTest::newRow("comma") << "12,5" << 12.5 << true;
        QTest::newRow("second comma") << "1,2,3" << 0.0 << false;
        QTest::newRow("text") << "dez" << 0.0 << false;
    }
    void taxaDoTexto() {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QFETCH(bool, ok);
        // Starts as the opposite of the expected flag. If TaxaDoTexto failed to set it, the last
        // comparison would fail in every row.
        bool lido = !ok;
        QCOMPARE(TaxaDoTexto(texto, &lido), valor);
        QCOMPARE(lido, ok);
    }
};

// Runs with a QCoreApplication and no GUI, which is enough because nothing here creates a widget.
QTEST_GUILESS_MAIN(TstGravandoLinha)
#include "tst_gravando_linha.moc"
