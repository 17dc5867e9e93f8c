// The product table of the printed form: one row per item with its weights and, priced, its
// prices, then the totals; continued on further pages when the rows do not fit.
#include "ImprimindoPedido.h"
#include "core/DocumentoVenda.h"
#include "core/VB.h"
#include "reports/Compositor.h"
#include "reports/Fonte.h"
#include <cmath>

namespace vendas {

namespace {

using comum::Alinhamento;
using comum::AlinhamentoVertical;
using comum::Compositor;
using comum::Moeda;

// The form's millimetre as the page control reported it.
constexpr double TwipsPorMmFormulario = 56.7;
constexpr double FimPrimeiraPagina = 182; // 107 + 6 + 69
constexpr double FimContinuacao = 282;    // 15 + 6 + 261
constexpr double TopoContinuacao = 15;

const QString TituloRelacao = QStringLiteral("PRODUTOS / SERVIÇOS");
const QString TituloContinuacao = QStringLiteral("PRODUTOS / SERVIÇOS       continuação");

const QString Amostras[7] = {
    QStringLiteral("Laje Treliçada com Comprimento"),
    QStringLiteral("Unidade"),
    QStringLiteral("500.000.00"),
    QStringLiteral("1000.000,00"),
    QStringLiteral("1.000.000,00"),
    QStringLiteral("10.000.000.000"),
    QStringLiteral("100.000.000.000"),
};

double Numero(const QString& celula) {
    return LeNumeroCelula(celula).value_or(0);
}

QString Dinheiro(Moeda valor) {
    return comum::Format(valor, QStringLiteral("##,##0.00"));
}

} // namespace

void FormularioPedido::verificaPagina(const QString& formato, const QString& linha, bool& continuacao) {
    Compositor& c = papel_;
    const double altura = c.alturaLinhaTabela(formato, linha);
    LinhasTabela += 1;
    // The rows' own heights, so a name that wraps still breaks before the box's bottom.
    FimTabela = (topoTabela_ + alturaTabela_ + altura) / TwipsPorMmFormulario;
    bool quebra = false;
    if (!continuacao && FimTabela > FimPrimeiraPagina) {
        quebra = true;
        continuacao = true;
    } else if (continuacao && FimTabela > FimContinuacao) {
        quebra = true;
    }
    if (!quebra) {
        alturaTabela_ += altura;
        return;
    }
    c.finalizaTabela();
    // In the title band of the box the table leaves, right of its title: at 100 mm, or past the
    // longer title of a continuation page.
    const double banda = quebras_ == 0 ? 107 : TopoContinuacao;
    comum::Fonte fonteTitulo = c.fonte();
    fonteTitulo.tamanho = 12;
    const double esquerda = std::max(
        100.0,
        36 + comum::LarguraTexto(fonteTitulo, quebras_ == 0 ? TituloRelacao : TituloContinuacao) / comum::TwipsPorMm +
            5);
    ++quebras_;
    const Alinhamento h = alinhaH_;
    const AlinhamentoVertical v = alinhaV_;
    Alinha(Alinhamento::Esquerda, AlinhamentoVertical::Meio);
    texto(QStringLiteral("continua em outra página"), esquerda, banda - 1, 130, 8);
    Alinha(h, v);
    c.novaPagina();
    DesenhaRotulo(TopoContinuacao, 261, TituloContinuacao);
    c.iniciaTabela();
    c.defineY(Compositor::Medida(QStringLiteral("25mm")));
    c.defineTamanhoFonte(TamanhoFonte);
    LinhasTabela = 2;
    topoTabela_ = c.y();
    alturaTabela_ = alturaCabecalho_ + altura;
}

void FormularioPedido::ImprimindoRelacao() {
    Compositor& c = papel_;
    const VendaFormulario& v = d_.venda;

    c.defineTamanhoFonte(TamanhoFonte);
    c.iniciaTabela();
    const bool comPreco = d_.opcoes.ComPreco;
    int w[7];
    double soma = 0;
    for (int i = 0; i < 7; ++i) {
        w[i] = int(std::lround(c.larguraTexto(Amostras[i])));
        if (i < 5 || comPreco) soma += w[i];
    }
    // The columns never run past the box's right edge (201 mm): narrowed alike when they would.
    const double largura = Compositor::Medida(QStringLiteral("171mm"));
    if (soma > largura)
        for (int& l : w)
            l = int(std::floor(l * largura / soma));
    QString formato = QStringLiteral("+%1|+^%2|+>%3|+>%4|+>%5").arg(w[0]).arg(w[1]).arg(w[2]).arg(w[3]).arg(w[4]);
    QString cabecalho = QStringLiteral("Produto/Serviço|Unid.|Qde.|Peso Unit.|Peso Total");
    if (comPreco) {
        formato += QStringLiteral("|+>%1|+>%2").arg(w[5]).arg(w[6]);
        cabecalho += QStringLiteral("|Preço Unit.|Preço Total");
    }
    formato += u';';

    Alinha(Alinhamento::Esquerda, AlinhamentoVertical::Base);
    c.recuoEsquerdo = Compositor::Medida(QStringLiteral("30mm"));
    if (!d_.opcoes.Descricao)
        c.defineY(Compositor::Medida(QStringLiteral("115mm")));
    else
        c.defineY(c.y() + 100);

    double pesoTotal = 0;
    Moeda precoTotal;
    LinhasTabela = 1;
    bool continuacao = false;
    topoTabela_ = c.y();
    alturaCabecalho_ = c.alturaLinhaTabela(formato, cabecalho);
    alturaTabela_ = alturaCabecalho_;
    quebras_ = 0;

    // A row goes on a new page first when it would run past the box.
    const auto adiciona = [&](const QString& linha) {
        verificaPagina(formato, linha, continuacao);
        c.adicionaTabela(formato, cabecalho, linha);
    };
    try {
        for (const ItemFormulario& item : v.Itens) {
            ProdutoCatalogo p;
            if (d_.catalogo) p = d_.catalogo(item.NomeProduto, item.NomeLinha);
            // A product not in the catalogue keeps the item's own name, with no weight.
            const QString nome = p.encontrado ? p.NomeProduto : item.NomeProduto;
            const double quantidade = Numero(item.Quantidade);
            const double pesoLinha = p.Peso.value_or(0) * quantidade;
            const double fator = 1 + Numero(item.Imposto) / 100;
            pesoTotal += pesoLinha;
            const Moeda precoUnit = Moeda::deDouble(Numero(item.PrecoUnit));
            const Moeda precoLinha = precoUnit.vezes(quantidade).vezes(fator);
            precoTotal += precoLinha;
            QString linha = nome + u'|' + item.Unidade + u'|' + item.Quantidade + u'|' +
                            (p.Peso ? comum::TextoBR(*p.Peso) : QString()) + u'|' + comum::TextoBR(pesoLinha);
            if (comPreco) linha += u'|' + Dinheiro(precoUnit.vezes(fator)) + u'|' + Dinheiro(precoLinha);
            linha += u';';
            adiciona(linha);
        }

        const QString peso = comum::Format(pesoTotal, QStringLiteral("0.00"));
        if (!comPreco) {
            adiciona(QStringLiteral("Total ||||") + peso + u';');
        } else {
            adiciona(QStringLiteral("Total Bruto ||||") + peso + QStringLiteral("||") + Dinheiro(precoTotal) + u';');
            if (!v.Acrescimo.zero()) adiciona(QStringLiteral("Acréscimo ||||||") + Dinheiro(v.Acrescimo) + u';');
            if (!v.Desconto.zero()) adiciona(QStringLiteral("Desconto ||||||") + Dinheiro(-v.Desconto) + u';');
            if (!v.Frete.zero()) adiciona(QStringLiteral("Frete ||||||") + Dinheiro(v.Frete) + u';');
            const Moeda venda = precoTotal + v.Acrescimo - v.Desconto + v.Frete;
            adiciona(QStringLiteral("Total da Venda ||||||") + Dinheiro(venda) + u';');
        }
    } catch (...) {
        // The rows already added are drawn; the caller skips the rest of the step.
        c.finalizaTabela();
        throw;
    }
    c.finalizaTabela();
}

} // namespace vendas
