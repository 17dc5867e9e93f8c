// The banded report engine run end to end on small designs, read through the document's texts.
#include "core/BancoDados.h"
#include "core/Moeda.h"
#include "reports/OrientacaoPapel.h"
#include "reports/Relatorio.h"
#include "testing/Falsos.h"
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace comum;

namespace {

// A design fed from code: one row per entry of `linhas` (line name, product, price).
struct Linha {
    QString linha;
    QString produto;
    Moeda preco;
};

class RelProdutos : public Relatorio {
public:
    QList<Linha> linhas;
    QStringList eventos;
    int lidas = 0;
    int falhaNaLinha = -1; // FetchData throws on this row (from 1)
    bool marcadores = false;

    RelProdutos() {
        Caption = "Produtos";
        cabecalhoPagina().altura = 1000;
        cabecalhoPagina().rotulo("Titulo", {0, 0, 10000, 400}, "Tabela de Preços");
        Secao& g = adicionaGrupo("GrupoLinha", "NomeLinha", 400, "GrupoLinhaF", 400);
        g.campo("Linha", {0, 0, 5000, 300}, "NomeLinha");
        Secao& f = rodapeDoGrupo("GrupoLinha");
        f.rotulo("RotuloTotal", {0, 0, 3000, 300}, "Total da Linha");
        f.campo("LinhaFim", {3000, 0, 3000, 300}, "NomeLinha");
        f.resumo("SomaLinha", {7000, 0, 2000, 300}, "Preco", Resumo::Soma, AlcanceResumo::Grupo, "##,##0.00");
        f.resumo("ContaLinha", {9000, 0, 1000, 300}, "Produto", Resumo::Contagem);
        detalhe().campo("Produto", {0, 0, 5000, 280}, "Produto");
        detalhe().campo("Preco", {7000, 0, 2000, 280}, "Preco", "##,##0.00");
        rodapeRelatorio().altura = 400;
        rodapeRelatorio().resumo("SomaGeral", {7000, 0, 2000, 300}, "Preco", Resumo::Soma, AlcanceResumo::Relatorio,
                                 "##,##0.00");
        rodapePagina().altura = 400;
        rodapePagina().rotulo("Pagina", {7909, 0, 900, 280}, "Página");
        rodapePagina().numeroPagina("Np", {8816, 0, 400, 280});
        rodapePagina().rotulo("De", {9269, 0, 200, 280}, "de");
        rodapePagina().totalPaginas("Pc", {9500, 0, 400, 280});
    }

protected:
    void DataInitialize() override {
        eventos << "DataInitialize";
        adicionaCampo("NomeLinha");
        adicionaCampo("Produto");
        adicionaCampo("Preco");
    }
    void ReportStart() override { eventos << "ReportStart"; }
    void FetchData(bool& eof) override {
        eventos << "FetchData";
        if (lidas == falhaNaLinha - 1) throw ErroBanco(3043, "Erro de disco ou de rede.");
        if (lidas >= linhas.size()) {
            eof = true;
            return;
        }
        const Linha& l = linhas[lidas++];
        defineCampo("NomeLinha", l.linha);
        defineCampo("Produto", l.produto);
        defineCampo("Preco", QVariant::fromValue(l.preco));
        eof = false;
    }
    void PageStart() override { eventos << "PageStart"; }
    void Format(Secao& s) override { eventos << s.nome() + "_Format"; }
    void AfterPrint(Secao& s) override {
        if (!marcadores) return;
        if (s.nome() == "GrupoLinha")
            adicionaMarcador(campo("NomeLinha").toString());
        else if (s.nome() == "Detail")
            adicionaMarcador(campo("NomeLinha").toString() + "\\" + campo("Produto").toString());
    }
    void ReportEnd() override { eventos << "ReportEnd"; }
    void QueryClose() override { eventos << "QueryClose"; }
    void Terminate() override { eventos << "Terminate"; }
};

QList<Linha> Gerando(int quantas, const QString& linha = "Lajes") {
    QList<Linha> r;
    for (int i = 1; i <= quantas; ++i)
        r.append({linha, QString("Produto %1").arg(i), Moeda::deCentavos(100 * i)});
    return r;
}

} // namespace

