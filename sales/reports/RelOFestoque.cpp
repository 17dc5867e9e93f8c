/*
 * Prints a fabrication order from the copy held in ordem_, reading the database just for product
 * weights. ReportStart fills the header and builds pesos_ parallel to ordem_.Linhas; FetchData
 * then steps atual_, and Format uses that index for both the row and its weight. ReportStart must
 * therefore run before the other two.
 */
#include "RelOFestoque.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include <QSqlQuery>

namespace vendas {

namespace {

// The item list's columns: product, unit, quantity, kind, line, position.
QString Coluna(const QString& linha, int coluna) {
    // A column past the end of the row comes back as an empty string, so a short row prints
    // blanks.
    return linha.section(QLatin1Char('\t'), coluna, coluna);
}

} // namespace

RelOFestoque::RelOFestoque(comum::BancoDados& banco, const QString& caminhoLogo, const OrdemAvulsaImpressa& ordem)
    : MolduraOrdem(Tipo::Fabricacao, caminhoLogo, QStringLiteral("Ordem de Fabricação - Estoques"), 555), banco_(banco),
      ordem_(ordem) {}

void RelOFestoque::ReportStart() {
    MolduraOrdem::ReportStart();
    atual_ = -1;
    MostraCliente(ClienteReposicao());
    MostraDataOrdem(comum::CDate(ordem_.DataEmissao));
    controle(QStringLiteral("NPedido")).texto = comum::Format(QStringLiteral("PAA0000"), QStringLiteral("&&&-&&&&"));
    controle(QStringLiteral("CampoLocalEntrega")).texto = QStringLiteral("Estoque da Fabrica");
    MostraNumeroOrdem(QString(ordem_.NumeroDocumento).remove(QLatin1Char('-')));
    // Two products may share a name in different lines: the weight is the one of the item's line.
    pesos_.clear();
    for (const QString& linha : ordem_.Linhas) {
        QSqlQuery q = banco_.consulta(
            QStringLiteral("SELECT Produtos.Peso FROM Produtos INNER JOIN Linhas ON Linhas.CodigoLinha = "
                           "Produtos.CodigoLinha WHERE Produtos.NomeProduto = ? AND Linhas.NomeLinha = ? "
                           "ORDER BY Linhas.Insumo, Linhas.NomeLinha, Produtos.NomeProduto, Produtos.CodigoProduto "
                           "LIMIT 1"),
            {Coluna(linha, 0), Coluna(linha, 4)});
        // A product not found still adds an empty entry; skipping it would shift the later weights
        // onto the wrong rows.
        pesos_ << (q.next() ? TextoPeso(q.value(0)) : QString());
    }
}

void RelOFestoque::FetchData(bool& eof) {
    ++atual_;
    // With no items the first call compares 0 >= 1, so one pass still runs; the second compares 1
    // >= 1 and ends.
    eof = atual_ >= qMax(1, int(ordem_.Linhas.size()));
}

void RelOFestoque::Format(comum::Secao& secao) {
    if (secao.nome() != QLatin1String("Detail")) return;
    // False on the single pass of an empty order, which keeps at(atual_) below in range.
    secao.visivel = atual_ < ordem_.Linhas.size();
    if (!secao.visivel) return;
    const QString& linha = ordem_.Linhas.at(atual_);
    controle(QStringLiteral("QdeEntregar")).texto = Coluna(linha, 2);
    controle(QStringLiteral("QdeReservar")).texto = QStringLiteral("0");
    controle(QStringLiteral("CampoUnid")).texto = Coluna(linha, 1);
    controle(QStringLiteral("CampoPeso")).texto = pesos_.at(atual_);
    controle(QStringLiteral("CampoProduto")).texto = Coluna(linha, 0);
}

} // namespace vendas
