/*
 * Prints the payment statement of one document from a snapshot of its data. DadosDoDocumento
 * copies the header and sorts the instalments into a DadosRelPagtos, and the RelPagtos constructor
 * keeps a copy and lays out named controls. ReportStart then fills what is fixed for the run and
 * resets the row index and the sums, so it has to come before the first FetchData. FetchData hands
 * out one instalment per call and adds to the sums, which Format writes into the group footer. The
 * database supplies just the interest rate and the person block; the rows come from the snapshot,
 * so unsaved edits print too.
 */
#include "RelPagtos.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include <QColor>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace pagar {

namespace {

// Right edge of the design: the last column starts at 7937 and is 1984 wide, which gives 9921. It
// has to stay within the 10000 that ReportStart sets as larguraImpressao.
constexpr double Largura = 9921;
const QColor Cinza(0xE0, 0xE0, 0xE0);
const QColor Prata(0xC0, 0xC0, 0xC0);
// Used for the rows and for their sums. FetchData reads the formatted text back as money, so the
// two decimals here also set how the sums round.
const QString Formato = QStringLiteral("##,##0.00");
const QString FoneVazio = QStringLiteral("(0__) __ ____-____");

// A phone saved as the bare input mask counts as no phone. The comparison is exact, so a partly
// filled mask prints as it stands.
QString SemMascara(const QString& fone) {
    return fone == FoneVazio ? QString() : fone;
}

// A label or a field of the page header: 9 point unless told, bold labels as the design has them.
comum::Controle& Rotulo(comum::Secao& s, const char* nome, const QRectF& caixa, const char* texto, bool negrito) {
    return Texto(s.rotulo(QString::fromLatin1(nome), caixa, QString::fromUtf8(texto)), 9, negrito);
}
comum::Controle& Campo(comum::Secao& s, const char* nome, const QRectF& caixa,
                       comum::Alinhamento a = comum::Alinhamento::Esquerda) {
    return Texto(s.campo(QString::fromLatin1(nome), caixa), 9, a);
}

} // namespace

// TaxaJuro stays unset here, which makes ReportStart read the stored rate of a sale.
DadosRelPagtos DadosDoDocumento(const Documento& doc) {
    DadosRelPagtos d;
    d.Venda = doc.Venda;
    d.NomeParte = doc.Cab.NomeParte;
    d.CodigoParte = doc.Cab.CodigoParte;
    d.NumeroDocumento = doc.Cab.NumeroDocumento;
    d.DataDocumento = comum::Format(doc.Cab.DataDocumento, QStringLiteral("dd-mm-yyyy"));
    d.Total = TotalMostrado(doc.Cab);
    d.CodigoDocumento = doc.Cab.Codigo;
    for (int i : doc.PagtosAtuais.Vivas())
        d.Linhas.append(doc.PagtosAtuais[i]);
    // The list keeps its rows by due date; a row whose due date is no date goes last.
    std::stable_sort(d.Linhas.begin(), d.Linhas.end(), [](const LinhaPagto& a, const LinhaPagto& b) {
        // Compares parsed dates, not their texts, and tests validity first so that rows without a
        // date form one block at the end. Due dates 10-03, blank, 05-03 come out as 05-03, 10-03,
        // blank. Rows that compare equal keep the order Vivas() gave them.
        const QDate da = comum::CDate(a.DataVencto), db = comum::CDate(b.DataVencto);
        if (da.isValid() != db.isValid()) return da.isValid();
        return da < db;
    });
    return d;
}