class TesteRelatorio : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gruposComResumos();
    void semLinhas();
    void paginaDeTotal();
    void cicloDeEventos();
    void feitoAosPoucos_data();
    void feitoAosPoucos();
    void marcadores();
    void cabecalhoFicaComDetalhe();
    void cabecalhoRepetido();
    void cabecalhoRepetidoReformatado();
    void duasColunas();
    void fonteSql();
    void campoNaoRepeteLinhaAnterior();
    void falhaNaLeitura();
    void quebraDepoisDaSecao();
    void folhasNumeradas();
    void podeCrescer();
    void podeEncolher();
    void figuraAusente();
    void orientacao_data();
    void orientacao();
    void documentoSegueOrientacao();
    void perguntaOrientacaoDoRelatorio_data();
    void perguntaOrientacaoDoRelatorio();
};

void TesteRelatorio::gruposComResumos() {
    RelProdutos r;
    r.linhas = {{"Blocos", "Bloco 10", Moeda::deCentavos(150)},
                {"Blocos", "Bloco 20", Moeda::deCentavos(250)},
                {"Lajes", "Laje T", Moeda::deInteiro(1000)}};
    const Documento d = r.gera();
    QVERIFY(!r.falhou());
    QCOMPARE(d.paginas(), 1);
    // A footer's bound field shows the group that ended, not the row that starts the next one.
    QCOMPARE(d.textos(0), (QStringList{"Tabela de Preços",
                                       "Blocos",
                                       "Bloco 10",
                                       "1,50",
                                       "Bloco 20",
                                       "2,50",
                                       "Total da Linha",
                                       "Blocos",
                                       "4,00",
                                       "2",
                                       "Lajes",
                                       "Laje T",
                                       "1.000,00",
                                       "Total da Linha",
                                       "Lajes",
                                       "1.000,00",
                                       "1",
                                       "1.004,00",
                                       "Página",
                                       "1",
                                       "de",
                                       "1"}));
}

void TesteRelatorio::semLinhas() {
    RelProdutos r;
    const Documento d = r.gera();
    QCOMPARE(d.paginas(), 1);
    // Page header, the report footer's empty sum and the page footer; no group band, no detail.
    QCOMPARE(d.textos(0), (QStringList{"Tabela de Preços", "0,00", "Página", "1", "de", "1"}));
    QVERIFY(d.marcadores().isEmpty());
}

void TesteRelatorio::paginaDeTotal() {
    RelProdutos r;
    r.detalhe().altura = 3000; // four rows a page between header and footer
    // Running total so far and the page's own total, in the page footer.
    r.rodapePagina().resumo("Acumulado", {0, 0, 2000, 280}, "Preco", Resumo::Soma, AlcanceResumo::Relatorio,
                            "##,##0.00");
    r.rodapePagina().resumo("DaPagina", {3000, 0, 2000, 280}, "Preco", Resumo::Soma, AlcanceResumo::Pagina,
                            "##,##0.00");
    r.linhas = Gerando(9);
    const Documento d = r.gera();
    QCOMPARE(d.paginas(), 3);
    const QStringList acumulado{"10,00", "36,00", "45,00"};
    const QStringList daPagina{"10,00", "26,00", "9,00"};
    for (int p = 0; p < 3; ++p) {
        const QStringList t = d.textos(p);
        QCOMPARE(t.mid(t.size() - 6),
                 (QStringList{acumulado[p], daPagina[p], "Página", QString::number(p + 1), "de", "3"}));
    }
    QVERIFY(d.textos(0).contains("Produto 4"));
    QVERIFY(!d.textos(0).contains("Produto 5"));
    QVERIFY(d.textos(2).contains("Produto 9"));
}

void TesteRelatorio::cicloDeEventos() {
    RelProdutos r;
    r.linhas = Gerando(2);
    r.gera();
    QCOMPARE(r.eventos,
             (QStringList{"DataInitialize", "ReportStart", "PageStart", "ReportHeader_Format", "PageHeader_Format",
                          "FetchData", "GrupoLinha_Format", "Detail_Format", "FetchData", "Detail_Format", "FetchData",
                          "GrupoLinhaF_Format", "ReportFooter_Format", "PageFooter_Format", "ReportEnd"}));
    r.fecha();
    r.fecha();
    QCOMPARE(r.eventos.mid(r.eventos.size() - 2), (QStringList{"QueryClose", "Terminate"}));
}

