// The widest amount the suite keeps (999.999.999.999,99, and its negative) in every report of every
// program: each program's report list is walked, every report it gives is made over a small
// database whose amounts are the widest, and its pages are read back as the text boxes they draw.
// No text may be cut by its box, no two texts may overlap, and the page-number line keeps its
// blanks ("Página 4768 de 4768"); two numbers on one line stand a blank apart, so two amounts side
// by side never read as one. Sums of several widest amounts are read as the widest again, and
// page numbers as four digits: a column must hold the widest amount, and a footer a long report.
#include "accounts/ui/Contas.h"
#include "bank/reports/RelBanco.h"
#include "bank/ui/RelatoriosBanco.h"
#include "cashbook/ui/Livro.h"
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/Programa.h"
#include "mixes/reports/RelTracos.h"
#include "payables/core/Consultas.h"
#include "payables/reports/Relatorios.h"
#include "payables/ui/Recibos.h"
#include "people/ui/Clientes.h"
#include "production/ui/FormVedididu.h"
#include "products/ui/RelatoriosProdutos.h"
#include "reports/Documento.h"
#include "reports/OrientacaoPapel.h"
#include "reports/Relatorio.h"
#include "sales/ui/RelatoriosRezove.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "warehouse/reports/RelAlmox.h"
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QtTest>
#include <functional>

using comum::BancoDados;

