/*
 * Prints the inputs consumed in a period by loading the whole list at the start and then handing
 * it over row by row. The constructor lays out the bands, ReportStart runs the explosion and fills
 * insumos_, FetchData moves atual_ through that list, and Format writes the texts known only while
 * printing. Fields, detail controls and sums are tied together by name, so a column's campo must
 * also appear in DataInitialize and FetchData.
 */
#include "RelConsumo.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "products/core/ArvoreComposicao.h"
#include "sales/core/Reserva.h"

namespace producao {

namespace {

// The columns below fill this width exactly: the last starts at 8100 and is 1820 wide, which gives
// 9920.
constexpr double Largura = 9920;

using Coluna = ColunaProducao;
// One table drives the headings, the detail fields and the sums. Each x is the previous x plus its
// width (4100 + 900 = 5000, 5000 + 1600 = 6600), so widening a column means moving those after it.
// An empty format makes a left-aligned text column without a sum.
const Coluna Colunas[] = {
    {"NomeProduto", "Nome do Insumo", 0, 4100, ""},        {"Unidade", "Unid.", 4100, 900, ""},
    {"Quantidade", "Qde.", 5000, 1600, "#,##0.00"},        {"Peso", "Peso (ton)", 6600, 1500, "#,##0.00"},
    {"PrecoCusto", "Preço Custo", 8100, 1820, "#,##0.00"},
};

// The three sums of a total band, under their columns.
void Somas(comum::Secao& s, const QString& sufixo, double y, comum::AlcanceResumo alcance) {
    SomasDasColunas(s, Colunas, sufixo, y, alcance);
}

} // namespace

// Only the layout is made here; the database is first read in ReportStart. banco is kept by
// reference and must outlive the report.
RelConsumo::RelConsumo(comum::BancoDados& banco, const QString& caminhoLogo, const QDate& inicio, const QDate& fim)
    : MolduraProducao(caminhoLogo), banco_(banco), inicio_(inicio), fim_(fim) {
    Caption = QStringLiteral("Relatório de Consumo de Insumos");

    comum::Secao& ph = cabecalhoPagina();
    ph.altura = 1260;
    ph.caixa(QStringLiteral("Shape1"), {0, 0, Largura, 1140});
    ph.figura(QStringLiteral("Logomarca"), {60, 60, 3255, 1020}).ajuste = comum::AjusteFigura::Proporcional;
    Texto(ph, QStringLiteral("Titulo"), {4300, 150, 5500, 360}, QStringLiteral("Consumo de Insumos"), 14, true,
          comum::Alinhamento::Centro);
    Texto(ph, QStringLiteral("DiaDaImpressao"), {4300, 600, 5500, AlturaTexto}, {}, 9, false,
          comum::Alinhamento::Centro);
    Texto(ph, QStringLiteral("RotuloPeriodo"), {4300, 855, 5500, AlturaTexto}, {}, 9, false,
          comum::Alinhamento::Centro);

    // The group is keyed on NomeLinha and the rows are passed on in the order LeConsumo gives
    // them, so the rows of one line have to come together for its heading and total to cover them
    // all.
    comum::Secao& linha =
        adicionaGrupo(QStringLiteral("Grupo00Sup"), QStringLiteral("NomeLinha"), 360, QStringLiteral("Grupo00Inf"), 0);
    linha.mantemComDetalhe = true;
    comum::Controle& nomeLinha =
        linha.campo(QStringLiteral("NomeLinha"), {0, 60, Largura, 280}, QStringLiteral("NomeLinha"));
    nomeLinha.fonte.tamanho = 10;
    nomeLinha.fonte.negrito = true;
    nomeLinha.quebraLinhas = false;

    // Without a key: its headings print under every line heading, and again on each page.
    comum::Secao& titulos = adicionaGrupo(QStringLiteral("Grupo01Sup"), {}, 285, QStringLiteral("Grupo01Inf"), 0);
    titulos.fundo = QColor(0xE0, 0xE0, 0xE0);
    titulos.repeteEmCadaPagina = true;
    titulos.mantemComDetalhe = true;
    // Titles are decoded as UTF-8 because "Preço Custo" has a non-ASCII letter; the field names
    // are plain ASCII. The "Titulo" prefix keeps a heading's name distinct from the detail
    // control, which bears the bare field name.
    for (const Coluna& c : Colunas)
        Texto(titulos, QStringLiteral("Titulo") + QString::fromLatin1(c.campo), {c.x, 15, c.largura, AlturaTexto},
              QString::fromUtf8(c.titulo), 9, true,
              *c.formato ? comum::Alinhamento::Direita : comum::Alinhamento::Esquerda);

    comum::Secao& det = detalhe();
    det.altura = 270;
    for (const Coluna& c : Colunas) {
        comum::Controle& f = det.campo(QString::fromLatin1(c.campo), {c.x, 0, c.largura, AlturaTexto},
                                       QString::fromLatin1(c.campo), QString::fromLatin1(c.formato));
        f.fonte.tamanho = 9;
        f.quebraLinhas = false;
        if (*c.formato) f.alinhamento = comum::Alinhamento::Direita;
    }

    // The group was added with a footer height of 0, so the total band gets its room here.
    comum::Secao& totalLinha = rodapeDoGrupo(QStringLiteral("Grupo00Sup"));
    totalLinha.altura = 420;
    totalLinha.linha(QStringLiteral("Line1"), 0, 15, Largura, 15);
    Texto(totalLinha, QStringLiteral("RotuloLinha"), {0, 60, 4000, AlturaTexto}, QStringLiteral("Total da Linha"), 9,
          true);
    Somas(totalLinha, QStringLiteral("Linha"), 60, comum::AlcanceResumo::Grupo);
    totalLinha.linha(QStringLiteral("Line2"), 0, 345, Largura, 345);

    comum::Secao& pf = rodapePagina();
    pf.altura = 400;
    Texto(pf, QStringLiteral("Pagina"), {Largura - 2500, 100, 2500, AlturaTexto}, {}, 9, false,
          comum::Alinhamento::Direita);

    comum::Secao& rf = rodapeRelatorio();
    rf.altura = 760;
    Texto(rf, QStringLiteral("RotuloTotal"), {0, 120, 4000, AlturaTexto}, QStringLiteral("Total de Todas Linhas"), 9,
          true);
    Somas(rf, QStringLiteral("Total"), 120, comum::AlcanceResumo::Relatorio);
    rf.linha(QStringLiteral("Line3"), 0, 420, Largura, 420);
    Texto(rf, QStringLiteral("Nota"), {0, 480, Largura, AlturaTexto},
          QStringLiteral("* Preço de Custo sem perdas nos produtos"), 8);
}

QString RelConsumo::TextoPeriodo(const QDate& inicio, const QDate& fim) {
    return QStringLiteral("Período: De ") + comum::Format(inicio, QStringLiteral("dd-mm-yyyy")) +
           QStringLiteral(" a ") + comum::Format(fim, QStringLiteral("dd-mm-yyyy"));
}

void RelConsumo::DataInitialize() {
    for (const char* nome : {"NomeLinha", "NomeProduto", "Unidade", "Quantidade", "Peso", "PrecoCusto"})
        adicionaCampo(QString::fromLatin1(nome));
}

void RelConsumo::ReportStart() {
    PerguntaPapel();
    PreparaPagina(Largura);
    // The row state is reset before reading, so a second run starts at the first row and forgets
    // an earlier refusal.
    insumos_.clear();
    atual_ = -1;
    recusado_ = false;
    vendas::AvisosReserva avisos;
    try {
        // Filled and read back in one transaction, so the rows read are the ones just exploded.
        comum::Transacao guarda(banco_);
        // The warnings are held in a variable declared outside the try, so they are shown only
        // once the transaction is confirmed and its guard destroyed. A composition error skips
        // confirma and the warnings; other exception types leave ReportStart.
        avisos = FazendoContas(banco_, inicio_, fim_);
        insumos_ = LeConsumo(banco_);
        guarda.confirma();
    } catch (const produtos::ErroComposicao& e) {
        // A cycle would leave its product's inputs out of every total: nothing is listed.
        recusado_ = true;
        insumos_.clear();
        produtos::MostraErroComposicao(e);
        return;
    }
    vendas::MostraAvisosReserva(avisos);
}

void RelConsumo::FetchData(bool& eof) {
    // atual_ starts at -1, so the first call lands on row 0. With three rows the fourth call
    // reaches 3 and ends the report; an empty list ends it on the first call.
    if (++atual_ >= insumos_.size()) {
        eof = true;
        return;
    }
    eof = false;
    const InsumoConsumido& i = insumos_.at(atual_);
    defineCampo(QStringLiteral("NomeLinha"), i.NomeLinha);
    defineCampo(QStringLiteral("NomeProduto"), i.NomeProduto);
    defineCampo(QStringLiteral("Unidade"), i.Unidade);
    defineCampo(QStringLiteral("Quantidade"), i.Quantidade);
    defineCampo(QStringLiteral("Peso"), i.Peso);
    defineCampo(QStringLiteral("PrecoCusto"), i.PrecoCusto);
}

void RelConsumo::Format(comum::Secao& secao) {
    if (secao.tipo() == comum::TipoSecao::CabecalhoPagina) {
        controle(QStringLiteral("DiaDaImpressao")).texto = TextoImpresso();
        controle(QStringLiteral("RotuloPeriodo")).texto = TextoPeriodo(inicio_, fim_);
    } else if (secao.tipo() == comum::TipoSecao::RodapePagina) {
        controle(QStringLiteral("Pagina")).texto = QStringLiteral("Página ") + QString::number(paginaAtual());
    } else if (secao.tipo() == comum::TipoSecao::RodapeRelatorio) {
        // An empty period does not hide the grand total by itself; only a refused explosion does.
        secao.visivel = !recusado_;
    }
}

} // namespace producao