// A run made a page or a few rows at a time gives the document made whole: the same pages, texts
// (the page count included, filled in at the end) and bookmarks, through the same events; a
// failure part-way keeps the pages made, as the whole run does.
void TesteRelatorio::feitoAosPoucos_data() {
    QTest::addColumn<int>("falhaNaLinha");
    QTest::addColumn<int>("ms");
    QTest::newRow("página a página") << -1 << 0;
    QTest::newRow("fatias de tempo") << -1 << 1;
    QTest::newRow("falha no meio") << 300 << 0;
}

void TesteRelatorio::feitoAosPoucos() {
    QFETCH(int, falhaNaLinha);
    QFETCH(int, ms);
    const auto prepara = [&](RelProdutos& r) {
        r.marcadores = true;
        r.falhaNaLinha = falhaNaLinha;
        r.linhas = Gerando(150, "Blocos") + Gerando(250, "Lajes"); // nine pages
    };
    RelProdutos inteiro;
    prepara(inteiro);
    const Documento esperado = inteiro.gera();

    RelProdutos aosPoucos;
    prepara(aosPoucos);
    const std::shared_ptr<const Documento> d = aosPoucos.comeca();
    QVERIFY(d->paginas() >= 2 || !aosPoucos.emAndamento());
    int voltas = 0;
    for (int paginas = 2; !aosPoucos.continua(ms > 0 ? std::numeric_limits<int>::max() : paginas, ms); ++paginas) {
        QVERIFY(aosPoucos.emAndamento());
        ++voltas;
    }
    if (ms == 0) QVERIFY(voltas > 3);
    QVERIFY(!aosPoucos.emAndamento());
    QCOMPARE(d->paginas(), esperado.paginas());
    for (int i = 0; i < esperado.paginas(); ++i)
        QCOMPARE(d->textos(i), esperado.textos(i));
    QCOMPARE(d->marcadores().size(), esperado.marcadores().size());
    QCOMPARE(aosPoucos.eventos, inteiro.eventos);
    QCOMPARE(aosPoucos.falhou(), falhaNaLinha > 0);
    QVERIFY(d->textos(0).contains(QString::number(esperado.paginas())));
}

void TesteRelatorio::marcadores() {
    RelProdutos r;
    r.marcadores = true;
    r.detalhe().altura = 3000;
    r.linhas = Gerando(3, "Blocos") + Gerando(3, "Lajes");
    const Documento d = r.gera();
    const QList<NoIndice> indice = d.indice();
    QCOMPARE(indice.size(), 2);
    QCOMPARE(indice[0].titulo, QString("Blocos"));
    QCOMPARE(indice[0].filhos.size(), 3);
    QCOMPARE(indice[1].titulo, QString("Lajes"));
    QCOMPARE(indice[1].filhos[2].titulo, QString("Produto 3"));
    // Each entry points at the page its band was printed on.
    for (const Marcador& m : d.marcadores()) {
        const QString produto = m.texto.section('\\', 1);
        if (!produto.isEmpty()) QVERIFY2(d.textos(m.pagina).contains(produto), qPrintable(m.texto));
    }
    QCOMPARE(indice[1].filhos[2].pagina, d.paginas() - 1);
}

void TesteRelatorio::cabecalhoFicaComDetalhe() {
    // Three rows fill page 1 up to just above the footer; the second group's header would fit
    // there but its detail would not.
    for (bool junto : {false, true}) {
        RelProdutos r;
        r.detalhe().altura = 4000;
        Secao& g = *r.secao("GrupoLinha");
        g.mantemComDetalhe = junto;
        r.rodapeDoGrupo("GrupoLinha").altura = 0;
        r.rodapeDoGrupo("GrupoLinha").visivel = false;
        r.linhas = Gerando(3, "Blocos") + Gerando(1, "Lajes");
        const Documento d = r.gera();
        QCOMPARE(d.paginas(), 2);
        QCOMPARE(d.textos(0).contains("Lajes"), !junto);
        QCOMPARE(d.textos(1).contains("Lajes"), junto);
        QVERIFY(d.textos(1).contains("Produto 1"));
    }
}

