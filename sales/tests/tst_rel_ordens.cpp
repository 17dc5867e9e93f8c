// The five order forms as documents: the fabrication and delivery orders issued by running them
// (number, header, sale block, lines, weights, the paper question before anything is numbered, a
// failure that prints and keeps nothing), a long order over two pages, the reprints from stored
// rows with current names that write nothing, the stand-alone order, and every form printed to PDF.
#include "core/BancoDados.h"
#include "core/EmissaoOrdem.h"
#include "core/Servicos.h"
#include "reports/OrientacaoPapel.h"
#include "reports/RelOEexistente.h"
#include "reports/RelOFestoque.h"
#include "reports/RelOFexistente.h"
#include "reports/RelOrdemEntrega.h"
#include "reports/RelOrdemFabrica.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QImage>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using comum::BancoDados;
using vendas::LinhaEntregar;
using vendas::LinhaFabricar;

namespace {

// Key of the one sale that Base inserts; the tests pass it to the forms and to the issuing
// functions.
constexpr qint64 Venda = 1;
// Product codes that must match the rows Base inserts. The two tubes, 104 and 105, share a name
// and differ in product line and weight.
constexpr qint64 V = 101, P = 102, L = 103, T1 = 104, T2 = 105;
const QString Cliente = QStringLiteral("Construtora Beira-Mar");

// World of one test: the fakes, a data folder, a database opened in it, and a logo file. Member
// order matters: `b` is initialized from `dados`, so it must be declared after it, and destruction
// in reverse order drops the database before the folder it lives in.
struct Base {
    comum::teste::InstalaFalsos falsos;
    comum::teste::PastaDadosTeste dados;
    std::unique_ptr<BancoDados> b = dados.abre();
    QString logo;

    Base() {
        // Two product lines; a tube of the same name in each, with weights of their own.
        b->executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (6, 'Pré-moldados', 0), "
                   "(7, 'Postes', 0)");
        // The weights cover the cases the forms must tell apart: 12.5 is a real weight, 0 prints
        // as "0,00", and NULL prints no weight. Unit code 1 comes out as "unid" and 9 as "m3". The
        // doubled apostrophe is SQL escaping for "Tubo D'Água".
        b->executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Peso, SemDono) VALUES "
                   "(101, 'Viga V1', 6, 1, 12.5, 3), (102, 'Pilar P2', 6, 1, 0, 10), (103, 'Laje L3', 6, 9, NULL, 0), "
                   "(104, 'Tubo D''Água', 6, 1, 40, 0), (105, 'Tubo D''Água', 7, 1, 80, 0)");
        b->executa("INSERT INTO Cidades (Codigo, Nome, Estado) VALUES (5, 'São Paulo', 'SP')");
        // The expected delivery is the document date plus TempoEntrega days: 2009-01-25 plus 10
        // gives 04-02-2009, the date the sale forms are checked for. LocalEntrega 1 prints as "Na
        // Obra", and city 5 must exist in Cidades for "São Paulo" to appear.
        b->executa("INSERT INTO Venda (Codigo, NumeroDocumento, Venda, Endereco, Bairro, Cidade, FoneContato, "
                   "Encarregado, LocalEntrega, DataDocumento, TempoEntrega) VALUES (1, 'PAA0007', -1, "
                   "'Rua das Flores, 10', 'Centro', 5, '(0__) __ ____-____', 'José', 1, '2009-01-25', 10)");
        // pasta() is joined without a separator, so it has to end in one. QImage::save creates no
        // folders, so Imagens must already be there; without the bitmap TemFigura finds no image.
        logo = dados.pasta() + QStringLiteral("Imagens/logo.bmp");
        QImage figura(60, 20, QImage::Format_RGB32);
        figura.fill(Qt::darkBlue);
        figura.save(logo, "BMP");
    }

    // Every row of the tables an order form could write, to prove that a run wrote nothing.
    QStringList Tudo() {
        QStringList r;
        // DadosEmpresa is in the list because it holds the number counters: a number taken and not
        // given back would show up here even if no order row was left.
        for (const char* tabela : {"DadosEmpresa", "VendaOrdemFabrica", "VendaFabricar", "VendaEntregas", "Produtos"}) {
            // Ordering by rowid makes two snapshots comparable row by row, so a plain list
            // comparison finds an added, removed or changed row.
            QSqlQuery q = b->consulta(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(tabela)));
            while (q.next()) {
                QStringList colunas;
                for (int i = 0; i < q.record().count(); ++i)
                    colunas << q.value(i).toString();
                r << colunas.join(QLatin1Char('|'));
            }
        }
        return r;
    }
};

// Quantities are the text typed in the choice, with a decimal comma ("2,5"); "" stands for nothing
// typed, which the form prints as "0". Restante is fixed at 20, above the quantities most tests
// ask for.
LinhaFabricar Fabricar(qint64 codigo, const QString& produto, const QString& unidade, const QString& fabricar,
                       const QString& reservar) {
    LinhaFabricar l;
    l.CodigoProduto = codigo;
    l.Produto = produto;
    l.Unidade = unidade;
    l.Restante = QStringLiteral("20");
    l.Fabricar = fabricar;
    l.Reservar = reservar;
    return l;
}