namespace {

const QString Maior = QStringLiteral("999.999.999.999,99");
constexpr double W = 999999999999.99;
// The same in a CURRENCY column, which counts ten-thousandths.
constexpr qint64 WC = 9999999999999900;
const comum::Moeda WM = comum::Moeda::deDezMilesimos(WC);

// A page's text as drawn: where its ink stands (leading and trailing blanks left out).
struct Tinta {
    QRectF caixa; // the item's box
    QRectF tinta; // the drawn text's extent
    QString texto;
    bool quebra = false;
    double espaco = 0; // a blank's width in the text's font
};

Tinta TintaDe(const comum::Item& it) {
    Tinta t;
    t.caixa = it.caixa;
    t.texto = it.texto;
    t.espaco = comum::LarguraTexto(it.fonte, QStringLiteral(" "));
    const double largura = comum::LarguraTexto(it.fonte, it.texto);
    const double altura = comum::AlturaLinha(it.fonte);
    qsizetype ini = 0, fim = it.texto.size();
    while (ini < fim && it.texto.at(ini).isSpace())
        ++ini;
    while (fim > ini && it.texto.at(fim - 1).isSpace())
        --fim;
    const double antes = comum::LarguraTexto(it.fonte, it.texto.left(ini));
    const double depois = comum::LarguraTexto(it.fonte, it.texto.mid(fim));
    double x = it.caixa.left();
    if (it.alinhamento == comum::Alinhamento::Direita) x = it.caixa.right() - largura;
    if (it.alinhamento == comum::Alinhamento::Centro) x = it.caixa.center().x() - largura / 2;
    double y = it.caixa.top();
    if (it.vertical == comum::AlinhamentoVertical::Meio) y = it.caixa.center().y() - altura / 2;
    if (it.vertical == comum::AlinhamentoVertical::Base) y = it.caixa.bottom() - altura;
    t.quebra = it.quebraLinhas && largura > it.caixa.width(); // one line when it fits
    if (t.quebra)                                             // wrapped: the box's width, as many lines as it takes
        t.tinta = QRectF(it.caixa.left(), it.caixa.top(), it.caixa.width(),
                         comum::AlturaTexto(it.fonte, it.texto, it.caixa.width()));
    else
        t.tinta = QRectF(x + antes, y, largura - antes - depois, altura);
    return t;
}

// Amounts of twelve or more whole digits came from the widest values or their sums: read them as
// the widest, with their sign (grouped or not, as they were printed).
QString Alargado(const QString& texto) {
    static const QRegularExpression valor(
        QStringLiteral("(-?)(\\d{1,3}(\\.\\d{3}){4,}|\\d{3}(\\.\\d{3}){3}|\\d{12,}),\\d{2}"));
    QString r = texto;
    qsizetype de = 0;
    for (;;) {
        const QRegularExpressionMatch m = valor.match(r, de);
        if (!m.hasMatch()) break;
        const QString novo =
            m.captured(1) +
            (m.captured(2).contains(QLatin1Char('.')) ? Maior : QString(Maior).remove(QLatin1Char('.')));
        r.replace(m.capturedStart(), m.capturedLength(), novo);
        de = m.capturedStart() + novo.size();
    }
    return r;
}

bool SoDigitos(const QString& t) {
    static const QRegularExpression d(QStringLiteral("^\\s*\\d+\\s*$"));
    return d.match(t).hasMatch();
}

// The texts of a page that stand on one line with `referencia`, in drawn order.
QList<Tinta> MesmaLinha(const QList<Tinta>& textos, const Tinta& referencia) {
    QList<Tinta> r;
    for (const Tinta& t : textos)
        if (qAbs(t.caixa.top() - referencia.caixa.top()) <= 60) r << t;
    std::sort(r.begin(), r.end(), [](const Tinta& a, const Tinta& b) { return a.tinta.left() < b.tinta.left(); });
    return r;
}

// The line as a reader sees it: a blank wherever the ink of two texts stands apart.
QString LinhaLida(const QList<Tinta>& linha) {
    QString r;
    for (int i = 0; i < linha.size(); ++i) {
        if (i > 0 && linha[i].tinta.left() - linha[i - 1].tinta.right() >= linha[i - 1].espaco / 2)
            r += QLatin1Char(' ');
        r += linha[i].texto.trimmed();
    }
    return r;
}

struct Exame {
    QStringList falhas;
    int maiores = 0; // widest amounts drawn
};

// The drawn texts of every page, the widest amounts and page numbers put in.
Exame Examina(const comum::Documento& doc, const QString& nome) {
    Exame e;
    for (int p = 0; p < doc.paginas(); ++p) {
        QList<comum::Item> itens;
        for (const comum::Item& it : doc.pagina(p).itens)
            if (it.tipo == comum::TipoItem::Texto && !it.texto.trimmed().isEmpty()) itens << it;
        // The page-number line: its numbers as a report of thousands of pages prints them.
        for (comum::Item& it : itens)
            if (it.texto.trimmed() == u"Página" || it.texto.trimmed().startsWith(QStringLiteral("Página ")))
                for (comum::Item& n : itens)
                    if (qAbs(n.caixa.top() - it.caixa.top()) <= 60 && SoDigitos(n.texto))
                        n.texto = QStringLiteral("4768");
        QList<Tinta> textos;
        for (comum::Item& it : itens) {
            it.texto = Alargado(it.texto);
            if (it.texto.contains(Maior) || it.texto.contains(QString(Maior).remove(QLatin1Char('.')))) ++e.maiores;
            textos << TintaDe(it);
        }
        const QString onde = QStringLiteral("%1, página %2: ").arg(nome).arg(p + 1);
        for (const Tinta& t : textos)
            if (!t.quebra && (t.tinta.left() < t.caixa.left() - 1 || t.tinta.right() > t.caixa.right() + 1))
                e.falhas << onde + QStringLiteral("\"%1\" cortado (%2 de largura numa caixa de %3)")
                                       .arg(t.texto)
                                       .arg(t.tinta.width(), 0, 'f', 0)
                                       .arg(t.caixa.width(), 0, 'f', 0);
        // Texts on one line never overlap, and two numbers stand a blank apart at least, or they
        // read as one.
        static const QRegularExpression digito(QStringLiteral("\\d"));
        for (int i = 0; i < textos.size(); ++i)
            for (int j = i + 1; j < textos.size(); ++j) {
                const Tinta& a = textos[i];
                const Tinta& b = textos[j];
                // Line boxes that touch by their leading alone are not on one line.
                const double folga = a.quebra || b.quebra ? 1 : 0.15 * qMin(a.tinta.height(), b.tinta.height());
                const double alto = qMin(a.tinta.bottom(), b.tinta.bottom()) - qMax(a.tinta.top(), b.tinta.top());
                const double vao = qMax(b.tinta.left() - a.tinta.right(), a.tinta.left() - b.tinta.right());
                const bool numeros = a.texto.contains(digito) && b.texto.contains(digito);
                if (alto > qMax(1.0, folga) && vao < (numeros ? qMin(a.espaco, b.espaco) / 2 : -1))
                    e.falhas << onde + QStringLiteral("\"%1\" %2 \"%3\" (%4 a %5, %6 a %7)")
                                           .arg(a.texto,
                                                vao < -1 ? QStringLiteral("sobre") : QStringLiteral("junto de"),
                                                b.texto)
                                           .arg(a.tinta.left(), 0, 'f', 0)
                                           .arg(a.tinta.right(), 0, 'f', 0)
                                           .arg(b.tinta.left(), 0, 'f', 0)
                                           .arg(b.tinta.right(), 0, 'f', 0);
            }
        for (const Tinta& t : textos) {
            if (!t.texto.trimmed().startsWith(QStringLiteral("Página"))) continue;
            const QList<Tinta> linha = MesmaLinha(textos, t);
            const QString lida = LinhaLida(linha);
            static const QRegularExpression rodape(QStringLiteral("Página \\d+( de \\d+)?(\\s|$)"));
            if (!rodape.match(lida).hasMatch()) e.falhas << onde + QStringLiteral("rodapé \"%1\"").arg(lida);
        }
    }
    return e;
}

// A small company whose every amount is the widest: one customer and one supplier, a sale and a
// purchase with an instalment each, the cash book's receipt and payment, a bank account with a
// cheque, a deposit and a debit, a product with its prices.
void Empresa(BancoDados& b) {
    b.executa("INSERT INTO Cidades (Codigo, Nome, Estado) VALUES (1, 'São Paulo', 'SP')");
    b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome, CidadeCom) VALUES (1, 1, 'Construtora Horizonte', 1), "
              "(2, 2, 'Cimentos do Vale', 1)");
    b.executa("INSERT INTO Venda (Codigo, NumeroDocumento, DataDocumento, CodigoCliente, Venda, ValorTotal, TaxaJuro) "
              "VALUES (1, '0000001', '2009-08-03', 1, -1, ?, 0)",
              {WC});
    b.executa("INSERT INTO Compra (Codigo, NumeroDocumento, DataDocumento, CodigoFornecedor, ValorTotal) "
              "VALUES (1, 'NF-123', '2009-08-03', 2, ?)",
              {WC});
    // The purchase falls due first: the balance of the period goes to the widest negative, then back.
    b.executa("INSERT INTO CompraPagamentos (Codigo, DataVencto, DataPagto, ValorPagto, ValorMora, Pagou) "
              "VALUES (1, '2009-08-10', '2009-08-10', ?, 0, -1)",
              {WC});
    b.executa("INSERT INTO VendaPagamentos (Codigo, DataVencto, DataPagto, ValorPagto, ValorMora, Pagou) "
              "VALUES (1, '2009-08-20', '2009-08-20', ?, 0, -1)",
              {WC});
    // And one open instalment of each, for the reports of what is still to pay and to receive.
    b.executa("INSERT INTO CompraPagamentos (Codigo, DataVencto, ValorPagto, ValorMora, Pagou) "
              "VALUES (1, '2009-08-11', ?, 0, 0)",
              {WC});
    b.executa("INSERT INTO VendaPagamentos (Codigo, DataVencto, ValorPagto, ValorMora, Pagou) "
              "VALUES (1, '2009-08-21', ?, 0, 0)",
              {WC});
    b.executa("INSERT OR REPLACE INTO Unidades (CodigoUnidade, NomeUnidade) VALUES (1, 'm2')");
    b.executa("INSERT OR REPLACE INTO Linhas (CodigoLinha, NomeLinha, Insumo, Marca) VALUES (1, 'Lajes', 0, -1)");
    b.executa("INSERT OR REPLACE INTO Linhas (CodigoLinha, NomeLinha, Insumo, Marca) VALUES (2, 'Cimentos', -1, -1)");
    // A product made of one part of an input, every price the widest; its mix costs the widest too.
    b.executa(
        "INSERT OR REPLACE INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, Unidade, Composto, Volume, Peso, "
        "CodigoTraco, Fisico, Reservado, Disponivel, PrecoCustoSemPerda, PrecoCustoComPerda, "
        "PrecoRezovEemImposto, PrecoVendaComImposto, Marca) "
        "VALUES (1, 1, 'Laje treliçada', 1, -1, 1, 1, 1, 1, 0, 1, ?, ?, ?, ?, -1), "
        "(2, 2, 'Cimento CP II', 1, 0, 1, 1, 0, 1, 0, 1, ?, ?, ?, ?, -1)",
        {WC, WC, WC, WC, WC, WC, WC, WC});
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (1, 2, 1)");
    b.executa("INSERT INTO Deviro (Codigo, NomeTraco, CodigoTraco, TracoVariante, Plantao, PrecoCustoSemPerda, "
              "PrecoCustoComPerda) VALUES (1, 'C25', 1, 1, -1, ?, ?)",
              {WC, WC});
    b.executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, CodigoUnidade, PrecoUnit, PrecoCusto, "
              "QdeComprada) VALUES (1, -1, 1, 1, ?, ?, 1)",
              {W, W});
    b.executa(
        "INSERT INTO Ordalim (Codigo, CodVendaCompra, Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) "
        "VALUES (1, 0, 0, 'Pagamento de fornecedor', 0, 0, ?, '2009-08-10', -1), "
        "(2, 0, 0, 'Recebimento de cliente', 0, -1, ?, '2009-08-20', -1), "
        "(3, 0, 0, 'Recebimento de cliente', 0, -1, ?, '2009-08-21', -1)",
        {W, W, W});
    b.executa("INSERT INTO BancosContas (CodigoBanco, NomeBanco, NumeroBanco, Agencia, Conta, SaldoAnterior, "
              "ValorCredito, ValorDebito, SaldoAtual) VALUES (1, 'Banco do Brasil', 1, '0001', '12345-6', 0, ?, ?, 0)",
              {W, W});
    b.executa("INSERT INTO BancosControle (Codigo, CodigoBanco, NumCheque, Historico, Valor, Operacao, Favorecido, "
              "DataEmissao, DataPagamento, Cancelado, Conciliado) VALUES "
              "(1, 1, '000123', 'Cimento', ?, 0, 'Cimentos do Vale', '2009-08-10', '2009-09-20', 0, 0), "
              "(2, 1, '000124', 'Areia', ?, 0, 'Cimentos do Vale', '2009-08-11', '2009-08-11', 0, -1), "
              "(3, 1, '', 'Depósito', ?, 1, '', '2009-08-12', '2009-08-12', 0, -1), "
              "(4, 1, '000125', 'Brita', ?, 0, 'Cimentos do Vale', '2009-08-12', NULL, 0, 0)",
              {W, W, W, W});
}