void TesteRelatorio::cabecalhoRepetido() {
    RelProdutos r;
    r.detalhe().altura = 3000;
    r.secao("GrupoLinha")->repeteEmCadaPagina = true;
    r.linhas = Gerando(6, "Blocos");
    const Documento d = r.gera();
    QCOMPARE(d.paginas(), 2);
    QCOMPARE(d.textos(1).mid(0, 3), (QStringList{"Tabela de Preços", "Blocos", "Produto 5"}));
    // Repeating the header does not run its events again.
    QCOMPARE(r.eventos.count("GrupoLinha_Format"), 1);
}

void TesteRelatorio::cabecalhoRepetidoReformatado() {
    // A heading whose text the design reads at each page start (the price table's term labels).
    class RelVezes : public RelProdutos {
    public:
        int vezes = 0;
        QStringList antes, depois;

    protected:
        void Format(Secao& s) override {
            RelProdutos::Format(s);
            if (s.nome() == "GrupoLinha") s.controle("Linha")->texto = QString("Vez %1").arg(++vezes);
        }
        void BeforePrint(Secao& s) override { antes << s.nome(); }
        void AfterPrint(Secao& s) override { depois << s.nome(); }
    } r;
    r.detalhe().altura = 3000;
    Secao& g = *r.secao("GrupoLinha");
    g.repeteEmCadaPagina = true;
    g.reformataAoRepetir = true;
    r.linhas = Gerando(6, "Blocos");
    const Documento d = r.gera();
    QCOMPARE(d.paginas(), 2);
    QCOMPARE(d.textos(0).mid(0, 3), (QStringList{"Tabela de Preços", "Vez 1", "Produto 1"}));
    QCOMPARE(d.textos(1).mid(0, 3), (QStringList{"Tabela de Preços", "Vez 2", "Produto 5"}));
    QCOMPARE(r.antes.count("GrupoLinha"), 2);
    // AfterPrint stays once per group: a contents entry is never doubled by a repeat.
    QCOMPARE(r.depois.count("GrupoLinha"), 1);
    // The page header still prints before the repeated heading's events.
    QCOMPARE(r.antes.mid(r.antes.lastIndexOf("PageHeader"), 2), (QStringList{"PageHeader", "GrupoLinha"}));
}

void TesteRelatorio::duasColunas() {
    RelProdutos r;
    r.detalhe().colunas = 2;
    r.detalhe().espacoColunas = 200;
    r.detalhe().controle("Preco")->visivel = false;
    r.detalhe().controle("Produto")->caixa.setWidth(4000);
    r.linhas = Gerando(5);
    const Documento d = r.gera();
    // Across then down: rows of two, the last one alone in the left column.
    QCOMPARE(d.textos(0).mid(2, 5), (QStringList{"Produto 1", "Produto 2", "Produto 3", "Produto 4", "Produto 5"}));
    QList<QRectF> caixas;
    for (const Item& it : d.pagina(0).itens)
        if (it.texto.startsWith("Produto ")) caixas << it.caixa;
    QCOMPARE(caixas.size(), 5);
    QCOMPARE(caixas[0].top(), caixas[1].top());
    QCOMPARE(caixas[1].left() - caixas[0].left(), (10000 - 200) / 2.0 + 200);
    QCOMPARE(caixas[2].top() - caixas[0].top(), 285.0);
    QCOMPARE(caixas[4].left(), caixas[0].left());
    // The group footer starts below the last row, back in the left column.
    for (const Item& it : d.pagina(0).itens)
        if (it.texto == "Total da Linha") QCOMPARE(it.caixa.top(), caixas[4].top() + 285);
}