// `peso` is the weight of the whole row, not of one unit: 10 beams of 12.5 kg are passed as 125.
// The delivery form adds these up for its total.
LinhaEntregar Entregar(qint64 codigo, const QString& produto, const QString& quantidade, double peso) {
    LinhaEntregar l;
    l.CodigoProduto = codigo;
    l.Produto = produto;
    l.Unidade = QStringLiteral("unid");
    l.Entregar = quantidade;
    l.Peso = peso;
    return l;
}

// True when `trecho` appears in `textos` as consecutive texts.
bool Contem(const QStringList& textos, const QStringList& trecho) {
    // The bound keeps mid() from returning a shorter tail, so a sequence longer than the page
    // never matches. With 5 texts and 2 wanted, `i` runs from 0 to 3. An empty `trecho` matches at
    // once.
    for (int i = 0; i + trecho.size() <= textos.size(); ++i)
        if (textos.mid(i, trecho.size()) == trecho) return true;
    return false;
}

// The text printed right after a caption ("" when the caption is last or missing).
QString Apos(const QStringList& textos, const QString& rotulo) {
    // indexOf compares whole texts and takes the first hit, so "Entrega" is not confused with
    // "Provável Entrega:". value() gives an empty string past the end, where at() would assert.
    const int i = textos.indexOf(rotulo);
    return i >= 0 ? textos.value(i + 1) : QString();
}

// Looks at the first page only, which must exist. An image item with a null picture does not
// count, so a logo that could not be loaded is not taken for a printed one.
bool TemFigura(const comum::Documento& d) {
    for (const comum::Item& i : d.pagina(0).itens)
        if (i.tipo == comum::TipoItem::Figura && !i.figura.isNull()) return true;
    return false;
}

// Failures of a run, as the preview's error reporter would get them.
struct Falhas {
    QStringList rotinas;
    Falhas() {
        // The handler is shared by all reports and captures `this`, so a Falhas must stay where it
        // was built for as long as the handler is installed. The error number is dropped; routine
        // and description are kept as "routine: description".
        comum::Relatorio::defineTratadorDeErro(
            [this](const QString& rotina, const QString& descricao, int) { rotinas << rotina + ": " + descricao; });
    }
    // Clears the handler, since it would otherwise go on pointing at a destroyed object and the
    // next failing report would call into it.
    ~Falhas() { comum::Relatorio::defineTratadorDeErro({}); }
};

} // namespace

