/*
 * Lays out the printed frame of an order in two kinds, manufacturing and delivery, and fills it
 * for one sale. The constructor builds the sections and gives every control a name; the other
 * methods find the controls again by those names, so a renamed control must be renamed wherever it
 * is looked up. ReportStart sets the page and loads the logo, and the MostraCliente,
 * MostraNumeroOrdem, MostraDataOrdem and MostraVenda methods write the header fields. The delivery
 * form then steps through its lines in FetchData, while Format prints the current one and adds up
 * the weight that the captions' footer shows. Positions are in twips.
 */
#include "MolduraOrdem.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include <QSqlQuery>

namespace vendas {

namespace {

// Boxes and full-width rules use this width, and ReportStart derives the left margin from it, so
// changing it moves the whole body on the sheet.
constexpr double Largura = 9921; // the body every order form draws in
constexpr double AlturaTexto = 255;

// A label of the frame: one line, cut at its box.
comum::Controle& Texto(comum::Secao& secao, const QString& nome, double x, double y, double largura,
                       const QString& texto = {}, double pontos = 10, bool negrito = false,
                       comum::Alinhamento alinhamento = comum::Alinhamento::Esquerda) {
    // Returns the control itself, so that a caller can still change its box, font or alignment
    // after it is placed.
    return comum::Texto(secao.rotulo(nome, {x, y, largura, AlturaTexto}, texto), pontos, negrito, alinhamento);
}

// A column caption in 9 point bold, centred vertically between the two rules of the caption
// header: it starts at 255 and is 284 high, so it ends at 539, where the lower rule lies. Moving
// one means moving the other.
comum::Controle& Legenda(comum::Secao& secao, const QString& nome, double x, double largura, const QString& texto) {
    comum::Controle& c = Texto(secao, nome, x, 255, largura, texto, 9, true);
    c.caixa.setHeight(284);
    c.vertical = comum::AlinhamentoVertical::Meio;
    return c;
}

// The title band: logo, framed title, number, sale number, dates.
void BandaTitulo(comum::Secao& s, MolduraOrdem::Tipo tipo, const QString& titulo) {
    // Only the empty frame is placed here; ReportStart loads the picture into it.
    s.figura(QStringLiteral("Logomarca"), {0, 0, 3402, 1134}).ajuste = comum::AjusteFigura::Proporcional;
    s.caixa(QStringLiteral("Shape2"), {4530, 0, 5385, 570});
    comum::Controle& t =
        Texto(s, QStringLiteral("Label8"), 5025, 135, 4395, titulo, 12, true, comum::Alinhamento::Centro);
    t.caixa.setHeight(330);
    // Both branches give the value fields the same names (CampoNumDocto, NPedido, CampoDataOrdem,
    // DataLimite), which lets the Mostra methods fill either kind without asking which one it is.
    // Only positions and captions differ.
    if (tipo == MolduraOrdem::Tipo::Fabricacao) {
        Texto(s, QStringLiteral("Label35"), 4535, 567, 2410, QStringLiteral("Nº Ordem Fabricação:"), 9, true);
        Texto(s, QStringLiteral("CampoNumDocto"), 6675, 570, 1320, {}, 10, true);
        Texto(s, QStringLiteral("Label46"), 7905, 570, 855, QStringLiteral("Pedido:"), 9, true);
        Texto(s, QStringLiteral("NPedido"), 8805, 570, 1110);
        Texto(s, QStringLiteral("Label37"), 4530, 855, 1320, QStringLiteral("Data Ordem:"), 9, true);
        Texto(s, QStringLiteral("CampoDataOrdem"), 5839, 850, 1701);
        Texto(s, QStringLiteral("Label55"), 7020, 855, 1785, QStringLiteral("Provável Entrega:"), 9, true);
        Texto(s, QStringLiteral("DataLimite"), 8715, 855, 1200);
    } else {
        Texto(s, QStringLiteral("Label35"), 4530, 600, 2130, QStringLiteral("Núm.Ordem Entrega:"), 9, true);
        Texto(s, QStringLiteral("CampoNumDocto"), 6661, 595, 1474, {}, 10, true);
        Texto(s, QStringLiteral("Label46"), 7905, 600, 765, QStringLiteral("Pedido:"), 9, true);
        Texto(s, QStringLiteral("NPedido"), 8646, 595, 1275);
        Texto(s, QStringLiteral("Label37"), 4530, 855, 1320, QStringLiteral("Data Ordem:"), 9, true);
        Texto(s, QStringLiteral("CampoDataOrdem"), 5839, 850, 1701);
        Texto(s, QStringLiteral("Label47"), 7257, 850, 1417, QStringLiteral("Prazo Limite:"), 9, true);
        Texto(s, QStringLiteral("DataLimite"), 8646, 850, 1275);
    }
}

// The customer band, the same on every form.
void BandaCliente(comum::Secao& s) {
    s.caixa(QStringLiteral("Shape3"), {0, 198, Largura, 1446});
    // One label and its field: rotulo and campo are control names, legenda is the printed text.
    // The rows are about 284 apart, which leaves a small gap under each 255 high line.
    struct Par {
        const char *rotulo, *legenda, *campo;
        double xRotulo, xCampo, y, largRotulo, largCampo;
    };
    const Par pares[] = {
        {"Label26", "Nome Cliente", "CampoNome", 85, 1502, 340, 1389, 8334},
        {"Label27", "Endereço", "CampoEndereco", 85, 1502, 624, 1389, 4734},
        {"Label31", "Telefone", "CampoTelefone", 6236, 7285, 624, 1049, 2551},
        {"Label28", "Bairro", "CampoBairro", 85, 1502, 907, 1389, 4734},
        {"Label32", "Cidade", "CampoCidade", 6236, 7285, 907, 1077, 2551},
        {"Label44", "Encarregado", "CampoEncarregado", 85, 1502, 1191, 1389, 4734},
        {"Label45", "Entrega", "CampoLocalEntrega", 6236, 7285, 1191, 1077, 2551},
    };
    for (const Par& p : pares) {
        // The caption goes through fromUtf8 because "Endereço" has a letter outside ASCII; the
        // control names are plain ASCII, so fromLatin1 is enough for them.
        Texto(s, QString::fromLatin1(p.rotulo), p.xRotulo, p.y, p.largRotulo, QString::fromUtf8(p.legenda), 9, true);
        Texto(s, QString::fromLatin1(p.campo), p.xCampo, p.y, p.largCampo);
    }
}

void Regua(comum::Secao& s, const QString& nome, double y) {
    s.linha(nome, 0, y, Largura, y);
}

} // namespace

QString MolduraOrdem::ClienteReposicao() {
    return QStringLiteral("Reposição de Estoque");
}

// alturaLegenda is the height of the caption header and has to reach past the lower rule at 539.
// The detail fields QdeEntregar, CampoUnid and CampoProduto exist in both kinds under the same
// names, each kind with its own columns.
MolduraOrdem::MolduraOrdem(Tipo tipo, const QString& caminhoLogo, const QString& titulo, double alturaLegenda)
    : tipo_(tipo), caminhoLogo_(caminhoLogo) {
    const bool fabricacao = tipo == Tipo::Fabricacao;
    Caption = fabricacao ? QStringLiteral("Ordem de Fabricação") : QStringLiteral("Ordem de Entrega");

    // Three headers without a grouping field: printed once before the first line, their footers
    // after the last. The title and the captions come again on every later page.
    comum::Secao& logo = adicionaGrupo(QStringLiteral("LogoSup"), {}, 1155, QStringLiteral("LogoInf"), 360);
    logo.repeteEmCadaPagina = true;
    BandaTitulo(logo, tipo, titulo);
    BandaCliente(adicionaGrupo(QStringLiteral("FileteSupi"), {}, 1830, QStringLiteral("FileteInfi"), 315));
    comum::Secao& legenda =
        adicionaGrupo(QStringLiteral("FileteSup"), {}, alturaLegenda, QStringLiteral("FileteInf"), 300);
    legenda.repeteEmCadaPagina = true;
    // Asks for the captions to stay with a detail line, so that they do not stand alone at the
    // foot of a page.
    legenda.mantemComDetalhe = true;
    Regua(legenda, QStringLiteral("Line6"), 255);
    Regua(legenda, QStringLiteral("Line7"), 539);

    comum::Secao& det = detalhe();
    det.altura = 285;
    det.marca(QStringLiteral("CheckBox1"), {0, 0, 283, 270});
    comum::Secao& rf = rodapeRelatorio();
    rf.altura = 3180;
    if (fabricacao) {
        // Legenda leaves its text aligned left, so the captions over centred columns are changed
        // through the reference it returns.
        Legenda(legenda, QStringLiteral("Label41"), 450, 1185, QStringLiteral("Fabricar")).alinhamento =
            comum::Alinhamento::Centro;
        Legenda(legenda, QStringLiteral("Label56"), 1740, 1185, QStringLiteral("Reservar")).alinhamento =
            comum::Alinhamento::Centro;
        Legenda(legenda, QStringLiteral("Label39"), 3050, 822, QStringLiteral("Unidade")).alinhamento =
            comum::Alinhamento::Centro;
        Legenda(legenda, QStringLiteral("Label57"), 4050, 1050, QStringLiteral("Peso (kg)")).alinhamento =
            comum::Alinhamento::Centro;
        Legenda(legenda, QStringLiteral("NomeProduto"), 5235, 4680, QStringLiteral("Nome do Produto"));

        // The quantity and weight fields repeat the x and width of their captions, which keeps the
        // centred values under the centred headings; change both together.
        Texto(det, QStringLiteral("QdeEntregar"), 450, 0, 1185, {}, 10, false, comum::Alinhamento::Centro);
        Texto(det, QStringLiteral("QdeReservar"), 1740, 0, 1185, {}, 10, false, comum::Alinhamento::Centro);
        Texto(det, QStringLiteral("CampoUnid"), 3045, 0, 825, {}, 10, false, comum::Alinhamento::Centro);
        Texto(det, QStringLiteral("CampoPeso"), 4050, 0, 1050, {}, 10, false, comum::Alinhamento::Centro);
        Texto(det, QStringLiteral("CampoProduto"), 5595, 0, 4320);

        rf.caixa(QStringLiteral("Shape4"), {0, 283, Largura, 1134});
        Texto(rf, QStringLiteral("Label43"), 142, 425, 3685, QStringLiteral("Recebido em: _____/_____/______"));
        rf.linha(QStringLiteral("Line9"), 142, 1089, 4252, 1089);
        Texto(rf, QStringLiteral("Label54"), 300, 1140, 3825, QStringLiteral("Departamento Rezove"), 10, false,
              comum::Alinhamento::Centro);
        rf.linha(QStringLiteral("Line8"), 5669, 1089, 9780, 1089);
        Texto(rf, QStringLiteral("Label53"), 5669, 1134, 3969, QStringLiteral("Encarregado Fábrica"), 10, false,
              comum::Alinhamento::Centro);
    } else {
        // Two detail columns side by side, 200 twips apart, each under its own captions.
        det.colunas = 2;
        // The header spans both columns, so its captions are written out twice, while the detail
        // fields are placed once, for the first column. Splitting the print width of 10000 evenly
        // around the gap gives columns of 4900, (10000 - 200) / 2, and starts the second at 5100;
        // its captions therefore begin at 5102. A change to the gap or the print width must move
        // them too.
        det.espacoColunas = 200;
        const struct {
            const char* nome;
            double x, largura;
            const char* texto;
        } legendas[] = {{"Label41", 0, 935, "Entregar"},
                        {"Label39", 935, 822, "Unidade"},
                        {"NomeProduto", 1757, 3090, "Nome do Produto"},
                        {"Label51", 5102, 907, "Entregar"},
                        {"Label50", 6009, 822, "Unidade"},
                        {"Label49", 6825, 3090, "Nome do Produto"}};
        // These texts are read as Latin-1, which works because they are all ASCII; an accented
        // caption would need fromUtf8.
        for (const auto& l : legendas)
            Legenda(legenda, QString::fromLatin1(l.nome), l.x, l.largura, QString::fromLatin1(l.texto));
        Texto(det, QStringLiteral("QdeEntregar"), 120, 0, 810, {}, 10, false, comum::Alinhamento::Direita);
        Texto(det, QStringLiteral("CampoUnid"), 930, 0, 825, {}, 10, false, comum::Alinhamento::Centro);
        Texto(det, QStringLiteral("CampoProduto"), 1755, 0, 3090);

        // This is the footer created as "FileteInf", the name Format tests for before it writes
        // SomaPeso.
        comum::Secao& peso = rodapeDoGrupo(QStringLiteral("FileteSup"));
        Regua(peso, QStringLiteral("Line3"), 0);
        Regua(peso, QStringLiteral("Line2"), 283);
        Texto(peso, QStringLiteral("Label25"), 0, 14, 4039, QStringLiteral("Peso total  (em kg.)"), 10, true);
        Texto(peso, QStringLiteral("SomaPeso"), 7935, 14, 1980, {}, 10, true, comum::Alinhamento::Direita);

        rf.caixa(QStringLiteral("Shape4"), {0, 283, Largura, 1560});
        Texto(rf, QStringLiteral("Label43"), 142, 425, 2523, QStringLiteral("Termo de Recebimento"), 10, true);
        // Placed with rotulo directly because Texto fixes the height at one line, and this
        // declaration needs a taller box of 794.
        comum::Controle& termo =
            rf.rotulo(QStringLiteral("Field1"), {2721, 425, 7115, 794},
                      QStringLiteral(
                          "Declaro ter recebido todos os materiais contidos nesta Ordem de Entrega em perfeito estado. "
                          "Caso haja algum produto quebrado ou defeituoso, que não foi aceito, anotei nas linhas "
                          "abaixo."));
        termo.fonte.tamanho = 9;
        termo.alinhamento = comum::Alinhamento::Justificado;
        Texto(rf, QStringLiteral("Label52"), 113, 822, 2523, QStringLiteral("Data:    ____/_____/______"));
        rf.linha(QStringLiteral("Line9"), 170, 1587, 4252, 1587);
        Texto(rf, QStringLiteral("Label54"), 255, 1616, 3912, QStringLiteral("Entregador"), 10, false,
              comum::Alinhamento::Centro);
        rf.linha(QStringLiteral("Line8"), 5641, 1587, 9723, 1587);
        Texto(rf, QStringLiteral("Label53"), 5726, 1616, 3912, QStringLiteral("Encarregado Recebedor"), 10, false,
              comum::Alinhamento::Centro);
        Texto(rf, QStringLiteral("Label55"), 0, 2013, 2523, QStringLiteral("Produtos Defeituosos:"), 10, true);
        Regua(rf, QStringLiteral("Line10"), 2235);
        Regua(rf, QStringLiteral("Line11"), 2520);
        Regua(rf, QStringLiteral("Line12"), 2805);
    }

    comum::Secao& pe = rodapePagina();
    pe.altura = 855;
    Texto(pe, QStringLiteral("NumPagina"), 7909, 28, 860, QStringLiteral("Página"), 9, false,
          comum::Alinhamento::Direita);
    // The parts of the page count adjoin: the number ends at 8816 + 453 = 9269, where "de" starts,
    // "de" ends at 9519, where the total starts, and the total ends at 9921, the right edge of the
    // body.
    pe.numeroPagina(QStringLiteral("Np"), {8816, 28, 453, AlturaTexto}).alinhamento = comum::Alinhamento::Centro;
    Texto(pe, QStringLiteral("Label48"), 9269, 28, 250, QStringLiteral("de"), 9);
    // One step right of its place in the design, so that "de" is never written over.
    pe.totalPaginas(QStringLiteral("Pc"), {9519, 28, 402, AlturaTexto});
    // These two controls do not come from Texto, so their size is set here to match the words
    // beside them. Wrapping is off to keep a long number on its one line.
    for (const char* nome : {"Np", "Pc"}) {
        comum::Controle& c = controle(QString::fromLatin1(nome));
        c.fonte.tamanho = 9;
        c.quebraLinhas = false;
    }
}

void MolduraOrdem::Initialize() {
    perguntaOrientacao();
}

void MolduraOrdem::ReportStart() {
    comum::ConfiguracaoPagina& p = pagina();
    p.papel = QSizeF(comum::LarguraA4, comum::AlturaA4);
    p.orientacao = comum::Orientacao::Retrato;
    p.larguraImpressao = 10000;
    // The body centred on the sheet.
    p.margemEsquerda = (comum::LarguraA4 - Largura) / 2;
    p.margemDireita = 0;
    p.margemSuperior = 720;
    p.margemInferior = 720;
    controle(QStringLiteral("Logomarca")).carregaFigura(caminhoLogo_);
}

// The name is set apart from the sale's other data; MostraVenda does not touch it.
void MolduraOrdem::MostraCliente(const QString& nome) {
    controle(QStringLiteral("CampoNome")).texto = nome;
}

// The mask splits the number before its last four characters, so "0012345" prints as "001-2345".
// An empty number clears the field instead of going through a mask with a fixed hyphen.
void MolduraOrdem::MostraNumeroOrdem(const QString& numero) {
    controle(QStringLiteral("CampoNumDocto")).texto =
        numero.isEmpty() ? QString() : comum::Format(numero, QStringLiteral("&&&-&&&&"));
}

// The pattern follows the VB rules, where "mm" between day and year is the month; in Qt's own
// patterns it would mean minutes. An invalid date clears the field.
void MolduraOrdem::MostraDataOrdem(const QDate& data) {
    controle(QStringLiteral("CampoDataOrdem")).texto =
        data.isValid() ? comum::Format(data, QStringLiteral("dd-mm-yyyy")) : QString();
}

void MolduraOrdem::MostraVenda(const CabecalhoVenda& venda) {
    // Without a sale the fields keep what they hold, which is blank after the constructor.
    if (!venda.Encontrada) return;
    controle(QStringLiteral("NPedido")).texto =
        venda.NumeroDocumento.isEmpty() ? QString() : comum::Format(venda.NumeroDocumento, QStringLiteral("&&&-&&&&"));
    controle(QStringLiteral("CampoEndereco")).texto = venda.Endereco;
    controle(QStringLiteral("CampoTelefone")).texto = venda.Telefone;
    controle(QStringLiteral("CampoBairro")).texto = venda.Bairro;
    controle(QStringLiteral("CampoCidade")).texto = venda.Cidade;
    controle(QStringLiteral("CampoEncarregado")).texto = venda.Encarregado;
    controle(QStringLiteral("CampoLocalEntrega")).texto = venda.LocalEntrega;
    // Written only for a valid date; otherwise the field is left as it stands.
    if (venda.Limite.isValid())
        controle(QStringLiteral("DataLimite")).texto = comum::Format(venda.Limite, QStringLiteral("dd-mm-yyyy"));
}

// The inner join means that a product whose CodigoLinha has no row in Linhas yields nothing, and
// the result is then an invalid QVariant. A row without a weight gives a null one. TextoPeso turns
// both into empty text.
QVariant MolduraOrdem::PesoProduto(comum::BancoDados& banco, qint64 CodigoProduto) {
    QSqlQuery q = banco.consulta(
        QStringLiteral(
            "SELECT Produtos.Peso FROM Produtos INNER JOIN Linhas ON Linhas.CodigoLinha = Produtos.CodigoLinha "
            "WHERE Produtos.CodigoProduto = ?"),
        {CodigoProduto});
    return q.next() ? q.value(0) : QVariant();
}

QString MolduraOrdem::TextoPeso(const QVariant& peso) {
    // Tested before the conversion, since a null number may convert to 0 and would then print as a
    // real weight of zero. A stored 0 does print, with two decimals.
    if (!peso.isValid() || peso.isNull()) return {};
    bool ok = false;
    const double p = peso.toDouble(&ok);
    return ok ? comum::Format(p, QStringLiteral("0.00")) : QString();
}

FormularioEntrega::FormularioEntrega(const QString& caminhoLogo)
    : MolduraOrdem(Tipo::Entrega, caminhoLogo, QStringLiteral("Ordem de Entrega"), 555) {}

// The base goes first to set up the page. The row index and the total are reset here so that
// another run starts at the first line and does not add to the previous weight; -1 is needed
// because FetchData increments before it tests.
void FormularioEntrega::ReportStart() {
    MolduraOrdem::ReportStart();
    atual_ = -1;
    pesoTotal_ = 0;
}

void FormularioEntrega::FetchData(bool& eof) {
    ++atual_;
    // An empty list still gets one pass, so the frame has a record to print around. With three
    // lines, indexes 0, 1 and 2 go on and 3 ends; with none, 0 goes on and 1 ends.
    eof = atual_ >= qMax(1, int(linhas_.size()));
}

void FormularioEntrega::Format(comum::Secao& secao) {
    if (secao.nome() == QLatin1String("FileteInf")) {
        // The footer comes after the last detail line, when the sum is complete. A total of zero
        // is left blank.
        controle(QStringLiteral("SomaPeso")).texto =
            pesoTotal_ == 0 ? QString() : comum::Format(pesoTotal_, QStringLiteral("##,##0.00"));
        return;
    }
    if (secao.nome() != QLatin1String("Detail")) return;
    // False only in the single pass of an empty list. It is set on every call, and the return
    // below keeps at() from being reached with an index outside the list.
    secao.visivel = atual_ < linhas_.size();
    if (!secao.visivel) return;
    const LinhaEntregar& l = linhas_.at(atual_);
    controle(QStringLiteral("QdeEntregar")).texto = l.Entregar;
    controle(QStringLiteral("CampoUnid")).texto = l.Unidade;
    controle(QStringLiteral("CampoProduto")).texto = l.Produto;
    // The sum grows as lines are formatted, so it is right only if Format runs once for each line
    // in a run.
    pesoTotal_ += l.Peso;
}

} // namespace vendas
