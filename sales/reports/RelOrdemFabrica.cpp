#include "RelOrdemFabrica.h"
#include "core/Servicos.h"

namespace vendas {

RelOrdemFabrica::RelOrdemFabrica(comum::BancoDados& banco, const QString& caminhoLogo, qint64 CodigoVenda,
                                 const QString& NomeCliente, const QList<LinhaFabricar>& linhas, AoEmitirOrdem aoEmitir)
    : MolduraOrdem(Tipo::Fabricacao, caminhoLogo, QStringLiteral("Ordem de Fabricação"), 600), banco_(banco),
      codigoVenda_(CodigoVenda), nomeCliente_(NomeCliente), aoEmitir_(std::move(aoEmitir)) {
    // A row without a remaining quantity was never offered: neither written nor printed.
    for (const LinhaFabricar& l : linhas)
        if (!l.Restante.trimmed().isEmpty()) linhas_ << l;
}

void RelOrdemFabrica::ReportStart() {
    MolduraOrdem::ReportStart();
    atual_ = -1;
    MostraCliente(nomeCliente_);
    MostraDataOrdem(comum::Hoje());
    MostraVenda(LeCabecalhoVenda(banco_, codigoVenda_));
    pesos_.clear();
    for (const LinhaFabricar& l : linhas_)
        pesos_ << TextoPeso(PesoProduto(banco_, l.CodigoProduto));
    // Issued once: a second run of the same design prints the order it already issued.
    if (emitida_.Numero.isEmpty()) {
        emitida_ = EmitindoOrdemFabricacao(banco_, codigoVenda_, linhas_);
        // Its transaction has ended: what the release met is shown now.
        MostraAvisosReserva(emitida_.Avisos);
        if (aoEmitir_) aoEmitir_(emitida_);
    }
    MostraNumeroOrdem(emitida_.Numero);
}

void RelOrdemFabrica::FetchData(bool& eof) {
    // An empty choice still prints its bands once, without a line.
    ++atual_;
    eof = atual_ >= qMax(1, int(linhas_.size()));
}

void RelOrdemFabrica::Format(comum::Secao& secao) {
    if (secao.nome() != QLatin1String("Detail")) return;
    secao.visivel = atual_ < linhas_.size();
    if (!secao.visivel) return;
    const LinhaFabricar& l = linhas_.at(atual_);
    const auto quantidade = [](const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("0") : t; };
    controle(QStringLiteral("QdeEntregar")).texto = quantidade(l.Fabricar);
    controle(QStringLiteral("QdeReservar")).texto = quantidade(l.Reservar);
    controle(QStringLiteral("CampoUnid")).texto = l.Unidade;
    controle(QStringLiteral("CampoPeso")).texto = pesos_.at(atual_);
    controle(QStringLiteral("CampoProduto")).texto = l.Produto;
}

} // namespace vendas
