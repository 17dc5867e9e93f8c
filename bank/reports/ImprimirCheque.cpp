/*
 * Composes the cheque face, the copy page and the test cheque from nine texts shared by the whole
 * program, each drawn at its point in MedidasCheque. The order of the steps matters, as each reads
 * what the one before left in shared state: preferences first, then the amount in words in
 * ExtensoCheque, then the texts, then the drawing. ImprimirFolha takes this path with the data of
 * a real cheque; ComporTeste and ImprimirTeste put the words first and fill in samples and today's
 * date. Both paths overwrite the same nine texts.
 */
#include "ImprimirCheque.h"
#include "bank/core/Cheques.h"
#include "bank/core/EmpresaBanco.h"
#include "bank/core/PreferenciasCheque.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/VB.h"
#include "reports/Compositor.h"
#include "reports/Fonte.h"
#include <QtMath>
#include <cmath>

namespace banco {

namespace {

// Measuring and drawing both take their font from here, so the widths used to split the words
// match the text on the page.
comum::Fonte Arial(double pontos, bool negrito) {
    comum::Fonte f;
    f.nome = QStringLiteral("Arial");
    f.tamanho = pontos;
    f.negrito = negrito;
    return f;
}

// A text written with its top-left corner at a point (twips), on one line.
void Escreve(comum::Compositor& c, const QString& texto, double x, double y) {
    if (texto.isEmpty()) return;
    c.defineAlinhamento(comum::Alinhamento::Esquerda);
    // The box takes the text's own width plus 30 twips, about half a millimetre, and not the width
    // of the field. Nothing here stops a long text from running past its field; only the two lines
    // of words are fitted beforehand, by SeparaExtenso. The font must already be set, since the
    // width is measured with it.
    c.textoNaCaixa(texto, QRectF(x, y, c.larguraTexto(texto) + 30, 0));
}

double Tw(double mm) {
    return mm * TwipsPorMmCheque;
}

// The preferences for this composition. A file that cannot be read or made is reported once, not
// at each of the compositions that follow (two at every activation, one per click).
void LePreferencias(const OrigemCheque& origem) {
    QString erro;
    // On failure the program-wide record holds the defaults, so the composition goes on either
    // way.
    const bool ok = AbrirPreferencias(origem.pastaDados, origem.CidadeEmpresa, &erro);
    QString& relatado = preferenciasCheque().erroRelatado;
    if (ok) {
        // Forgetting the failure after a good reading lets the same error be shown again if it
        // comes back.
        relatado.clear();
    } else if (erro != relatado) {
        // Noted before the message is shown, so a composition that runs while the message is open
        // finds it already reported.
        relatado = erro;
        comum::MostraErro(QStringLiteral("AbrirPreferencias"), erro, 75);
    }
}

// The voucher block of one copy, offset by dy (0 or 148 mm); every x is 15 mm to the right.
void Canhoto(comum::Compositor& c, double dy, bool primeira, bool cruzado, const DadosCopia& r) {
    constexpr double dx = 15;
    // These two helpers add the copy's offsets; the direct calls to arco and retangulo below must
    // add dx and dy themselves.
    auto linha = [&](double x1, double y1, double x2, double y2) {
        c.linha(Tw(x1 + dx), Tw(y1 + dy), Tw(x2 + dx), Tw(y2 + dy));
    };
    auto texto = [&](const QString& t, double x, double y) { Escreve(c, t, Tw(x + dx), Tw(y + dy)); };
    const double pi = 4 * std::atan(1.0);

    linha(5, 7, 5, 72);
    linha(175, 7, 175, 72);
    // The arcs carry the side lines into the frame below: the left one, centred at (10, 72) with
    // radius 5, runs from the line's end at (5, 72) to (10, 77), on the frame's top edge. The
    // right one mirrors it.
    c.arco(Tw(10 + dx), Tw(72 + dy), Tw(5), pi, 1.5 * pi);
    c.arco(Tw(170 + dx), Tw(72 + dy), Tw(5), 1.5 * pi, 2 * pi);
    c.retangulo(Tw(110 + dx), Tw(80 + dy), Tw(115 + dx), Tw(85 + dy));
    c.retangulo(Tw(140 + dx), Tw(80 + dy), Tw(145 + dx), Tw(85 + dy));
    c.defineCorTexto(Qt::black);
    texto(QStringLiteral("VISADO"), 117, 81);
    texto(QStringLiteral("CRUZADO"), 147, 81);
    // The copy carries no crossing lines, so this X in the second box is what marks a crossed
    // cheque; the VISADO box stays blank.
    if (cruzado) texto(QStringLiteral("X"), 142, 81);
    // The rounding is the corner's ellipse of 10 x 10 mm, a radius of 5 as the arcs above.
    c.retangulo(Tw(5 + dx), Tw(77 + dy), Tw(175 + dx), Tw(132 + dy), Tw(5));
    // Full-width rules 7 mm apart make the rows; those at 115 and 122 cross only the columns from
    // 59 to 125, leaving the space on both sides open.
    for (double y : {87, 94, 101, 108})
        linha(5, y, 175, y);
    for (double y : {115, 122})
        linha(59, y, 125, y);
    linha(22, 108, 22, 132);
    for (double x : {39, 59, 79, 125})
        linha(x, 101, x, 132);
    linha(125, 127, 175, 127);
    c.defineCorTexto(Qt::black);
    // From here on a row's text starts 2 mm below its rule (89 under 87, 96 under 94), so a rule
    // that is moved must take its text along.
    texto(QStringLiteral("Cópia do Cheque de nº ") + r.Numero, 8, 80);
    texto(r.Titulo + QStringLiteral(" - Favorecido ") + r.Favorecido, 8, 89);
    texto(QStringLiteral("Utilizado para: ") + r.Historico, 8, 96);
    texto(QStringLiteral("VISTOS"), 18, 103);
    texto(QStringLiteral("CONTADOR"), 40, 103);
    texto(QStringLiteral("CAIXA"), 63, 103);
    texto(QStringLiteral("CHEQUE ASSINADO POR"), 129, 103);
    texto(QStringLiteral("C/Corrente"), 60, 110);
    texto(QStringLiteral("TALÃO"), 63, 117);
    // The cut line stands at 149 mm of the page and ignores dy, so it is drawn with the first copy
    // only. The pen goes back to solid black because the second copy is drawn with the same
    // compositor.
    if (primeira) {
        c.defineEstiloCaneta(Qt::DashDotLine);
        c.defineCorCaneta(QColor(128, 128, 128));
        c.linha(Tw(5 + dx), Tw(149), Tw(175 + dx), Tw(149));
        c.defineEstiloCaneta(Qt::SolidLine);
        c.defineCorCaneta(Qt::black);
    }
}

} // namespace

OrigemCheque OrigemDoPrograma() {
    comum::Programa& p = comum::programa();
    // The database pointer is borrowed: the program keeps ownership, so an OrigemCheque must not
    // outlive it.
    return {p.banco.get(), p.pastaDados, estadoBanco().empresa.CidadeEmpresa};
}

std::array<QString, 9>& TextosCheque() {
    // One array for the whole run, overwritten in place by the next composition; a caller that
    // needs the texts longer must copy them.
    static std::array<QString, 9> textos;
    return textos;
}

double LarguraMm(const QString& texto, bool negrito) {
    // The result is compared with field widths in millimetres, so negrito must be the weight the
    // text is drawn in.
    return comum::LarguraTexto(Arial(9, negrito), texto) / comum::TwipsPorMm;
}

int AlturaLetraMm(double pontos, bool negrito) {
    return int(std::floor(comum::AlturaLinha(Arial(pontos, negrito)) / comum::TwipsPorMm));
}

const std::array<QString, 9>& AmostrasCampos() {
    // The position is the field number used throughout: 0 amount, 1 and 2 words, 3 payee, 4 city,
    // 5 day, 6 month, 7 year, 8 reminder. The layout's Esquerda and Topo follow the same order.
    static const std::array<QString, 9> amostras{
        QStringLiteral("167.123,34"),
        QStringLiteral("Cento e Sessenta e Sete Mil, Cento e Vinte e Tres"),
        QStringLiteral("Reais e Trinta e Quatro Centavos x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x"),
        QStringLiteral("Companhia de Cimentos S.A."),
        QStringLiteral("Cidadópolis"),
        QStringLiteral("31"),
        QStringLiteral("Janeiro"),
        QStringLiteral("2010"),
        QStringLiteral("Bom para 31/12/01")};
    return amostras;
}

bool PodeImprimirCheque(const DadosCheque& dados) {
    // The composition does not make this test itself, so it has to be asked before printing.
    return comum::IsDate(dados.Emissao.trimmed());
}

void PreencherDados(const DadosCheque& dados) {
    EstadoPreferencias& p = preferenciasCheque();
    std::array<QString, 9>& t = TextosCheque();
    // Needs the preferences loaded and the words already in ExtensoCheque(). Text 0, the amount,
    // is not touched here: ImprimirFolha sets it.
    p.complemento1 = CaractereComplemento(p.registro.Complemento1);
    p.complemento2 = CaractereComplemento(p.registro.Complemento2);
    const QString estilo = p.registro.EstiloExtenso.trimmed();
    // The style goes on before the split, because changing the letters changes their width and so
    // the place where the line breaks.
    const QString palavras = AplicaEstilo(ExtensoCheque(), estilo);
    t[1].clear();
    t[2].clear();
    // Without Nominal the payee is left blank on the cheque, whatever the frame holds.
    t[3] = dados.Nominal ? dados.Favorecido.trimmed() : QString();
    t[4] = p.registro.CidadeEmissao.trimmed();
    const QDate emissao = comum::CDate(dados.Emissao.trimmed());
    t[5] = emissao.isValid() ? comum::Format(emissao, QStringLiteral("dd")) : QString();
    t[6] = MesComMaiuscula(emissao);
    t[7] = emissao.isValid() ? comum::Format(emissao, QStringLiteral("yyyy")) : QString();
    const QDate pagamento = comum::CDate(dados.Pagamento.trimmed());
    t[8] = pagamento.isValid() ? QStringLiteral("Bom para ") + comum::Format(pagamento, QStringLiteral("dd-mm-yy"))
                               : QString();
    // The words had their style above; the amount, day and year are figures and are left out.
    for (int i : {3, 4, 6, 8})
        t[static_cast<size_t>(i)] = AplicaEstilo(t[static_cast<size_t>(i)], estilo);
    const comum::LayoutCheque& m = MedidasCheque();
    const LinhasExtenso l = SeparaExtenso(palavras, m.Largura[1], m.Largura[2], p.complemento1, p.complemento2,
                                          [](const QString& s) { return LarguraMm(s); });
    t[1] = l.linha1;
    t[2] = l.linha2;
}

std::shared_ptr<comum::Documento> ImprimirFolha(const OrigemCheque& origem, bool copia, const DadosCheque& dados,
                                                const DadosCopia& copiaRegistro) {
    // The file first, so the symbol and the fill characters of this page are the file's.
    LePreferencias(origem);
    std::array<QString, 9>& t = TextosCheque();
    QString valor = comum::Format(dados.Valor, QStringLiteral("Currency")).trimmed();
    if (!preferenciasCheque().registro.SimboloMoeda) valor = SemSimboloMoeda(valor);
    t[0] = valor;
    // The words are made anew from the plain amount, not from the formatted text 0. Without a
    // database ExtensoCheque() keeps the words it holds.
    if (origem.banco) ExtensoCheque() = PassaExtenso(*origem.banco, comum::Format(dados.Valor, QStringLiteral("0.00")));
    const int h = AlturaLetraMm(9, false);
    PreencherDados(dados);

    comum::Compositor c;
    c.iniciaDocumento();
    c.defineFonte(Arial(9, false));
    c.definePreenchimento(false);
    const comum::LayoutCheque& m = MedidasCheque();
    // The face takes one pass with no offset. The copy page takes two, both 15 mm to the right,
    // the second 148 mm further down.
    for (int passo = 1;; ++passo) {
        double dx = 0, dy = 0;
        if (copia) {
            if (passo == 3) break;
            dx = 15;
            dy = passo == 2 ? 148 : 0;
            // Set in each pass, because Canhoto leaves the text colour black and the second copy's
            // fields would lose their blue.
            c.defineCorTexto(QColor(0, 0, 255));
        } else {
            if (passo == 2) break;
            c.defineCorTexto(Qt::black);
        }
        for (int n = 0; n <= 8; ++n) {
            if (n == 8 && !dados.Lembrete) continue;
            const auto i = static_cast<size_t>(n);
            // The text's top lies above the layout's point: with Topo 20 and h 3 it starts at 20 -
            // 2 - 3 = 15 mm, and at 163 mm on the second copy.
            Escreve(c, t[i], Tw(m.Esquerda[i] + dx), Tw(m.Topo[i] + dy - 2 - h));
        }
        if (!copia && dados.Cruzado) {
            c.defineCorCaneta(QColor(0, 0, 255));
            c.defineLarguraCaneta(8);
            c.linha(Tw(10 + dx), Tw(76 + dy), Tw(40 + dx), Tw(0 + dy));
            c.linha(Tw(20 + dx), Tw(76 + dy), Tw(50 + dx), Tw(0 + dy));
            c.defineCorCaneta(Qt::black);
            c.defineLarguraCaneta(0);
        }
        if (copia) Canhoto(c, dy, passo == 1, dados.Cruzado, copiaRegistro);
    }
    c.defineCorTexto(Qt::black);
    auto doc = std::make_shared<comum::Documento>(c.finalizaDocumento());
    doc->defineTitulo(QStringLiteral("Visualização e Impressão do Cheque"));
    return doc;
}

void PreencherCampos(const OrigemCheque& origem, const QDate& hoje) {
    EstadoPreferencias& p = preferenciasCheque();
    // Read only when nothing has loaded the record in this run; otherwise the record and the fill
    // characters in effect are used as they stand, while ImprimirFolha reads the file each time.
    if (!p.carregadas) {
        LePreferencias(origem);
        p.complemento1 = CaractereComplemento(p.registro.Complemento1);
        p.complemento2 = CaractereComplemento(p.registro.Complemento2);
    }
    const QString palavras = AplicaEstilo(ExtensoCheque(), p.registro.EstiloExtenso);
    std::array<QString, 9>& t = TextosCheque();
    // The samples are only a base: after the lines below, just the amount (0) and the payee (3)
    // are still sample texts.
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = AmostrasCampos()[i].trimmed();
    t[1].clear();
    t[2].clear();
    t[4] = p.registro.CidadeEmissao.trimmed();
    t[5] = comum::Format(hoje, QStringLiteral("dd"));
    t[6] = comum::Format(hoje, QStringLiteral("mmmm"));
    t[7] = comum::Format(hoje, QStringLiteral("yyyy"));
    t[8] = QStringLiteral("Bom para ") + comum::Format(UmMesDepois(hoje), QStringLiteral("dd/mm/yy"));
    const comum::LayoutCheque& m = MedidasCheque();
    // Measured in bold because the test cheque is drawn in bold; the regular widths would let the
    // lines run too long.
    const LinhasExtenso l = SeparaExtenso(palavras, m.Largura[1], m.Largura[2], p.complemento1, p.complemento2,
                                          [](const QString& s) { return LarguraMm(s, true); });
    t[1] = l.linha1;
    t[2] = l.linha2;
}

comum::Documento ComporTeste(const OrigemCheque& origem, const QDate& hoje) {
    // The same amount as sample text 0, so the words and the figures on the test cheque agree.
    if (origem.banco) ExtensoCheque() = PassaExtenso(*origem.banco, QStringLiteral("167123,34"));
    return ImprimirTeste(origem, hoje);
}

comum::Documento ImprimirTeste(const OrigemCheque& origem, const QDate& hoje) {
    // Measured at 18 points although the texts are drawn at 9, which lifts them further: with h 7,
    // a field at Esquerda 30 and Topo 20 starts at 27 and 14 mm.
    const int h = AlturaLetraMm(18, true);
    PreencherCampos(origem, hoje);
    comum::Compositor c;
    c.iniciaDocumento();
    c.defineFonte(Arial(9, true));
    const comum::LayoutCheque& m = MedidasCheque();
    for (size_t i = 0; i < 9; ++i)
        Escreve(c, TextosCheque()[i], comum::Compositor::mm(m.Esquerda[i] - 3),
                comum::Compositor::mm(m.Topo[i] + 1 - h));
    comum::Documento d = c.finalizaDocumento();
    d.defineTitulo(QStringLiteral("Modelos de Impressão de Cheques"));
    return d;
}

} // namespace banco
