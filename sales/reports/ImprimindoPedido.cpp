/*
 * Draws a quote or an order on an A4 form. Two readers fetch the company and customer rows, a
 * third builds the catalogue lookup, and the caller packs these with the screen's values into one
 * DadosFormulario. ImprimindoPedido creates the composer, lets FormularioPedido draw on it and
 * returns the finished document. Drawing is a fixed sequence of guarded steps sharing the
 * composer's pen, font and alignment, so several steps depend on what an earlier one left set. The
 * product table comes last because it may open new pages.
 */
#include "ImprimindoPedido.h"
#include "core/BancoDados.h"
#include "core/DocumentoVenda.h"
#include "core/Pessoa.h"
#include "core/TextosVenda.h"
#include "core/VB.h"
#include "reports/Compositor.h"
#include "reports/Fonte.h"
#include <QDebug>
#include <QSqlQuery>
#include <cmath>
#include <numbers>

namespace vendas {

namespace {

using comum::Alinhamento;
using comum::AlinhamentoVertical;
using comum::Compositor;

// Arc angles are in radians: Pi / 2 to Pi draws the top left corner and 0 to Pi / 2 the top right
// one.
constexpr double Pi = std::numbers::pi;
// Every box of the form ends at the block's right edge, never past the sheet.
constexpr double Direita = 201;

// The mask of a phone with no digits typed; a company phone or fax equal to it counts as not
// filled in.
const QString MascaraFone = QStringLiteral("(0__) __ ____-____");

// Turns form millimetres into the composer's unit by way of a measure text: 30.5 becomes "30.5mm",
// which Medida reads.
double Mm(double valor) {
    return Compositor::Medida(Troca(valor));
}

} // namespace

// TextoBR may write a decimal comma, which the measure text must not have: "30,5" becomes
// "30.5mm", while a whole 42 has no comma and becomes "42mm".
QString Troca(double Valor) {
    QString t = comum::TextoBR(Valor).trimmed();
    const qsizetype virgula = t.indexOf(u',');
    if (virgula >= 0) t[virgula] = u'.';
    return t + QStringLiteral("mm");
}

// Reads one row of DadosEmpresa as texts; a Null column comes out as an empty string, which the
// form treats like a field never filled in.
EmpresaFormulario LeEmpresaFormulario(comum::BancoDados& banco) {
    EmpresaFormulario e;
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Nome, Endereco, Bairro, Cep, Cidade, Estado, Telefone, Fax, "
                                                "IE, CGC FROM DadosEmpresa LIMIT 1"));
    if (!q.next()) return e;
    // The pointers follow the column order of the SELECT. A column added or moved there must be
    // added or moved here too, and the loop's 10 kept equal to the number of both.
    QString* campos[] = {&e.Nome,   &e.Endereco, &e.Bairro, &e.Cep, &e.Cidade,
                         &e.Estado, &e.Telefone, &e.Fax,    &e.IE,  &e.CGC};
    for (int i = 0; i < 10; ++i)
        *campos[i] = q.value(i).toString();
    return e;
}

// Reads the customer row by position, then swaps the stored city code for its name with a second
// lookup. The positions 0 to 9 follow the SELECT, so a change in its column list shifts them.
std::optional<ClienteFormulario> LeClienteFormulario(comum::BancoDados& banco, qint64 codigo) {
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Nome, Fone, EndCom, BairroCom, CidadeCom, EstadoCom, CepCom, "
                                                "CGC, IE, PessoaFisica FROM Clientes WHERE Codigo = ? AND Tipo = 0"),
                                 {codigo});
    if (!q.next()) return std::nullopt;
    ClienteFormulario c;
    c.Nome = q.value(0).toString();
    c.Fone = q.value(1).toString();
    c.EndCom = q.value(2).toString();
    c.BairroCom = q.value(3).toString();
    // The city is stored as a code; it is kept aside until the row has been read, and a Null reads
    // as 0.
    const qint64 cidade = q.value(4).toLongLong();
    c.EstadoCom = q.value(5).toString();
    c.CepCom = q.value(6).toString();
    c.CGC = q.value(7).toString();
    c.IE = q.value(8).toString();
    c.PessoaFisica = comum::LogicoDoBanco(q.value(9));
    // Releases this result before the same database is used again to find the city's name.
    q.finish();
    c.NomeCidadeCom = pessoas::NomeCidade(banco, cidade);
    return c;
}