void TesteRelatorio::fonteSql() {
    teste::InstalaFalsos falsos;
    QTemporaryDir pasta;
    auto banco = BancoDados::abre(pasta.filePath("t.db"), true);
    banco->executa("CREATE TABLE Produtos (NomeLinha TEXT, Produto TEXT, Preco INTEGER, Marca INTEGER)");
    const QVariantList linhas[] = {{"Blocos", "Bloco 10", 15000, -1},
                                   {"Lajes", "Laje T", 10000000, -1},
                                   {"Blocos", "Bloco 20", 25000, -1},
                                   {"Lajes", "Laje X", 5, 0}};
    for (const auto& l : linhas)
        banco->executa("INSERT INTO Produtos VALUES (?, ?, ?, ?)", l);

    class RelSql : public RelProdutos {
    protected:
        void DataInitialize() override {}
        void FetchData(bool& eof) override { Relatorio::FetchData(eof); }
    } r;
    r.defineFonteSql(*banco, "SELECT * FROM Produtos WHERE Marca <> ? ORDER BY NomeLinha, Produto", {0});
    r.campoMoeda("Preco");
    r.detalhe().campo("NomeLinha", {5000, 0, 1500, 280}); // bound by its own name
    const Documento d = r.gera();
    QVERIFY2(!r.falhou(), qPrintable(r.erro()));
    const QStringList t = d.textos(0);
    QCOMPARE(t.mid(1, 11), (QStringList{"Blocos", "Bloco 10", "Blocos", "1,50", "Bloco 20", "Blocos", "2,50",
                                        "Total da Linha", "Blocos", "4,00", "2"}));
    QVERIFY(t.contains("1.004,00"));
    QVERIFY(!t.contains("Laje X"));
    QCOMPARE(t.count("Lajes"), 3); // group header, the row, group footer
}

void TesteRelatorio::campoNaoRepeteLinhaAnterior() {
    // A row whose fetch sets no product must print empty, not the previous row's product.
    class RelFalhas : public RelProdutos {
    protected:
        void FetchData(bool& eof) override {
            RelProdutos::FetchData(eof);
            if (!eof && lidas == 2) defineCampo("Produto", QVariant());
        }
    } r;
    r.linhas = Gerando(2);
    const Documento d = r.gera();
    QCOMPARE(d.textos(0).count("Produto 1"), 1);
    QVERIFY(!d.textos(0).contains("Produto 2"));
}

void TesteRelatorio::falhaNaLeitura() {
    teste::InstalaFalsos falsos;
    QTemporaryDir pasta;
    auto banco = BancoDados::abre(pasta.filePath("t.db"), true);
    banco->executa("CREATE TABLE Numeros (Ultimo TEXT)");
    banco->executa("INSERT INTO Numeros VALUES ('FAA0012')");

    class RelNumera : public RelProdutos {
    public:
        BancoDados* banco = nullptr;

    protected:
        void ReportStart() override {
            RelProdutos::ReportStart();
            banco->executa("UPDATE Numeros SET Ultimo = 'FAA0013'");
        }
    } r;
    r.banco = banco.get();
    r.usaTransacao(*banco);
    r.linhas = Gerando(5);
    r.falhaNaLinha = 3;
    QStringList avisos;
    Relatorio::defineTratadorDeErro([&](const QString& rotina, const QString& descricao, int numero) {
        avisos << QString("%1|%2|%3").arg(rotina, descricao).arg(numero);
    });
    const Documento d = r.gera();
    Relatorio::defineTratadorDeErro({});

    QVERIFY(r.falhou());
    QCOMPARE(avisos, QStringList{"Produtos - FetchData|Erro de disco ou de rede.|3043"});
    // What was laid out stays, with its page footer; the report's resources were released.
    QCOMPARE(d.paginas(), 1);
    QVERIFY(d.textos(0).contains("Produto 2"));
    QVERIFY(!d.textos(0).contains("Produto 3"));
    QVERIFY(d.textos(0).contains("Página"));
    QCOMPARE(r.eventos.last(), QString("ReportEnd"));
    // The number taken is given back and no transaction is left open.
    QCOMPARE(banco->valor("SELECT Ultimo FROM Numeros").toString(), QString("FAA0012"));
    banco->executa("BEGIN");
    banco->executa("COMMIT");
}