// Each program's report list, as the program makes it.
struct Programa {
    const char* nome;
    std::function<comum::ListaRelatorios(BancoDados&)> lista;
    // Done before each report of the list is made (the period reports' scratch table).
    std::function<void(BancoDados&, int)> antes = {};
};

const QDate De(2009, 8, 1), Ate(2009, 8, 31);

QList<Programa> Programas() {
    return {
        {"Duvavoza", [](BancoDados& b) { return pessoas::RelatoriosClientes(b, 0, false, {}); }},
        {"Produtos", [](BancoDados& b) { return produtos::RelatoriosProdutos(b, {}); },
         // The products the tree chose.
         [](BancoDados& b, int) {
             comum::MarcaSomente(b, QStringLiteral("Produtos"), QStringLiteral("CodigoProduto"), {1, 2});
         }},
        {"Deviro", [](BancoDados& b) { return tracos::RelatoriosTracos(b, {}); }},
        {"Rezove", [](BancoDados& b) { return vendas::RelatoriosRezove(b, {}); }},
        {"Vedididu",
         [](BancoDados& b) {
             return producao::RelatoriosVedididu(b, {}, 2, producao::PeriodoProducao{De, Ate});
         }},
        {"Tesmira",
         [](BancoDados& b) -> comum::ListaRelatorios {
             return [&b](int n) -> std::unique_ptr<comum::Relatorio> {
                 if (n == 1) {
                     pagar::DadosRelPagtos d;
                     d.Venda = true;
                     d.NomeParte = QStringLiteral("Construtora Horizonte");
                     d.CodigoParte = 1;
                     d.NumeroDocumento = QStringLiteral("0000001");
                     d.DataDocumento = QStringLiteral("03-08-2009");
                     d.Total = WM;
                     d.CodigoDocumento = 1;
                     pagar::LinhaPagto l;
                     l.DataVencto = QStringLiteral("20-08-2009");
                     l.ValorPagto = WM;
                     d.Linhas << l;
                     l.DataPagto = QStringLiteral("20-08-2009");
                     d.Linhas << l;
                     return pagar::CriaRelPagtos(b, d, {});
                 }
                 if (n == 2 || n == 3) {
                     pagar::DadosRecibo r;
                     r.DataPagto = QStringLiteral("20-08-2009");
                     r.ValorPagto = Maior;
                     r.TextoRecibo = QStringLiteral("Pagamento da parcela");
                     pagar::OrigemRecibo o;
                     o.ModoVenda = n == 2;
                     o.CodigoCliente = 1;
                     o.CodigoFornecedor = 2;
                     o.NumeroDocumento = o.ModoVenda ? QStringLiteral("0000001") : QStringLiteral("NF-123");
                     o.NomePessoa =
                         o.ModoVenda ? QStringLiteral("Construtora Horizonte") : QStringLiteral("Cimentos do Vale");
                     return pagar::CriaRecibo(b, r, o, {});
                 }
                 return pagar::CriaRelatorioPeriodo(n, b, De, Ate, {});
             };
         },
         [](BancoDados& b, int n) {
             if (n >= 4) pagar::MontandoConsultaDoRelatorio(n, b, De, Ate);
         }},
        {"Contas",
         [](BancoDados& b) {
             return contas::RelatoriosContas(b, 4, {}, QStringLiteral("Receitas e Despesas"), De, Ate, {});
         }},
        {"Ordalim", [](BancoDados& b) { return caixa::RelatoriosLivro(b, {}, caixa::Visao::Todos, comum::Moeda()); },
         // The entries the last search found.
         [](BancoDados& b, int) {
             comum::MarcaSomente(b, QStringLiteral("Ordalim"), QStringLiteral("Codigo"), {1, 2, 3});
         }},
        {"Quiroza",
         [](BancoDados& b) -> comum::ListaRelatorios {
             banco::ContaRelatorio c;
             c.CodigoBanco = 1;
             c.NomeBanco = QStringLiteral("Banco do Brasil");
             c.DataDoExtrato = QStringLiteral("31-08-2009");
             return [&b, c](int n) { return banco::RelatorioBanco(b, c, n); };
         }},
        {"Duzerarivuza", [](BancoDados& b) { return almox::RelatoriosAlmox(b, {}); }},
    };
}

} // namespace

