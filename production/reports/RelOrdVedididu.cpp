/*
 * Lays out blank production sheets, gives each its own number and hands the numbers back if the
 * run closes unprinted. The constructor fixes the drawing and ReportStart draws the block of
 * numbers. FetchData then counts out empty rows, while Format derives the sheet number, the row
 * label and the page breaks from the row counter and the current page. PrintProgress and Terminate
 * share impresso_, which decides whether the numbers stay used.
 */
#include "RelOrdVedididu.h"
#include "core/BancoDados.h"
#include "core/Numeracao.h"

namespace producao {

namespace {

// The rows take 45 × 280 = 12600, and the other bands add 1425, 300 and 1005. Raising one of these
// can push a row onto a second page, and Format counts on one page per sheet.
constexpr double AlturaLinha = 280; // 45 rows, the header, the headings and the footer on one A4 page
// The detail band draws these three positions again between its outer edges, so a divider has to
// be moved in both places.
const double Divisorias[] = {1587, 6378, 8164};

// The sheets' labels are 10 points unless told otherwise.
comum::Controle& Rotulo(comum::Secao& s, const QString& nome, const QRectF& caixa, const QString& texto,
                        double pontos = 10, bool negrito = false,
                        comum::Alinhamento alinhamento = comum::Alinhamento::Esquerda) {
    return Texto(s, nome, caixa, texto, pontos, negrito, alinhamento);
}

} // namespace

RelOrdVedididu::RelOrdVedididu(comum::BancoDados& banco, const QString& caminhoLogo, int QdeFolhas)
    : MolduraProducao(caminhoLogo), banco_(banco), folhas_(QdeFolhas) {
    Caption = QStringLiteral("Relatório de Produção");

    comum::Secao& ph = cabecalhoPagina();
    ph.altura = 1425;
    ph.figura(QStringLiteral("Logomarca"), {0, 0, 3402, 1134}).ajuste = comum::AjusteFigura::Proporcional;
    ph.caixa(QStringLiteral("Shape1"), {4515, 0, 5385, 570});
    Rotulo(ph, QStringLiteral("Label1"), {4515, 135, 5385, 330}, QStringLiteral("Relatório de Produção"), 12, true,
           comum::Alinhamento::Centro);
    Rotulo(ph, QStringLiteral("Label2"), {4515, 680, 1900, AlturaTexto}, QStringLiteral("Número Relatório:"), 10, true);
    Rotulo(ph, QStringLiteral("CampoNumDocto"), {6435, 680, 1600, AlturaTexto}, {}, 11, true);
    Rotulo(ph, QStringLiteral("Label3"), {4515, 1020, 1900, AlturaTexto}, QStringLiteral("Data da Produção:"), 10,
           true);
    Rotulo(ph, QStringLiteral("Label4"), {6435, 1020, 3465, AlturaTexto}, QStringLiteral(" ____/_____/______"));

    // The headings over the rows of every sheet.
    comum::Secao& cabeca = adicionaGrupo(QStringLiteral("CabecaSup"), {}, 300, QStringLiteral("CabecaInf"), 0);
    cabeca.repeteEmCadaPagina = true;
    cabeca.caixa(QStringLiteral("Shape2"), {0, 0, 9865, 300});
    const struct {
        const char* nome;
        double x, largura;
        const char* texto;
    } titulos[] = {{"Label5", 170, 1400, "Nº Ord. Fabr."},
                   {"Label6", 1729, 4600, "Nome do Produto"},
                   {"Label7", 6440, 1700, "Produzido"},
                   {"Label8", 8220, 1640, "Falta Produzir"}};
    for (const auto& t : titulos)
        Rotulo(cabeca, QString::fromLatin1(t.nome), {t.x, 25, t.largura, AlturaTexto}, QString::fromUtf8(t.texto), 9,
               true);
    for (int i = 0; i < 3; ++i)
        cabeca.linha(QStringLiteral("Line%1").arg(i + 1), Divisorias[i], 0, Divisorias[i], 300);

    comum::Secao& det = detalhe();
    det.altura = AlturaLinha;
    // A row that grew would break the fit of 45 rows to a page.
    det.podeCrescer = false;
    det.linha(QStringLiteral("Line4"), 0, AlturaLinha, 9893, AlturaLinha);
    for (double x : {0.0, 1587.0, 6378.0, 8164.0, 9900.0})
        det.linha(QStringLiteral("V%1").arg(int(x)), x, 0, x, AlturaLinha);
    Rotulo(det, QStringLiteral("LabelF"), {60, 20, 1500, AlturaTexto}, QStringLiteral("F      -"));

    comum::Secao& pf = rodapePagina();
    pf.altura = 1005;
    pf.caixa(QStringLiteral("Shape3"), {5216, 100, 4684, 794});
    pf.linha(QStringLiteral("Line5"), 5499, 560, 9581, 560);
    Rotulo(pf, QStringLiteral("Label9"), {5499, 600, 4082, AlturaTexto}, QStringLiteral("Encarregado Produção"), 10,
           false, comum::Alinhamento::Centro);
}

void RelOrdVedididu::ReportStart() {
    PreparaPagina(10000);
    // FetchData adds one before it tests, so the first row is 0.
    linha_ = -1;
    PerguntaPapel();
    // A second run of the same report keeps the numbers it drew.
    if (bloco_.Numeros.isEmpty()) bloco_ = TomandoFolhas(banco_, folhas_);
    impresso_ = false;
}

void RelOrdVedididu::FetchData(bool& eof) {
    // The rows carry no data, so only the count matters: two sheets deliver rows 0 to 89 and the
    // next call ends the report.
    ++linha_;
    eof = linha_ >= folhas_ * LinhasPorFolha;
}

void RelOrdVedididu::Format(comum::Secao& secao) {
    if (secao.tipo() == comum::TipoSecao::CabecalhoPagina) {
        // Every sheet is one page, so the page tells the sheet.
        const int folha = paginaAtual() - 1;
        // Page 1 takes the number at index 0. A page outside the block gets an empty text instead
        // of reading past the list.
        controle(QStringLiteral("CampoNumDocto")).texto =
            folha >= 0 && folha < bloco_.Numeros.size() ? comum::NumeroFormatado(bloco_.Numeros.at(folha)) : QString();
        return;
    }
    if (secao.tipo() != comum::TipoSecao::Detalhe) return;
    // Row 44 is place 44 of sheet 0 and row 45 is place 0 of sheet 1.
    const int naFolha = linha_ % LinhasPorFolha, folha = linha_ / LinhasPorFolha;
    controle(QStringLiteral("LabelF")).visivel = naFolha != 0;
    // The last sheet takes no break, as no row follows it. The other rows set Nenhuma explicitly
    // because the same section serves them all and would keep an earlier break.
    secao.novaPagina = naFolha == LinhasPorFolha - 1 && folha < folhas_ - 1 ? comum::QuebraPagina::Depois
                                                                            : comum::QuebraPagina::Nenhuma;
}

void RelOrdVedididu::PrintProgress(int pagina) {
    (void)pagina;
    // One page of progress is enough for Terminate to keep the whole block used.
    impresso_ = true;
}

void RelOrdVedididu::Terminate() {
    if (impresso_ || devolvido_) return;
    // Raised before the attempt, so a repeated Terminate does not try again even when the return
    // failed.
    impresso_ = true;
    try {
        devolvido_ = DevolvendoFolhas(banco_, bloco_);
    } catch (const comum::ErroBanco&) {
        // The numbers stay used: a gap in the sheets, never a number given twice.
    }
}

} // namespace producao