void TesteRelatorio::quebraDepoisDaSecao() {
    // A page break after a row, asked from code, as the numbered sheets do.
    class RelFolhas : public RelProdutos {
    protected:
        void FetchData(bool& eof) override {
            RelProdutos::FetchData(eof);
            detalhe().novaPagina = lidas == 2 ? QuebraPagina::Depois : QuebraPagina::Nenhuma;
        }
    } r;
    r.rodapeRelatorio().visivel = false;
    r.linhas = Gerando(4);
    const Documento d = r.gera();
    QCOMPARE(d.paginas(), 2);
    QVERIFY(d.textos(0).contains("Produto 2"));
    QVERIFY(d.textos(1).contains("Produto 3"));
    QVERIFY(d.textos(1).contains("Total da Linha"));

    // A group that starts on a new page: the first one does not leave a blank page before it.
    RelProdutos g;
    g.secao("GrupoLinha")->novaPagina = QuebraPagina::Antes;
    g.linhas = Gerando(2, "Blocos") + Gerando(1, "Lajes");
    const Documento porGrupo = g.gera();
    QCOMPARE(porGrupo.paginas(), 2);
    QVERIFY(porGrupo.textos(0).contains("Blocos"));
    QVERIFY(porGrupo.textos(1).contains("Lajes"));
}

void TesteRelatorio::folhasNumeradas() {
    // Numbered sheets: the first row of each sheet draws the sheet's number into the page header
    // from its Format, and the last row of every sheet is followed by a page break.
    class RelFolhas : public Relatorio {
    public:
        int linhas = 0;
        int folha = 7;
        RelFolhas() {
            cabecalhoPagina().altura = 600;
            cabecalhoPagina().campo("CampoNumDocto", {6675, 0, 1320, 280});
            detalhe().rotulo("Ordem", {0, 0, 1000, 280}, "F      -");
        }

    protected:
        void FetchData(bool& eof) override {
            eof = linhas == 9;
            if (eof) return;
            ++linhas;
            detalhe().novaPagina = linhas % 3 == 0 ? QuebraPagina::Depois : QuebraPagina::Nenhuma;
        }
        void Format(Secao& s) override {
            if (s.tipo() != TipoSecao::Detalhe) return;
            const bool primeira = linhas % 3 == 1;
            if (primeira) controle("CampoNumDocto").texto = QString("MAA-%1").arg(++folha, 4, 10, QChar('0'));
            controle("Ordem").visivel = !primeira;
        }
    } r;
    const Documento d = r.gera();
    // The break after the very last row opens no blank page.
    QCOMPARE(d.paginas(), 3);
    for (int p = 0; p < 3; ++p)
        QCOMPARE(d.textos(p), (QStringList{QString("MAA-%1").arg(8 + p, 4, 10, QChar('0')), "F      -", "F      -"}));
}

void TesteRelatorio::podeEncolher() {
    // A band that shrinks closes up under its last visible control; one that does not keeps its height.
    for (bool encolhe : {false, true}) {
        RelProdutos r;
        r.detalhe().altura = 1000;
        r.detalhe().podeEncolher = encolhe;
        r.linhas = Gerando(2);
        const Documento d = r.gera();
        QList<double> topos;
        for (const Item& it : d.pagina(0).itens)
            if (it.texto.startsWith("Produto ")) topos << it.caixa.top();
        QCOMPARE(topos.size(), 2);
        QCOMPARE(topos[1] - topos[0], encolhe ? 280.0 : 1000.0);
    }
}

void TesteRelatorio::podeCrescer() {
    RelProdutos r;
    Controle& produto = *r.detalhe().controle("Produto");
    produto.caixa.setWidth(1500);
    produto.podeCrescer = true;
    r.linhas = Gerando(2);
    r.linhas[0].produto = "Laje treliçada com comprimento de seis metros e meio";
    const Documento d = r.gera();
    QList<QRectF> caixas;
    for (const Item& it : d.pagina(0).itens)
        if (it.texto.startsWith("Laje treliçada") || it.texto == "Produto 2") caixas << it.caixa;
    QCOMPARE(caixas.size(), 2);
    QVERIFY(caixas[0].height() > 600);
    QVERIFY(caixas[1].top() >= caixas[0].bottom());
    // Without growing, the row keeps its design height and the text is cut to its box.
    produto.podeCrescer = false;
    r.lidas = 0;
    const Documento fixo = r.gera();
    for (const Item& it : fixo.pagina(0).itens)
        if (it.texto.startsWith("Laje treliçada")) QCOMPARE(it.caixa.height(), 280.0);
}