// Each test builds its own Base, so rows and counters never pass from one test to another. The
// printer orientation is outside Base and has to be reset by init().
class TstRelOrdens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and before each of its data rows. The paper
    // question test ends with the printer in landscape; without the reset a later form would ask
    // the question too.
    void init() { comum::DefineOrientacaoDaImpressora(comum::Orientacao::Retrato); }

    // Issuing is running the form: number, today's date, the sale block with the expected delivery
    // across a month end and the empty telephone mask, every offered line ("0" where nothing was
    // typed), current weights, and a product deleted since the choice printed from the choice.
    void ordemDeFabricacao() {
        Base t;
        Falhas falhas;
        // Sets the counter, which holds the last number used, so the order issued here must be
        // FAA0013.
        t.b->executa("UPDATE DadosEmpresa SET UltimaOrdemFabricacao = 'FAA0012'");
        // The choice holds no weight, so the form has to read it while running: 15,00 is expected
        // below, not the 12,50 of the first insert.
        t.b->executa("UPDATE Produtos SET Peso = 15 WHERE CodigoProduto = 101"); // after the choice was filled
        t.b->executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade) "
                     "VALUES (106, 'Bloco Novo', 6, 1)"); // created after the program started
        // Leaves a chosen line with no product behind it. It still prints, with its name and unit
        // from the choice but no weight, and no VendaFabricar row is stored for it.
        t.b->executa("DELETE FROM Produtos WHERE CodigoProduto = 103");
        QList<vendas::OrdemEmitida> avisadas;
        // The callback writes to `avisadas`, which is declared first so that it outlives the form.
        vendas::RelOrdemFabrica r(*t.b, t.logo, Venda, Cliente,
                                  {Fabricar(V, "Viga V1", "unid", "5", "2"), Fabricar(P, "Pilar P2", "unid", "", ""),
                                   Fabricar(L, "Laje L3", "m3", "2,5", ""),
                                   Fabricar(106, "Bloco Novo", "unid", "1", "")},
                                  [&](const vendas::OrdemEmitida& o) { avisadas << o; });
        // gera() both issues the order and lays out the document, so the database checks further
        // down depend on this call.
        const comum::Documento d = r.gera();
        QVERIFY2(falhas.rotinas.isEmpty(), qPrintable(falhas.rotinas.join('\n')));
        QCOMPARE(d.titulo(), QStringLiteral("Ordem de Fabricação"));
        QCOMPARE(d.paginas(), 1);
        QCOMPARE(d.orientacao(), comum::Orientacao::Retrato);
        QVERIFY(TemFigura(d));
        const QStringList textos = d.textos(0);
        // The number is stored as FAA0013 and printed as FAA-0013. Matching consecutive texts also
        // proves that each value follows its own caption.
        QVERIFY2(Contem(textos, {"Ordem de Fabricação", "Nº Ordem Fabricação:", "FAA-0013", "Pedido:", "PAA-0007",
                                 "Data Ordem:", "31-08-2009", "Provável Entrega:", "04-02-2009"}),
                 qPrintable(textos.join(" | ")));
        QCOMPARE(Apos(textos, "Nome Cliente"), Cliente);
        QCOMPARE(Apos(textos, "Endereço"), QStringLiteral("Rua das Flores, 10"));
        // An empty field prints no text at all, so the text after its caption is the next caption.
        QCOMPARE(Apos(textos, "Telefone"), QStringLiteral("Bairro")); // the mask prints nothing
        QCOMPARE(Apos(textos, "Bairro"), QStringLiteral("Centro"));
        QCOMPARE(Apos(textos, "Cidade"), QStringLiteral("São Paulo"));
        QCOMPARE(Apos(textos, "Encarregado"), QStringLiteral("José"));
        QCOMPARE(Apos(textos, "Entrega"), QStringLiteral("Na Obra"));
        QVERIFY(Contem(textos, {"Fabricar", "Reservar", "Unidade", "Peso (kg)", "Nome do Produto"}));
        // Columns in print order: to make, to reserve, unit, weight, name. The weight is that of
        // one unit, 15,00, not 5 times 15.
        QVERIFY(Contem(textos, {"5", "2", "unid", "15,00", "Viga V1"}));
        QVERIFY(Contem(textos, {"0", "0", "unid", "0,00", "Pilar P2"}));
        // The unit is followed directly by the name: a missing weight leaves no text, unlike the 0
        // of the pillar, which prints "0,00".
        QVERIFY(Contem(textos, {"2,5", "0", "m3", "Laje L3"}));
        QVERIFY(Contem(textos, {"1", "0", "unid", "Bloco Novo"}));
        QVERIFY(Contem(textos, {"Recebido em: _____/_____/______"}));
        QVERIFY(Contem(textos, {"Departamento Rezove", "Encarregado Fábrica"}));
        QVERIFY(Contem(textos, {"Página", "1", "de", "1"}));

        QCOMPARE(avisadas.size(), 1);
        QCOMPARE(avisadas.at(0).Numero, QStringLiteral("FAA0013"));
        // The key handed to the callback must be that of the stored order; the table holds a
        // single row, so no filter is needed.
        QCOMPARE(avisadas.at(0).NumOrdem, t.b->valor("SELECT NumOrdem FROM VendaOrdemFabrica").toLongLong());
        QCOMPARE(r.emitida().Numero, QStringLiteral("FAA0013"));
        // The product made after start-up has its line; the deleted one has none.
        QCOMPARE(t.b->valor("SELECT GROUP_CONCAT(CodigoProduto) FROM VendaFabricar").toString(),
                 QStringLiteral("101,102,106"));
        // Closing the preview takes nothing back.
        r.fecha();
        QCOMPARE(t.b->valor("SELECT UltimaOrdemFabricacao FROM DadosEmpresa").toString(), QStringLiteral("FAA0013"));
        QCOMPARE(t.b->valor("SELECT COUNT(*) FROM VendaFabricar").toInt(), 3);
    }

    // What the release of stock-served units meets (a mix with no variant in use) is shown once the
    // order is issued, its transaction ended.
    void avisoDoQueVemDoEstoque() {
        Base t;
        // Makes the beam a composed product whose mix 77 is not set up here. Base gives it 3 free
        // units (SemDono), so the 2 reserved below can come from stock and lead to the message.
        t.b->executa("UPDATE Produtos SET Composto = -1, CodigoTraco = 77, Volume = 40 WHERE CodigoProduto = 101");
        QStringList nivelNaMensagem;
        struct Mensagens : comum::teste::MensagensFalsas {
            BancoDados* b = nullptr;
            QStringList* niveis = nullptr;
            int MsgBox(const QString& texto, int estilo, const QString& titulo) override {
                *niveis << QString::number(b->nivelTransacao());
                return MensagensFalsas::MsgBox(texto, estilo, titulo);
            }
        } mensagens;
        mensagens.b = t.b.get();
        mensagens.niveis = &nivelNaMensagem;
        // Copies the installed services and swaps the message box alone, so the clock, the
        // printers and the rest stay the fixture's fakes.
        comum::Servicos s = comum::servicos();
        s.mensagens = &mensagens;
        comum::instalaServicos(s);
        vendas::RelOrdemFabrica r(*t.b, t.logo, Venda, Cliente, {Fabricar(V, "Viga V1", "unid", "1", "2")});
        r.gera();
        r.fecha();
        // Puts the fixture's own message box back before `mensagens` goes out of scope, so the
        // installed services do not keep a pointer to a dead local. The pointers are positional
        // and must follow the order of the Servicos fields.
        comum::instalaServicos({&t.falsos.mensagens, &t.falsos.sons, &t.falsos.ajuda, &t.falsos.programas,
                                &t.falsos.relogio, &t.falsos.configuracoes, &t.falsos.impressoras, &t.falsos.arquivos,
                                &t.falsos.impressao});
        QCOMPARE(mensagens.textos(), QStringList{"Traço não encontrado!"});
        // Exactly one message, shown at depth 0, so the order was already committed when the user
        // saw it.
        QCOMPARE(nivelNaMensagem, QStringList{"0"});
        QCOMPARE(r.emitida().Numero, QStringLiteral("FAA0001"));
    }

    // With the printer in landscape the question comes before the number is taken; either answer
    // issues the order on portrait A4, and the printer's orientation comes back when it closes.
    void perguntaDoPapelAntesDoNumero_data() {
        QTest::addColumn<int>("resposta");
        QTest::newRow("Sim") << int(comum::vb::Yes);
        QTest::newRow("Não") << int(comum::vb::No);
    }
    void perguntaDoPapelAntesDoNumero() {
        QFETCH(int, resposta);
        Base t;
        struct Mensagens : comum::teste::MensagensFalsas {
            BancoDados* b = nullptr;
            QStringList contadorNaPergunta;
            int MsgBox(const QString& texto, int estilo, const QString& titulo) override {
                // Reads the counter while the question is on screen; this is what proves the order
                // of the two steps, since the final counter would look the same either way.
                contadorNaPergunta << b->valor("SELECT UltimaOrdemFabricacao FROM DadosEmpresa").toString();
                return MensagensFalsas::MsgBox(texto, estilo, titulo);
            }
        } mensagens;
        mensagens.b = t.b.get();
        // Queues the button the fake box answers with, so both answers run through the same
        // checks.
        mensagens.respostas << resposta;
        comum::Servicos s = comum::servicos();
        s.mensagens = &mensagens;
        comum::instalaServicos(s);
        // Must come before the form runs, because portrait, as set by init(), would raise no
        // question.
        comum::DefineOrientacaoDaImpressora(comum::Orientacao::Paisagem);
        vendas::RelOrdemFabrica r(*t.b, t.logo, Venda, Cliente, {Fabricar(V, "Viga V1", "unid", "1", "")});
        const comum::Documento d = r.gera();
        // Closing is what gives the printer its orientation back, so it has to precede the
        // landscape check at the end.
        r.fecha();
        comum::instalaServicos({&t.falsos.mensagens, &t.falsos.sons, &t.falsos.ajuda, &t.falsos.programas,
                                &t.falsos.relogio, &t.falsos.configuracoes, &t.falsos.impressoras, &t.falsos.arquivos,
                                &t.falsos.impressao});
        QCOMPARE(mensagens.mostradas.size(), 1);
        QCOMPARE(mensagens.mostradas.at(0).titulo, QStringLiteral("Orientação do Papel"));
        // Still FAA0000 when asked, and FAA0001 afterwards: the number was taken only after the
        // answer.
        QCOMPARE(mensagens.contadorNaPergunta, QStringList{"FAA0000"});
        QCOMPARE(t.b->valor("SELECT UltimaOrdemFabricacao FROM DadosEmpresa").toString(), QStringLiteral("FAA0001"));
        QCOMPARE(d.orientacao(), comum::Orientacao::Retrato);
        QCOMPARE(comum::OrientacaoDaImpressora(), comum::Orientacao::Paisagem);
    }

    // A failure while issuing goes to the error reporter, keeps nothing and prints nothing: no
    // number that does not exist, no lines of an order that was never stored.
    void falhaAoEmitir_data() {
        QTest::addColumn<bool>("fabricacao");
        QTest::newRow("fabricação") << true;
        QTest::newRow("entrega") << false;
    }
    void falhaAoEmitir() {
        QFETCH(bool, fabricacao);
        Base t;
        Falhas falhas;
        // The trigger fails on product 102, the second line, so the first line is already written
        // when the error comes. RAISE(ABORT) undoes only the failing statement and leaves the
        // transaction open, so the earlier writes vanish only if the issuing code rolls back.
        t.b->executa(fabricacao ? "CREATE TRIGGER falha BEFORE INSERT ON VendaFabricar WHEN NEW.CodigoProduto = 102 "
                                  "BEGIN SELECT RAISE(ABORT, 'disco com defeito'); END"
                                : "CREATE TRIGGER falha BEFORE INSERT ON VendaEntregas WHEN NEW.CodigoProduto = 102 "
                                  "BEGIN SELECT RAISE(ABORT, 'disco com defeito'); END");
        // Taken after the setup and before the run, so the comparison at the end covers the
        // counter, the order rows and the stock fields of the products together.
        const QStringList antes = t.Tudo();
        int avisos = 0;
        const auto aviso = [&avisos](const vendas::OrdemEmitida&) { ++avisos; };
        // Held through the base class so that both forms go through the same checks.
        std::unique_ptr<comum::Relatorio> r;
        if (fabricacao)
            r = std::make_unique<vendas::RelOrdemFabrica>(
                *t.b, t.logo, Venda, Cliente,
                QList<LinhaFabricar>{Fabricar(V, "Viga V1", "unid", "1", "1"),
                                     Fabricar(P, "Pilar P2", "unid", "1", "")},
                aviso);
        else
            r = std::make_unique<vendas::RelOrdemEntrega>(
                *t.b, t.logo, Venda, Cliente,
                QList<LinhaEntregar>{Entregar(V, "Viga V1", "1", 12.5), Entregar(P, "Pilar P2", "2", 0)}, aviso);
        const comum::Documento d = r->gera();
        QVERIFY(r->falhou());
        QCOMPARE(falhas.rotinas.size(), 1);
        QVERIFY2(falhas.rotinas.at(0).contains("ReportStart"), qPrintable(falhas.rotinas.at(0)));
        // No page at all, rather than a page with an empty or invented number.
        QCOMPARE(d.paginas(), 0);
        QCOMPARE(avisos, 0);
        QCOMPARE(t.Tudo(), antes);
    }

    // Two detail columns side by side, the rows with a quantity only, the weight from the choice
    // and its total in "##,##0.00", empty when it is 0; the receipt block.
    void ordemDeEntrega_data() {
        // The beam row weighs 125 in both cases. With 0 for the pillars the total is 125,00; with
        // 1000, that is 4 times 250 kg, it is 1125 and needs the thousands point: 1.125,00.
        QTest::addColumn<double>("pesoPilar"); // the row weight: 4 times the unit weight
        QTest::addColumn<QString>("total");
        QTest::newRow("10 de 12,5 kg e 4 de 0 kg") << 0.0 << "125,00";
        QTest::newRow("milhar com ponto") << 1000.0 << "1.125,00";
    }
    void ordemDeEntrega() {
        QFETCH(double, pesoPilar);
        QFETCH(QString, total);
        Base t;
        Falhas falhas;
        // The last number of a series: after 9999 the digits start again at 0000 and the letter
        // moves on, so the next one is EAB0000.
        t.b->executa("UPDATE DadosEmpresa SET UltimaOrdemEntrega = 'EAA9999'");
        // Stock fields of each product before the run. Issuing a delivery order must leave SemDono
        // and Reservado alone, which the same reading after the run confirms.
        const QStringList estoque = [&] {
            QStringList r;
            QSqlQuery q = t.b->consulta("SELECT * FROM Produtos ORDER BY rowid");
            while (q.next())
                r << q.value(0).toString() + q.value("SemDono").toString() + q.value("Reservado").toString();
            return r;
        }();
        QList<vendas::OrdemEmitida> avisadas;
        vendas::RelOrdemEntrega r(*t.b, t.logo, Venda, Cliente,
                                  {Entregar(V, "Viga V1", "10", 125), Entregar(L, "Laje L3", "", 0),
                                   Entregar(P, "Pilar P2", "4", pesoPilar), Entregar(T1, "Tubo D'Água", "", 0)},
                                  [&](const vendas::OrdemEmitida& o) { avisadas << o; });
        const comum::Documento d = r.gera();
        QVERIFY2(falhas.rotinas.isEmpty(), qPrintable(falhas.rotinas.join('\n')));
        QCOMPARE(d.titulo(), QStringLiteral("Ordem de Entrega"));
        const QStringList textos = d.textos(0);
        QVERIFY2(Contem(textos, {"Ordem de Entrega", "Núm.Ordem Entrega:", "EAB-0000", "Pedido:", "PAA-0007",
                                 "Data Ordem:", "31-08-2009", "Prazo Limite:", "04-02-2009"}),
                 qPrintable(textos.join(" | ")));
        QVERIFY(Contem(textos, {"Entregar", "Unidade", "Nome do Produto", "Entregar", "Unidade", "Nome do Produto"}));
        // Across then down: both lines on one row.
        QVERIFY2(Contem(textos, {"10", "unid", "Viga V1", "4", "unid", "Pilar P2"}), qPrintable(textos.join(" | ")));
        // Lines with an empty quantity are left out, while the fabrication form prints them with
        // "0".
        QVERIFY(!textos.contains("Laje L3") && !textos.contains("Tubo D'Água") && !textos.contains("Peso Total"));
        // The caption has two spaces before the bracket, and texts are compared whole, so a single
        // space would not match.
        QVERIFY(Contem(textos, {"Peso total  (em kg.)", total}));
        QVERIFY(Contem(textos, {"Termo de Recebimento"}));
        QVERIFY(
            textos.contains("Declaro ter recebido todos os materiais contidos nesta Ordem de Entrega em perfeito "
                            "estado. Caso haja algum produto quebrado ou defeituoso, que não foi aceito, anotei nas "
                            "linhas abaixo."));
        QVERIFY(Contem(textos, {"Data:    ____/_____/______"}));
        QVERIFY(Contem(textos, {"Entregador", "Encarregado Recebedor"}));
        QVERIFY(Contem(textos, {"Produtos Defeituosos:"}));
        QCOMPARE(avisadas.size(), 1);
        QCOMPARE(avisadas.at(0).Numero, QStringLiteral("EAB0000"));
        // Only the two lines with a quantity are stored. The quantity is a real number, which
        // SQLite turns into text as 10.0.
        QCOMPARE(t.b->valor("SELECT GROUP_CONCAT(CodigoProduto || ':' || QdeEntregue) FROM VendaEntregas").toString(),
                 QStringLiteral("101:10.0,102:4.0"));
        QStringList depois;
        QSqlQuery q = t.b->consulta("SELECT * FROM Produtos ORDER BY rowid");
        while (q.next())
            depois << q.value(0).toString() + q.value("SemDono").toString() + q.value("Reservado").toString();
        QCOMPARE(depois, estoque);
    }

    void entregaSemPeso() {
        Base t;
        vendas::RelOrdemEntrega r(*t.b, t.logo, Venda, Cliente, {Entregar(P, "Pilar P2", "4", 0)});
        const QStringList textos = r.gera().textos(0);
        // A total of 0 prints nothing, so the next text after the caption is already the heading
        // of the receipt block.
        QCOMPARE(Apos(textos, "Peso total  (em kg.)"), QStringLiteral("Termo de Recebimento"));
    }

    // A long order runs over pages: each page counts "Página n de 2", carries the title and the
    // number again, and the signatures close the last one.
    void ordemLonga() {
        Base t;
        QList<LinhaFabricar> linhas;
        // All sixty lines use product 101, yet each keeps its own name, because the form prints
        // the name from the choice. Padding to two digits gives "Viga 01" up to "Viga 60".
        for (int i = 1; i <= 60; ++i)
            linhas << Fabricar(V, QStringLiteral("Viga %1").arg(i, 2, 10, QLatin1Char('0')), "unid", "1", "");
        vendas::RelOrdemFabrica r(*t.b, t.logo, Venda, Cliente, linhas);
        const comum::Documento d = r.gera();
        QCOMPARE(d.paginas(), 2);
        const QStringList p1 = d.textos(0), p2 = d.textos(1);
        QVERIFY(Contem(p1, {"Página", "1", "de", "2"}));
        QVERIFY(Contem(p2, {"Página", "2", "de", "2"}));
        QVERIFY(p1.contains("Viga 01") && p2.contains("Viga 60"));
        QVERIFY(Contem(p2, {"Nº Ordem Fabricação:", "FAA-0001"}));
        QVERIFY(p2.contains("Nome do Produto"));
        // The customer block belongs to the first page only, while the number and the column
        // captions come again on the second.
        QVERIFY(!p2.contains("Nome Cliente"));
        QVERIFY(!p1.contains("Departamento Rezove") && p2.contains("Departamento Rezove"));
    }

    // The reprint prints the order whose number it shows, from its stored rows with the names and
    // weights of now, and writes nothing.
    void reimpressaoDeFabricacao() {
        Base t;
        // Issues without a form, so the stored rows are all the reprint has to work from.
        const vendas::OrdemEmitida o = vendas::EmitindoOrdemFabricacao(
            *t.b, Venda, {Fabricar(V, "Viga V1", "unid", "5", "2"), Fabricar(P, "Pilar P2", "unid", "0", "3")});
        // A second order in the same sale, so a reprint that selected by sale alone would also
        // bring up the slab.
        vendas::EmitindoOrdemFabricacao(*t.b, Venda, {Fabricar(L, "Laje L3", "m3", "9", "")}); // another order
        t.b->executa("UPDATE Produtos SET NomeProduto = 'Viga V1 Reforçada', Peso = 13 WHERE CodigoProduto = 101");
        t.b->executa("DELETE FROM Linhas WHERE CodigoLinha = 7");
        const QStringList antes = t.Tudo();
        // The date is passed in and is one day before the 31-08-2009 that new orders get in these
        // tests, so the check below fails if the form prints today instead.
        vendas::RelOFexistente r(*t.b, t.logo, Venda, Cliente, o.Numero, o.NumOrdem, QDate(2009, 8, 30));
        const comum::Documento d = r.gera();
        QCOMPARE(d.titulo(), QStringLiteral("Ordem de Fabricação"));
        const QStringList textos = d.textos(0);
        QVERIFY2(Contem(textos, {"Nº Ordem Fabricação:", "FAA-0001", "Pedido:", "PAA-0007", "Data Ordem:", "30-08-2009",
                                 "Provável Entrega:", "04-02-2009"}),
                 qPrintable(textos.join(" | ")));
        QCOMPARE(Apos(textos, "Nome Cliente"), Cliente);
        QVERIFY(Contem(textos, {"5", "2", "unid", "13,00", "Viga V1 Reforçada"}));
        QVERIFY(Contem(textos, {"0", "3", "unid", "0,00", "Pilar P2"}));
        QVERIFY(!textos.contains("Laje L3"));
        QCOMPARE(t.Tudo(), antes);
    }

    // Every stored row of the delivery order, delivered or not, with its stored date and a total
    // from the weights of now; a product gone prints empty and weighs nothing.
    void reimpressaoDeEntrega() {
        Base t;
        // Names are empty and weights 0 on purpose: whatever name, unit or weight the reprint
        // shows must come from the product table.
        const vendas::OrdemEmitida o = vendas::EmitindoOrdemEntrega(
            *t.b, Venda,
            {Entregar(V, "", "10", 0), Entregar(P, "", "4", 0), Entregar(L, "", "2", 0), Entregar(T1, "", "1", 0)});
        t.b->executa("UPDATE VendaEntregas SET Entregue = -1, DataEmissao = '2009-08-20' WHERE CodigoProduto = 101");
        // Dates every row of the order, so the reprint must show 20-08-2009 and not the day it
        // runs.
        t.b->executa("UPDATE VendaEntregas SET DataEmissao = '2009-08-20'");
        t.b->executa("DELETE FROM Produtos WHERE CodigoProduto = 104");
        // Another sale holding the same number (old numbering): its goods are not this order's.
        t.b->executa("INSERT INTO VendaEntregas (Codigo, CodigoProduto, Produto, NumeroDocto, QdeEntregue, Entregue) "
                     "VALUES (2, 102, -1, ?, 99, 0)",
                     {o.Numero});
        const QStringList antes = t.Tudo();
        // Number and sale select the rows together; the number alone would also bring in the 99
        // pillars of sale 2.
        vendas::RelOEexistente r(*t.b, t.logo, Venda, Cliente, o.Numero);
        const comum::Documento d = r.gera();
        QCOMPARE(d.titulo(), QStringLiteral("Ordem de Entrega"));
        const QStringList textos = d.textos(0);
        QVERIFY2(Contem(textos, {"Núm.Ordem Entrega:", "EAA-0001", "Pedido:", "PAA-0007", "Data Ordem:", "20-08-2009",
                                 "Prazo Limite:", "04-02-2009"}),
                 qPrintable(textos.join(" | ")));
        QVERIFY2(Contem(textos, {"10", "unid", "Viga V1", "4", "unid", "Pilar P2"}), qPrintable(textos.join(" | ")));
        // The last line shows its quantity, 1, with no unit or name after it, because its product
        // was deleted.
        QVERIFY(Contem(textos, {"2", "m3", "Laje L3", "1"}));
        // 10 times 12.5 is 125. The pillars weigh 0, the slab has a NULL weight and the deleted
        // tube has none, so they add nothing.
        QCOMPARE(Apos(textos, "Peso total  (em kg.)"), QStringLiteral("125,00"));
        QVERIFY(!textos.contains("99"));
        QCOMPARE(t.Tudo(), antes);
    }

    // The stand-alone order: fixed customer block, "0" from stock, the weight of the item's own
    // line when two lines hold a product of that name, and nothing written.
    void ordemAvulsa() {
        Base t;
        const QStringList antes = t.Tudo();
        vendas::OrdemAvulsaImpressa o;
        o.NumeroDocumento = QStringLiteral("FAA0007");
        o.DataEmissao = QStringLiteral("28-08-2009");
        // Each line is one text with six tab-separated fields; the first three are name, unit and
        // quantity, and the fifth is the product line. The last fields run 2, 1, 3 while the rows
        // are expected in list order, so that field does not sort the print.
        o.Linhas = QStringList{"Tubo D'Água\tunid\t12\tProduto\tPostes\t2",
                               "Tubo D'Água\tunid\t3,5\tProduto\tPré-moldados\t1", "Sumiu\tunid\t1\t\tLinha X\t3"};
        vendas::RelOFestoque r(*t.b, t.logo, o);
        const comum::Documento d = r.gera();
        QCOMPARE(d.titulo(), QStringLiteral("Ordem de Fabricação"));
        const QStringList textos = d.textos(0);
        QVERIFY2(
            Contem(textos, {"Ordem de Fabricação - Estoques", "Nº Ordem Fabricação:", "FAA-0007", "Pedido:", "PAA-0000",
                            "Data Ordem:", "28-08-2009", "Provável Entrega:", "Nome Cliente", "Reposição de Estoque"}),
            qPrintable(textos.join(" | ")));
        QCOMPARE(Apos(textos, "Entrega"), QStringLiteral("Estoque da Fabrica"));
        // The stock order has no address, so the caption of the next field follows at once.
        QCOMPARE(Apos(textos, "Endereço"), QStringLiteral("Telefone"));
        // The tube of Postes weighs 80 and that of Pré-moldados 40, so a search by name alone
        // would get one of them wrong. "Sumiu" matches no product and prints without a weight.
        QVERIFY(Contem(textos, {"12", "0", "unid", "80,00", "Tubo D'Água", "3,5", "0", "unid", "40,00", "Tubo D'Água",
                                "1", "0", "unid", "Sumiu"}));
        QCOMPARE(t.Tudo(), antes);
    }

    // An order without lines prints its bands and footers once.
    void ordemSemLinhas() {
        Base t;
        vendas::OrdemAvulsaImpressa o;
        o.NumeroDocumento = QStringLiteral("FAA0007");
        vendas::RelOFestoque r(*t.b, t.logo, o);
        const comum::Documento d = r.gera();
        QCOMPARE(d.paginas(), 1);
        const QStringList textos = d.textos(0);
        QVERIFY(Contem(textos, {"Fabricar", "Reservar", "Unidade", "Peso (kg)", "Nome do Produto"}));
        QVERIFY(Contem(textos, {"Departamento Rezove", "Encarregado Fábrica"}));
        // A row would print at least the "0" of its Reservar column, so this shows that no blank
        // detail row slipped in.
        QVERIFY(!textos.contains("0"));
    }

    // Each form printed to a PDF file, as the preview prints it.
    void imprimeEmPdf() {
        Base t;
        QTemporaryDir tmp;
        // The temporary folder is deleted when the test ends. Setting REL_ORDENS_PDF to an
        // existing folder keeps the files, for looking at them by eye.
        const QString pasta = qEnvironmentVariable("REL_ORDENS_PDF", tmp.path());
        // The orders `f` and `e` are issued first because the two reprint forms need stored rows
        // to read.
        const vendas::OrdemEmitida f =
            vendas::EmitindoOrdemFabricacao(*t.b, Venda, {Fabricar(V, "Viga V1", "unid", "5", "2")});
        const vendas::OrdemEmitida e = vendas::EmitindoOrdemEntrega(*t.b, Venda, {Entregar(V, "", "10", 0)});
        vendas::OrdemAvulsaImpressa avulsa;
        avulsa.NumeroDocumento = QStringLiteral("FAA0009");
        avulsa.DataEmissao = QStringLiteral("28-08-2009");
        avulsa.Linhas = QStringList{"Tubo D'Água\tunid\t12\tProduto\tPostes\t1"};
        QList<LinhaFabricar> fabricar;
        QList<LinhaEntregar> entregar;
        for (int i = 1; i <= 50; ++i) {
            fabricar << Fabricar(V, QStringLiteral("Viga %1").arg(i), "unid", QString::number(i), "");
            entregar << Entregar(P, QStringLiteral("Pilar %1").arg(i), QString::number(i), 2.5 * i);
        }
        // The reports share a base class but are separate types, so they are held by pointer. They
        // are only built here; gera() in the loop runs them one after the other.
        std::vector<std::pair<QString, std::unique_ptr<comum::Relatorio>>> formas;
        formas.emplace_back("1_fabricacao",
                            std::make_unique<vendas::RelOrdemFabrica>(*t.b, t.logo, Venda, Cliente, fabricar));
        formas.emplace_back("2_fabricacao_existente",
                            std::make_unique<vendas::RelOFexistente>(*t.b, t.logo, Venda, Cliente, f.Numero, f.NumOrdem,
                                                                     QDate(2009, 8, 31)));
        formas.emplace_back("3_entrega",
                            std::make_unique<vendas::RelOrdemEntrega>(*t.b, t.logo, Venda, Cliente, entregar));
        formas.emplace_back("4_entrega_existente",
                            std::make_unique<vendas::RelOEexistente>(*t.b, t.logo, Venda, Cliente, e.Numero));
        formas.emplace_back("5_avulsa", std::make_unique<vendas::RelOFestoque>(*t.b, t.logo, avulsa));
        for (auto& [nome, r] : formas) {
            const comum::Documento d = r->gera();
            QVERIFY2(!r->falhou(), qPrintable(nome + ": " + r->erro()));
            const QString arquivo = pasta + QLatin1Char('/') + nome + QStringLiteral(".pdf");
            {
                // The inner block destroys the writer before the file is opened for reading, so
                // the PDF is finished and closed by then.
                QPdfWriter pdf(arquivo);
                QVERIFY(d.imprime(pdf));
            }
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // A PDF file starts with "%PDF-" and the version, so these five bytes show that a
            // document was written, not an empty file.
            QVERIFY(f.read(5).startsWith("%PDF"));
        }
    }
};

// Provides main() with the application object that fonts and painting need. The test class is
// declared in a .cpp, so the moc output has to be included after it.
QTEST_MAIN(TstRelOrdens)
#include "tst_rel_ordens.moc"