// Only the layout is made here. The later methods find the controls by name through controle(), so
// renaming one means changing both places. The database is held by reference and must outlive the
// report, while dados is copied.
RelPagtos::RelPagtos(comum::BancoDados& banco, const DadosRelPagtos& dados, const QString& caminhoLogo)
    : banco_(banco), dados_(dados), logo_(caminhoLogo) {
    Caption = QStringLiteral("Relação de Pagamentos");

    comum::Secao& ph = cabecalhoPagina();
    ph.altura = 4245;
    ph.figura(QStringLiteral("Logomarca"), {0, 0, 3402, 1134}).ajuste = comum::AjusteFigura::Proporcional;
    ph.caixa(QStringLiteral("Shape2"), {4530, 0, 5385, 570}, Cinza).moldura = false;
    Texto(ph.rotulo(QStringLiteral("Label8"), {5025, 135, 4395, 285}, QStringLiteral("Relação de Pagamentos")), 12,
          true, comum::Alinhamento::Centro);
    Texto(ph.rotulo(QStringLiteral("DiaDaImpressao"), {4530, 585, 5370, 255}), 9, false, comum::Alinhamento::Centro);
    Rotulo(ph, "Label35", {6240, 1140, 1845, 285}, "Núm. Documento:", true);
    Campo(ph, "CampoNumDocto", {8079, 1134, 1842, 283});
    Texto(ph.rotulo(QStringLiteral("ClienteFornecedor"), {0, 1417, 5386, 426}), 12, true);
    Rotulo(ph, "Label37", {6240, 1410, 1215, 285}, "Data Docto:", true);
    Campo(ph, "CampoDataDoc", {7441, 1417, 2480, 284});
    ph.caixa(QStringLiteral("Shape3"), {0, 1843, Largura, 1700});
    Rotulo(ph, "Label26", {213, 1984, 1204, 284}, "Nome", true);
    Campo(ph, "CampoNome", {1417, 1984, 8433, 284});
    Rotulo(ph, "Label27", {210, 2265, 1200, 285}, "End.Cobr.", true);
    Campo(ph, "CampoEndCobr", {1417, 2268, 4748, 283});
    Rotulo(ph, "Label31", {6236, 2268, 1063, 283}, "Telefone", true);
    Campo(ph, "CampoTelCobr", {7299, 2268, 2551, 283});
    Rotulo(ph, "Label28", {210, 2550, 1200, 285}, "Bairro", true);
    Campo(ph, "CampoBairroCobr", {1417, 2551, 4748, 284});
    Rotulo(ph, "Label32", {6240, 2550, 1065, 285}, "Cidade", true);
    Campo(ph, "CampoCidCobr", {7299, 2551, 2551, 284});
    Rotulo(ph, "Label29", {210, 2835, 1200, 285}, "Endereço", true);
    Campo(ph, "CampoEndereco", {1417, 2835, 4748, 283});
    Rotulo(ph, "Label33", {6236, 2835, 1063, 283}, "Tel / Fax", true);
    Campo(ph, "CampoTelefone", {7299, 2835, 2551, 283});
    Rotulo(ph, "Label30", {210, 3120, 1200, 285}, "Bairro", true);
    Campo(ph, "CampoBairro", {1417, 3118, 4748, 284});
    Rotulo(ph, "Label34", {6236, 3118, 1063, 284}, "Cidade", true);
    Campo(ph, "CampoCidade", {7299, 3118, 2551, 284});
    Rotulo(ph, "Label36", {213, 3685, 1417, 284}, "Valor à Pagar:", true);
    Campo(ph, "CampoValor", {1630, 3685, 4535, 284});
    // This label and its field have names of their own because ReportStart hides the pair for a
    // purchase.
    Rotulo(ph, "RotuloJuro", {6236, 3685, 1418, 284}, "Taxa de Juro:", true);
    Campo(ph, "CampoTaxaJuro", {7654, 3685, 2267, 284});

    // Both groups never change, so each encloses the whole list; the headings come back under the
    // page header of every page the list runs on.
    adicionaGrupo(QStringLiteral("ParteSup"), {}, 0, QStringLiteral("ParteInf"), 0).valorGrupo = 1;
    comum::Secao& cab = adicionaGrupo(QStringLiteral("FileteSup"), {}, 285, QStringLiteral("FileteInf"), 300);
    cab.valorGrupo = 1;
    cab.repeteEmCadaPagina = true;
    cab.mantemComDetalhe = true;
    // Each column starts 71 after the end of the one before: 0 + 1984 + 71 = 2055, 2055 + 1984 +
    // 71 = 4110, and so on up to 7937. The last two texts are empty because they depend on sale or
    // purchase; ReportStart sets them.
    const struct {
        const char* nome;
        double x, largura;
        const char* texto;
    } titulos[] = {{"Label21", 0, 1984, "Data Vencimento"},
                   {"Label22", 2055, 1984, "Data Pagamento"},
                   {"Label40", 4110, 1701, "Atraso em Dias"},
                   {"Efetuar", 5882, 1984, ""},
                   {"Efetuado", 7937, 1984, ""}};
    for (const auto& t : titulos) {
        comum::Controle& c =
            Texto(cab.rotulo(QString::fromLatin1(t.nome), {t.x, 0, t.largura, 283}, QString::fromUtf8(t.texto)), 9,
                  true, comum::Alinhamento::Centro);
        c.fundo = Cinza;
        c.vertical = comum::AlinhamentoVertical::Meio;
    }

    comum::Secao& d = detalhe();
    d.altura = 285;
    Campo(d, "CampoDataVencto", {0, 0, 1980, 285}, comum::Alinhamento::Centro);
    Campo(d, "CampoDataPagto", {2055, 0, 1980, 285}, comum::Alinhamento::Centro);
    Campo(d, "CampoDias", {4110, 0, 1695, 285}, comum::Alinhamento::Centro);
    Campo(d, "CampoEfetuar", {5882, 0, 1984, 285}, comum::Alinhamento::Direita);
    Campo(d, "CampoEfetuado", {7935, 0, 1980, 285}, comum::Alinhamento::Direita);
    // The same five names are used for the detail controls, for these fields and for the
    // defineCampo calls in FetchData, and must stay equal in all three.
    for (const char* nome : {"CampoDataVencto", "CampoDataPagto", "CampoDias", "CampoEfetuar", "CampoEfetuado"})
        adicionaCampo(QString::fromLatin1(nome));

    // This is the section named FileteInf, which Format recognises by that name. Its sums are
    // plain control texts written there, not fields of a row.
    comum::Secao& pe = rodapeDoGrupo(QStringLiteral("FileteSup"));
    pe.linha(QStringLiteral("Line3"), Largura, 0, 0, 0).caneta.cor = Prata;
    Rotulo(pe, "Label25", {0, 0, 4039, 283}, "Soma ", true);
    Campo(pe, "SomaDias", {4110, 0, 1701, 283}, comum::Alinhamento::Centro);
    Campo(pe, "SomaEfetuar", {5880, 0, 1980, 285}, comum::Alinhamento::Direita);
    Campo(pe, "SomaEfetuado", {7937, 0, 1984, 283}, comum::Alinhamento::Direita);
    pe.linha(QStringLiteral("Line2"), 0, 283, Largura, 283).caneta.cor = Prata;

    // Nothing is placed in the page footer; the height just keeps blank space.
    rodapePagina().altura = 400;
}