void TesteRelatorio::figuraAusente() {
    RelProdutos r;
    Controle& logo = r.cabecalhoPagina().figura("Logomarca", {0, 0, 3402, 1134});
    QVERIFY(!logo.carregaFigura("/nao/existe/Logo.bmp"));
    QVERIFY(!logo.carregaFigura(QString()));
    const Documento d = r.gera();
    QVERIFY(!r.falhou());
    for (const Item& it : d.pagina(0).itens)
        QVERIFY(it.tipo != TipoItem::Figura);
}

void TesteRelatorio::orientacao_data() {
    QTest::addColumn<int>("inicial");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("perguntou");
    QTest::addColumn<int>("durante");
    QTest::addRow("retrato: nada perguntado") << 1 << 0 << false << 1;
    QTest::addRow("paisagem, Sim: retrato") << 2 << int(vb::Yes) << true << 1;
    QTest::addRow("paisagem, Não: fica paisagem") << 2 << int(vb::No) << true << 2;
}

void TesteRelatorio::orientacao() {
    QFETCH(int, inicial);
    QFETCH(int, resposta);
    QFETCH(bool, perguntou);
    QFETCH(int, durante);
    teste::InstalaFalsos falsos;
    falsos.mensagens.respostas.enqueue(resposta);
    DefineOrientacaoDaImpressora(Orientacao(inicial));
    {
        GuardaOrientacao guarda;
        guarda.pergunta();
        QCOMPARE(int(OrientacaoDaImpressora()), durante);
        guarda.restaura();
    }
    QCOMPARE(int(OrientacaoDaImpressora()), inicial);
    QCOMPARE(falsos.mensagens.mostradas.size(), perguntou ? 1 : 0);
    if (perguntou) {
        const auto& m = falsos.mensagens.ultima();
        QCOMPARE(m.titulo, QString("Orientação do Papel"));
        QCOMPARE(m.texto, QString("A orientação do papel está na horizontal.\rO correto é a orientação na "
                                  "vertical.\r\rQuer imprimir com orientação vertical?"));
        QCOMPARE(m.icone(), int(vb::Question));
        QCOMPARE(m.botoes(), int(vb::YesNo));
    }
    DefineOrientacaoDaImpressora(Orientacao::Retrato);
}

void TesteRelatorio::documentoSegueOrientacao() {
    DefineOrientacaoDaImpressora(Orientacao::Paisagem);
    RelProdutos r;
    Documento d = r.gera();
    QCOMPARE(d.orientacao(), Orientacao::Paisagem);
    QCOMPARE(d.tamanho(), QSizeF(AlturaA4, LarguraA4));
    r.pagina().orientacao = Orientacao::Retrato; // a design that fixes its orientation
    d = r.gera();
    QCOMPARE(d.orientacao(), Orientacao::Retrato);
    DefineOrientacaoDaImpressora(Orientacao::Retrato);
}

void TesteRelatorio::perguntaOrientacaoDoRelatorio_data() {
    QTest::addColumn<int>("resposta");
    QTest::addColumn<int>("documento");
    QTest::addRow("Sim: imprime em retrato") << int(vb::Yes) << int(Orientacao::Retrato);
    QTest::addRow("Não: imprime em paisagem") << int(vb::No) << int(Orientacao::Paisagem);
}

void TesteRelatorio::perguntaOrientacaoDoRelatorio() {
    // A landscape printer: the design asks when it initialises; the answer decides the pages, and
    // the printer is landscape again once the preview closes the report.
    QFETCH(int, resposta);
    QFETCH(int, documento);
    teste::InstalaFalsos falsos;
    falsos.mensagens.respostas.enqueue(resposta);
    DefineOrientacaoDaImpressora(Orientacao::Paisagem);
    class RelPergunta : public RelProdutos {
    protected:
        void Initialize() override { perguntaOrientacao(); }
    } r;
    const Documento d = r.gera();
    QCOMPARE(falsos.mensagens.mostradas.size(), 1);
    QCOMPARE(int(d.orientacao()), documento);
    r.fecha();
    QCOMPARE(OrientacaoDaImpressora(), Orientacao::Paisagem);
    DefineOrientacaoDaImpressora(Orientacao::Retrato);
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TesteRelatorio t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_relatorio.moc"
