/*
 * Builds the page header, page set-up and print stamp shared with the cheque lists, and the
 * account statement itself. The statement's constructor lays out two nested groups, the section
 * title and the column headings, above the detail line. ReportStart opens the reader, FetchData
 * takes one line at a time from it into linha_ and moves the outer group on when the section
 * changes, and Format copies linha_ into the controls. The reader lives from ReportStart until the
 * lines run out or the report ends.
 */
#include "bank/reports/RelBanco.h"
#include "core/Servicos.h"
#include "core/VB.h"

namespace banco {

namespace {
// Right edge of the statement: the last field, C, ends at 9751 + 170 = 9921.
constexpr double Largura = 9921;
const QString Formato = QStringLiteral("##,##0.00");
} // namespace

// Called from the constructors, it only creates the controls. Their contents come later and by
// name: IniciaBanco fills Logomarca and Banco, and each report's Format fills DiaDaImpressao.
void CabecalhoBanco(comum::Relatorio& r, double altura, const QString& titulo, double topoBanco) {
    comum::Secao& ph = r.cabecalhoPagina();
    ph.altura = altura;
    ph.figura(QStringLiteral("Logomarca"), {0, 0, 2000, 1000}).ajuste = comum::AjusteFigura::Proporcional;
    ph.caixa(QStringLiteral("Shape2"), {4530, 0, 5385, 570});
    Texto(ph.rotulo(QStringLiteral("Label8"), {5025, 135, 4395, 285}, titulo), 12, true, comum::Alinhamento::Centro);
    Texto(ph.rotulo(QStringLiteral("DiaDaImpressao"), {4530, 585, 5385, 255}), 9, comum::Alinhamento::Centro);
    // The print date ends at 585 + 255 = 840, so topoBanco must not be less or the two lines would
    // overlap; the callers pass 850 and 907.
    Texto(ph.rotulo(QStringLiteral("Banco"), {4535, topoBanco, 5386, 284}), 9, comum::Alinhamento::Centro);
}

// Needs the header already built by CabecalhoBanco, since it looks up the logo and the bank name
// among the report's controls.
void IniciaBanco(comum::Relatorio& r, const ContaRelatorio& conta) {
    comum::ConfiguracaoPagina& p = r.pagina();
    p.papel = QSizeF(comum::LarguraA4, comum::AlturaA4);
    p.orientacao = comum::Orientacao::Retrato;
    p.margemEsquerda = 1440;
    p.margemDireita = 650;
    p.margemSuperior = 0;
    p.margemInferior = 650;
    // Leaves room for the 9921 that the boxes and lines take.
    p.larguraImpressao = 10000;
    // No logo file: the header prints without a picture.
    if (!conta.CaminhoLogo.isEmpty()) r.controle(QStringLiteral("Logomarca")).carregaFigura(conta.CaminhoLogo);
    r.controle(QStringLiteral("Banco")).texto = conta.NomeBanco;
}

// The clock is read at each call, and the reports call this for each page header, so pages of one
// report can show different seconds.
QString TextoImpresso() {
    return QStringLiteral("Impresso: ") + comum::Format(comum::Agora(), QStringLiteral("dd-mm-yyyy  h:mm:ss"));
}

// The account is copied but the database is kept by reference and used again in ReportStart, so it
// must outlive the report.
RelExtrato::RelExtrato(comum::BancoDados& banco, const ContaRelatorio& conta) : banco_(banco), conta_(conta) {
    Caption = QStringLiteral("Controle Bancário");
    CabecalhoBanco(*this, 1140, QStringLiteral("Controle Bancário"), 850);

    // The outer group changes with each section: its title and then the headings open it.
    comum::Secao& titulo = adicionaGrupo(QStringLiteral("TituloSup"), {}, 360, QStringLiteral("TituloInf"), 0);
    // This group gets its value in FetchData, from the title of the section being read.
    titulo.mantemComDetalhe = true;
    titulo.linha(QStringLiteral("Line1"), 0, 0, Largura, 0);
    Texto(titulo.rotulo(QStringLiteral("Cabecalho"), {0, 0, 4876, 340}), 10, true);
    titulo.linha(QStringLiteral("Line2"), 0, 340, Largura, 340);

    comum::Secao& cab = adicionaGrupo(QStringLiteral("CabecaSup"), {}, 225, QStringLiteral("CabecaInf"), 0);
    // The value never changes, so the headings do not reopen by themselves: they come back when
    // the title group around them changes.
    cab.valorGrupo = 1;
    cab.mantemComDetalhe = true;
    cab.caixa(QStringLiteral("Shape3"), {0, 0, Largura, 227});
    // The headings join without gaps: 964 + 1360 = 2324, + 511 = 2835, + 2721 = 5556, + 2721 =
    // 8277, + 1474 = 9751. "Emitido/Comp" stands over two fields of 680 each, and the C field
    // after 9751 has no heading.
    const struct {
        const char* nome;
        double x, l;
        const char* texto;
        comum::Alinhamento a;
    } rotulos[] = {
        {"Label49", 0, 964, "Número", comum::Alinhamento::Esquerda},
        {"Label50", 964, 1360, "Emitido/Comp", comum::Alinhamento::Centro},
        {"Label54", 2324, 511, "Tipo", comum::Alinhamento::Centro},
        {"Label52", 2835, 2721, "Favorecido", comum::Alinhamento::Esquerda},
        {"Label53", 5556, 2721, "Histórico", comum::Alinhamento::Esquerda},
        {"Label51", 8277, 1474, "Valor", comum::Alinhamento::Direita},
    };
    for (const auto& r : rotulos)
        Texto(cab.rotulo(QString::fromLatin1(r.nome), {r.x, 0, r.l, 227}, QString::fromUtf8(r.texto)), 9, true, r.a);

    comum::Secao& det = detalhe();
    det.altura = 225;
    // Format fills these fields by name, so the names must match there.
    const struct {
        const char* nome;
        double x, l, h;
        comum::Alinhamento a;
    } campos[] = {
        {"Numero", 0, 960, 225, comum::Alinhamento::Esquerda},
        {"Emitido", 964, 680, 227, comum::Alinhamento::Centro},
        {"Compen", 1644, 680, 227, comum::Alinhamento::Centro},
        {"Doc", 2325, 510, 225, comum::Alinhamento::Centro},
        {"Favorecido", 2835, 2721, 227, comum::Alinhamento::Esquerda},
        {"Historico", 5556, 2721, 227, comum::Alinhamento::Esquerda},
        {"Valor", 8277, 1474, 227, comum::Alinhamento::Direita},
        {"C", 9751, 170, 227, comum::Alinhamento::Centro},
    };
    for (const auto& c : campos)
        Texto(det.campo(QString::fromLatin1(c.nome), {c.x, 0, c.l, c.h}), 9, c.a);

    comum::Secao& pe = rodapePagina();
    pe.altura = 400;
    // The four boxes overlap: "Página" and the number centred keep their texts apart, and the count
    // starts clear of "de", so four-digit numbers keep their blanks.
    Texto(pe.rotulo(QStringLiteral("NumPagina"), {3628, 57, 1134, 283}, QStringLiteral("Página")), 9,
          comum::Alinhamento::Centro);
    Texto(pe.numeroPagina(QStringLiteral("Np"), {4535, 57, 511, 283}), 9, comum::Alinhamento::Centro);
    Texto(pe.rotulo(QStringLiteral("Label48"), {4989, 57, 454, 283}, QStringLiteral("de")), 9,
          comum::Alinhamento::Centro);
    Texto(pe.totalPaginas(QStringLiteral("Pc"), {5360, 57, 511, 283}), 9, comum::Alinhamento::Esquerda);
}

// Each run gets a new reader, so the lines start again from the first and today's date is taken
// afresh.
void RelExtrato::ReportStart() {
    IniciaBanco(*this, conta_);
    leitura_ = std::make_unique<LeituraExtrato>(banco_, conta_.CodigoBanco, conta_.DataDoExtrato, comum::Hoje());
    LinhaAtual = 0;
}

// Drops the reader also when the report ends before its last line was read; after a full reading
// it is already gone and this does nothing.
void RelExtrato::ReportEnd() {
    leitura_.reset();
}

void RelExtrato::FetchData(bool& eof) {
    // The reader is dropped at the end of the lines, so the null test comes first: a further call
    // reports the end again instead of using an empty pointer.
    if (!leitura_ || !leitura_->proxima(linha_)) {
        leitura_.reset();
        eof = true;
        return;
    }
    eof = false;
    ++LinhaAtual;
    const LinhaExtrato& l = linha_;
    // With lines of sections 1, 1, 2 the title is set at the first line, as SecaoAtual starts at
    // 0, kept at the second and changed at the third. The group value is the title text, so two
    // neighbouring sections need different titles to open separate groups.
    if (l.Secao != SecaoAtual) {
        SecaoAtual = l.Secao;
        Titulo = TituloSecao(l.Secao);
        secao(QStringLiteral("TituloSup"))->valorGrupo = Titulo;
    }
}

void RelExtrato::Format(comum::Secao& s) {
    if (s.tipo() == comum::TipoSecao::CabecalhoPagina) {
        controle(QStringLiteral("DiaDaImpressao")).texto = TextoImpresso();
    } else if (s.nome() == u"TituloSup") {
        // Titulo belongs to the line fetched last, which is the one that opened the section.
        controle(QStringLiteral("Cabecalho")).texto = Titulo;
    } else if (s.tipo() == comum::TipoSecao::Detalhe && LinhaAtual > 0) {
        // The test on LinhaAtual keeps a detail formatted before any line was read from showing an
        // empty linha_.
        const LinhaExtrato& l = linha_;
        controle(QStringLiteral("Numero")).texto = l.Numero;
        // Five characters are what the narrow date fields show: "15-09-2009" becomes "15-09". A
        // shorter or empty text stays as it is.
        controle(QStringLiteral("Emitido")).texto = l.Emitido.left(5);
        controle(QStringLiteral("Compen")).texto = l.Compen.left(5);
        controle(QStringLiteral("Doc")).texto = l.Doc;
        // Names and descriptions are cut at 30 characters to suit their columns, unlike the
        // amount, which must stay whole.
        controle(QStringLiteral("Favorecido")).texto = l.Favorecido.left(30);
        controle(QStringLiteral("Historico")).texto = l.Historico.left(30);
        // An amount wider than its column is drawn smaller, never cut.
        controle(QStringLiteral("Valor")).texto = comum::Format(l.Valor, Formato);
        comum::Inteiro(controle(QStringLiteral("Valor")), 9);
        controle(QStringLiteral("C")).texto = l.DC;
    }
}

} // namespace banco