void RelPagtos::Initialize() {
    perguntaOrientacao();
}

void RelPagtos::ReportStart() {
    comum::ConfiguracaoPagina& p = pagina();
    p.papel = QSizeF(comum::LarguraA4, comum::AlturaA4);
    p.orientacao.reset(); // the printer's, as the question left it
    p.margemEsquerda = 1440;
    p.margemDireita = 650;
    p.margemSuperior = 0;
    p.margemInferior = 650;
    p.larguraImpressao = 10000;
    if (!logo_.isEmpty()) controle(QStringLiteral("Logomarca")).carregaFigura(logo_);

    const bool venda = dados_.Venda;
    // Clientes holds both kinds of person, told apart by Tipo: 0 for a customer, 1 for a supplier.
    const int tipo = venda ? 0 : 1;
    controle(QStringLiteral("ClienteFornecedor")).texto =
        venda ? QStringLiteral("Dados do Cliente") : QStringLiteral("Dados do Fornecedor");
    controle(QStringLiteral("Efetuar")).texto =
        venda ? QStringLiteral("Parc.à Receber") : QStringLiteral("Parc.à Pagar");
    controle(QStringLiteral("Efetuado")).texto =
        venda ? QStringLiteral("Parc. Recebidas") : QStringLiteral("Parc. Pagas");
    controle(QStringLiteral("RotuloJuro")).visivel = venda;
    controle(QStringLiteral("CampoTaxaJuro")).visivel = venda;
    if (venda) {
        // A rate given in dados_ wins over the stored one, and an unsaved document (code 0) skips
        // the query. With neither rate, only the "% ao mês" part prints.
        QString taxa;
        if (dados_.TaxaJuro) {
            taxa = comum::TextoBR(*dados_.TaxaJuro);
        } else if (dados_.CodigoDocumento != 0) {
            const QVariant v =
                banco_.valor(QStringLiteral("SELECT TaxaJuro FROM Venda WHERE Codigo = ?"), {dados_.CodigoDocumento});
            if (!v.isNull()) taxa = comum::TextoBR(v.toDouble());
        }
        controle(QStringLiteral("CampoTaxaJuro")).texto = taxa + QStringLiteral("% ao mês");
    }

    // The person of that name and kind; else the document's own person; else an empty block.
    QSqlQuery q = banco_.consulta(
        QStringLiteral("SELECT c.Nome, c.EndCom, c.Fone, c.BairroCom, cc.Nome, c.EndRes, c.Fax, c.BairroRes, cr.Nome "
                       "FROM Clientes c LEFT JOIN Cidades cc ON cc.Codigo = c.CidadeCom "
                       "LEFT JOIN Cidades cr ON cr.Codigo = c.CidadeRes "
                       "WHERE c.Tipo = ? AND (c.Nome = ? OR c.Codigo = ?) "
                       "ORDER BY CASE WHEN c.Nome = ? THEN 0 ELSE 1 END, c.Codigo LIMIT 1"),
        {tipo, dados_.NomeParte, dados_.CodigoParte, dados_.NomeParte});
    // The ORDER BY puts a name match before a code match, and the lowest Codigo settles equal
    // names: a name match with Codigo 9 beats the document's own person with Codigo 4. Tipo
    // applies to both ways of matching. The city joins are LEFT, so a person whose city is not
    // found still prints, with that city blank.
    const bool achou = q.next();
    // Columns are read by position because three of them are called Nome. When no person was found
    // every text becomes empty, which also clears what an earlier run left in the controls.
    auto coluna = [&](int i) { return achou ? q.value(i).toString() : QString(); };
    controle(QStringLiteral("CampoNome")).texto = coluna(0);
    controle(QStringLiteral("CampoEndCobr")).texto = coluna(1);
    controle(QStringLiteral("CampoTelCobr")).texto = SemMascara(coluna(2));
    controle(QStringLiteral("CampoBairroCobr")).texto = coluna(3);
    controle(QStringLiteral("CampoCidCobr")).texto = coluna(4);
    controle(QStringLiteral("CampoEndereco")).texto = coluna(5);
    controle(QStringLiteral("CampoTelefone")).texto = SemMascara(coluna(6));
    controle(QStringLiteral("CampoBairro")).texto = coluna(7);
    controle(QStringLiteral("CampoCidade")).texto = coluna(8);

    // Puts back the dash that the stored number lacks: "0011234" prints as "001-1234".
    controle(QStringLiteral("CampoNumDocto")).texto = comum::Format(dados_.NumeroDocumento, QStringLiteral("&&&-&&&&"));
    controle(QStringLiteral("CampoDataDoc")).texto = comum::Format(dados_.DataDocumento, QStringLiteral("dd-mm-yyyy"));
    // The total is printed as handed over; it is not checked against the footer sums.
    controle(QStringLiteral("CampoValor")).texto = comum::Format(dados_.Total, QStringLiteral("Currency"));

    // Starts again from the first row with empty sums, so a second run of the same object does not
    // add to the first.
    linha_ = 0;
    somaEfetuar_ = somaEfetuado_ = comum::Moeda();
    somaDias_ = 0;
}

