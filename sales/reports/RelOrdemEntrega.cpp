#include "RelOrdemEntrega.h"
#include "core/Servicos.h"
#include "core/VB.h"

namespace vendas {

RelOrdemEntrega::RelOrdemEntrega(comum::BancoDados& banco, const QString& caminhoLogo, qint64 CodigoVenda,
                                 const QString& NomeCliente, const QList<LinhaEntregar>& linhas, AoEmitirOrdem aoEmitir)
    : MolduraOrdem(Tipo::Entrega, caminhoLogo, QStringLiteral("Ordem de Entrega"), 555), banco_(banco),
      codigoVenda_(CodigoVenda), nomeCliente_(NomeCliente), aoEmitir_(std::move(aoEmitir)) {
    for (const LinhaEntregar& l : linhas)
        if (!l.Entregar.trimmed().isEmpty()) linhas_ << l;
}

void RelOrdemEntrega::ReportStart() {
    MolduraOrdem::ReportStart();
    atual_ = -1;
    pesoTotal_ = 0;
    MostraCliente(nomeCliente_);
    MostraDataOrdem(comum::Hoje());
    MostraVenda(LeCabecalhoVenda(banco_, codigoVenda_));
    if (emitida_.Numero.isEmpty()) {
        emitida_ = EmitindoOrdemEntrega(banco_, codigoVenda_, linhas_);
        if (aoEmitir_) aoEmitir_(emitida_);
    }
    MostraNumeroOrdem(emitida_.Numero);
}

void RelOrdemEntrega::FetchData(bool& eof) {
    ++atual_;
    eof = atual_ >= qMax(1, int(linhas_.size()));
}

void RelOrdemEntrega::Format(comum::Secao& secao) {
    if (secao.nome() == QLatin1String("FileteInf")) {
        controle(QStringLiteral("SomaPeso")).texto =
            pesoTotal_ == 0 ? QString() : comum::Format(pesoTotal_, QStringLiteral("##,##0.00"));
        return;
    }
    if (secao.nome() != QLatin1String("Detail")) return;
    secao.visivel = atual_ < linhas_.size();
    if (!secao.visivel) return;
    const LinhaEntregar& l = linhas_.at(atual_);
    controle(QStringLiteral("QdeEntregar")).texto = l.Entregar;
    controle(QStringLiteral("CampoUnid")).texto = l.Unidade;
    controle(QStringLiteral("CampoProduto")).texto = l.Produto;
    pesoTotal_ += l.Peso;
}

} // namespace vendas