// The returned function keeps a reference to banco, not a copy, so the database object must
// outlive each use of the function, the drawing of the table included.
BuscaCatalogo CatalogoDoBanco(comum::BancoDados& banco) {
    return [&banco](const QString& nomeProduto, const QString& nomeLinha) {
        ProdutoCatalogo p;
        QSqlQuery q = banco.consulta(
            QStringLiteral("SELECT Produtos.NomeProduto, Produtos.Peso FROM Linhas INNER JOIN Produtos "
                           "ON Linhas.CodigoLinha = Produtos.CodigoLinha WHERE Produtos.NomeProduto = ? "
                           "AND Linhas.NomeLinha = ? ORDER BY Linhas.NomeLinha, Produtos.NomeProduto LIMIT 1"),
            {nomeProduto, nomeLinha});
        // With no match encontrado stays false, and the table prints the item's own name with no
        // weight.
        if (!q.next()) return p;
        p.encontrado = true;
        p.NomeProduto = q.value(0).toString();
        // A Null weight leaves Peso empty instead of 0: the table then shows a blank unit weight,
        // though the row still adds 0 to the total weight.
        if (!q.value(1).isNull()) p.Peso = q.value(1).toDouble();
        return p;
    };
}

// Both arguments are kept as references and must live as long as this object. The band colour is
// settled here once, from the kind of document, and used by every title band.
FormularioPedido::FormularioPedido(comum::Compositor& papel, const DadosFormulario& dados)
    : CorFaixa(dados.venda.ModoPedido ? CorPedido : CorOrcamento), papel_(papel), d_(dados) {}

// Writes t in a box given in millimetres, using the current font and alignment. A height of 0 is
// passed on as 0, which the description uses for a box that is not cut.
void FormularioPedido::texto(const QString& t, double x, double y, double largura, double altura) {
    // Cuts the box at the right edge: x 54 with width 160 would end at 214, so it ends at 201 and
    // is 147 mm wide. Callers may therefore pass generous widths.
    const double fim = std::min(x + largura, Direita);
    papel_.textoNaCaixa(t, QRectF(Mm(x), Mm(y), Mm(fim) - Mm(x), altura > 0 ? Mm(altura) : 0));
}

// Keeps a copy of the alignment besides setting it, so that DesenhaRotulo and the page break of
// the table can change it for their own text and put it back.
void FormularioPedido::Alinha(Alinhamento h, AlinhamentoVertical v) {
    alinhaH_ = h;
    alinhaV_ = v;
    papel_.defineAlinhamento(h, v);
}

void FormularioPedido::linha(double x1, double y1, double x2, double y2) {
    papel_.linha(Mm(x1), Mm(y1), Mm(x2), Mm(y2));
}

// A step that fails is left out; the page goes on with the next one, silently.
void FormularioPedido::passo(const char* nome, const std::function<void()>& corpo) {
    // What corpo drew before an exception stays on the page, and so do the font, pen and alignment
    // it had set; the next step starts from that state.
    try {
        corpo();
    } catch (const std::exception& e) {
        qWarning("Imprimindo, %s: %s", nome, e.what());
    } catch (...) {
        qWarning("Imprimindo, %s", nome);
    }
}

