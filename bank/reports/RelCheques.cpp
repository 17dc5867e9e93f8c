/*
 * Lays out the list of uncleared cheques once, in the constructor, and fills it while the pages
 * are made. For each row FetchData prepares the texts and adds to the count and the total, Format
 * copies the texts into the controls, and AfterPrint adds up what has really reached a page. So
 * two sums run side by side, fetched and printed, and they differ while a fetched cheque waits for
 * the next page. One flag, preDatados_, picks the wording, the columns and the query for both
 * kinds of list.
 */
#include "bank/reports/RelBanco.h"
#include "core/Servicos.h"
#include "core/VB.h"

namespace banco {

namespace {

// Right edge of the boxes and of the amounts: the Valor heading ends at 8447 + 1474 and the total
// at 7994 + 1927, both 9921.
constexpr double Largura = 9921;
const QString Formato = QStringLiteral("##,##0.00");

// A zero sum gives an empty text, so a subtotal or total of zero leaves its place blank. A
// cheque's own amount does not come through here: FetchData blanks it only when it is null.
QString Valor(comum::Moeda v) {
    return v.zero() ? QString() : comum::Format(v, Formato);
}

// One column of the list: the heading and the field below it have their own positions, and rotulo
// and campo are the names of the two controls. Format finds the fields by the campo names, so a
// name changed here must change there too.
struct Coluna {
    const char* rotulo;
    const char* titulo;
    double xRotulo, lRotulo;
    const char* campo;
    double xCampo, lCampo, hCampo;
    comum::Alinhamento a;
};

} // namespace

RelCheques::RelCheques(comum::BancoDados& banco, const ContaRelatorio& conta, bool preDatados)
    : conta_(conta), preDatados_(preDatados) {
    using A = comum::Alinhamento;
    Caption = preDatados ? QStringLiteral("Cheques Pré-datados") : QStringLiteral("Cheques Emitidos não compensados");
    CabecalhoBanco(
        *this, 1185,
        preDatados ? QStringLiteral("Pré-datados não compensados") : QStringLiteral("Emitidos não compensados"), 907);

    // The headings and the end line enclose the whole list; the headings come back on every page.
    comum::Secao& cab =
        adicionaGrupo(QStringLiteral("CabecaSup"), {}, preDatados ? 270 : 240, QStringLiteral("CabecaInf"), 360);
    // The group value stays the same for the whole list, so no row can close the group early and
    // the end line shows the final count and total.
    cab.valorGrupo = 1;
    cab.repeteEmCadaPagina = true;
    cab.mantemComDetalhe = true;
    cab.caixa(QStringLiteral("Shape3"), {0, 0, Largura, 227});
    // Each heading starts where the one before it ends. Pre-dated: 964 + 1020 = 1984, + 1021 =
    // 3005, + 2721 = 5726, + 2721 = 8447. Issued: 964 + 1134 = 2098, + 3174 = 5272, + 3175 = 8447.
    // Both sets meet Valor at 8447, so a width changed in one column moves all those after it.
    QList<Coluna> colunas;
    colunas << Coluna{"Label49", "Número", 0, 964, "Numero", 0, 960, 225, A::Esquerda};
    if (preDatados)
        colunas << Coluna{"Label50", "Emitido", 964, 1020, "Emitido", 960, 1020, 225, A::Centro}
                << Coluna{"Label54", "Compen.", 1984, 1021, "Compen", 1984, 1021, 227, A::Centro}
                << Coluna{"Label52", "Favorecido", 3005, 2721, "Favorecido", 3000, 2730, 225, A::Esquerda}
                << Coluna{"Label53", "Histórico", 5726, 2721, "Historico", 5730, 2715, 225, A::Esquerda};
    else
        colunas << Coluna{"Label50", "Emitido", 964, 1134, "Emitido", 960, 1140, 225, A::Centro}
                << Coluna{"Label52", "Favorecido", 2098, 3174, "Favorecido", 2100, 3165, 225, A::Esquerda}
                << Coluna{"Label53", "Histórico", 5272, 3175, "Historico", 5272, 3175, 227, A::Esquerda};
    colunas << Coluna{"Label51", "Valor", 8447, 1474, "Valor", 8445, 1470, 225, A::Direita};
    comum::Secao& det = detalhe();
    det.altura = 240;
    for (const Coluna& c : colunas) {
        Texto(cab.rotulo(QString::fromLatin1(c.rotulo), {c.xRotulo, 0, c.lRotulo, 227}, QString::fromUtf8(c.titulo)), 9,
              true, c.a);
        Texto(det.campo(QString::fromLatin1(c.campo), {c.xCampo, 0, c.lCampo, c.hCampo}), 9, c.a);
    }

    // The footer is asked for by its header's name, but its own name is CabecaInf, which
    // AfterPrint and Format test for.
    comum::Secao& fim = rodapeDoGrupo(QStringLiteral("CabecaSup"));
    fim.caixa(QStringLiteral("Shape5"), {0, 0, Largura, 227});
    Texto(fim.rotulo(QStringLiteral("NumerosCheques"), {0, 0, 5046, 227},
                     preDatados ? QStringLiteral("Número de cheques pré-datados e não compensados")
                                : QStringLiteral("Número de cheques emitidos e não compensados")),
          9, true);
    Texto(fim.rotulo(QStringLiteral("NumCheque"), {5102, 0, 1644, 227}), 9, true, A::Centro);
    Texto(fim.campo(QStringLiteral("ValorTotal"), {7994, 0, 1927, 227}), 9, true, A::Direita);

    comum::Secao& pe = rodapePagina();
    pe.altura = preDatados ? 630 : 720;
    pe.caixa(QStringLiteral("Retangulo"), {0, 0, Largura, 227});
    // The dots lead from the words towards the amount, which starts at 7994, clear of this box's
    // end at 7880.
    Texto(pe.rotulo(QStringLiteral("RotuloSubTotal"), {0, 0, 7880, 227},
                    QStringLiteral("Sub-Total ") + QString(173, QLatin1Char('.'))),
          9, true);
    Texto(pe.campo(QStringLiteral("SubTotal"), {7994, 0, 1927, 227}), 9, true, A::Direita);
    // These boxes overlap: "Página" ends at 4706 and the number starts at 4479. Centring keeps the
    // short texts apart.
    Texto(pe.rotulo(QStringLiteral("NumPagina"), {3572, 283, 1134, 227}, QStringLiteral("Página")), 9, A::Centro);
    Texto(pe.numeroPagina(QStringLiteral("Np"), {4479, 283, 510, 227}), 9, A::Centro);
    Texto(pe.rotulo(QStringLiteral("Label48"), {4932, 283, 454, 227}, QStringLiteral("de")), 9, A::Centro);
    // The count starts clear of "de": four-digit counts keep the blank before them.
    Texto(pe.totalPaginas(QStringLiteral("Pc"), {5300, 283, 510, 227}), 9, A::Esquerda);
    Texto(pe.rotulo(QStringLiteral("TextoContinua"), {6690, 283, 3231, 227}), 9, true, A::Direita);

    // The base class takes the query here and FetchData gets its rows through it, so this class
    // keeps no reference to the database.
    const ConsultaCheques c = ConsultaChequesPendentes(conta.CodigoBanco, preDatados);
    defineFonteSql(banco, c.sql, c.parametros);
}

// Clears what the constructor sets only once, so that a second run of the same object does not add
// to the sums of the first.
void RelCheques::ReportStart() {
    IniciaBanco(*this, conta_);
    TotalCheques = {};
    quantidade_ = 0;
    impresso_ = {};
    FimDosCheques = false;
    fimImpresso_ = false;
    primeiraBusca_ = true;
}

// The base class moves to the next row first; only then do the campo calls read that row.
void RelCheques::FetchData(bool& eof) {
    comum::Relatorio::FetchData(eof);
    const bool primeira = primeiraBusca_;
    primeiraBusca_ = false;
    if (eof) {
        FimDosCheques = true;
        // Only an end met on the very first fetch means an empty list; after one row has come, the
        // end is silent.
        if (primeira)
            comum::MsgBox(QStringLiteral("Não tem nenhum registro"), comum::vb::OKOnly | comum::vb::Information,
                          QStringLiteral("Sem Registros"));
        return;
    }
    FimDosCheques = false;
    const QVariant valor = campo(QStringLiteral("Valor"));
    valorAtual_ = Quantia(valor);
    TotalCheques += valorAtual_;
    ++quantidade_;
    const QVariant pagamento = campo(QStringLiteral("DataPagamento"));
    // The order must follow the members of Textos: all six are strings, so two swapped values
    // would still compile and print in the wrong columns. A null amount stays blank, while a zero
    // one is printed as a number.
    atual_ = {campo(QStringLiteral("NumCheque")).toString(),
              DataCurta(campo(QStringLiteral("DataEmissao"))),
              preDatados_ ? DataCurta(pagamento) : QString(),
              campo(QStringLiteral("Favorecido")).toString().trimmed(),
              campo(QStringLiteral("Historico")).toString().trimmed(),
              valor.isNull() ? QString() : comum::Format(valorAtual_, Formato)};
}

// Relies on valorAtual_ still being the cheque just printed. With cheques of 100, 50 and 25 where
// the third does not fit, TotalCheques is already 175 but the footer shows 150; the 25 is added
// once it is printed on the next page.
void RelCheques::AfterPrint(comum::Secao& s) {
    if (s.tipo() == comum::TipoSecao::Detalhe) impresso_ += valorAtual_;
    if (s.nome() == u"CabecaInf") fimImpresso_ = true;
}

void RelCheques::Format(comum::Secao& s) {
    if (s.tipo() == comum::TipoSecao::CabecalhoPagina) {
        controle(QStringLiteral("DiaDaImpressao")).texto = TextoImpresso();
    } else if (s.tipo() == comum::TipoSecao::Detalhe) {
        // The prepared texts, over the row's own fields of the same names.
        controle(QStringLiteral("Numero")).texto = atual_.numero;
        controle(QStringLiteral("Emitido")).texto = atual_.emitido;
        // The Compen control exists only in the pre-dated layout.
        if (preDatados_) controle(QStringLiteral("Compen")).texto = atual_.compen;
        controle(QStringLiteral("Favorecido")).texto = atual_.favorecido;
        controle(QStringLiteral("Historico")).texto = atual_.historico;
        controle(QStringLiteral("Valor")).texto = atual_.valor;
        // An amount wider than its column is drawn smaller, never cut.
        comum::Inteiro(controle(QStringLiteral("Valor")), 9);
    } else if (s.nome() == u"CabecaInf") {
        controle(QStringLiteral("NumCheque")).texto = QString::number(quantidade_);
        controle(QStringLiteral("ValorTotal")).texto = Valor(TotalCheques);
    } else if (s.tipo() == comum::TipoSecao::RodapePagina) {
        // The cheque fetched last may be the one that did not fit: the subtotal counts only the
        // cheques printed up to this page.
        // The last page is the one that holds the end line: when that line goes over to a page of
        // its own, the page before it still continues.
        const bool ultima = FimDosCheques && (fimImpresso_ || quantidade_ == 0);
        // An empty list counts as complete without waiting for the end line.
        controle(QStringLiteral("TextoContinua")).texto =
            ultima ? QStringLiteral("Relatório Completo") : QStringLiteral("Continua...");
        // Set both ways at each footer, because the same controls serve all pages. The box, the
        // words and the amount go together: on the last page the end line already gives the total.
        for (const char* nome : {"Retangulo", "RotuloSubTotal", "SubTotal"})
            controle(QString::fromLatin1(nome)).visivel = !ultima;
        controle(QStringLiteral("SubTotal")).texto = Valor(impresso_);
    }
}

} // namespace banco
