/*
 * Lays out, fills and numbers a receipt form that comes out twice on one page, in a sale design
 * and a payment design. The constructor creates the named controls, ReportStart loads the company
 * and proposes a number, FetchData grants two passes over the detail section, and Format writes
 * the texts into the controls by name. The subclasses extend Format for the fields of their own
 * design. dados_.NumeroRecibo links the steps: it starts empty, holds the proposed number during
 * the preview and is settled by AntesDeImprimir.
 */
#include "Recibo.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Numeracao.h"
#include "core/VB.h"

namespace pagar {

namespace {

using comum::Alinhamento;

// The four numbers are left, top, width and height, as in Rotulo.
void Moldura(comum::Secao& s, const char* nome, double x, double y, double l, double a) {
    s.caixa(QString::fromLatin1(nome), {x, y, l, a}).caneta.largura = 15;
}

// Returns the control itself, so a caller can go on setting it, as the constructor does to hide
// the two "x" marks.
comum::Controle& Rotulo(comum::Secao& s, const char* nome, double x, double y, double l, double a,
                        const QString& texto = {}, double pontos = 9, bool negrito = false,
                        Alinhamento alinhamento = Alinhamento::Esquerda) {
    return comum::Texto(s.rotulo(QString::fromLatin1(nome), {x, y, l, a}, texto), pontos, negrito, alinhamento);
}

} // namespace

// venda decides which controls exist: the sale form gets the payment block on the left, the other
// form gets Dados. The subclasses' Format looks these up by name, so a name changed here must
// change there too.
Recibo::Recibo(comum::BancoDados& banco, const DadosRecibo& dados, bool venda, const QString& caminhoLogo)
    : banco_(banco), dados_(dados), venda_(venda), logo_(caminhoLogo) {
    dados_.NumeroRecibo.clear(); // an earlier receipt's number is not this one's
    Caption = venda ? QStringLiteral("Recibo de Pagamento") : QStringLiteral("Recibo de Pagamento à Terceiros");
    cabecalhoPagina().altura = 0;
    rodapePagina().altura = 0;
    comum::Secao& d = detalhe();
    // Two copies take 2 x 8370 = 16740 of the page height. The section may not grow, so a long
    // receipt text cannot push the second copy down.
    d.altura = 8370;
    d.podeCrescer = false;
    // The outer frame is 9685 wide and the frames inside keep 94 clear at the sides: Shape2 ends
    // at 2787 + 6804 = 9591, which is 9685 - 94.
    Moldura(d, "Shape3", 0, 850, 9685, 6709);
    Moldura(d, "Shape1", 94, 945, 2599, 1417);
    d.figura(QStringLiteral("Logomarca"), {189, 1039, 2409, 1229}).ajuste = comum::AjusteFigura::Proporcional;
    Moldura(d, "Shape2", 2787, 945, 6804, 1417);
    Rotulo(d, "RazaoSocial", 2835, 1087, 6661, 236, {}, 9, true);
    Rotulo(d, "CNPJ", 2835, 1323, 6661, 236);
    Rotulo(d, "Endereco", 2835, 1559, 6661, 236);
    Rotulo(d, "Cidade", 2835, 1795, 6661, 236);
    Rotulo(d, "Telefone", 2835, 2031, 6661, 237);
    Moldura(d, "Shape4", 94, 2457, 9497, 378);
    Rotulo(d, "Label1", 283, 2504, 1418, 283, QStringLiteral("Recibo"), 14);
    comum::Texto(d.campo(QStringLiteral("NumDocumento"), {1845, 2535, 1335, 225}), 10);
    // Wide enough for the largest amount, "R$ 999.999.999.999,99", its right edge where it was.
    Rotulo(d, "ValorRecibo", 5900, 2505, 3310, 285, {}, 14, true, Alinhamento::Direita);
    comum::Controle& texto = d.campo(QStringLiteral("TextoRecibo"), {312, 3175, 9156, 2438});
    texto.fonte.tamanho = 12;
    texto.quebraLinhas = true;
    Rotulo(d, "CidadeData", 3175, 5839, 6293, 255, {}, 9, false, Alinhamento::Centro);
    d.linha(QStringLiteral("Line2"), 3628, 6860, 9326, 6860);
    Rotulo(d, "Assinatura", 3487, 6917, 5952, 255, {}, 8, false, Alinhamento::Centro);
    // At 8362 the line lies just inside the section's end at 8370.
    d.linha(QStringLiteral("Linha"), 0, 8362, 11282, 8362);
    if (venda) {
        // This block ends at 94 + 2930 = 3024, short of CidadeData, which begins at 3175.
        Moldura(d, "Shape9", 94, 5811, 2930, 472);
        Rotulo(d, "Label7", 283, 5839, 1418, 255, QStringLiteral("Visto"), 14, true);
        Moldura(d, "Shape8", 94, 6142, 2930, 1323);
        Moldura(d, "Shape6", 283, 6350, 199, 198);
        Rotulo(d, "Dinheiro", 312, 6293, 255, 255, QStringLiteral("x")).visivel = false;
        Rotulo(d, "Label2", 567, 6350, 850, 255, QStringLiteral("Dinheiro"));
        Moldura(d, "Shape7", 1755, 6345, 195, 195);
        // Hidden until ReciboRec::Format finds a bank in the data.
        Rotulo(d, "Cheque", 1786, 6293, 255, 255, QStringLiteral("x"), 9, true).visivel = false;
        Rotulo(d, "Label3", 2041, 6350, 850, 255, QStringLiteral("Cheque"));
        Rotulo(d, "NomeBanco", 198, 6633, 2693, 227, QStringLiteral("Banco"));
        Rotulo(d, "Label5", 198, 6860, 1078, 227, QStringLiteral("Nº Cheque"));
        Rotulo(d, "NumeroCheque", 1276, 6860, 1615, 227);
        d.linha(QStringLiteral("Line1"), 236, 7276, 2882, 7276);
        Rotulo(d, "Label6", 1106, 7228, 850, 199, QStringLiteral("visto"), 8.5, false, Alinhamento::Centro);
    } else {
        Rotulo(d, "Dados", 3487, 7087, 5952, 255, {}, 8, false, Alinhamento::Centro);
    }
}

void Recibo::Initialize() {
    perguntaOrientacao();
}

void Recibo::ReportStart() {
    comum::ConfiguracaoPagina& p = pagina();
    p.papel = QSizeF(comum::LarguraA4, comum::AlturaA4);
    p.orientacao.reset();
    p.margemEsquerda = 1440;
    p.margemDireita = 1440;
    p.margemSuperior = 0;
    p.margemInferior = 0;
    p.larguraImpressao = 10000;
    if (!logo_.isEmpty()) controle(QStringLiteral("Logomarca")).carregaFigura(logo_);
    empresa_ = LeEmpresaRecibo(banco_);
    // Read once: a remade receipt (another PC took the number) keeps the number its reservation gave.
    if (ultimoLido_.isEmpty() && dados_.NumeroRecibo.isEmpty()) {
        // The last number read is kept beside the proposed one because AntesDeImprimir passes both
        // to the reservation. If the last number is empty, the proposed one still prevents a
        // second read.
        ultimoLido_ = UltimoRecibo(banco_, venda_);
        dados_.NumeroRecibo = ProximoRecibo(ultimoLido_, venda_);
    }
    CidadeData = LinhaCidadeData(empresa_.Cidade, dados_.DataPagto);
    // A remade report starts counting again and so gets both its copies.
    copias_ = 0;
}

// Called with copias_ at 0 it gives the first copy with the cut line, at 1 the second copy without
// it, and at 2 it reports the end.
void Recibo::FetchData(bool& eof) {
    eof = copias_ == 2;
    if (copias_ == 1) controle(QStringLiteral("Linha")).visivel = false;
    if (copias_ == 0) controle(QStringLiteral("Linha")).visivel = true;
    ++copias_;
}

void Recibo::Format(comum::Secao& secao) {
    // The other sections hold none of these controls.
    if (secao.nome() != QLatin1String("Detail")) return;
    controle(QStringLiteral("RazaoSocial")).texto = empresa_.Nome.toUpper();
    controle(QStringLiteral("CNPJ")).texto = empresa_.LinhaCnpj();
    controle(QStringLiteral("Endereco")).texto = empresa_.LinhaEndereco();
    controle(QStringLiteral("Cidade")).texto = empresa_.LinhaCidade();
    controle(QStringLiteral("Telefone")).texto = empresa_.LinhaTelefone();
    controle(QStringLiteral("NumDocumento")).texto = comum::Format(dados_.NumeroRecibo, QStringLiteral("&&&-&&&&"));
    controle(QStringLiteral("ValorRecibo")).texto =
        comum::Format(comum::MoedaBR(dados_.ValorPagto), QStringLiteral("Currency"));
    controle(QStringLiteral("CidadeData")).texto = CidadeData;
    // A copy, since replace changes the string in place and dados_ must keep the text as given.
    QString texto = dados_.TextoRecibo;
    // The pair "\r\n" goes first: if single "\r" were replaced before it, "a\r\nb" would become
    // "a\n\nb" and gain an empty line.
    controle(QStringLiteral("TextoRecibo")).texto =
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Returning false reports that the number could not be stored; refazer asks for the receipt to be
// made again with another number.
bool Recibo::AntesDeImprimir(bool& refazer) {
    if (reservado_) return true; // printing the same receipt again stores nothing more
    // Taken before the reservation, which can replace dados_.NumeroRecibo; the notice below needs
    // both numbers.
    const QString mostrado = dados_.NumeroRecibo;
    try {
        refazer = ReservandoRecibo(banco_, venda_, ultimoLido_, dados_.NumeroRecibo);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("ReservandoRecibo"), e.descricao(), e.numero());
        // reservado_ is still false here, so a later attempt to print tries the reservation again.
        return false;
    }
    reservado_ = true;
    // The preview showed a number another PC took meanwhile: the clerk learns the one on paper.
    if (refazer) comum::AvisaNumeroTrocado(mostrado, dados_.NumeroRecibo);
    return true;
}

ReciboRec::ReciboRec(comum::BancoDados& banco, const DadosRecibo& dados, const QString& caminhoLogo)
    : Recibo(banco, dados, true, caminhoLogo) {}

void ReciboRec::Format(comum::Secao& secao) {
    Recibo::Format(secao);
    if (secao.nome() != QLatin1String("Detail")) return;
    controle(QStringLiteral("Assinatura")).texto = empresa_.Nome.toUpper();
    // Without a bank the mark stays hidden and NomeBanco keeps its printed caption "Banco".
    if (!dados_.Banco.isEmpty()) {
        controle(QStringLiteral("Cheque")).visivel = true;
        controle(QStringLiteral("NomeBanco")).texto = dados_.Banco;
    }
    if (!dados_.NumCheque.isEmpty()) controle(QStringLiteral("NumeroCheque")).texto = dados_.NumCheque;
}

ReciboPago::ReciboPago(comum::BancoDados& banco, const DadosRecibo& dados, const QString& caminhoLogo,
                       const QString& nomeFornecedor, qint64 codigoFornecedor)
    : Recibo(banco, dados, false, caminhoLogo), nomeMostrado_(nomeFornecedor), codigoFornecedor_(codigoFornecedor) {}

void ReciboPago::ReportStart() {
    Recibo::ReportStart();
    // Read before Format, which takes the signature and the Dados line from fornecedor_.
    fornecedor_ = LeFornecedorRecibo(banco_, nomeMostrado_, codigoFornecedor_);
}

void ReciboPago::Format(comum::Secao& secao) {
    Recibo::Format(secao);
    if (secao.nome() != QLatin1String("Detail")) return;
    controle(QStringLiteral("Assinatura")).texto = fornecedor_.Nome.toUpper();
    controle(QStringLiteral("Dados")).texto = fornecedor_.Dados;
}

} // namespace pagar