void FormularioPedido::DesenhaCarimbo(double X, double Y, double Largura, double Altura) {
    Compositor& c = papel_;
    c.defineEstiloCaneta(Qt::SolidLine);
    c.defineCorCaneta(Qt::black);
    c.definePreenchimento(false);
    c.arco(Mm(X + 4.5), Mm(Y + 4.5), Mm(4.5), Pi / 2, Pi);
    c.arco(Mm(X + Largura - 4.5), Mm(Y + 4.5), Mm(4.5), 0, Pi / 2);
    linha(X + 4.5, Y, X + Largura - 4.5, Y);
    linha(X, Y + 4.5, X, Y + Altura);
    linha(X + Largura, Y + 4.5, X + Largura, Y + Altura);
    linha(X, Y + Altura, X + Largura, Y + Altura);
}

// Fills the band first and strokes the black outline over it; in the reverse order the fill would
// cover the lines. With Topo 42 and Altura 7 the band takes 42 to 48 and the contents 48 to 55.
void FormularioPedido::DesenhaRotulo(double Topo, double Altura, const QString& Titulo) {
    Compositor& c = papel_;
    c.defineEstiloCaneta(Qt::SolidLine);
    c.defineCorCaneta(CorFaixa);
    c.defineCorPreenchimento(CorFaixa);
    c.definePreenchimento(true);
    // The band is put together from two filled quarter circles, a rectangle between them and a
    // full-width strip 1.5 mm high under all three.
    c.arco(Mm(30.5), Mm(Topo + 4.5), Mm(4.5), Pi / 2, Pi);
    c.arco(Mm(196.5), Mm(Topo + 4.5), Mm(4.5), 0, Pi / 2);
    c.retangulo(Mm(30.5), Mm(Topo), Mm(196.5), Mm(Topo + 4.5));
    c.retangulo(Mm(26), Mm(Topo + 4.5), Mm(201), Mm(Topo + 6));

    c.defineCorCaneta(Qt::black);
    c.definePreenchimento(false);
    linha(26, Topo + 4.5, 26, Topo + 6 + Altura);
    linha(201, Topo + 4.5, 201, Topo + 6 + Altura);
    linha(26, Topo + 6, 201, Topo + 6);
    linha(26, Topo + 6 + Altura, 201, Topo + 6 + Altura);
    c.arco(Mm(30.5), Mm(Topo + 4.5), Mm(4.5), Pi / 2, Pi);
    c.arco(Mm(196.5), Mm(Topo + 4.5), Mm(4.5), 0, Pi / 2);
    linha(30.5, Topo, 196.5, Topo);

    // The title at the text position: one line from 36 mm, as the band is wide.
    c.defineNomeFonte(QStringLiteral("Arial"));
    // The font is left at Arial 12 on return, so a caller that writes afterwards sets its own
    // size, as the table does after a page break.
    c.defineTamanhoFonte(12);
    // Goes to the composer directly and not through Alinha, so alinhaH_ and alinhaV_ still hold
    // the caller's alignment for the restoring call below.
    c.defineAlinhamento(Alinhamento::Esquerda, AlinhamentoVertical::Topo);
    c.textoNaCaixa(Titulo, QRectF(Mm(36), Mm(Topo + 0.7), Mm(196.5) - Mm(36), Mm(5.3)));
    c.defineAlinhamento(alinhaH_, alinhaV_);
}