// linha_ is the index of the next row to hand out. An empty list ends at the first call and leaves
// the sums at zero.
void RelPagtos::FetchData(bool& eof) {
    if (linha_ >= dados_.Linhas.size()) {
        eof = true;
        return;
    }
    eof = false;
    const LinhaPagto& l = dados_.Linhas.at(linha_++);
    const QDate vencto = comum::CDate(l.DataVencto);
    const QDate pagto = comum::CDate(l.DataPagto);
    // 10.004 on two rows prints as 10.00 each and adds up to 20.00, so the footer agrees with the
    // column; the exact sum, 20.008, would have printed as 20.01.
    const QString valor = comum::Format(l.ValorPagto, Formato);
    // A payment date that does not parse counts as unpaid: the amount goes to the open column and
    // the days run up to today.
    const bool pago = pagto.isValid();
    // Days late up to the payment, or up to today while open; none for a due date that is no date.
    const qint64 dias = vencto.isValid() ? vencto.daysTo(pago ? pagto : comum::Hoje()) : 0;
    const QString efetuar = pago ? QString() : valor;
    const QString efetuado = pago ? valor : QString();
    const QString textoDias = dias > 0 ? QString::number(dias) : QString();
    // The totals add the amounts as printed, rounded to cents.
    somaEfetuar_ += comum::MoedaBR(efetuar);
    somaEfetuado_ += comum::MoedaBR(efetuado);
    // Rows paid early or not yet due give a negative count, which stays blank and is left out
    // here, so it cannot offset late rows. Due 01-03 and paid 11-03 adds 10; due 11-03 and paid
    // 01-03 adds nothing.
    if (dias > 0) somaDias_ += dias;

    // Both dates print as the row holds them, so a text that is no date still shows although it
    // was not counted as one.
    defineCampo(QStringLiteral("CampoDataVencto"), l.DataVencto);
    defineCampo(QStringLiteral("CampoDataPagto"), l.DataPagto);
    defineCampo(QStringLiteral("CampoDias"), textoDias);
    defineCampo(QStringLiteral("CampoEfetuar"), efetuar);
    defineCampo(QStringLiteral("CampoEfetuado"), efetuado);
}

// The FileteSup group encloses the whole list, so its footer comes after the last row, when the
// sums are complete. Calls to the formatting function need the comum:: prefix, because inside the
// class plain Format means this method.
void RelPagtos::Format(comum::Secao& secao) {
    if (secao.tipo() == comum::TipoSecao::CabecalhoPagina) {
        controle(QStringLiteral("DiaDaImpressao")).texto =
            QStringLiteral("Impresso: ") + comum::Format(comum::Hoje(), QStringLiteral("Long Date"));
    } else if (secao.nome() == QStringLiteral("FileteInf")) {
        // A sum of zero prints blank: with every instalment paid, the open column has no total.
        controle(QStringLiteral("SomaEfetuar")).texto =
            somaEfetuar_ == comum::Moeda() ? QString() : comum::Format(somaEfetuar_, Formato);
        controle(QStringLiteral("SomaEfetuado")).texto =
            somaEfetuado_ == comum::Moeda() ? QString() : comum::Format(somaEfetuado_, Formato);
        controle(QStringLiteral("SomaDias")).texto = somaDias_ == 0 ? QString() : QString::number(somaDias_);
    }
}

} // namespace pagar