class TstColunasDeValores : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { comum::DefineOrientacaoDaImpressora(comum::Orientacao::Retrato); }

    // The checks themselves: a cut amount, two texts on one another, a footer without its blanks.
    void exameAcha() {
        comum::Documento d;
        const int p = d.novaPagina();
        comum::Item a;
        a.texto = Maior;
        a.fonte.tamanho = 9;
        a.alinhamento = comum::Alinhamento::Direita;
        a.caixa = QRectF(6885, 0, 1515, 285);
        d.adiciona(p, a);
        comum::Item b = a;
        b.caixa = QRectF(5800, 0, 1085, 285);
        b.texto = QStringLiteral("40.763,30");
        d.adiciona(p, b);
        // Two amounts that fit their columns but touch: "40.763,3015.862.791.150,88".
        b.texto = QStringLiteral("15.862.791.150,88");
        b.caixa = QRectF(6885, 500, 1515, 285);
        d.adiciona(p, b);
        b.texto = QStringLiteral("40.763,30");
        b.caixa =
            QRectF(5800, 500, 8400 - comum::LarguraTexto(b.fonte, QStringLiteral("15.862.791.150,88")) - 5800, 285);
        d.adiciona(p, b);
        b.texto = QStringLiteral("15.862.791.150,88");
        // And two that keep a blank between them.
        b.caixa = QRectF(6885, 800, 1515, 285);
        d.adiciona(p, b);
        b.texto = QStringLiteral("40.763,30");
        b.caixa = QRectF(5800, 800, 1000, 285);
        d.adiciona(p, b);
        comum::Item pg;
        pg.fonte.tamanho = 8.5;
        pg.caixa = QRectF(4297, 1000, 737, 283);
        pg.texto = QStringLiteral("Página");
        d.adiciona(p, pg);
        pg.caixa = QRectF(4920, 1003, 405, 285);
        pg.texto = QStringLiteral("456");
        d.adiciona(p, pg);
        pg.caixa = QRectF(5159, 1000, 454, 283);
        pg.texto = QStringLiteral(" de ");
        d.adiciona(p, pg);
        const Exame e = Examina(d, QStringLiteral("t"));
        QVERIFY2(e.falhas.filter(QStringLiteral("cortado")).size() >= 1, qPrintable(e.falhas.join('\n')));
        QVERIFY2(!e.falhas.filter(QStringLiteral("sobre")).isEmpty(), qPrintable(e.falhas.join('\n')));
        QVERIFY2(e.falhas.filter(QStringLiteral("junto de")).size() == 1, qPrintable(e.falhas.join('\n')));
        QVERIFY2(!e.falhas.filter(QStringLiteral("rodapé \"Página 4768de")).isEmpty(), qPrintable(e.falhas.join('\n')));
    }

    void todosOsRelatorios() {
        comum::teste::InstalaFalsos falsos;
        int relatorios = 0;
        QStringList falhas, semValores;
        for (const Programa& prog : Programas()) {
            comum::teste::PastaDadosTeste dados;
            BancoDados& b = dados.usaNoPrograma();
            Empresa(b);
            comum::Programa& pr = comum::programa();
            pr.PeriodoInicial = QStringLiteral("01-08-2009");
            pr.PeriodoFinal = QStringLiteral("31-08-2009");
            const comum::ListaRelatorios lista = prog.lista(b);
            for (int n = 1; n <= 20; ++n) {
                if (prog.antes) prog.antes(b, n);
                std::unique_ptr<comum::Relatorio> rel = lista(n);
                if (!rel) continue;
                ++relatorios;
                const QString nome =
                    QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(prog.nome)).arg(n).arg(rel->Caption);
                const comum::Documento doc = rel->gera();
                rel->fecha();
                QVERIFY2(!rel->falhou(), qPrintable(nome + QStringLiteral(": ") + rel->erro()));
                const Exame e = Examina(doc, nome);
                falhas << e.falhas;
                if (e.maiores == 0) semValores << nome;
            }
        }
        for (const QString& f : falhas)
            qInfo().noquote() << f;
        // Every report that prints an amount printed the widest; these print none (people, tools,
        // quantities, the chart of accounts), or, the receipts-and-expenses report, none without a
        // chosen account.
        const QStringList semValor = {
            "Duvavoza 1", "Produtos 2", "Produtos 3", "Vedididu 1",     "Vedididu 2",     "Vedididu 3",
            "Vedididu 4", "Contas 1",   "Contas 2",   "Duzerarivuza 1", "Duzerarivuza 2",
        };
        QStringList vistos;
        for (const QString& n : semValores)
            vistos << n.section(QLatin1Char(' '), 0, 1);
        QCOMPARE(vistos, semValor);
        QCOMPARE(relatorios, 29);
        QVERIFY2(falhas.isEmpty(), qPrintable(QString::number(falhas.size()) + QStringLiteral(" falhas, a primeira: ") +
                                              falhas.value(0)));
    }
};

QTEST_MAIN(TstColunasDeValores)
#include "tst_colunas_de_valores.moc"