// Runs the steps in page order where state matters: boxes before texts, the description right
// before the table, and the table last. Moving a step can change the size, weight or alignment of
// those after it.
void FormularioPedido::Imprimindo() {
    Compositor& c = papel_;
    const VendaFormulario& v = d_.venda;
    const EmpresaFormulario& e = d_.empresa;
    const ClienteFormulario& cli = d_.cliente;
    const bool pedido = v.ModoPedido;

    passo("inicio", [&] {
        c.iniciaDocumento();
        c.defineOrientacao(comum::Orientacao::Retrato);
        c.defineTamanhoPapel(QSizeF(comum::LarguraA4, comum::AlturaA4));
        // The form places everything itself: no margins, no page breaks but the table's own.
        c.margemEsquerda = c.margemDireita = c.margemSuperior = c.margemInferior = 0;
        // This cyan is for the grid of the next step; the first DesenhaRotulo then leaves the pen
        // black.
        c.defineCorCaneta(QColor(0, 255, 255));
    });

    passo("grade", [&] {
        const double linhas[][4] = {
            {50, 48, 50, 55},    {115, 48, 115, 55},  {150, 48, 150, 55},       {50, 63, 50, 105},  {150, 63, 150, 75},
            {165, 63, 165, 75},  {115, 81, 115, 87},  {135, 81, 135, 87},       {150, 87, 150, 93}, {165, 87, 165, 93},
            {115, 93, 115, 105}, {135, 93, 135, 105}, {113.5, 242, 113.5, 254},
        };
        // The customer box holds seven rows of 6 mm from 63 to 105, so six lines divide it. The
        // legends and values written later use the same row tops.
        for (double y : {69, 75, 81, 87, 93, 99})
            linha(26, y, 201, y);
        // Each entry is x1, y1, x2, y2. The upright at 50 parts legends from values, and the one
        // at 113.5 halves the delivery box.
        for (const auto& l : linhas)
            linha(l[0], l[1], l[2], l[3]);
    });

    passo("rotulos", [&] {
        DesenhaRotulo(42, 7, pedido ? QStringLiteral("PEDIDO") : QStringLiteral("ORÇAMENTO"));
        DesenhaRotulo(57, 42, QStringLiteral("DADOS DO CLIENTE"));
        // The box ends at 107 + 6 + 69 = 182 mm. The description step and the table's first page
        // limit both rely on that figure, so the three change together.
        DesenhaRotulo(107, 69, QStringLiteral("PRODUTOS / SERVIÇOS"));
        DesenhaRotulo(184, 13, QStringLiteral("TOTAL"));
        DesenhaRotulo(205, 23, pedido ? QStringLiteral("DATAS DE PAGAMENTO") : QStringLiteral("FORMA DE PAGAMENTO"));
        DesenhaRotulo(236, 12,
                      pedido ? QStringLiteral("PRAZO DE ENTREGA E LOCAL")
                             : QStringLiteral("PRAZO DE ENTREGA E VALIDADE"));
    });

    passo("carimbos", [&] {
        DesenhaCarimbo(26, 15, 55, 24);
        DesenhaCarimbo(84, 15, 117, 24);
        DesenhaCarimbo(26, 256, 175, 26);
    });

    passo("logo", [&] {
        // The picture gets 20 mm of the 24 mm stamp, leaving 2 mm above and below. Without a path
        // the stamp stays empty.
        if (!v.CaminhoLogo.isEmpty())
            c.figura(v.CaminhoLogo, QRectF(Mm(26), Mm(17), Mm(55), Mm(20)), comum::AjusteFigura::Proporcional);
    });

    passo("paragrafo", [&] {
        Alinha(Alinhamento::Centro, AlinhamentoVertical::Base);
        // Takes over the current weight and replaces just the name and size, since the title bands
        // left the font at 12.
        c.defineFonte({QStringLiteral("Arial"), 8, c.fonte().negrito});
        const QString t =
            pedido
                ? QStringLiteral("A Assinatura do Cliente comprova a aprovação do Pedido ") +
                      QStringLiteral("e fornecimento dos produtos e/ou serviços, bem como a ") +
                      QStringLiteral("variedade de dados constantes no presente documento e ") +
                      QStringLiteral("autoriza a ") + e.Nome +
                      QStringLiteral(" a efetuar a cobrança dos produtos e/ou serviços solicitados acima.")
                : QStringLiteral("O Orçamento solicitado tem validade de preço e condições de pagamento até o dia ") +
                      v.DataValidadeTexto + QStringLiteral(" e prazo de entrega em ") + v.TempoEntrega +
                      QStringLiteral(" dias após assinatura do pedido.") + QStringLiteral("  Vencido este prazo, a ") +
                      e.Nome + QStringLiteral(" se reserva ao direito de aceitar ou não a validade deste orçamento.");
        texto(t, 28, 258, 80, 22);
    });

    passo("assinaturas", [&] {
        Alinha(Alinhamento::Centro, AlinhamentoVertical::Topo);
        c.defineFonte({QStringLiteral("Arial"), 7, c.fonte().negrito});
        c.defineCorCaneta(Qt::black);
        // An order is signed by company and customer, each name centred under its line; a quote
        // has one line, for the company, placed between those two heights.
        if (pedido) {
            linha(113, 265, 197, 265);
            linha(113, 276, 197, 276);
            texto(e.Nome.toUpper(), 113, 265, 84, 10);
            texto(v.ClienteAtual.toUpper(), 113, 276, 84, 10);
        } else {
            linha(113, 271, 197, 271);
            texto(e.Nome.toUpper(), 113, 271, 84, 10);
        }
    });

    // Centred by the alignment the signatures step left. The note takes the bottom of the payment
    // box, which ends at 234, and so an order's payment columns get 20 mm where a quote's get 23.
    if (pedido)
        passo("recibo", [&] {
            c.defineTamanhoFonte(8);
            texto(QStringLiteral("Exija a apresentação do recibo oficial e pague preferencialmente c/ cheque nominal"),
                  26, 230.5, 175, 10);
        });

    passo("nome da empresa", [&] {
        Alinha(Alinhamento::Centro, AlinhamentoVertical::Base);
        c.defineTamanhoFonte(9);
        c.defineNegrito(true);
        texto((e.Nome.isEmpty() ? QStringLiteral("Inserir o nome da empresa") : e.Nome).toUpper(), 85, 17, 115, 5);
    });

    passo("dados da empresa", [&] {
        Alinha(Alinhamento::Esquerda, AlinhamentoVertical::Topo);
        c.defineTamanhoFonte(8);
        c.defineNegrito(false);
        // A field never filled in (empty, or still its mask) asks to be registered.
        const auto vazio = [](const QString& t, const QString& mascara) {
            return t.trimmed().isEmpty() || t.trimmed() == mascara;
        };
        // The CNPJ alone decides: when it is missing the request to register replaces the whole
        // line, state registration included.
        texto(!vazio(e.CGC, QStringLiteral("__.___.___/____-__"))
                  ? QStringLiteral("CNPJ ") + e.CGC + QStringLiteral("  -     Inscr.Est. ") + e.IE
                  : QStringLiteral("Favor cadastrar os dados - CNPJ e Inscr. Estadual"),
              89, 22, 110, 4);
        texto(!e.Endereco.isEmpty() ? e.Endereco + QStringLiteral(" - ") + e.Bairro
                                    : QStringLiteral("Inserir endereço da empresa"),
              89, 26, 110, 4);
        texto((!vazio(e.Cep, QStringLiteral("__.___-___")) ? e.Cep : QStringLiteral("Inserir CEP")) +
                  QStringLiteral(" - ") + e.Cidade + QStringLiteral(" - ") + e.Estado,
              89, 30, 110, 4);
        QString fone = !vazio(e.Telefone, MascaraFone)
                           ? QStringLiteral("Telefone ") + e.Telefone + QStringLiteral("    ")
                           : QStringLiteral("Inserir Telefone    ");
        // A missing fax is simply left out, whereas a missing phone prints a request to fill it
        // in.
        if (!vazio(e.Fax, MascaraFone)) fone += QStringLiteral("Fax ") + e.Fax;
        texto(fone, 89, 34, 110, 4);
    });

    passo("legendas de entrega", [&] {
        Alinha(Alinhamento::Esquerda, AlinhamentoVertical::Base);
        c.defineTamanhoFonte(7);
        texto(QStringLiteral("PRAZO DE ENTREGA"), 30, 242, 87.5, 5);
        // The right half starts 4 mm after the divider at 113.5. Its 87.5 mm would reach 205, so
        // texto ends the box at 201.
        texto(pedido ? QStringLiteral("LOCAL DE ENTREGA") : QStringLiteral("VALIDADE DA PROPOSTA"), 117.5, 242, 87.5,
              5);
    });

    passo("entrega", [&] {
        c.defineTamanhoFonte(10);
        // A delivery time of zero writes nothing, leaving the caption alone. Alignment here is the
        // one set by the captions step.
        if (comum::NumeroBR(v.TempoEntrega.trimmed()) > 0)
            texto(QStringLiteral("Em ") + v.TempoEntrega + QStringLiteral(" (") +
                      comum::ValorPorExtenso(v.TempoEntrega, false, d_.moedas) + QStringLiteral(") dias."),
                  30, 245, 87.5, 8);
        if (pedido) {
            const QString local = TextoLocalEntrega(v.LocalEntrega);
            if (!local.isEmpty()) texto(local, 117.5, 245, 87.5, 8);
        } else {
            // A quote without a validity date has nothing to say here.
            if (v.DataValidade.isValid())
                texto(QStringLiteral("Até ") + DataPorExtenso(v.DataValidade) + u'.', 117.5, 245, 87.5, 8);
        }
    });

    // Builds three lists with one line per instalment and prints them as columns side by side.
    // Each pass must add one line to descricoes and valores, and for an order to datas, or the
    // rows stop matching.
    passo("pagamento", [&] {
        Alinha(Alinhamento::Esquerda, AlinhamentoVertical::Base);
        QStringList descricoes, valores, datas;
        int k = 0;
        for (int i = 0; i < v.Parcelas.size(); ++i) {
            const ParcelaFormulario& p = v.Parcelas[i];
            // The down payment is not counted in k, so the day boxes start with the instalment
            // after it. With a down payment and three instalments, i 0 is the entry, i 1 uses
            // Dias[0] and i 2 uses Dias[1].
            if (i == 0 && v.Entrada) {
                descricoes << (pedido ? QStringLiteral("Na assinatura do pedido (entrada)")
                                      : QStringLiteral("Na assinatura do pedido (entrada) "));
            } else {
                ++k;
                // A fifth instalment after signature has no day box: its line stays empty.
                descricoes << (k <= 4
                                   ? v.Dias[size_t(k - 1)].trimmed() + QStringLiteral(" dias após assinatura do pedido")
                                   : QString());
            }
            valores << comum::Format(p.Valor, QStringLiteral("Currency"));
            // A quote prints no due dates, so its list stays empty and adds no lines to the
            // fitting test.
            if (pedido) datas << DataPorExtenso(comum::CDate(p.DataVencto));
        }
        const QString fim = QStringLiteral("\r\n");
        // Every instalment stays on the page: a schedule taller than its box is set smaller, the
        // three columns alike so their lines stay in step.
        const double altura = Mm(pedido ? 20 : 23);
        // Measures with the font as it is at the moment of the call, so the loop sees each smaller
        // size. The widths 45, 60 and 40 are those of the boxes below and must follow them.
        const auto cabe = [&] {
            return comum::AlturaTexto(c.fonte(), datas.join(fim), Mm(45)) <= altura &&
                   comum::AlturaTexto(c.fonte(), descricoes.join(fim), Mm(60)) <= altura &&
                   comum::AlturaTexto(c.fonte(), valores.join(fim), Mm(40)) <= altura;
        };
        // Goes down in halves and stops at 6, so it ends even when the schedule never fits; from
        // 10 that is eight steps at most.
        while (c.fonte().tamanho > 6 && !cabe())
            c.defineTamanhoFonte(c.fonte().tamanho - 0.5);
        if (pedido) {
            texto(datas.join(fim), 30, 211, 45, 20);
            texto(descricoes.join(fim), 75, 211, 60, 20);
            Alinha(Alinhamento::Direita, AlinhamentoVertical::Base);
            texto(valores.join(fim), 135, 211, 40, 20);
        } else {
            texto(descricoes.join(fim), 30, 211, 60, 23);
            // Amounts are aligned right so that their decimals line up; the next step that writes
            // sets the alignment back to left.
            Alinha(Alinhamento::Direita, AlinhamentoVertical::Base);
            texto(valores.join(fim), 90, 211, 40, 23);
        }
    });

    passo("total", [&] {
        Alinha(Alinhamento::Esquerda, AlinhamentoVertical::Base);
        // The payment step may have shrunk the font, so the size is set again.
        c.defineTamanhoFonte(10);
        texto(comum::Format(v.Total, QStringLiteral("Currency")) + QStringLiteral(" (") +
                  comum::ValorPorExtenso(NumeroCelula(v.Total), true, d_.moedas) + u')',
              30, 190, 167, 13);
    });

    passo("legendas", [&] {
        c.defineTamanhoFonte(10);
        // Bold stays on through the next step, which prints the document number and then turns it
        // off.
        c.defineNegrito(true);
        Alinha(Alinhamento::Esquerda, AlinhamentoVertical::Base);
        const struct {
            const char* texto;
            double x, y, l, a;
        } Legendas[] = {
            {"Número", 30, 48, 40, 7},     {"Data de Emissão", 119, 48, 40, 7}, {"Nome", 30, 63, 168, 6},
            {"Encar.", 30, 69, 168, 6},    {"End. Cobr.", 30, 75, 168, 6},      {"Bairro", 30, 81, 168, 6},
            {"End. Obra", 30, 87, 168, 6}, {"Bairro", 30, 93, 168, 6},          {"Fone", 153, 63, 15, 6},
            {"Fone", 153, 69, 15, 6},      {"C.E.P.", 153, 87, 15, 6},          {"Cidade", 118, 81, 20, 6},
            {"Cidade", 118, 93, 20, 6},
        };
        for (const auto& l : Legendas)
            texto(QString::fromUtf8(l.texto), l.x, l.y, l.l, l.a);
        // These two legends depend on the customer: a person shows CNPF and R.G., a company CNPJ
        // and state registration, in the same places.
        texto(cli.PessoaFisica ? QStringLiteral("CNPF") : QStringLiteral("CNPJ"), 30, 99, 20, 6);
        texto(cli.PessoaFisica ? QStringLiteral("R.G.") : QStringLiteral("Inscr.Est."), 118, 99, 20, 6);
    });

    passo("numero", [&] {
        c.defineCorTexto(QColor(255, 0, 0));
        // The seven characters are split by the pattern: "0012345" prints as "001-2345".
        texto(comum::Format(v.NumeroDocumento, QStringLiteral("&&&-&&&&")), 54, 48, 160, 7);
        // Black and normal weight are restored here because the values that follow set neither.
        c.defineCorTexto(Qt::black);
        c.defineNegrito(false);
    });

    passo("valores", [&] {
        c.defineTamanhoFonte(10);
        Alinha(Alinhamento::Esquerda, AlinhamentoVertical::Base);
        // Blanks a field that still equals one of its empty masks. The customer's CGC may carry
        // the mask of a person or of a company, hence a list.
        const auto semMascara = [](const QString& t, std::initializer_list<const char*> mascaras) {
            for (const char* m : mascaras)
                if (t == QLatin1String(m)) return QString();
            return t;
        };
        texto(cli.Nome, 54, 63, 95, 6);
        texto(semMascara(cli.Fone, {"(0__) __ ____-____"}), 169, 63, 35, 6);
        texto(v.Encarregado, 54, 69, 95, 6);
        texto(semMascara(v.FoneContato, {"(0__) __ ____-____"}), 169, 69, 35, 6);
        texto(cli.EndCom, 54, 75, 190, 6);
        texto(cli.BairroCom, 54, 81, 60, 6);
        texto(cli.NomeCidadeCom + QStringLiteral(" - ") + cli.EstadoCom, 139, 81, 60, 6);
        texto(v.Endereco, 54, 87, 160, 6);
        texto(v.Bairro, 54, 93, 60, 6);
        texto(v.NomeCidade + QStringLiteral(" - ") + v.Estado, 139, 93, 60, 6);
        texto(semMascara(cli.CGC, {"___.___.___-__", "__.___.___/____-__"}), 54, 99, 60, 6);
        texto(cli.IE, 139, 99, 60, 6);
        texto(cli.CepCom, 169, 87, 35, 6);
        texto(DataPorExtenso(v.DataDocumento), 153, 48, 55, 7);
    });

    passo("descricao", [&] {
        // Set before the option is tested, because the table takes its font size from here even
        // when no description is printed.
        c.defineFonte({QStringLiteral("Arial"), 10, c.fonte().negrito});
        if (!d_.opcoes.Descricao) return;
        Alinha(Alinhamento::Esquerda, AlinhamentoVertical::Topo);
        // The box grows with the text, but never over the blocks below the products box: a long
        // description is set smaller first, and what still does not fit stays inside the box.
        QString descricao = TabulandoLinhas(v.Descricao);
        // The room from the text's top at 115 to the box's bottom at 182, that is 67 mm, the same
        // height passed to texto when the text must be cut.
        const double livre = Mm(182) - Mm(115);
        const auto cabe = [&] { return comum::AlturaTexto(c.fonte(), descricao, Mm(168)) <= livre; };
        while (c.fonte().tamanho > 7 && !cabe())
            c.defineTamanhoFonte(c.fonte().tamanho - 0.5);
        // Whole lines only, the last one marked as going on; one line alone is cut at the box.
        QStringList linhas = descricao.split(QStringLiteral("\r\n"));
        // The text is rebuilt from linhas on each pass and the mark is never stored in the list,
        // so " ..." appears once however many lines are dropped.
        while (linhas.size() > 1 && !cabe()) {
            linhas.removeLast();
            descricao = linhas.join(QStringLiteral("\r\n")) + QStringLiteral(" ...");
        }
        // A text that fits is given no fixed height. The table starts a little below the
        // composer's position after this, so nothing should be drawn in between.
        texto(descricao, 30, 115, 168, cabe() ? 0 : 67);
        // Undoes the shrinking, since the table reads its size from the current font.
        c.defineTamanhoFonte(10);
        Alinha(Alinhamento::Esquerda, AlinhamentoVertical::Base);
    });

    if (d_.opcoes.Tabela)
        passo("tabela", [&] {
            // Kept in the member because a page break draws a title band at size 12 and then needs
            // the table's own size back.
            TamanhoFonte = c.fonte().tamanho;
            ImprimindoRelacao();
            c.defineTamanhoFonte(TamanhoFonte);
            // The table indents its rows by 30 mm; the indents are cleared so that they do not
            // carry over to later drawing.
            c.recuoEsquerdo = c.recuoDireito = 0;
            Alinha(Alinhamento::Esquerda, AlinhamentoVertical::Base);
        });
}

// The form refers to papel and dados without owning them, so both exist before it and outlast the
// drawing. The document is taken from the composer after all steps have run, and a step that
// failed does not stop it from being returned.
comum::Documento ImprimindoPedido(const DadosFormulario& dados) {
    Compositor papel;
    FormularioPedido formulario(papel, dados);
    formulario.Imprimindo();
    comum::Documento d = papel.finalizaDocumento();
    d.defineTitulo(QStringLiteral("Orçamento e Pedido em Formulário"));
    return d;
}

} // namespace vendas
